#include <gtest/gtest.h>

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

}  // namespace
