#pragma once
// One gift coin: it pops out of a prop, hovers at its own point, and on a tap
// (on any coin) flies in an arc to the living room's end point, shrinking, then
// refreshes the gold counter and is gone. The gold was credited by the gift;
// the coin only shows it.
#include <glm/glm.hpp>

#include "platform/physics/physics.h"
#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"

namespace pw {
class GameObject;
}

namespace pawhouse {

class gotgold : public pw::Component {
    PW_COMPONENT(gotgold)
public:
    pw::GameObject* endposition = nullptr;   // "AllGameObject/living_room/end"
    pw::GameObject* _GameRoot = nullptr;     // "Canvas"
    pw::GameObject* effecttuowei = nullptr;  // the trail, set in the coin asset
    glm::vec3 midposition{0.0f};
    bool isshowgold = false;
    bool istouched = false;
    bool isgotgoldmid = false;
    int centory = 0;
    pw::Ray ray;
    pw::RaycastHit hit;

    void awake() override;
    void update() override;

    void ShowGold(const glm::vec3& GoldPosition, const glm::vec3& MidGoldPosition);
    void TouchGold();
    void ShowEffectGot();
    void GotGoldSound();
    void goldeffectclose();

private:
    bool tappedACoin();
    void arcStep(const glm::vec3& target);
};

}  // namespace pawhouse
