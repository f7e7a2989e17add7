#pragma once
// Counts the heap allocations of a whole benchmark program while counting is on, so that a benchmark can show
// that the routing steps allocate nothing. A program that links AllocationCounter.cpp replaces the global
// operator new and delete with counting ones.

#include <cstdint>

namespace Orvo::Fluvio::Bench {

/// Sets the count to 0 and counts every allocation from now on.
void StartCountingAllocations();
/// Stops counting; the count stays as it is.
void StopCountingAllocations();
/// Allocations counted since the last start.
int64_t CountedAllocations();

} // namespace Orvo::Fluvio::Bench
