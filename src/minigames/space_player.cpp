/*
 * Drives the ship's firing and its reaction to hits, both only while OuterSpace reports a run in
 * progress. update counts FireTime down and calls Fire, which restarts it; a hit sets HurtTime,
 * which blocks further hits until the delayed HurtEnd clears it.
 */
#include "minigames/space_player.h"

#include "minigames/outer_space.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace pawhouse {

PW_REFLECT(Player) {
    r.field("outerspace", &Player::outerspace);
    r.field("HurtBg", &Player::HurtBg);
    r.field("HurtTime", &Player::HurtTime);
    r.field("FireTime", &Player::FireTime);
    r.method("Fire", &Player::Fire);
    r.method("HurtEnd", &Player::HurtEnd);
    r.method("HurtBgOn", &Player::HurtBgOn);
    r.method("HurtBgOff", &Player::HurtBgOff);
}

namespace {
constexpr int kSoundShot = 0;
}

void Player::update() {
    if (!outerspace || outerspace->GameType != 0) return;
    // FireTime starts at 0, so the first shot leaves in the first frame of a run.
    if (FireTime <= 0)
        Fire();
    else
        FireTime -= static_cast<float>(world().time().deltaTime);
}

void Player::Fire() {
    if (pw::GameObject* shot = outerspace ? outerspace->spawn("Bullets") : nullptr) {
        const glm::vec3 ship = transform().localPosition();
        shot->transform().setLocalScale({2.0f, 2.0f, 2.0f});
        shot->transform().setLocalPosition({ship.x + 93.0f, ship.y, 0.0f});
    }
    // Restarted even when no shot could be spawned, so a failed spawn is not retried every frame.
    FireTime = 0.5f;
    if (outerspace) outerspace->PlayGameSound(kSoundShot, 2, false);
}

void Player::onTriggerEnter(pw::Collider& other) {
    const std::string& by = other.gameObject().tag;
    if (by != "enemy" && by != "rocket") return;
    if (!outerspace || outerspace->GameType != 0 || HurtTime != 0) return;
    HurtTime = 1;
    HurtBgOn();
    // The flash shows from 0 to 0.2 seconds, 0.4 to 0.5 and 0.6 to 1.0.
    invoke("HurtBgOff", 0.2);
    invoke("HurtBgOn", 0.4);
    invoke("HurtBgOff", 0.5);
    invoke("HurtBgOn", 0.6);
    invoke("HurtBgOff", 1.0);
    invoke("HurtEnd", 1.0);
    outerspace->HpChange(-1);
}

void Player::HurtEnd() {
    HurtTime = 0;
    if (auto* collider = getComponent<pw::Collider>()) collider->setEnabled(true);
}

void Player::HurtBgOn() {
    if (HurtBg) HurtBg->setActive(true);
}

void Player::HurtBgOff() {
    if (HurtBg) HurtBg->setActive(false);
}

}  // namespace pawhouse
