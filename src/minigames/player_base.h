#pragma once
// A ray-cast drag for an object in the 3D view: once a press meets any
// collider, the object follows the pointer's ray in x and y until release.
#include "platform/physics/physics.h"
#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"

namespace pawhouse {

class PlayerBase : public pw::Component {
    PW_COMPONENT(PlayerBase)
public:
    bool isBeDraged = false;
    pw::RaycastHit hit;  // the last ray hit

    void update() override;
};

}  // namespace pawhouse
