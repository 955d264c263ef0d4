/*
 * Animates shots, explosions and background tiles, each on its own by frame time, with no state
 * shared between them.
 */
#include "minigames/space_movers.h"

#include <algorithm>

#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"

namespace pawhouse {

PW_REFLECT(Bullet) {}
PW_REFLECT(BoomScript) {}
PW_REFLECT(BGMove) {}

namespace {
float frameSeconds(const pw::Component& c) {
    return static_cast<float>(c.world().time().deltaTime);
}
}  // namespace

void Bullet::update() {
    glm::vec3 p = transform().localPosition();
    p.x += 800.0f * frameSeconds(*this);
    transform().setLocalPosition(p);
    if (p.x >= 1500.0f) world().destroy(owner());
}

void Bullet::onTriggerEnter(pw::Collider& other) {
    if (other.gameObject().tag != "enemy") return;
    // With its collider off, the shot cannot strike a second enemy while it waits to be removed.
    if (auto* collider = getComponent<pw::Collider>()) collider->setEnabled(false);
    world().destroy(owner());
}

void BoomScript::start() {
    world().destroy(owner(), 2.0);
}

void BoomScript::update() {
    age_ += frameSeconds(*this);
    // k runs from 0 to 1 in 0.6 seconds. At 0.3 seconds it is 0.5, giving scale 1.0 and half
    // opacity.
    const float k = std::min(1.0f, age_ / 0.6f);
    const float s = 0.6f + 0.8f * k;
    transform().setLocalScale({s, s, s});
    if (auto* image = getComponent<pw::Image>()) image->color.a = 1.0f - k;
}

void BGMove::update() {
    glm::vec3 p = transform().localPosition();
    // A tile covers the 3820 units from 1900 to -1920 in about 19 seconds.
    if (p.x > -1920.0f)
        p.x -= 200.0f * frameSeconds(*this);
    else
        p.x = 1900.0f;
    transform().setLocalPosition(p);
}

}  // namespace pawhouse
