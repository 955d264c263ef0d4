// Requests that act as the player's finger and keys: click, tap, pointer, drag, key.
#include "app/automation.h"

namespace pawhouse::app {

void addInputCommands(CommandTable& t) {
    for (const char* name : {"click", "tap", "pointer", "drag", "key"}) {
        t[name] = [name](Automation&, const Request&) -> nlohmann::json {
            throw RequestError(std::string(name) + " is not available: this build has no input module yet");
        };
    }
}

}  // namespace pawhouse::app
