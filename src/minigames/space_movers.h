#pragma once
// The small movers of the space shooter: the ship's shots, the explosions and
// the scrolling background tiles.
#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"

namespace pawhouse {

// A shot: flies right until it leaves the field or meets an enemy.
class Bullet : public pw::Component {
    PW_COMPONENT(Bullet)
public:
    void update() override;
    void onTriggerEnter(pw::Collider& other) override;
};

// An explosion: swells and fades, and is gone after two seconds.
class BoomScript : public pw::Component {
    PW_COMPONENT(BoomScript)
public:
    void start() override;
    void update() override;

private:
    float age_ = 0;  // only for the look
};

// A background tile: scrolls left and jumps back to the right, so two side by
// side make an endless sky.
class BGMove : public pw::Component {
    PW_COMPONENT(BGMove)
public:
    void update() override;
};

}  // namespace pawhouse
