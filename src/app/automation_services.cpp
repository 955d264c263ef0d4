// Requests that reach the engine's services: store, host_calls, host_send,
// network, screenshot, quit.
#include "app/automation.h"
#include "platform/host/host.h"
#include "platform/scene/world.h"

namespace pawhouse::app {

using nlohmann::json;

void addServiceCommands(CommandTable& t) {
    t["host_calls"] = [](Automation& a, const Request&) -> json {
        pw::RecordingHost* host = a.recordingHost();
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
    for (const char* name : {"store", "network", "screenshot"}) {
        t[name] = [name](Automation&, const Request&) -> json {
            throw RequestError(std::string(name) +
                               " is not available: this build lacks the module behind it");
        };
    }
    t["quit"] = [](Automation& a, const Request&) -> json {
        a.world().sendApplicationQuit();
        a.requestQuit();
        return nullptr;
    };
}

}  // namespace pawhouse::app
