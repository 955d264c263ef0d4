#pragma once
// Game code runs through these: an exception ends the one operation it came
// from (an update, a delayed call, a button), is logged with the object's path,
// and the game goes on.
#include <exception>

#include "platform/log/log.h"
#include "platform/scene/component.h"

namespace pw {

template <class F>
bool guarded(const Component& component, const char* what, F&& f) noexcept {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        log::write(LogLevel::Error, component.owner(), "%s.%s failed: %s", component.typeName().c_str(), what,
                   e.what());
    } catch (...) {
        log::write(LogLevel::Error, component.owner(), "%s.%s failed", component.typeName().c_str(), what);
    }
    return false;
}

}  // namespace pw
