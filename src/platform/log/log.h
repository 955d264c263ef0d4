#pragma once
// The engine's log: one line per event, with the frame number and, where there
// is one, the path of the object involved. Lines go to stderr and to a
// size-capped file in the data folder once one is opened.
#include <cstdarg>
#include <functional>
#include <string>

namespace pw {

class GameObject;

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

namespace log {

// Opens (appends to) the log file; when it grows past maxBytes it is moved to
// path + ".1" and a new one is started.
void openFile(const std::string& path, std::size_t maxBytes = 2 * 1024 * 1024);
void closeFile();
void setMinLevel(LogLevel level);
void setStderr(bool on);
// The frame counter printed on every line (the world sets it).
void setFrame(long long frame);
// Tests capture lines through this; called after the line is written.
void setListener(std::function<void(LogLevel, const std::string&)> listener);
// Called with every error line, whatever the level, the outputs and the
// listener: the test suites fail a test on an error line it did not expect.
void setErrorHook(std::function<void(const std::string&)> hook);
// How a line names its object. The scene sets it (to the object's path), so the
// log needs nothing of the scene; without it a line names no object.
void setObjectNamer(std::string (*namer)(const GameObject&));

void write(LogLevel level, const GameObject* object, const char* fmt, ...)
    __attribute__((format(printf, 3, 4)));
void vwrite(LogLevel level, const GameObject* object, const char* fmt, va_list args);

}  // namespace log
}  // namespace pw

#define PW_DEBUG(...) ::pw::log::write(::pw::LogLevel::Debug, nullptr, __VA_ARGS__)
#define PW_INFO(...) ::pw::log::write(::pw::LogLevel::Info, nullptr, __VA_ARGS__)
#define PW_WARN(...) ::pw::log::write(::pw::LogLevel::Warning, nullptr, __VA_ARGS__)
#define PW_ERROR(...) ::pw::log::write(::pw::LogLevel::Error, nullptr, __VA_ARGS__)
// Variants that name the object the event concerns.
#define PW_INFO_AT(obj, ...) ::pw::log::write(::pw::LogLevel::Info, (obj), __VA_ARGS__)
#define PW_WARN_AT(obj, ...) ::pw::log::write(::pw::LogLevel::Warning, (obj), __VA_ARGS__)
#define PW_ERROR_AT(obj, ...) ::pw::log::write(::pw::LogLevel::Error, (obj), __VA_ARGS__)
