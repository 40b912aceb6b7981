#pragma once
// How much memory the machine can give the module now.
#include <cstdint>

// The kernel's estimate of the memory available for new allocations without
// swapping (MemAvailable), or the free memory when that is not known.
// Allocations beyond it may be granted (overcommit) and then not be there
// when touched, so sizes that depend on the host are checked against it.
int64_t AvailableBytes();
