#pragma once
// The player's ship: fires to the right every half second while a run is on,
// and loses a hit point when an enemy or a rocket touches it, then stays
// untouchable for a second while the screen flashes.
#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"

namespace pawhouse {

class OuterSpace;

class Player : public pw::Component {
    PW_COMPONENT(Player)
public:
    OuterSpace* outerspace = nullptr;
    pw::GameObject* HurtBg = nullptr;  // the red flash over the field
    int HurtTime = 0;                  // 1 while invulnerable after a hit
    float FireTime = 0;                // seconds to the next shot

    void update() override;
    void onTriggerEnter(pw::Collider& other) override;

    void Fire();
    void HurtEnd();
    void HurtBgOn();
    void HurtBgOff();
};

}  // namespace pawhouse
