#pragma once
#include "protocol/HostInterface.h"

// The effect instance's table: PlugIn's operations in their slots, the base
// operations everywhere else.
const ZelOperations& PlugInOperations();
