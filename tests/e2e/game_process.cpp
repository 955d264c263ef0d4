/*
 * Runs the game binary as a child process and exchanges one JSON line per request and reply over
 * its stdin and stdout, while stderr goes to a file in the data folder. Each request waits for its
 * reply before the next is sent. finish() ends a run by closing the game's input and collecting
 * its exit code; the destructor kills a game that was not finished. Both then pass newly logged
 * errors to the test support code. runBinary is the one-shot form, with no input and its output
 * captured in files.
 */
#include "e2e/game_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "support/log_expect.h"

extern char** environ;

namespace e2e {
namespace {

// Generous: only a hung game reaches it.
constexpr int kReplyTimeoutMs = 120'000;

int spawn(const std::vector<std::string>& args, int stdinFd, int stdoutFd, int stderrFd) {
    std::vector<std::string> argv{PAWHOUSE_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    // The pointers are taken only once argv is complete, since a growing vector would move its
    // strings and leave them dangling.
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    // The duplicates on 0, 1 and 2 do not inherit close-on-exec, so the child keeps these three
    // while the descriptors they were made from close at exec.
    posix_spawn_file_actions_adddup2(&fa, stdinFd, 0);
    posix_spawn_file_actions_adddup2(&fa, stdoutFd, 1);
    posix_spawn_file_actions_adddup2(&fa, stderrFd, 2);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, cargv[0], &fa, nullptr, cargv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) throw std::runtime_error("cannot start " + std::string(PAWHOUSE_BINARY));
    return pid;
}

// Follows the shell's convention for a child ended by a signal: SIGKILL, signal 9, gives 137. A
// failed wait gives -1.
int waitExit(int pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return -1;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return 128 + WTERMSIG(status);
}

}  // namespace

std::string makeTempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "pawhouse-e2e-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so it needs the string's own buffer.
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a temporary folder");
    return tmpl;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string testAssets() {
    return std::string(PAWHOUSE_TEST_DATA) + "/assets";
}

GameProcess::GameProcess(std::vector<std::string> flags, std::string dataDir, bool window)
    : dataDir_(std::move(dataDir)) {
    if (dataDir_.empty()) {
        dataDir_ = makeTempDir();
        ownsDataDir_ = true;
    }
    std::vector<std::string> args{"--automation", "--data-dir", dataDir_};
    if (!window) args.push_back("--headless");
    args.insert(args.end(), flags.begin(), flags.end());
    int toGame[2], fromGame[2];
    // Close-on-exec, so the game holds no copy of our ends and sees the end of its input.
    if (pipe2(toGame, O_CLOEXEC) != 0 || pipe2(fromGame, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    // Appending keeps the log of an earlier run when a test starts the game again on the same data
    // folder.
    const int err = open((dataDir_ + "/stderr.txt").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    pid_ = spawn(args, toGame[0], fromGame[1], err);
    // The parent has to drop the child's ends. If it kept the write end of fromGame, read() would
    // never report the end of the output after the game exits.
    close(toGame[0]);
    close(fromGame[1]);
    close(err);
    in_ = toGame[1];
    out_ = fromGame[0];
}

GameProcess::~GameProcess() {
    // A positive pid means finish() has not reaped the child. Waiting after the kill leaves no
    // zombie and lets checkLog see the complete log.
    if (pid_ > 0) {
        if (in_ >= 0) close(in_);
        in_ = -1;
        kill(pid_, SIGKILL);
        waitExit(pid_);
    }
    if (out_ >= 0) close(out_);
    checkLog();
    // A failed test leaves its folder behind with stderr.txt in it. A folder passed in by the
    // caller is never removed, so it can serve several runs.
    if (ownsDataDir_ && !::testing::Test::HasFailure()) {
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
}

// One read may bring part of a line or more than one, so whatever follows the newline stays in
// buffer_ for the next call. The timeout applies to each wait for data, not to the whole line.
std::string GameProcess::readLine() {
    for (;;) {
        if (auto nl = buffer_.find('\n'); nl != std::string::npos) {
            std::string line = buffer_.substr(0, nl);
            buffer_.erase(0, nl + 1);
            return line;
        }
        pollfd p{out_, POLLIN, 0};
        if (poll(&p, 1, kReplyTimeoutMs) <= 0) throw std::runtime_error("the game did not answer");
        char chunk[4096];
        const ssize_t n = read(out_, chunk, sizeof chunk);
        if (n <= 0) throw std::runtime_error("the game closed its output; stderr:\n" + stderrText());
        buffer_.append(chunk, static_cast<std::size_t>(n));
    }
}

nlohmann::json GameProcess::requestLine(const std::string& line) {
    const std::string text = line + "\n";
    if (write(in_, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        throw std::runtime_error("cannot write to the game");
    const std::string reply = readLine();
    // With exceptions turned off, bad JSON comes back as a discarded value, which is recorded as a
    // test failure along with the raw text.
    auto j = nlohmann::json::parse(reply, nullptr, false);
    if (j.is_discarded()) {
        stray_.push_back(reply);
        ADD_FAILURE() << "not a JSON reply: " << reply;
    }
    return j;
}

nlohmann::json GameProcess::request(nlohmann::json body) {
    // An id given by the caller is kept. Bodies that are not objects go out as they are, and the
    // id check below is skipped for them.
    if (body.is_object() && !body.contains("id")) body["id"] = nextId_++;
    auto reply = requestLine(body.dump());
    if (body.is_object()) {
        EXPECT_EQ(reply["id"], body["id"]) << reply.dump();
    }
    return reply;
}

nlohmann::json GameProcess::ok(nlohmann::json body) {
    auto reply = request(body);
    EXPECT_EQ(reply.value("ok", false), true) << body.dump() << " -> " << reply.dump();
    return reply.value("result", nlohmann::json());
}

std::string GameProcess::error(nlohmann::json body) {
    auto reply = request(body);
    // The default is the opposite of the one in ok(), so a reply without an "ok" key fails the
    // expectation in both.
    EXPECT_EQ(reply.value("ok", true), false) << body.dump() << " -> " << reply.dump();
    EXPECT_TRUE(reply.contains("error") && reply["error"].is_string()) << reply.dump();
    return reply.value("error", "");
}

int GameProcess::finish() {
    // Closing the input tells the game that no more requests will come. The output is drained
    // before the wait because a game blocked on a full pipe could not exit.
    if (in_ >= 0) close(in_);
    in_ = -1;
    // Anything left on stdout after the last reply is stray output.
    for (;;) {
        char chunk[4096];
        pollfd p{out_, POLLIN, 0};
        if (poll(&p, 1, kReplyTimeoutMs) <= 0) break;
        const ssize_t n = read(out_, chunk, sizeof chunk);
        if (n <= 0) break;
        buffer_.append(chunk, static_cast<std::size_t>(n));
    }
    if (!buffer_.empty()) stray_.push_back(buffer_);
    exitCode_ = waitExit(pid_);
    // Keeps the destructor from killing or waiting for a pid that has been reaped and may by now
    // belong to another process.
    pid_ = -1;
    checkLog();
    return exitCode_;
}

void GameProcess::checkLog() {
    const std::string text = stderrText();
    // checkedLog_ marks how far the log has been examined, so the destructor's call after finish()
    // reports only what was added in between.
    if (text.size() <= checkedLog_) return;
    std::istringstream err(text.substr(checkedLog_));
    checkedLog_ = text.size();
    for (std::string line; std::getline(err, line);)
        if (line.find("] error: ") != std::string::npos) pwtest::reportErrorLine(line);
}

std::string GameProcess::stderrText() const {
    return readFile(dataDir_ + "/stderr.txt");
}

RunResult runBinary(const std::vector<std::string>& args) {
    const std::string dir = makeTempDir();
    const int nul = open("/dev/null", O_RDONLY | O_CLOEXEC);
    // Files instead of pipes: nobody reads while waitExit blocks, and a full pipe would stall the
    // child, whereas a file takes output of any length.
    const int out = open((dir + "/out").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    const int err = open((dir + "/err").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    const int pid = spawn(args, nul, out, err);
    close(nul);
    close(out);
    close(err);
    RunResult r;
    r.code = waitExit(pid);
    r.out = readFile(dir + "/out");
    r.err = readFile(dir + "/err");
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return r;
}

}  // namespace e2e
