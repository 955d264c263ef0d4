#pragma once
// The seven-day sign-in calendar on "GameData". Not built yet: no reward is
// ever due, so the panel never opens by itself.
#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"

namespace pawhouse {

class SignReward : public pw::Component {
    PW_COMPONENT(SignReward)
public:
    void StartSignReward();
    bool IsGetSign() const { return false; }
};

}  // namespace pawhouse
