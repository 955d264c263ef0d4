#pragma once
// One count of heap allocations for the whole benchmark binary (operator new is
// replaced once, in alloc_counter.cpp; every benchmark reads the same count).
namespace bench {

long long allocationCount();

}  // namespace bench
