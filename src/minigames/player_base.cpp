/*
 * While the pointer is held, update casts a ray from the main camera until a hit latches the drag,
 * which release clears.
 */
#include "minigames/player_base.h"

#include "platform/input/input.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace pawhouse {

PW_REFLECT(PlayerBase) {
    r.field("isBeDraged", &PlayerBase::isBeDraged);
}

void PlayerBase::update() {
    pw::Input& input = world().service<pw::Input>();
    if (!input.pointerHeld()) {
        isBeDraged = false;
        return;
    }
    pw::Camera* camera = world().service<pw::CameraRegistry>().main();
    if (!camera) return;
    const pw::Ray ray = camera->screenPointToRay(input.pointerPosition());
    if (!isBeDraged && world().service<pw::Physics>().raycast(ray, hit)) isBeDraged = true;
    if (!isBeDraged) return;
    glm::vec3 p = transform().position();
    // The ray's origin supplies x and y, so the distance of the hit has no influence, and z keeps
    // its value.
    p.x = ray.origin.x;
    p.y = ray.origin.y;
    transform().setPosition(p);
}

}  // namespace pawhouse
