/*
 * Eases the living-room door and the two fridge doors toward stored or referenced rotations, a
 * little each frame. The opening methods and the fridge's closing ones raise flags; update passes
 * a flagged door to swing and drops the flag once it arrives. A fridge door also holds a latch
 * from its opening call to the end of its closing swing, and the opening call schedules the
 * closing one.
 */
#include "cat/room_doors.h"

#include <cmath>

#include "cat/animation_controller.h"
#include "cat/cat_controller.h"
#include "frontend/audio_controller.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace pawhouse {

PW_REFLECT(OpenLivingDoor) {
    r.field("LivingDoor", &OpenLivingDoor::LivingDoor);
    r.field("isopen", &OpenLivingDoor::isopen);
    r.method("OpenDoor", &OpenLivingDoor::OpenDoor);
    r.method("RestDoor", &OpenLivingDoor::RestDoor);
}

PW_REFLECT(openthedoor) {
    r.field("IcetargetUpPosition", &openthedoor::IcetargetUpPosition);
    r.field("IcerestUpPosition", &openthedoor::IcerestUpPosition);
    r.field("IceUpDoor", &openthedoor::IceUpDoor);
    r.field("IsIceUpDoor", &openthedoor::IsIceUpDoor);
    r.field("IsIceUpOpen", &openthedoor::IsIceUpOpen);
    r.field("IsIceUpClose", &openthedoor::IsIceUpClose);
    r.field("IcetargetDownPosition", &openthedoor::IcetargetDownPosition);
    r.field("IcerestDownPosition", &openthedoor::IcerestDownPosition);
    r.field("IceDownDoor", &openthedoor::IceDownDoor);
    r.field("IsIceDownDoor", &openthedoor::IsIceDownDoor);
    r.field("IsIceDownOpen", &openthedoor::IsIceDownOpen);
    r.field("IsIceDownClose", &openthedoor::IsIceDownClose);
    r.method("OpenIceUpDoor", &openthedoor::OpenIceUpDoor);
    r.method("CloseIceUpDoor", &openthedoor::CloseIceUpDoor);
    r.method("OpenIceDownDoor", &openthedoor::OpenIceDownDoor);
    r.method("CloseIceDownDoor", &openthedoor::CloseIceDownDoor);
}

namespace {
// Rotations are one when their unit quaternions nearly coincide.
bool sameRotation(const glm::quat& a, const glm::quat& b) {
    // A quaternion and its negative are the same rotation, hence the absolute value. The dot
    // product is the cosine of half the angle between them, so this accepts a door within about
    // 0.16 degrees of its goal.
    return std::abs(glm::dot(a, b)) > 0.999999f;
}

void gameSound(pw::World& world, int id) {
    if (pw::GameObject* data = world.find("GameData"))
        if (auto* audio = data->getComponent<AudioController>()) audio->PlayGameSound(id, 5.0f, false);
}

// One frame of a door's swing toward a rotation (local when `local`); true once there.
bool swing(pw::GameObject* door, const glm::quat& to, float t, bool local) {
    // A missing door counts as arrived, so the caller's flag clears instead of staying up.
    if (!door) return true;
    pw::Transform& tr = door->transform();
    const glm::quat now = local ? tr.localRotation() : tr.rotation();
    // Each frame covers the share t of the angle still left: with t = 0.05 a 90 degree swing moves
    // 4.5 degrees, then about 4.3, slowing toward the end. The cap at 1 keeps a very long frame
    // from swinging past the goal.
    const glm::quat next = glm::slerp(now, to, std::min(1.0f, t));
    if (local)
        tr.setLocalRotation(next);
    else
        tr.setRotation(next);
    return sameRotation(next, to);
}
}  // namespace

// ---- the living-room door -------------------------------------------------------------

void OpenLivingDoor::awake() {
    _MainGame = world().find("MainGame");
    if (!_MainGame) return;
    if (!LivingDoor) LivingDoor = _MainGame->find("AllGameObject/living_room/keting/door");
    // Both markers are read once, as world rotations, so update has to swing this door in world
    // space too.
    if (pw::GameObject* open = _MainGame->find("AllGameObject/living_room/keting/door_open"))
        targetRotation = open->transform().rotation();
    if (pw::GameObject* shut = _MainGame->find("AllGameObject/living_room/keting/door_close"))
        restRotation = shut->transform().rotation();
}

void OpenLivingDoor::update() {
    // Up only while the door is swinging; it drops once the door stands open.
    if (!isopen) return;
    if (swing(LivingDoor, targetRotation, 3.0f * static_cast<float>(world().time().deltaTime), false))
        isopen = false;
}

void OpenLivingDoor::OpenDoor() {
    isopen = true;
}

// Shuts at once, without a swing. Clearing isopen keeps a half-done opening from pulling the door
// out again on the next update.
void OpenLivingDoor::RestDoor() {
    if (LivingDoor) LivingDoor->transform().setRotation(restRotation);
    isopen = false;
}

// ---- the fridge ------------------------------------------------------------------------

void openthedoor::awake() {
    if (IcetargetDownPosition) IceDtargetRotation = IcetargetDownPosition->transform().localRotation();
    if (IcerestDownPosition) IceDrestRotation = IcerestDownPosition->transform().localRotation();
    if (pw::GameObject* data = world().find("GameData"))
        if (auto* cat = data->getComponent<CatController>()) cat->opendoors = this;
}

void openthedoor::update() {
    const float t = 3.0f * static_cast<float>(world().time().deltaTime);
    if (IsIceUpOpen && IcetargetUpPosition &&
        swing(IceUpDoor, IcetargetUpPosition->transform().localRotation(), t, true))
        IsIceUpOpen = false;
    if (IsIceUpClose && IcerestUpPosition &&
        swing(IceUpDoor, IcerestUpPosition->transform().localRotation(), t, true)) {
        IsIceUpClose = false;
        // The latch drops only here, so opening calls made while the door stands open or swings
        // shut do nothing.
        IsIceUpDoor = false;
    }
    if (IsIceDownOpen && swing(IceDownDoor, IceDtargetRotation, t, true)) IsIceDownOpen = false;
    if (IsIceDownClose && swing(IceDownDoor, IceDrestRotation, t, true)) {
        IsIceDownClose = false;
        IsIceDownDoor = false;
    }
}

void openthedoor::OpenIceUpDoor() {
    if (IsIceUpDoor) return;
    IsIceUpDoor = true;
    IsIceUpOpen = true;
    gameSound(world(), sound::IceBoxOpen);
    // The delay has to outlast the opening swing; with both flags up, update would pull the door
    // both ways in one frame.
    invoke("CloseIceUpDoor", 3.0);
}

void openthedoor::CloseIceUpDoor() {
    IsIceUpClose = true;
    gameSound(world(), sound::IceBoxClose);
}

void openthedoor::OpenIceDownDoor() {
    if (IsIceDownDoor) return;
    IsIceDownDoor = true;
    IsIceDownOpen = true;
    gameSound(world(), sound::IceBoxOpen);
    if (pw::GameObject* data = world().find("GameData")) {
        // Any value but Free marks the cat busy, so ToyItem::SelectToy, for one, ignores taps
        // until the state is Free again.
        if (auto* cat = data->getComponent<CatController>()) cat->CatStateAnima = catstate::OneOff;
        if (auto* anima = data->getComponent<AnimationController>()) anima->play("PlayIce");
    }
    invoke("CloseIceDownDoor", 10.0);
}

void openthedoor::CloseIceDownDoor() {
    IsIceDownClose = true;
    gameSound(world(), sound::IceBoxClose);
}

}  // namespace pawhouse
