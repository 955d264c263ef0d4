// The parts of reflection that need the scene: calls by name on a component,
// guarded like every game call, and the codecs' object and component lookups.
// Declared by reflect/, defined here, so reflect includes nothing of the scene.
#include "platform/log/log.h"
#include "platform/reflect/codec.h"
#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/guard.h"

namespace pw {

namespace reflect {

bool call(Component& target, std::string_view method, const Value& arg, Value* result) {
    const MethodInfo* m = target.typeInfo().findMethod(method);
    if (!m) {
        PW_ERROR_AT(target.owner(), "no method %s.%.*s", target.typeName().c_str(),
                    static_cast<int>(method.size()), method.data());
        return false;
    }
    Value r;
    if (!guarded(target, m->name.c_str(), [&] { r = m->invoke(target, arg); })) return false;
    if (result) *result = std::move(r);
    return true;
}

void reportBadArgument(const Component& target, const std::string& method, const std::string& error) {
    PW_ERROR_AT(target.owner(), "bad argument for %s.%s: %s", target.typeName().c_str(), method.c_str(),
                error.c_str());
}
}  // namespace reflect

namespace codec {

Component* componentOn(GameObject* object, const char* typeName) {
    return object ? object->getComponent(std::string_view(typeName)) : nullptr;
}

GameObject* ownerOf(Component* component) {
    return component ? component->owner() : nullptr;
}

}  // namespace codec
}  // namespace pw
