/*
 * Runs the life of the shooter's flying objects, from setup through movement to collisions.
 * ShowEnemy fixes the kind, hit points, sprite and aim, and update then moves the object by its
 * kind until it passes the left edge. Bullets wear down hit points, and the last one spawns a gem
 * and an explosion through the OuterSpace that awake found on "Canvas". The gem runs the same
 * component, turned into a slow drifter by ShowReward.
 */
#include "minigames/space_enemy.h"

#include <string>

#include "minigames/outer_space.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/random/random.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace pawhouse {

PW_REFLECT(Enemy) {
    r.field("EnemyId", &Enemy::EnemyId);
    r.field("rewardid", &Enemy::rewardid);
    r.field("hp", &Enemy::hp);
    r.field("tagposition", &Enemy::tagposition);
    r.field("oldposition", &Enemy::oldposition);
    r.method("ShowReward", &Enemy::ShowReward);
    r.method("RocketSound", &Enemy::RocketSound);
}

namespace {

constexpr int kRocket = 2;
constexpr float kLeftEdge = -1200.0f;

// Sound numbers of the shooter's bank.
constexpr int kSoundGem = 1;
constexpr int kSoundBoom = 2;
constexpr int kSoundRocket = 3;
constexpr int kSoundSwarm = 7;
constexpr int kSoundAlarm = 8;

struct Kind {
    const char* sprite;
    int hp;
};
// Kinds 1..4.
constexpr Kind kKinds[] = {
    {"Enemy/enemy_011", 3}, {"Enemy/enemy_02", 10000}, {"Enemy/enemy_03", 1}, {"Enemy/enemy_04", 3}};

}  // namespace

void Enemy::awake() {
    if (pw::GameObject* canvas = world().find("Canvas")) outerspace = canvas->getComponent<OuterSpace>();
}

// Call this after each sprite change: the image takes its sprite's native size, and the box is
// then cut to that size.
void Enemy::fitCollider() {
    auto* image = getComponent<pw::Image>();
    auto* box = getComponent<pw::BoxCollider>();
    if (!image || !box) return;
    image->setNativeSize();
    if (auto* rect = getComponent<pw::RectTransform>())
        box->size = {rect->sizeDelta.x, rect->sizeDelta.y, 1.0f};
}

void Enemy::ShowEnemy(int id, glm::vec3 tagp) {
    // Refused before kKinds is indexed with id - 1. A new object then keeps EnemyId 0, which
    // update leaves standing still.
    if (id < 1 || id > 4) {
        PW_WARN_AT(owner(), "no enemy kind %d", id);
        return;
    }
    EnemyId = id;
    hp = kKinds[id - 1].hp;
    if (auto* image = getComponent<pw::Image>()) image->sprite = kKinds[id - 1].sprite;
    fitCollider();
    if (id == kRocket) {
        glm::vec3 p = transform().localPosition();
        // From x 3000 at 2000 units a second the rocket is near x 1000 when its roar sounds, a
        // second after the alarm.
        p.x = 3000.0f;
        transform().setLocalPosition(p);
        // The ship counts this tag as a hit, while bullets do no damage, since onTriggerEnter
        // lowers hp only under the tag "enemy".
        gameObject().tag = "rocket";
        if (outerspace) outerspace->PlayGameSound(kSoundAlarm, 4, false);
        invoke("RocketSound", 1.0);
    } else if (id == 4) {
        if (outerspace) outerspace->PlayGameSound(kSoundSwarm, 4, false);
    }
    tagposition = tagp;
    // Read after the rocket's move to x 3000, so it holds the real starting point.
    oldposition = transform().localPosition();
}

void Enemy::RocketSound() {
    if (outerspace) outerspace->PlayGameSound(kSoundRocket, 4, false);
}

void Enemy::ShowReward() {
    rewardid = pw::random::range(1, 7);
    // The worth also picks the sprite: a 4 shows taikong_baoshi_04 and later adds 4 to the score.
    if (auto* image = getComponent<pw::Image>())
        image->sprite = "Reward/taikong_baoshi_0" + std::to_string(rewardid);
    EnemyId = 1;
    fitCollider();
}

void Enemy::update() {
    const float dt = static_cast<float>(world().time().deltaTime);
    pw::Transform& t = transform();
    glm::vec3 p = t.localPosition();
    switch (EnemyId) {
        case 1:
            p.x -= 200.0f * dt;
            break;
        case 2:
            p.x -= 2000.0f * dt;
            break;
        case 3:
            // Speed is a share of the starting offset, so distant enemies fly faster. An x offset
            // of -1000 gives -500 a second: the aim point is reached after two seconds and flown
            // past. Kind 4, at 0.7, needs about 1.4 seconds.
            p += 0.5f * (tagposition - oldposition) * dt;
            break;
        case 4:
            p += 0.7f * (tagposition - oldposition) * dt;
            break;
        default:
            return;
    }
    t.setLocalPosition(p);
    if (p.x < kLeftEdge) world().destroy(owner());
}

void Enemy::onTriggerEnter(pw::Collider& other) {
    const std::string& by = other.gameObject().tag;
    if (by == "Player") {
        if (gameObject().tag == "reward" && outerspace) {
            outerspace->Score += rewardid;
            outerspace->ScoreShow();
            outerspace->PlayGameSound(kSoundGem, 4, false);
        }
        // The rocket flies on through the ship; everything else is used up by the touch.
        if (EnemyId != kRocket) world().destroy(owner());
        return;
    }
    // Two shots landing in one step must not drop two gems.
    if (by != "bullet" || gameObject().tag != "enemy" || hp <= 0) return;
    hp -= 1;
    if (hp > 0) return;
    const glm::vec3 at = transform().localPosition();
    if (pw::GameObject* gem = outerspace ? outerspace->spawn("Reward") : nullptr) {
        gem->transform().setLocalPosition(at);
        gem->transform().setLocalScale({2.5f, 2.5f, 2.5f});
        if (auto* e = gem->getComponent<Enemy>()) e->ShowReward();
    }
    if (pw::GameObject* boom = outerspace ? outerspace->spawn("Boom") : nullptr) {
        boom->transform().setLocalPosition(at);
        boom->transform().setLocalScale({1.0f, 1.0f, 1.0f});
    }
    if (outerspace) outerspace->PlayGameSound(kSoundBoom, 4, false);
    world().destroy(owner());
}

}  // namespace pawhouse
