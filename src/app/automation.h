#pragma once
// The automation driver: one JSON request per line in, one JSON reply per line
// out, in order. The protocol is a contract (docs/automation.md); a bad request
// gets an error reply and the game goes on.
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace pw {
class GameObject;
class RecordingHost;
class World;
}  // namespace pw

namespace pawhouse::app {

// Thrown by a command for a bad argument or a missing object; becomes the
// reply's one-sentence error.
class RequestError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Typed access to a request's arguments; every miss is a RequestError.
class Request {
public:
    explicit Request(const nlohmann::json& body) : body_(body) {}
    const nlohmann::json& body() const { return body_; }
    bool has(const char* key) const;
    std::string string(const char* key) const;
    double number(const char* key) const;
    long long integer(const char* key, long long lo, long long hi) const;
    bool boolean(const char* key) const;
    const nlohmann::json& at(const char* key) const;

private:
    const nlohmann::json& body_;
};

class Automation;
using Command = std::function<nlohmann::json(Automation&, const Request&)>;
using CommandTable = std::map<std::string, Command, std::less<>>;

// What the driver needs from the loop that owns the frames.
struct FrameDriver {
    // Runs one whole frame (input, world step, render when there is a window).
    std::function<void()> runFrame;
    double frameSeconds = 1.0 / 60.0;
};

class Automation {
public:
    Automation(pw::World& world, FrameDriver frames, pw::RecordingHost* host);

    // Answers one request line; the reply has no newline. Blank lines get no reply.
    std::optional<std::string> handle(std::string_view line);
    // Set once "quit" has been answered.
    bool quitRequested() const { return quit_; }
    void requestQuit() { quit_ = true; }

    pw::World& world() { return world_; }
    pw::RecordingHost* recordingHost() { return host_; }
    void runFrames(long long n);
    double frameSeconds() const { return frames_.frameSeconds; }

    // The object a path argument names; a RequestError when there is none.
    pw::GameObject& object(const Request& request, const char* key = "path");
    pw::GameObject& objectAt(const std::string& path);

private:
    pw::World& world_;
    FrameDriver frames_;
    pw::RecordingHost* host_;
    CommandTable commands_;
    bool quit_ = false;
};

// Each group of commands adds itself to the table.
void addObjectCommands(CommandTable& table);
void addInputCommands(CommandTable& table);
void addTimeCommands(CommandTable& table);
void addServiceCommands(CommandTable& table);

}  // namespace pawhouse::app
