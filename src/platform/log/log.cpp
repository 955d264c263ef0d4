/*
 * Builds one line from each message and hands it to stderr, a size-capped file, a listener and an
 * error hook. The functions share one State: the setters fill it, write only packs its arguments
 * for vwrite, and vwrite filters, formats and delivers. openFile sets the path, cap and byte count
 * that the rotation check after each file line relies on.
 */
#include "platform/log/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace pw::log {
namespace {

struct State {
    std::FILE* file = nullptr;
    std::string path;
    std::size_t maxBytes = 0;
    std::size_t written = 0;
    LogLevel minLevel = LogLevel::Info;
    bool toStderr = true;
    long long frame = 0;
    std::function<void(LogLevel, const std::string&)> listener;
    std::function<void(const std::string&)> errorHook;
    std::string (*namer)(const GameObject&) = nullptr;
};

// Built on first use, so code running during static initialisation can already log.
State& state() {
    static State s;
    return s;
}

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warn";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

// The log names the chosen cat and parts of requests: its owner's only.
std::FILE* openPrivate(const std::string& path, bool append) {
    // The mode given to open counts only when it creates the file, so fchmod also narrows one that
    // already existed.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC), 0600);
    if (fd < 0) return nullptr;
    ::fchmod(fd, 0600);
    std::FILE* f = ::fdopen(fd, append ? "a" : "w");
    // Once fdopen succeeds the stream owns fd and fclose closes it; only a failure leaves it to be
    // closed here.
    if (!f) ::close(fd);
    return f;
}

// Runs after a line is written, so the file can pass maxBytes by part of that line. The rename
// replaces an earlier ".1", so one older file is kept.
void rotateIfNeeded(State& s) {
    if (!s.file || s.written < s.maxBytes) return;
    std::fclose(s.file);
    std::error_code ec;
    std::filesystem::rename(s.path, s.path + ".1", ec);
    s.file = openPrivate(s.path, false);
    s.written = 0;
}

}  // namespace

void openFile(const std::string& path, std::size_t maxBytes) {
    State& s = state();
    closeFile();
    s.path = path;
    s.maxBytes = maxBytes;
    s.file = openPrivate(path, true);
    if (!s.file) {
        std::fprintf(stderr, "[log] cannot open log file %s\n", path.c_str());
        return;
    }
    std::error_code ec;
    // Bytes already in the file count towards the cap: 900 present under a cap of 1000 leaves room
    // for 100 more.
    auto size = std::filesystem::file_size(path, ec);
    s.written = ec ? 0 : static_cast<std::size_t>(size);
}

void closeFile() {
    State& s = state();
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

void setMinLevel(LogLevel level) {
    state().minLevel = level;
}
void setStderr(bool on) {
    state().toStderr = on;
}
void setFrame(long long frame) {
    state().frame = frame;
}
void setListener(std::function<void(LogLevel, const std::string&)> listener) {
    state().listener = std::move(listener);
}
void setObjectNamer(std::string (*namer)(const GameObject&)) {
    state().namer = namer;
}

void setErrorHook(std::function<void(const std::string&)> hook) {
    state().errorHook = std::move(hook);
}

void vwrite(LogLevel level, const GameObject* object, const char* fmt, va_list args) {
    State& s = state();
    // A line below the minimum is still built when a listener is set, or for an error when the
    // hook is; otherwise the formatting is skipped.
    if (level < s.minLevel && !s.listener && !(level == LogLevel::Error && s.errorHook)) return;
    char message[2048];
    // Longer text is cut to 2047 characters plus the terminator.
    std::vsnprintf(message, sizeof message, fmt, args);
    // One event, one line: a message that carries line breaks (a parser's
    // excerpt, a host string) is folded.
    for (char* c = message; *c; ++c)
        if (*c == '\n' || *c == '\r') *c = ' ';
    std::string line = "[" + std::to_string(s.frame) + "] " + levelName(level) + ": ";
    if (object && s.namer) line += s.namer(*object) + ": ";
    line += message;
    if (level >= s.minLevel) {
        if (s.toStderr) std::fprintf(stderr, "%s\n", line.c_str());
        if (s.file) {
            std::fprintf(s.file, "%s\n", line.c_str());
            std::fflush(s.file);
            s.written += line.size() + 1;
            rotateIfNeeded(s);
        }
    }
    if (s.listener) s.listener(level, line);
    if (level == LogLevel::Error && s.errorHook) s.errorHook(line);
}

void write(LogLevel level, const GameObject* object, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    vwrite(level, object, fmt, args);
    va_end(args);
}

}  // namespace pw::log
