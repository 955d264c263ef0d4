#pragma once
// One patch of soap bubbles on the bathing cat. The sponge raises its bubbles
// (at most two per contact), the shower's water rinses them one by one, and the
// head patch can be shaken off. Each bubble raised or rinsed is a bath point.
#include <vector>

#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"

namespace pw {
class GameObject;
class Collider;
class Transform;
}  // namespace pw

namespace pawhouse {

class GameRoot;

class bathepaomo : public pw::Component {
    PW_COMPONENT(bathepaomo)
public:
    std::vector<pw::GameObject*> paomos;  // the patch's bubbles, its children in order
    bool isshow = false;                  // bubbles are growing
    bool isclose = false;                 // rinsed: the swell is frozen until the next soap
    bool isclear = false;                 // the head patch is being shaken off
    pw::GameObject* _GameData = nullptr;
    pw::Transform* _MainGame = nullptr;
    pw::GameObject* paopao = nullptr;  // the foam in the tub

    void awake() override;
    void update() override;
    void onTriggerEnter(pw::Collider& other) override;
    void onParticleCollision(pw::GameObject& source) override;

    void DestroyPaoPao();
    void ClearPaoPao();

    bool isHead() const;

private:
    GameRoot* root() const;
    pw::GameObject* foam();
    void writeCounter();
};

}  // namespace pawhouse
