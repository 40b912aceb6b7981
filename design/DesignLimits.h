#pragma once
#include <cstdint>

// The highest filter order a design may produce. The order estimate grows
// without bound as two edges approach each other: edges a hair apart give
// orders in the millions, which would allocate gigabytes of coefficients and
// states and freeze both the dialog (response evaluation over every section)
// and the audio thread (every section runs per sample). Such an estimate is
// reported as a failed design instead.
constexpr int32_t kMaxDesignOrder = 1000;
