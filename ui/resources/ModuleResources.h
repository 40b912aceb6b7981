#pragma once
#include "platform/Types.h"

// The module's own resources (dialog templates 1008 and 1000, the family
// pictures 1001 to 1004), registered with the platform on first use. The
// editor windows are created from this handle, never from the host's
// resources. The registration is withdrawn when the module is unloaded.
HINSTANCE VirelanceModule();
