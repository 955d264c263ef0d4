#pragma once
// The small props that move or pay on their own: the flower's gift, a spinner,
// and the fit of an interface canvas to the screen's shape.
#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"

namespace pawhouse {

// On the living-room plant: a tap on it rings and asks for the flower gift
// (which keeps its own cooldown).
class FlowerScript : public pw::Component {
    PW_COMPONENT(FlowerScript)
public:
    void Touched();
    void onMouseDown() override { Touched(); }
};

// Turns its object about the world's downward axis, degrees per frame.
class boxRotate : public pw::Component {
    PW_COMPONENT(boxRotate)
public:
    int _RotationSpeed = 1;
    void update() override;
};

// On a canvas: fit by width on screens narrower than 16:9, else by height.
class maincamerafit : public pw::Component {
    PW_COMPONENT(maincamerafit)
public:
    void start() override;
};

}  // namespace pawhouse
