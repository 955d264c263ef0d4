#pragma once
// The built pawhouse binary run as a child process, spoken to in JSON lines
// over pipes, with its own temporary data folder.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace e2e {

class GameProcess {
public:
    // Starts `pawhouse --automation --headless --data-dir TMP` plus the extra
    // flags (without --headless when `window`: SDL's offscreen driver stands in).
    explicit GameProcess(std::vector<std::string> flags = {}, std::string dataDir = {}, bool window = false);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Sends one request (an id is added when it has none) and returns the reply.
    nlohmann::json request(nlohmann::json body);
    // Sends a raw line and returns the reply.
    nlohmann::json requestLine(const std::string& line);
    // The result of a request that must succeed (a test failure otherwise).
    nlohmann::json ok(nlohmann::json body);
    // The error of a request that must fail.
    std::string error(nlohmann::json body);

    // Closes stdin and waits for the exit code.
    int finish();
    const std::string& dataDir() const { return dataDir_; }
    // Everything the game wrote to stderr so far.
    std::string stderrText() const;
    // The game's log is the test's: its new error lines are checked as the
    // test's own (tests/support/log_expect.h). finish() and the end check them.
    void checkLog();
    // Lines on stdout that were not replies to a request.
    const std::vector<std::string>& strayLines() const { return stray_; }

private:
    std::string readLine();

    std::string dataDir_;
    bool ownsDataDir_ = false;
    int pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    std::string buffer_;
    long long nextId_ = 1;
    int exitCode_ = -1;
    std::vector<std::string> stray_;
    std::size_t checkedLog_ = 0;  // bytes of stderr already checked
};

// Runs the binary with these arguments and no stdin; returns its exit code and
// what it wrote.
struct RunResult {
    int code = -1;
    std::string out;
    std::string err;
};
RunResult runBinary(const std::vector<std::string>& args);

std::string makeTempDir();
std::string readFile(const std::string& path);
// The test scenes' assets folder.
std::string testAssets();

}  // namespace e2e
