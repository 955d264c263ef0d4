#pragma once
// Every test fails on an error line of the log that it did not declare, so a
// fault that only logs (a missing object, a call by a name that reaches no
// method, a broken document) cannot pass unnoticed. A test that provokes an
// error on purpose declares it first, with a piece of the line:
//
//   pwtest::ExpectLogError broken("cannot load scene");
//   EXPECT_FALSE(world.loadSceneNow("broken", &error));
//
// The declaration holds until the end of its scope (put it in a fixture for a
// whole suite) and fails the test if no such line came by then; with
// pwtest::AnyTimes it may also come not at all. Warnings never fail a test.
#include <string>

namespace pwtest {

enum Times { AtLeastOnce, AnyTimes };

class ExpectLogError {
public:
    explicit ExpectLogError(std::string part, Times times = AtLeastOnce);
    ~ExpectLogError();
    ExpectLogError(const ExpectLogError&) = delete;
    ExpectLogError& operator=(const ExpectLogError&) = delete;

    // Error lines this declaration took so far.
    int count() const { return count_; }
    bool matches(const std::string& line) const;
    void take() { ++count_; }

private:
    std::string part_;
    Times times_;
    int count_ = 0;
};

// Hooks the check into the log; test_main calls it once.
void installLogCheck();
// Checks one error line from elsewhere (a game run as a child process).
void reportErrorLine(const std::string& line);

}  // namespace pwtest
