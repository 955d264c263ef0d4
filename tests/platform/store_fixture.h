#pragma once
// A temporary data folder for store tests, and a log capture.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/log/log.h"
#include "platform/store/profile_store.h"

// Runs `body` in a child process and returns its exit code (-1 if it died):
// the store's tests kill and crash copies of themselves.
template <class F>
int inChild(F body) {
    pid_t pid = ::fork();
    if (pid == 0) {
        pw::log::setStderr(false);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct StoreFixture : ::testing::Test {
    std::string dir;
    void SetUp() override {
        char tmpl[] = "/tmp/pawhouse-store-XXXXXX";
        dir = ::mkdtemp(tmpl);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string dbPath() const { return dir + "/profile.db"; }
    std::string keyPath() const { return dir + "/profile.key"; }
    pw::StoreOptions options() const { return {dbPath(), keyPath()}; }
    std::unique_ptr<pw::ProfileStore> open() const { return pw::ProfileStore::open(options()); }

    static std::string slurp(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

// Collects log lines while alive.
struct LogCapture {
    std::string lines;
    LogCapture() {
        pw::log::setListener([this](pw::LogLevel, const std::string& line) { lines += line + "\n"; });
    }
    ~LogCapture() { pw::log::setListener(nullptr); }
    const std::string& all() const { return lines; }
    int count(const std::string& what) const {
        int n = 0;
        for (auto at = lines.find(what); at != std::string::npos; at = lines.find(what, at + 1)) ++n;
        return n;
    }
};
