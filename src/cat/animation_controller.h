#pragma once
// The wrapper through which code plays and queries the main cat's animations,
// and which shows the cat's want. Until the cat model and its animator are in
// the house, it keeps the current state's name itself and ends one-off
// animations after a fixed time, as their closing event would.
#include <string>

#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"

namespace pawhouse {

class AnimationController : public pw::Component {
    PW_COMPONENT(AnimationController)
public:
    // The want shown: 0 none, 1 toilet, 2 bath, 3 eat, 4 sleep, 5 play.
    int special_state = 0;

    void play(const std::string& actname);
    bool isplaying(const std::string& aniname) const { return current_ == aniname; }
    bool isIdle() const;
    bool isStateOn(const std::string& tag) const;
    bool isAnimaType(const std::string& tag) const { return isStateOn(tag); }
    void GoToSpecialState(int special);
    void CatWantBox(int stateid);

    // End of a one-off animation: back to idle, the cat is free again.
    void PlayIdle1();

    const std::string& currentState() const { return current_; }

    // How long a one-off runs when there is no animator to end it.
    static constexpr double kOneOffSeconds = 3.0;

private:
    std::string current_ = "idle0";
};

}  // namespace pawhouse
