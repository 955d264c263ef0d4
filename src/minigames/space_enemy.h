#pragma once
// Everything that flies in from the right: the four enemy kinds (kind 2 is the
// rocket) and the gems destroyed enemies leave behind (EnemyId 1 once turned).
#include <glm/glm.hpp>

#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"

namespace pawhouse {

class OuterSpace;

class Enemy : public pw::Component {
    PW_COMPONENT(Enemy)
public:
    int EnemyId = 0;
    int rewardid = 0;  // a gem's worth, 1..6
    int hp = 0;
    glm::vec3 tagposition{0.0f};  // the ship when this enemy appeared
    glm::vec3 oldposition{0.0f};  // this enemy when it appeared
    OuterSpace* outerspace = nullptr;

    void awake() override;
    void update() override;
    void onTriggerEnter(pw::Collider& other) override;

    // Sets up a new enemy of kind `id` aimed at `tagp`.
    void ShowEnemy(int id, glm::vec3 tagp);
    // Turns this object into a gem.
    void ShowReward();
    // The rocket's roar, a second after its alarm.
    void RocketSound();

private:
    void fitCollider();
};

}  // namespace pawhouse
