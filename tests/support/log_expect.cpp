/*
 * Fails the running test on an error line of the log that no live ExpectLogError matches.
 * Declarations enter a shared list when constructed and leave it when destroyed, and the log's
 * error hook looks each line up there. One mutex guards the list.
 */
#include "support/log_expect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/log/log.h"

namespace pwtest {
namespace {

// A local static is built on first use, so the mutex exists however early a declaration is made.
std::mutex& guard() {
    static std::mutex m;
    return m;
}
std::vector<ExpectLogError*>& declared() {
    static std::vector<ExpectLogError*> v;
    return v;
}

}  // namespace

void reportErrorLine(const std::string& line) {
    if (!::testing::UnitTest::GetInstance()->current_test_info()) return;  // between tests
    {
        std::lock_guard<std::mutex> lock(guard());
        auto& v = declared();
        // Newest first, so an inner declaration takes a line before an outer one that matches too.
        for (auto it = v.rbegin(); it != v.rend(); ++it)
            if ((*it)->matches(line)) {
                (*it)->take();
                return;
            }
    }
    ADD_FAILURE() << "unexpected error line in the log:\n  " << line
                  << "\n(a test that provokes it declares it with pwtest::ExpectLogError, "
                     "tests/support/log_expect.h)";
}

ExpectLogError::ExpectLogError(std::string part, Times times) : part_(std::move(part)), times_(times) {
    std::lock_guard<std::mutex> lock(guard());
    declared().push_back(this);
}

ExpectLogError::~ExpectLogError() {
    {
        std::lock_guard<std::mutex> lock(guard());
        auto& v = declared();
        // Removes by address, so declarations may end in any order.
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
    if (times_ == AtLeastOnce && count_ == 0)
        ADD_FAILURE() << "the error line \"" << part_ << "\" was expected in the log and never came";
}

bool ExpectLogError::matches(const std::string& line) const {
    return line.find(part_) != std::string::npos;
}

void installLogCheck() {
    pw::log::setErrorHook(reportErrorLine);
}

}  // namespace pwtest
