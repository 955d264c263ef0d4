/*
 * Flies a gift coin in two phases that update() runs off flags. ShowGold places the coin and sets
 * isshowgold, so it drifts to midposition while spinning; a tap leads to TouchGold, which sets
 * isgotgoldmid, and arcStep then carries the coin to endposition a little each frame. Coins share
 * one ray result per frame through a world service, so whichever coin looks first answers for the
 * rest. On arrival the coin asks GameRoot to SyncCoins and destroys itself.
 */
#include "minigames/gotgold.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "core/game_codes.h"
#include "core/game_root.h"
#include "frontend/audio_controller.h"
#include "platform/anim/animator.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/random/random.h"
#include "platform/scene/game_object.h"
#include "platform/scene/lookup.h"
#include "platform/scene/world.h"

namespace pawhouse {

PW_REFLECT(gotgold) {
    r.field("endposition", &gotgold::endposition);
    r.field("_GameRoot", &gotgold::_GameRoot);
    r.field("effecttuowei", &gotgold::effecttuowei);
    r.field("midposition", &gotgold::midposition);
    r.field("isshowgold", &gotgold::isshowgold);
    r.field("istouched", &gotgold::istouched);
    r.field("isgotgoldmid", &gotgold::isgotgoldmid);
    r.field("centory", &gotgold::centory);
    r.method("TouchGold", &gotgold::TouchGold);
    r.method("ShowEffectGot", &gotgold::ShowEffectGot);
    r.method("GotGoldSound", &gotgold::GotGoldSound);
    r.method("goldeffectclose", &gotgold::goldeffectclose);
}

namespace {
// What this frame's press met, shared by every coin of the world.
struct CoinTapThisFrame : pw::Service {
    explicit CoinTapThisFrame(pw::World&) {}
    // -1 rather than 0, so a press in a frame numbered 0 is not taken as already answered.
    long long frame = -1;
    bool hit = false;
};

constexpr float kHoverStep = 0.06f;  // world units per frame
constexpr float kSpin = 5.0f;        // degrees per frame

// Compares squared lengths, so the limit of 1e-10 means a distance of 0.00001 units.
bool samePoint(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}

// Spherical interpolation of two offsets: the direction turns, the length blends.
glm::vec3 slerpOffset(const glm::vec3& a, const glm::vec3& b, float t) {
    // arcStep passes deltaTime times 6, which goes over 1 on a frame longer than a sixth of a
    // second; clamped, such a frame ends on b instead of swinging past it.
    t = glm::clamp(t, 0.0f, 1.0f);
    const float la = glm::length(a), lb = glm::length(b);
    // An offset of no length has no direction, and dividing by it would spread NaN into the coin's
    // position.
    if (la < 1e-6f || lb < 1e-6f) return a + (b - a) * t;
    const glm::vec3 ua = a / la, ub = b / lb;
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN.
    const float angle = std::acos(glm::clamp(glm::dot(ua, ub), -1.0f, 1.0f));
    const float length = la + (lb - la) * t;
    // Nearly parallel: a straight blend, so the coin still closes in on its end.
    if (angle < 1e-3f) return a + (b - a) * t;
    // Nearly parallel offsets have returned by now, so a vanishing cross product here can only
    // mean opposite ones.
    glm::vec3 axis = glm::cross(ua, ub);
    if (glm::dot(axis, axis) < 1e-12f) {
        // Opposite offsets: any axis across them.
        axis = glm::cross(ua, std::abs(ua.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1));
    }
    const glm::quat turn = glm::angleAxis(angle * t, glm::normalize(axis));
    return turn * ua * length;
}
}  // namespace

void gotgold::awake() {
    istouched = false;
    _GameRoot = world().find("Canvas");
    if (pw::GameObject* main = world().find("MainGame"))
        endposition = main->find("AllGameObject/living_room/end");
}

void gotgold::ShowGold(const glm::vec3& GoldPosition, const glm::vec3& MidGoldPosition) {
    pw::setActive(effecttuowei, false);
    gameObject().transform().setPosition(GoldPosition);
    midposition = MidGoldPosition;
    isshowgold = true;
    istouched = false;
}

void gotgold::TouchGold() {
    // A second call must not draw a new curve or restart the counter's effect while the coin is in
    // flight.
    if (istouched) return;
    isgotgoldmid = true;
    istouched = true;
    pw::setActive(effecttuowei, true);
    ShowEffectGot();
    if (auto* collider = getComponent<pw::Collider>()) collider->setEnabled(false);
    // The upper bound is left out, so this gives -5 to 4; arcStep turns a 0 into 2.
    centory = pw::random::range(-5, 5);
}

void gotgold::ShowEffectGot() {
    if (!_GameRoot) return;
    if (pw::GameObject* icon = _GameRoot->find("MainUI/gold/Image"))
        if (auto* a = icon->getComponent<pw::Animator>()) a->play("scaleturn");
    pw::setActive(_GameRoot->find("MainUI/gold/effect"), true);
    // Ends the effect after two seconds; arcStep also hides it when the coin arrives.
    invoke("goldeffectclose", 2.0);
}

void gotgold::goldeffectclose() {
    if (_GameRoot) pw::setActive(_GameRoot->find("MainUI/gold/effect"), false);
}

void gotgold::GotGoldSound() {
    if (pw::GameObject* data = world().find("GameData"))
        if (auto* audio = data->getComponent<AudioController>())
            audio->PlayGameSound(sound::CoinsCaught, 5.0f, false);
}

// A press this frame whose ray from the main camera meets a coin.
bool gotgold::tappedACoin() {
    auto& input = world().service<pw::Input>();
    // A press on the interface is not a tap on the coins behind it.
    if (!input.pointerDown(0) || input.isPointerOverInterface(0)) return false;
    pw::GameObject* data = world().find("GameData");
    auto* root = data ? data->getComponent<GameRoot>() : nullptr;
    if (!root || !root->MainCamera) return false;
    const glm::vec2 at = input.pointerPosition(0);
    ray = root->MainCamera->screenPointToRay(at, world().screenSize);
    // The first coin to look this frame casts the ray for all: a caught coin
    // turns its collider off, which must not hide the tap from the others.
    auto& seen = world().service<CoinTapThisFrame>();
    const long long frame = world().time().frameCount;
    if (seen.frame == frame) return seen.hit;
    seen.frame = frame;
    seen.hit = world().service<pw::Physics>().raycast(*root->MainCamera, at, hit) && hit.object &&
               hit.object->name() == "jinbi";
    return seen.hit;
}

void gotgold::update() {
    // One tap on any coin catches every coin not caught yet.
    if (!istouched && tappedACoin()) {
        // Ends the hover, so that it and the flight do not both move the coin.
        isshowgold = false;
        invoke("GotGoldSound", 0.8);
        TouchGold();
    }
    pw::Transform& t = gameObject().transform();
    if (isshowgold) {
        pw::setActive(effecttuowei, true);
        glm::vec3 p = t.position();
        const glm::vec3 d = midposition - p;
        const float len = glm::length(d);
        // Landing exactly when one step or less remains stops the coin overshooting, and also
        // keeps a zero length out of the division. From 0.1 away it moves 0.06, then covers the
        // last 0.04 in one go.
        p = len <= kHoverStep ? midposition : p + d / len * kHoverStep;
        t.setPosition(p);
        if (samePoint(p, midposition)) pw::setActive(effecttuowei, false);
        t.rotate(glm::vec3(0, 1, 0), kSpin, pw::Space::Self);
    }
    if (isgotgoldmid) {
        t.rotate(glm::vec3(0, 1, 0), kSpin, pw::Space::Self);
        if (endposition) arcStep(endposition->transform().position());
    }
}

void gotgold::arcStep(const glm::vec3& target) {
    pw::Transform& t = gameObject().transform();
    // With 0 the centre would be the exact midpoint, the two offsets opposite, and the plane of
    // the curve arbitrary.
    if (centory == 0) centory = 2;
    const glm::vec3 p = t.position();
    // A positive centory puts the centre below the midpoint, so the coin passes over the top; a
    // negative one makes it dip underneath.
    const glm::vec3 centre = (p + target) * 0.5f - glm::vec3(0, static_cast<float>(centory), 0);
    const float dt = static_cast<float>(world().time().deltaTime);
    // The centre and both offsets are worked out afresh from the present position, so each frame
    // covers a share of what is left and the coin slows as it nears the end. At 60 frames a second
    // that share is about a tenth.
    const glm::vec3 next = centre + slerpOffset(p - centre, target - centre, dt * 6.0f);
    t.setPosition(next);
    if (glm::length(next - target) < 0.00001f) {
        isgotgoldmid = false;
        if (pw::GameObject* data = world().find("GameData"))
            if (auto* root = data->getComponent<GameRoot>()) root->SyncCoins();
        if (_GameRoot) pw::setActive(_GameRoot->find("MainUI/gold/effect"), false);
        world().destroy(owner());
        return;
    }
    // Shrinks by 0.1 a second, stopping once x is no longer above 0.3.
    if (t.localScale().x > 0.3f) t.setLocalScale(t.localScale() - glm::vec3(0.1f) * dt);
}

}  // namespace pawhouse
