#pragma once
#include "core/HostInterface.h"

// The effect instance's table: PlugIn's operations in their slots, the base
// operations everywhere else.
const ZelOperations& PlugInOperations();
