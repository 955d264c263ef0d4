#pragma once
// Turns the fitting-room cat about its vertical axis as the player drags
// across the interface area this component sits on.
#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"

namespace pw {
class GameObject;
}

namespace pawhouse {

class ModelRotate : public pw::Component {
    PW_COMPONENT(ModelRotate)
public:
    float speed = 0.5f;               // degrees per unit of horizontal pointer movement
    pw::GameObject* Model = nullptr;  // "Fit/FitCat" under "MainGame"

    void awake() override;
    void onDrag(const pw::PointerEvent& e) override;
};

}  // namespace pawhouse
