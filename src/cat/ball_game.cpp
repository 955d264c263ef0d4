// The ball game (toy 1): the player taps the ball to throw it, the ball flies
// an arc toward the cat, the cat's trigger kicks it back into the room; twelve
// kicks (six in the tutorial's lesson) or a ball that flies off end the game.
#include <cmath>

#include "cat/cat_controller.h"
#include "core/game_codes.h"
#include "core/game_root.h"
#include "platform/physics/collider.h"
#include "platform/random/random.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace pawhouse {

PW_REFLECT(CatController) {
    r.method("ReadyPlayBall", &CatController::ReadyPlayBall);
    r.method("cantouchball", &CatController::cantouchball);
    r.method("setBallPosition", &CatController::setBallPosition);
    r.method("setCatPosition", &CatController::setCatPosition);
    r.method("ball_path", &CatController::ball_path);
    r.method("touchball", &CatController::touchball);
    r.method("BallEffectOpen", &CatController::BallEffectOpen);
    r.method("BallEffectClose", &CatController::BallEffectClose);
    r.method("EndPlayBall", &CatController::EndPlayBall);
    r.method("RestPlayBall", &CatController::RestPlayBall);
    r.method("ballrest", &CatController::ballrest);
}

namespace {

constexpr int kTutorialBallStep = 12;  // the tutorial's ball lesson
constexpr float kThrowableBelowZ = -9.5f;
constexpr float kLostBelowZ = -25.0f;
// A throw the cat missed: the ball has flown past it toward the camera.
constexpr float kPastTheCatZ = 1.5f;

void enableCollider(pw::GameObject* g, bool on) {
    if (auto* c = g ? g->getComponent<pw::Collider>() : nullptr) c->setEnabled(on);
}

void enableComponent(pw::GameObject* g, const char* type, bool on) {
    if (pw::Component* c = g ? g->getComponent(type) : nullptr) c->setEnabled(on);
}

// Spherical interpolation of two offsets, their lengths blended on the way.
glm::vec3 slerp(const glm::vec3& a, const glm::vec3& b, float t) {
    const float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-6f || lb < 1e-6f) return a + (b - a) * t;
    const glm::vec3 ua = a / la, ub = b / lb;
    const float angle = std::acos(std::clamp(glm::dot(ua, ub), -1.0f, 1.0f));
    if (angle < 1e-6f) return a + (b - a) * t;
    const float s = std::sin(angle);
    const glm::vec3 dir = ua * (std::sin((1.0f - t) * angle) / s) + ub * (std::sin(t * angle) / s);
    return dir * (la + (lb - la) * t);
}

}  // namespace

// The ball comes with the play room's content, after the controller woke.
pw::GameObject* CatController::ballObject() {
    if (!ball) ball = house("AllGameObject/play_room/youlechang/ball");
    return ball;
}

void CatController::ReadyPlayBall() {
    if (!box) return;
    enableCollider(box, true);
    if (pw::GameObject* body = box->findDescendant("cat_body")) body->setActive(false);
    pw::GameObject* b = ballObject();
    if (!b) return;
    b->setActive(true);
    const glm::vec3 start{2.0f, 1.0f, -17.0f};
    b->transform().setPosition(start);
    play_next_position = start;
    enableCollider(b, false);
    enableComponent(b, "ballrotate", false);
    b->transform().setLocalScale(glm::vec3(0.8f));
}

void CatController::cantouchball() {
    enableCollider(ballObject(), true);
}

void CatController::setBallPosition() {
    if (cat_turn) return;
    BallEffectOpen();
    invoke("BallEffectClose", 0.5);
    play_games = true;
    const float a = static_cast<float>(pw::random::range(0, 4));
    play_next_position = {1.5f * a - 2.2f, 0.25f, 3.0f};
    play_cat_position = {1.5f * a - 2.2f, 0.0f, -1.0f};
    cat_turn = true;
    enableComponent(ballObject(), "ballrotate", true);
}

void CatController::setCatPosition() {
    if (!cat_turn) return;
    const float a = static_cast<float>(pw::random::range(0, 4));
    play_next_position = {a - 2.2f, 0.3f, -27.0f};
    cat_turn = false;  // the ball flies back into the room and may be thrown again
}

void CatController::ball_path() {
    pw::GameObject* b = ballObject();
    if (!b) return;
    pw::Transform& t = b->transform();
    const glm::vec3 p = t.position(), n = play_next_position;
    const glm::vec3 c = (p + n) * 0.5f - glm::vec3(0.0f, 24.0f, 0.0f);
    const float dt = static_cast<float>(world().time().deltaTime);
    const glm::vec3 q = c + slerp(p - c, n - c, dt);
    t.setPosition(q);
    // Smaller as it flies off into the room.
    t.setLocalScale(glm::vec3(q.z < -13.0f ? (q.z + 13.0f) / 20.0f + 1.0f : 1.0f));
}

void CatController::touchball() {
    if (!box) return;
    box->transform().setEulerAngles({0.0f, 180.0f, 0.0f});
    play("ballup");
    cat_turn = true;
    CatTouchBall += 1;
    invoke("BallEffectOpen", 0.4);
    invoke("BallEffectClose", 1.0);
    const int last = GameRoot::newplayStep() == kTutorialBallStep ? 6 : 12;
    if (CatTouchBall == last) invoke("EndPlayBall", 0.6);
}

void CatController::BallEffectOpen() {
    pw::GameObject* b = ballObject();
    if (pw::GameObject* fx = b ? b->find("finish_ball") : nullptr) fx->setActive(true);
    playGameSound(sound::BallHit);
}

void CatController::BallEffectClose() {
    pw::GameObject* b = ballObject();
    if (pw::GameObject* fx = b ? b->find("finish_ball") : nullptr) fx->setActive(false);
}

void CatController::ballGameStep(bool tapped, const std::string& target) {
    pw::GameObject* b = ballObject();
    if (!b) {
        EndPlayBall();
        return;
    }
    if (tapped && target == "ball" && b->transform().position().z < kThrowableBelowZ) {
        setBallPosition();
        ismoving = cat_round = cat_moving = turntorun = true;
        idletoturn = false;
    }
    ball_path();
    if (ismoving && walkingStep(play_cat_position, 0.1f, 0.2f)) {
        cat_round = true;
        cat_moving = false;
    }
    const float z = b->transform().position().z;
    if (z < kLostBelowZ || z > kPastTheCatZ) EndPlayBall();
}

void CatController::EndPlayBall() {
    // The twelfth kick's delayed end may find the game already over (the ball lost meanwhile).
    if (CatStateAnima != catstate::RoomAction || ToyId != 1 || CatAnimaStep != 3) return;
    if (box) {
        enableCollider(box, false);
        if (pw::GameObject* body = box->findDescendant("cat_body")) body->setActive(true);
    }
    CatAnimaStep = 4;
    CatTouchBall = 0;
    cat_moving = play_games = false;
    cat_turn = false;  // a throw that got past the cat leaves no throw pending for the next game
    cat_round = true;
    if (pw::GameObject* b = ballObject()) b->setActive(false);
    if (box) tarPosition = box->transform().position();
    playGain();
    play("run 0");
}

void CatController::RestPlayBall() {
    CatStateAnima = catstate::Free;
    CatAnimaStep = 0;
    cat_moving = play_games = false;
    cat_round = true;
    play("idle0");
    ToyId = 0;
}

void CatController::ballrest() {
    cat_turn = play_games = false;
    if (pw::GameObject* b = ballObject()) b->transform().setPosition({1.0f, 0.35f, -10.2f});
}

}  // namespace pawhouse
