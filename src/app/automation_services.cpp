// Requests that reach the engine's services: store, host_calls, host_send,
// network, screenshot, quit.
#include <optional>

#include "app/automation.h"
#include "platform/device/device.h"
#include "platform/host/host.h"
#include "platform/render/capture.h"
#include "platform/scene/world.h"
#include "platform/store/profile_store.h"

namespace pawhouse::app {
namespace {

using nlohmann::json;

// Builds the one answer shape shared by reads and writes: "exists" plus "value", which is null for
// a missing key.
json storeEntry(const std::string& key) {
    pw::ProfileStore& store = pw::profileStore();
    // Has to be tested first: a missing key would otherwise fall through to getInt and be reported
    // as an existing 0.
    if (!store.hasKey(key)) return {{"exists", false}, {"value", nullptr}};
    // A string key reads back the string; any other reads as its integer.
    static const std::string kNotAString = "\x01not a string";
    // The marker coming back as the default shows that the key holds no string. A key holding the
    // integer 7 returns the marker and is read by getInt; one holding the text "7" returns "7"
    // directly.
    const std::string s = store.getString(key, kNotAString);
    if (s != kNotAString) return {{"exists", true}, {"value", s}};
    return {{"exists", true}, {"value", store.getInt(key, 0)}};
}

}  // namespace

void addServiceCommands(CommandTable& t) {
    // The reading operations return early. Both writing ones fall through to the save check and
    // then read the key back.
    t["store"] = [](Automation&, const Request& r) -> json {
        const std::string op = r.string("op");
        const std::string key = r.string("key");
        if (key.empty()) throw RequestError("argument \"key\" is empty");
        pw::ProfileStore& store = pw::profileStore();
        if (op == "get" || op == "has") {
            json e = storeEntry(key);
            // Keeps the same shape as get but withholds the value.
            if (op == "has") e["value"] = nullptr;
            return e;
        }
        if (op == "set") {
            // The bounds keep v within 32 bits, so the cast to int below loses nothing; 2147483648
            // is already too large.
            const long long v = r.integer("value", INT32_MIN, INT32_MAX);
            store.setInt(key, static_cast<int>(v));
        } else if (op == "set_string") {
            store.setString(key, r.string("value"));
        } else {
            throw RequestError("\"op\" must be get, has, set or set_string, not \"" + op + "\"");
        }
        // The game holds the value and retries, but the script must know it is not saved.
        if (const pw::SaveState saved = store.saveState(); saved != pw::SaveState::Saved)
            throw RequestError(saved == pw::SaveState::DiskFull
                                   ? "the write did not reach the disk: the disk is full (held and retried)"
                                   : "the write did not reach the disk (held and retried)");
        // Read back from the store, so the reply shows the stored type: set with 7 answers the
        // number 7, set_string with "7" answers the text.
        return storeEntry(key);
    };
    t["host_calls"] = [](Automation& a, const Request&) -> json {
        pw::RecordingHost* host = a.recordingHost();
        // The pointer is null when the run's host is not a recorder, and then there is no list to
        // answer from.
        if (!host) throw RequestError("the host is not recording in this run");
        json out = json::array();
        for (const auto& call : host->takeCalls())
            out.push_back({{"method", call.method}, {"args", call.args}});
        return out;
    };
    t["host_send"] = [](Automation&, const Request& r) -> json {
        const std::string method = r.string("method");
        if (method.empty()) throw RequestError("argument \"method\" is empty");
        std::string arg;
        if (r.has("arg")) {
            const json& j = r.at("arg");
            // A message carries text, so other scalars are sent in their JSON spelling: 3 becomes
            // "3" and true becomes "true". Strings are taken out with get, because dump would wrap
            // them in quotes. Without "arg" the message carries an empty string.
            if (j.is_string())
                arg = j.get<std::string>();
            else if (j.is_number() || j.is_boolean())
                arg = j.dump();
            else
                throw RequestError("argument \"arg\" must be a string");
        }
        pw::postHostMessage(method, arg);
        return nullptr;
    };
    t["host_answer"] = [](Automation& a, const Request& r) -> json {
        pw::RecordingHost* host = a.recordingHost();
        if (!host) throw RequestError("the host is not recording in this run");
        const std::string on = r.string("on");
        if (on.empty()) throw RequestError("argument \"on\" is empty");
        const std::string reply = r.has("method") ? r.string("method") : std::string();
        // Optional, so that an answer with no argument stays distinct from one whose argument is
        // the empty string.
        std::optional<std::string> arg;
        if (r.has("arg")) arg = r.string("arg");
        host->answer(on, reply, arg);
        return nullptr;
    };
    t["network"] = [](Automation&, const Request& r) -> json {
        const bool reachable = r.boolean("reachable");
        // installContent starts a run as reachable, so a script needs this to go offline and to
        // come back.
        pw::device::setNetworkReachable(reachable);
        return {{"reachable", reachable}};
    };
    t["screenshot"] = [](Automation& a, const Request& r) -> json {
        const std::string file = r.string("file");
        if (file.empty()) throw RequestError("argument \"file\" is empty");
        std::string error;
        // One copy of the size serves both the capture and the reply, so the reported width and
        // height are those asked of the picture.
        const glm::ivec2 size = a.world().screenSize;
        if (!pw::render::captureScreenshot(a.world(), file, size, error))
            throw RequestError("cannot take the screenshot: " + error);
        return {{"file", file}, {"width", size.x}, {"height", size.y}};
    };
    t["quit"] = [](Automation& a, const Request&) -> json {
        // The game is told first, while the run is still going, so that its own quit handling
        // comes before the request to end.
        a.world().sendApplicationQuit();
        a.requestQuit();
        return nullptr;
    };
}

}  // namespace pawhouse::app
