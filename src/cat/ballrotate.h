#pragma once
// Spins the play-room ball about its own forward axis while it flies.
#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"

namespace pawhouse {

class ballrotate : public pw::Component {
    PW_COMPONENT(ballrotate)
public:
    int RotateSpeed = 0;  // degrees per frame

    void update() override;
};

}  // namespace pawhouse
