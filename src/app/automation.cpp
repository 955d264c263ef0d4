/*
 * Answers automation requests, one line of JSON at a time. handle() parses a line, checks its
 * depth and looks up the command by name in a table that the constructor fills from four groups.
 * The command reads its arguments through Request, whose checks throw RequestError, and acts on
 * the world through the Automation it is given. handle() turns the result or the exception into a
 * reply, so command code can simply throw. The id is picked up as early as possible so that error
 * replies can carry it too.
 */
#include "app/automation.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/log/log.h"
#include "platform/scene/world.h"

namespace pawhouse::app {

using nlohmann::json;

// An explicit null counts as absent, so {"path": null} acts like a request without a path. The
// contains test must come first, because indexing a const object with a missing key is undefined.
bool Request::has(const char* key) const {
    return body_.contains(key) && !body_[key].is_null();
}

const json& Request::at(const char* key) const {
    if (!has(key)) throw RequestError(std::string("missing argument \"") + key + "\"");
    return body_[key];
}

std::string Request::string(const char* key) const {
    const json& v = at(key);
    if (!v.is_string()) throw RequestError(std::string("argument \"") + key + "\" must be a string");
    return v.get<std::string>();
}

double Request::number(const char* key) const {
    const json& v = at(key);
    if (!v.is_number()) throw RequestError(std::string("argument \"") + key + "\" must be a number");
    const double d = v.get<double>();
    if (!std::isfinite(d))
        throw RequestError(std::string("argument \"") + key + "\" must be a finite number");
    return d;
}

// Takes any JSON number with a whole value: for 1 to 100000, 10.0 passes as 10, while 2.5 and
// 100001 are refused. The range is checked before the cast.
long long Request::integer(const char* key, long long lo, long long hi) const {
    const double d = number(key);
    if (d != std::floor(d) || d < static_cast<double>(lo) || d > static_cast<double>(hi))
        throw RequestError(std::string("argument \"") + key + "\" must be a whole number from " +
                           std::to_string(lo) + " to " + std::to_string(hi));
    return static_cast<long long>(d);
}

bool Request::boolean(const char* key) const {
    const json& v = at(key);
    if (!v.is_boolean()) throw RequestError(std::string("argument \"") + key + "\" must be true or false");
    return v.get<bool>();
}

Automation::Automation(pw::World& world, FrameDriver frames, pw::RecordingHost* host)
    : world_(world), frames_(std::move(frames)), host_(host) {
    addObjectCommands(commands_);
    addInputCommands(commands_);
    addTimeCommands(commands_);
    addServiceCommands(commands_);
}

// Quit is tested before each frame, so a long run can end early and the caller can't assume that
// all n frames ran. Zero or less runs none.
void Automation::runFrames(long long n) {
    for (long long k = 0; k < n && !quit_ && !world_.quitRequested(); ++k) frames_.runFrame();
}

// Never returns without an object: an empty path or a failed lookup throws, so commands need no
// null check.
pw::GameObject& Automation::objectAt(const std::string& path) {
    if (path.empty()) throw RequestError("the path is empty");
    pw::GameObject* g = world_.find(path);
    if (!g) throw RequestError("no object at \"" + path + "\"");
    return *g;
}

pw::GameObject& Automation::object(const Request& request, const char* key) {
    return objectAt(request.string(key));
}

namespace {

constexpr int kMaxDepth = 64;

// Without indentation the text stays on one line, and line breaks inside strings are escaped.
// Invalid UTF-8 is replaced, where the default handler would throw while a reply is being built.
std::string dumpJson(const json& j) {
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Replies keep the order of the contract: id, ok, then result or error.
std::string okReply(const json& id, const json& result) {
    return "{\"id\":" + dumpJson(id) + ",\"ok\":true,\"result\":" + dumpJson(result) + "}";
}

std::string errorReply(const json& id, const std::string& error) {
    return "{\"id\":" + dumpJson(id) + ",\"ok\":false,\"error\":" + dumpJson(json(error)) + "}";
}

}  // namespace

std::optional<std::string> Automation::handle(std::string_view line) {
    // A trailing carriage return is dropped too, so lines ending in CRLF work.
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.remove_suffix(1);
    if (line.find_first_not_of(" \t") == std::string_view::npos) return std::nullopt;

    // Stays null until an id is read, so a line that can't be parsed is answered with "id":null.
    json id = nullptr;
    // Echoing and converting values recurse, so a request nested deeper than
    // any real one is refused before anything walks it.
    int depth = 0;
    const json::parser_callback_t measure = [&depth](int d, json::parse_event_t, json&) {
        depth = std::max(depth, d);
        return true;
    };
    // The false turns parse exceptions off: bad input comes back as a discarded value, tested
    // next. The callback returns true throughout, so it only measures and drops nothing.
    json body = json::parse(line, measure, false);
    if (body.is_discarded()) {
        PW_WARN("automation: request is not valid JSON: %.200s", std::string(line).c_str());
        return errorReply(id, "The request is not valid JSON.");
    }
    if (depth > kMaxDepth) {
        // Only a plain id such as 7 or "a" is echoed here. An array or object could itself be the
        // deep part, and dumping it would recurse through it.
        if (body.is_object() && body.contains("id") && body["id"].is_primitive()) id = body["id"];
        PW_WARN("automation: request nested %d deep", depth);
        return errorReply(id, "The request is nested too deeply.");
    }
    if (body.is_object() && body.contains("id")) id = body["id"];

    std::string name;
    try {
        if (!body.is_object()) throw RequestError("a request must be a JSON object");
        if (!body.contains("cmd") || !body["cmd"].is_string())
            throw RequestError("the request has no \"cmd\" string");
        name = body["cmd"].get<std::string>();
        auto it = commands_.find(name);
        if (it == commands_.end()) throw RequestError("unknown command \"" + name + "\"");
        // Request keeps a reference to body, which lives until handle() returns, so a command must
        // not store the Request for later.
        return okReply(id, it->second(*this, Request(body)));
    } catch (const RequestError& e) {
        PW_WARN("automation: %s: %s", name.empty() ? "request" : name.c_str(), e.what());
        return errorReply(id, e.what());
    } catch (const std::exception& e) {
        // Game code failed while serving the request: the request ends, the game goes on.
        PW_ERROR("automation: %s failed: %s", name.c_str(), e.what());
        return errorReply(id, name + " failed: " + e.what());
    }
}

}  // namespace pawhouse::app
