// Numbers in documents: the fast decimal path reads every value exactly as the
// C library does, and what it does not take still goes the old way.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/reflect/codec.h"

namespace {

bool sameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(CodecNumber, ReadsEveryFormTheCLibraryReadsToTheSameValue) {
    // Accepted: the value strtod gives, to the bit.
    for (const char* text : {"0",
                             "-0",
                             "0.5",
                             "-1.25",
                             " 2.5 ",
                             "+1.5",
                             "1e10",
                             "1E-5",
                             ".5",
                             "5.",
                             "-.5e3",
                             "00012",
                             "0x10",
                             "1e-400",
                             "4.9e-324",
                             "2.2250738585072011e-308",
                             "0.1",
                             "3.14159265358979323846264338327950288",
                             "123456789012345678901234567890",
                             "0.30000000000000004"}) {
        double got = -1;
        ASSERT_TRUE(pw::codec::parseNumber(text, got)) << text;
        EXPECT_TRUE(sameBits(got, std::strtod(text, nullptr))) << text;
    }
    // Refused: not a number, not all of it a number, or not finite.
    for (const char* text : {"", " ", "-", "+", ".", "e5", "1,5", "1.5x", "1 2", "inf", "-infinity", "nan",
                             "1e400", "-1e999", "0x"}) {
        double got = 0;
        EXPECT_FALSE(pw::codec::parseNumber(text, got)) << '"' << text << '"';
    }
}

TEST(CodecNumber, FloatListsKeepTheirCountAndRange) {
    float v[3] = {};
    EXPECT_TRUE(pw::codec::parseFloats("1, -2.5 3e2", v, 3));
    EXPECT_EQ(v[0], 1.0f);
    EXPECT_EQ(v[1], -2.5f);
    EXPECT_EQ(v[2], 300.0f);
    EXPECT_FALSE(pw::codec::parseFloats("1 2", v, 3));
    EXPECT_FALSE(pw::codec::parseFloats("1 2 3 4", v, 3));
    EXPECT_FALSE(pw::codec::parseFloats("1 2 1e39", v, 3));  // past the float range
}

}  // namespace
