#pragma once
// The frame round the close-up inset of the cat: shown while the inset camera
// is on, fitted round that camera's viewport, so the close-up reads as a
// picture on the wall rather than a hole in the screen.
#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"

namespace pw {
class GameObject;
}

namespace pawhouse {

class InsetFrame : public pw::Component {
    PW_COMPONENT(InsetFrame)
public:
    pw::GameObject* insetCamera = nullptr;  // the close-up camera's object
    pw::GameObject* frame = nullptr;        // the frame image, stretched over the viewport
    float border = 22.0f;                   // canvas units of frame outside the picture

    void update() override;
};

}  // namespace pawhouse
