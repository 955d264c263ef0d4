#include <gtest/gtest.h>

#include "platform/log/log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    pw::log::setMinLevel(pw::LogLevel::Warning);
    return RUN_ALL_TESTS();
}
