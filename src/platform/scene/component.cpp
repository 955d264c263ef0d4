/*
 * Holds the parts of a component that need its object and world: switching it on or off and
 * delayed calls by name, both handed on to the world.
 */
#include "platform/scene/component.h"

#include "platform/reflect/reflect.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace pw {

PW_REFLECT(Component) {
    r.property("enabled", &Component::enabled, &Component::setEnabled);
}

const TypeInfo& Component::typeInfo() const {
    return typeOf<Component>();
}
const std::string& Component::typeName() const {
    return typeInfo().name;
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Without an attached owner only the flag changes.
    if (owner_ && owner_->attached()) owner_->world()->refreshLive(this);
}

void Component::invoke(std::string_view method, double delaySeconds) {
    // With no world to run it, the call is dropped silently.
    if (!owner_ || !owner_->world()) return;
    owner_->world()->invoke(*this, method, delaySeconds);
}

}  // namespace pw
