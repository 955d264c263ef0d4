/*
 * Runs the tests with undeclared error lines of the log counted as failures.
 */
#include <gtest/gtest.h>

#include "platform/log/log.h"
#include "support/log_expect.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    pw::log::setMinLevel(pw::LogLevel::Warning);
    pwtest::installLogCheck();
    return RUN_ALL_TESTS();
}
