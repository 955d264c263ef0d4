#pragma once
// The wrapper through which code plays and queries the main cat's animator,
// and which shows the cat's want: its animation and the want bubble.
#include <string>

#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"

namespace pw {
class Animator;
class GameObject;
}  // namespace pw

namespace pawhouse {

class AnimationController : public pw::Component {
    PW_COMPONENT(AnimationController)
public:
    pw::Animator* CatAnim = nullptr;  // the animator of "AllGameObject/Cat"
    pw::GameObject* _MainGame = nullptr;
    int special_state = 0;  // the want shown: 0 none, 1 toilet, 2 bath, 3 eat, 4 sleep, 5 play
    pw::GameObject* Cat = nullptr;

    void awake() override;

    void play(const std::string& actname);
    bool isplaying(const std::string& aniname) const;
    bool isIdle() const;
    bool isStateOn(const std::string& tag) const;
    bool isAnimaType(const std::string& tag) const { return isStateOn(tag); }
    void GoToSpecialState(int special);
    void CatWantBox(int stateid);
    // The end of a one-off animation (the event of that name on the cat model).
    void PlayIdle1();

    const std::string& currentState() const;

    // The longest one-off the controller tick starts (the level-up celebration).
    static constexpr double kOneOffSeconds = 5.0;

private:
    pw::GameObject* house(const char* path) const;
};

}  // namespace pawhouse
