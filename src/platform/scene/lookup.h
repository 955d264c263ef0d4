#pragma once
// Null-safe helpers for code that holds optional scene references (an object a
// scene may lack): showing or hiding one, and finding one of its components.
#include "platform/scene/game_object.h"

namespace pw {

inline void setActive(GameObject* object, bool on) {
    if (object) object->setActive(on);
}
// Shows or hides the object the component sits on.
inline void setActive(Component* component, bool on) {
    if (component) component->gameObject().setActive(on);
}

template <class T>
T* componentOf(GameObject* object) {
    return object ? object->getComponent<T>() : nullptr;
}

}  // namespace pw
