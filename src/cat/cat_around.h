#pragma once
// The colour-ball ride (toy 7) on its own cat model: the cat jumps on the big
// ball, turns to face along its circle, rolls round the circle for 13 to 15 s
// and gets down; the end of "down" hands back to the main cat.
#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"

namespace pw {
class Animator;
class GameObject;
}  // namespace pw

namespace pawhouse {

class CatAround : public pw::Component {
    PW_COMPONENT(CatAround)
public:
    pw::GameObject* TagPosition = nullptr;  // the centre of the circle
    bool IsAround = false;
    bool IsRotate = false;
    bool IsEndPlay = false;
    bool IsStartPlay = false;
    double EndTime = 0;  // seconds of circling left
    pw::Animator* catcai = nullptr;

    void ShowCaiQiu();
    void GoToIdle();
    void update() override;
};

}  // namespace pawhouse
