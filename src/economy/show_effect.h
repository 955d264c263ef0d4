#pragma once
// The reward window. Until it is built, a reward is credited at once, as
// closing the window would.
#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"

namespace pawhouse {

class ShowEffect : public pw::Component {
    PW_COMPONENT(ShowEffect)
public:
    // type 0: the level-up window; 1: a prize. itemid and count: what it pays.
    void ShowEffects(int type, int itemid, int count, int moodcount);

    int shownCount = 0;  // windows asked for so far
};

}  // namespace pawhouse
