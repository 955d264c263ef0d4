/*
 * Drags objects with the pointer in two ways and switches the main camera between two heights for
 * the swing. Both drags keep the distance between pointer and object and set the position in the
 * physics step. Move fixes that distance once, at the press, and works on the plane z = 0 within
 * limits. The other measures it anew in each update, at the object's own depth. SwingCamera keeps
 * one flag, set from outside by name, and its update brings the camera to the matching height.
 */
#include "cat/drags.h"

#include "core/game_root.h"
#include "platform/input/input.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace pawhouse {

PW_REFLECT(Move) {
    r.field("_trans", &Move::_trans);
    r.field("_vec3TargetScreenSpace", &Move::_vec3TargetScreenSpace);
    r.field("_vec3TargetWorldSpace", &Move::_vec3TargetWorldSpace);
    r.field("_vec3MouseScreenSpace", &Move::_vec3MouseScreenSpace);
    r.field("_vec3Offset", &Move::_vec3Offset);
}

PW_REFLECT(move) {}

PW_REFLECT(SwingCamera) {
    r.field("IsCameraUp", &SwingCamera::IsCameraUp);
    r.method("EndSwing", &SwingCamera::EndSwing);
    r.method("DownCamera", &SwingCamera::DownCamera);
    r.method("EndToIdle", &SwingCamera::EndToIdle);
}

namespace {

pw::Camera* mainCamera(pw::World& world) {
    auto* cameras = world.findService<pw::CameraRegistry>();
    return cameras ? cameras->main() : nullptr;
}

GameRoot* gameRoot(pw::World& world) {
    pw::GameObject* data = world.find("GameData");
    return data ? data->getComponent<GameRoot>() : nullptr;
}

}  // namespace

// ---- Move ---------------------------------------------------------------------------

void Move::awake() {
    // A target set beforehand is kept; otherwise the component drags its own object.
    if (!_trans) _trans = owner();
}

// The world point under the pointer on the plane z = 0; false when the ray
// runs along the plane or away from it.
bool Move::pointOnPlane(glm::vec3& out) {
    pw::Camera* camera = mainCamera(world());
    if (!camera) return false;
    const glm::vec2 at = world().service<pw::Input>().pointerPosition(0);
    _vec3MouseScreenSpace = {at.x, at.y, 0.0f};
    const pw::Ray ray = camera->screenPointToRay(at, world().screenSize);
    if (std::abs(ray.direction.z) < 1e-6f) return false;
    // Solves origin.z + t * direction.z = 0. From z = -20 with a direction of 0.8, t is 25. A
    // negative t would lie behind the camera.
    const float t = -ray.origin.z / ray.direction.z;
    if (t < 0.0f) return false;
    out = ray.origin + ray.direction * t;
    return true;
}

void Move::onMouseDown() {
    glm::vec3 p;
    if (!_trans || !pointOnPlane(p)) return;
    // Keeping the offset stops the object from jumping its centre to the pointer when grabbed.
    _vec3Offset = _trans->transform().position() - p;
    following_ = true;
}

void Move::fixedUpdate() {
    if (!following_ || !_trans) return;
    if (!world().service<pw::Input>().pointerHeld(0)) {
        following_ = false;  // released: it stays where it is
        return;
    }
    glm::vec3 p;
    if (!pointOnPlane(p)) return;
    _vec3TargetWorldSpace = p + _vec3Offset;
    const glm::vec3 now = _trans->transform().position();
    // Each axis is judged alone, and a value out of range keeps the present one instead of going
    // to the edge. From (7, 1) a target of (9, 2) gives (7, 2).
    const float x =
        _vec3TargetWorldSpace.x >= -8.0f && _vec3TargetWorldSpace.x <= 8.0f ? _vec3TargetWorldSpace.x : now.x;
    const float y =
        _vec3TargetWorldSpace.y >= -4.3f && _vec3TargetWorldSpace.y <= 4.3f ? _vec3TargetWorldSpace.y : now.y;
    _trans->transform().setPosition({x, y, 0.0f});
}

// ---- move ---------------------------------------------------------------------------

void move::update() {
    auto& input = world().service<pw::Input>();
    pw::Camera* camera = mainCamera(world());
    following_ = input.pointerHeld(0) && camera;
    if (!following_) return;
    // Measured now, used at the next physics step: the object then moves by
    // however far the pointer went in between.
    const glm::vec3 pos = gameObject().transform().position();
    // The depth is needed to turn a flat pointer position back into a world point at the object's
    // distance.
    depth_ = camera->worldToScreenPoint(pos, world().screenSize).z;
    const glm::vec2 at = input.pointerPosition(0);
    offset_ = pos - camera->screenToWorldPoint({at.x, at.y, depth_}, world().screenSize);
}

void move::fixedUpdate() {
    auto& input = world().service<pw::Input>();
    pw::Camera* camera = mainCamera(world());
    // depth_ and offset_ are valid only after an update with the pointer held, which following_
    // stands for. The pointer is asked again, as it may have been released since.
    if (!following_ || !camera || !input.pointerHeld(0)) return;
    const glm::vec2 at = input.pointerPosition(0);
    gameObject().transform().setPosition(
        camera->screenToWorldPoint({at.x, at.y, depth_}, world().screenSize) + offset_);
}

// ---- SwingCamera --------------------------------------------------------------------

void SwingCamera::EndSwing() {
    IsCameraUp = true;
}

void SwingCamera::DownCamera() {
    IsCameraUp = false;
}

void SwingCamera::EndToIdle() {
    if (GameRoot* root = gameRoot(world())) root->SwingReturn();
}

void SwingCamera::update() {
    GameRoot* root = gameRoot(world());
    pw::Camera* camera = root ? root->MainCamera : nullptr;
    if (!camera) return;
    pw::Transform& t = camera->transform();
    // The limits equal the target heights, so the camera is set once and then left alone: at 4.63
    // the first test fails, at 4.0 the second. The move also resets x and z.
    if (IsCameraUp && t.position().y < 4.63f)
        t.setPosition({0.0f, 4.63f, -22.5f});
    else if (!IsCameraUp && t.position().y > 4.0f)
        t.setPosition({0.0f, 4.0f, -22.5f});
}

}  // namespace pawhouse
