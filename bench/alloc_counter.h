#pragma once
// One count of heap allocations for the whole benchmark binary (operator new is
// replaced once, in alloc_counter.cpp; every benchmark reads the same count).
namespace bench {

long long allocationCount();

// Between start and stop, with PAWHOUSE_ALLOC_STACKS=1 in the environment,
// every allocation prints its call stack to stderr: what allocs_per_frame
// counts, and where it comes from.
void startAllocationStacks();
void stopAllocationStacks();

}  // namespace bench
