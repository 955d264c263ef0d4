/*
 * Counts the heap allocations made through the global operator new, which it replaces along with
 * the matching delete forms, and serves them from malloc and free. Each new bumps one atomic
 * total, and a caller takes a reading before and after its work and subtracts. While stack
 * printing is on, each new also writes its call stack to stderr, from inside the allocation
 * itself.
 */
#include "alloc_counter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long long> g_allocations{0};
bool g_stacks = false;
thread_local bool g_inStack = false;

void printStack() {
    // g_inStack is per thread, so an allocation made while printing returns here instead of
    // recursing without end, and other threads still print theirs.
    if (!g_stacks || g_inStack) return;
    g_inStack = true;  // backtrace itself may allocate once
    void* frames[32];
    const int n = backtrace(frames, 32);
    static const char kHead[] = "--- allocation\n";
    [[maybe_unused]] const auto written = write(2, kHead, sizeof kHead - 1);
    backtrace_symbols_fd(frames, n, 2);
    g_inStack = false;
}
}  // namespace

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    printStack();
    // malloc(0) may return null, which would look like running out of memory, so a zero-byte
    // request asks for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    printStack();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace bench {
long long allocationCount() {
    return g_allocations.load(std::memory_order_relaxed);
}
void startAllocationStacks() {
    const char* on = std::getenv("PAWHOUSE_ALLOC_STACKS");
    // Unset, empty or starting with 0 leaves printing off: "1" turns it on, "0" does not.
    g_stacks = on && *on && *on != '0';
}
void stopAllocationStacks() {
    g_stacks = false;
}
}  // namespace bench
