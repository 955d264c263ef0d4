// Requests that act as the player's finger and keys: click, tap, pointer, drag, key.
// They go through the input service's queue, as the window's mouse and keys do.
#include <cmath>

#include "app/automation.h"
#include "app/object_view.h"
#include "platform/input/input.h"
#include "platform/scene/world.h"
#include "platform/ui/layout.h"

namespace pawhouse::app {
namespace {

using nlohmann::json;

glm::vec2 pointOfObject(Automation& a, pw::GameObject& g) {
    glm::vec2 p;
    std::string error;
    if (!screenPointOf(a.world(), g, p, error)) throw RequestError(error);
    return p;
}

// Screen points may lie off the screen, but not so far that a float cannot hold them.
constexpr double kMaxCoordinate = 1e6;

bool isCoordinate(const json& v) {
    return v.is_number() && std::fabs(v.get<double>()) <= kMaxCoordinate;
}

// A path or [x, y].
glm::vec2 pointArg(Automation& a, const Request& r, const char* key) {
    const json& v = r.at(key);
    if (v.is_string()) return pointOfObject(a, a.objectAt(v.get<std::string>()));
    if (v.is_array() && v.size() == 2 && isCoordinate(v[0]) && isCoordinate(v[1]))
        return {v[0].get<float>(), v[1].get<float>()};
    throw RequestError(std::string("argument \"") + key +
                       "\" must be a path or [x, y] within a million pixels of the screen");
}

float coordinateArg(const Request& r, const char* key) {
    const double v = r.number(key);
    if (std::fabs(v) > kMaxCoordinate)
        throw RequestError(std::string("argument \"") + key +
                           "\" must be within a million pixels of the screen");
    return static_cast<float>(v);
}

glm::vec2 xyArgs(const Request& r) {
    const float x = coordinateArg(r, "x");
    return {x, coordinateArg(r, "y")};
}

json hitName(pw::Input& input) {
    // By name: a press may destroy what took it before the reply.
    if (!input.lastPressTaken()) return nullptr;
    return input.lastPressName();
}

// One press and release at a point, then one frame.
json pressAt(Automation& a, glm::vec2 p) {
    pw::Input& input = a.world().service<pw::Input>();
    input.queuePointerDown(p);
    input.queuePointerUp(p);
    a.runFrames(1);
    return {{"hit", hitName(input)}};
}

}  // namespace

void addInputCommands(CommandTable& t) {
    t["click"] = [](Automation& a, const Request& r) -> json {
        pw::GameObject& g = a.object(r);
        if (!pw::ui::rootCanvas(g))
            throw RequestError("\"" + g.path() + "\" is not an interface element; use tap");
        if (!g.activeInHierarchy()) throw RequestError("\"" + g.path() + "\" is not active");
        return pressAt(a, pointOfObject(a, g));
    };
    t["tap"] = [](Automation& a, const Request& r) -> json {
        if (r.has("path")) return pressAt(a, pointOfObject(a, a.object(r)));
        return pressAt(a, xyArgs(r));
    };
    t["pointer"] = [](Automation& a, const Request& r) -> json {
        const std::string action = r.string("action");
        const glm::vec2 p = xyArgs(r);
        pw::Input& input = a.world().service<pw::Input>();
        if (action == "down")
            input.queuePointerDown(p);
        else if (action == "move")
            input.queuePointerMove(p);
        else if (action == "up")
            input.queuePointerUp(p);
        else
            throw RequestError("\"action\" must be down, move or up, not \"" + action + "\"");
        return nullptr;
    };
    t["drag"] = [](Automation& a, const Request& r) -> json {
        const glm::vec2 from = pointArg(a, r, "from");
        const glm::vec2 to = pointArg(a, r, "to");
        const long long frames = r.has("frames") ? r.integer("frames", 1, 100000) : 10;
        pw::Input& input = a.world().service<pw::Input>();
        // The press lands in the first frame; the pointer then moves a step each
        // frame and lets go at the target in the last one.
        input.queuePointerDown(from);
        json hit = nullptr;
        for (long long k = 1; k <= frames; ++k) {
            if (k > 1 || frames == 1) {
                const float f =
                    frames == 1 ? 1.0f : static_cast<float>(k - 1) / static_cast<float>(frames - 1);
                input.queuePointerMove(from + (to - from) * f);
            }
            if (k == frames) input.queuePointerUp(to);
            a.runFrames(1);
            if (k == 1) hit = hitName(input);
        }
        return {{"hit", hit}, {"frames", frames}};
    };
    t["key"] = [](Automation& a, const Request& r) -> json {
        const std::string name = r.string("key");
        pw::Input& input = a.world().service<pw::Input>();
        if (!input.queueKey(name, true)) throw RequestError("unknown key \"" + name + "\"");
        input.queueKey(name, false);
        a.runFrames(1);
        return nullptr;
    };
}

}  // namespace pawhouse::app
