/*
 * Lets the pointer drag two bath tools through the same cycle. onMouseDown saves the tool's screen
 * position and its offset from the pointer, fixedUpdate projects the pointer back into the world
 * and adds that offset, and the first step that finds the pointer released returns the tool to
 * fixedposition. dragging_ joins the two halves, so fixedUpdate does nothing until a press has
 * filled the saved vectors. The sponge follows the pointer freely, while the shower head slides
 * along a short stretch of x and switches its water, sound and the cat's collider with the drag.
 */
#include "cat/bath_drag.h"

#include <algorithm>

#include "core/game_codes.h"
#include "core/game_root.h"
#include "frontend/audio_controller.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/lookup.h"
#include "platform/scene/world.h"

namespace pawhouse {

PW_REFLECT(move3d) {
    r.field("fixedposition", &move3d::fixedposition);
    r.field("zaojinsd", &move3d::zaojinsd);
}

PW_REFLECT(movelinyu) {
    r.field("fixedposition", &movelinyu::fixedposition);
    r.field("isopenwater", &movelinyu::isopenwater);
}

namespace {

struct View {
    pw::Camera* camera = nullptr;
    glm::ivec2 screen{0};
};

// The registry's camera is used only when there is no GameRoot. A root whose MainCamera is null
// gives a null camera, so callers check it.
View mainView(pw::World& world) {
    pw::GameObject* data = world.find("GameData");
    auto* root = data ? data->getComponent<GameRoot>() : nullptr;
    View v;
    v.camera = root ? root->MainCamera : world.service<pw::CameraRegistry>().main();
    v.screen = world.screenSize;
    return v;
}

AudioController* audioOf(pw::World& world) {
    pw::GameObject* data = world.find("GameData");
    return data ? data->getComponent<AudioController>() : nullptr;
}

}  // namespace

// ---- the soap sponge ---------------------------------------------------------------

void move3d::awake() {
    _trans = &transform();
    _MainGame = world().find("MainGame");
}

void move3d::onMouseDown() {
    const View v = mainView(world());
    if (!v.camera) return;
    // The z of this point is the depth from the camera; it is kept for the whole drag, since the
    // pointer alone has only x and y.
    _vec3TargetScreenSpace = v.camera->worldToScreenPoint(_trans->position(), v.screen);
    const glm::vec2 p = world().service<pw::Input>().pointerPosition();
    _vec3MouseScreenSpace = {p.x, p.y, _vec3TargetScreenSpace.z};
    // Keeps the grabbed spot under the pointer; without the offset the sponge's origin would jump
    // to it.
    _vec3Offset = _trans->position() - v.camera->screenToWorldPoint(_vec3MouseScreenSpace, v.screen);
    dragging_ = true;
}

void move3d::fixedUpdate() {
    if (!dragging_) return;
    auto& input = world().service<pw::Input>();
    // Release is polled, and before the camera is needed, so a drag ends wherever the pointer is
    // and even with no camera.
    if (!input.pointerHeld()) {
        dragging_ = false;
        if (fixedposition) _trans->setPosition(fixedposition->transform().position());
        pw::setActive(zaojinsd, true);
        return;
    }
    const View v = mainView(world());
    if (!v.camera) return;
    pw::setActive(zaojinsd, false);
    const glm::vec2 p = input.pointerPosition();
    // Nearer the camera than where it rests, so the sponge passes over the cat.
    _vec3MouseScreenSpace = {p.x, p.y, _vec3TargetScreenSpace.z - 2.0f};
    _vec3TargetWorldSpace = v.camera->screenToWorldPoint(_vec3MouseScreenSpace, v.screen) + _vec3Offset;
    _trans->setPosition(_vec3TargetWorldSpace);
}

// ---- the shower head --------------------------------------------------------------

void movelinyu::awake() {
    _trans = &transform();
    _MainGame = world().find("MainGame");
}

void movelinyu::setCatTappable(bool on) {
    pw::GameObject* cat = _MainGame ? _MainGame->find("AllGameObject/Cat_Bathe") : nullptr;
    if (auto* c = cat ? cat->getComponent<pw::Collider>() : nullptr) c->setEnabled(on);
}

void movelinyu::onMouseDown() {
    const View v = mainView(world());
    if (!v.camera) return;
    // Comes after the camera check because only the release branch of fixedUpdate turns the
    // collider on again, and that needs a drag to have begun.
    setCatTappable(false);  // no taps on the cat while showering
    _vec3TargetScreenSpace = v.camera->worldToScreenPoint(_trans->position(), v.screen);
    const glm::vec2 p = world().service<pw::Input>().pointerPosition();
    // The head moves sideways only: the pointer's x at the head's own height.
    _vec3MouseScreenSpace = {p.x, _vec3TargetScreenSpace.y, _vec3TargetScreenSpace.z};
    _vec3Offset = _trans->position() - v.camera->screenToWorldPoint(_vec3MouseScreenSpace, v.screen);
    dragging_ = true;
}

void movelinyu::fixedUpdate() {
    if (!dragging_) return;
    auto& input = world().service<pw::Input>();
    pw::GameObject* water = gameObject().find("huasa");
    if (!input.pointerHeld()) {
        dragging_ = false;
        pw::setActive(water, false);
        if (auto* audio = audioOf(world())) audio->SoundStop();
        isopenwater = false;
        setCatTappable(true);
        if (fixedposition) _trans->setPosition(fixedposition->transform().position());
        return;
    }
    const View v = mainView(world());
    if (!v.camera) return;
    pw::setActive(water, true);
    // This runs each physics step; the flag starts the looping sound once per drag, and release
    // clears it.
    if (!isopenwater) {
        if (auto* audio = audioOf(world())) audio->PlaySound(loopsound::ShowerWater, true);
        isopenwater = true;
    }
    const glm::vec2 p = input.pointerPosition();
    // The height is the one saved at the press, so vertical pointer movement is ignored; the
    // smaller depth brings the head slightly nearer the camera.
    _vec3MouseScreenSpace = {p.x, _vec3TargetScreenSpace.y, _vec3TargetScreenSpace.z - 0.35f};
    _vec3TargetWorldSpace = v.camera->screenToWorldPoint(_vec3MouseScreenSpace, v.screen) + _vec3Offset;
    // A pointer that maps to x = -1.0 leaves the head at -2.1, and one at -5.0 leaves it at -3.5.
    _trans->setPosition({std::clamp(_vec3TargetWorldSpace.x, -3.5f, -2.1f), _vec3TargetWorldSpace.y,
                         _vec3TargetWorldSpace.z});
}

}  // namespace pawhouse
