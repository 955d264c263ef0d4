#pragma once
// Event handlers of the ride cat models: the slide's end hands back to the
// house, and the trampoline cat swaps its pose variants between jumps.
#include <vector>

#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"

namespace pw {
class GameObject;
}

namespace pawhouse {

// On the ride models: the everyday voice events do nothing here.
class catmodel : public pw::Component {
    PW_COMPONENT(catmodel)
public:
    void CatIdleSound() {}
    void PlayIdle() {}
    void PlayIdle1() {}
    void Action2() {}
    void Action3() {}
    void Action4() {}
    void Action5() {}
    void Action6() {}
    void EndSlider();
};

// On the trampoline cat: one of its pose variants on show.
class Cat_Beng_Contr : public pw::Component {
    PW_COMPONENT(Cat_Beng_Contr)
public:
    std::vector<pw::GameObject*> Cat_Bengs;
    int bengid = 0;

    void ChangeCat(int id);
};

}  // namespace pawhouse
