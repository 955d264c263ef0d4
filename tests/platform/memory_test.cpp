#include <gtest/gtest.h>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <cstdint>

#include <string>
#include <vector>

#include "platform/memory/resident.h"

namespace {

// Relocated constants (pointers fixed up at load) and data changed while
// running: giving back read-only pages must keep both as they are.
const char* const kRelocated[] = {"kitchen", "bedroom", "bathroom"};
int g_changed = 1;
int twice(int x) {
    return 2 * x;
}
int (*const kCall)(int) = twice;

TEST(Resident, GivingBackReadOnlyPagesKeepsRelocatedAndChangedDataAndCode) {
    g_changed = 41;
    std::vector<std::string> heap(1000, "litter");
#if defined(__linux__)
    EXPECT_GT(pw::memory::releaseReadOnlyPages(), 0u);
#endif
    // Twice: the second call finds the pages the first one gave back and touched again.
    pw::memory::releaseReadOnlyPages();
    EXPECT_STREQ(kRelocated[1], "bedroom");
    EXPECT_EQ(++g_changed, 42);
    EXPECT_EQ(kCall(21), 42);
    EXPECT_EQ(heap.back(), "litter");
}

#if defined(__linux__)
// Constants of a read-only segment, a page of which is patched at run time the way
// a GL dispatch library patches its own stubs: the patch is the process's own copy
// and must survive, where dropping the page would bring back the file's bytes.
alignas(65536) const unsigned char kPatchable[3 * 65536] = {7};

TEST(Resident, APageOfAReadOnlySegmentPatchedAtRunTimeKeepsItsPatch) {
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto at = (reinterpret_cast<std::uintptr_t>(kPatchable) + page) & ~(page - 1);
    auto* bytes = reinterpret_cast<unsigned char*>(at);
    ASSERT_EQ(mprotect(bytes, page, PROT_READ | PROT_WRITE), 0);
    bytes[0] = 42;
    ASSERT_EQ(mprotect(bytes, page, PROT_READ), 0);
    pw::memory::releaseReadOnlyPages();
    EXPECT_EQ(*static_cast<const volatile unsigned char*>(bytes), 42);
}
#endif

}  // namespace
