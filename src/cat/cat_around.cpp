/*
 * Runs one ride as a chain of flags. ShowCaiQiu places the cat and arms the ride, update turns it,
 * circles it until EndTime runs out and then fades to "down", and GoToIdle gives place and facing
 * to the main cat. IsAround and IsRotate stay set when a ride ends, so each new ride has to begin
 * with ShowCaiQiu.
 */
#include "cat/cat_around.h"

#include "cat/cat_controller.h"
#include "core/game_root.h"
#include "platform/anim/animator.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace pawhouse {

PW_REFLECT(CatAround) {
    r.field("TagPosition", &CatAround::TagPosition);
    r.field("IsAround", &CatAround::IsAround);
    r.field("IsRotate", &CatAround::IsRotate);
    r.field("IsEndPlay", &CatAround::IsEndPlay);
    r.field("IsStartPlay", &CatAround::IsStartPlay);
    r.field("EndTime", &CatAround::EndTime);
    r.method("ShowCaiQiu", &CatAround::ShowCaiQiu);
    r.method("GoToIdle", &CatAround::GoToIdle);
}

void CatAround::ShowCaiQiu() {
    if (!catcai) catcai = getComponent<pw::Animator>();
    transform().setPosition({0.11f, 0.0f, -16.37f});
    transform().setEulerAngles({0.0f, 180.0f, 0.0f});
    IsAround = IsRotate = IsEndPlay = false;
    IsStartPlay = true;
    EndTime = pw::random::range(13, 16);
    if (catcai) catcai->playFromStartNow("jumpball");
}

void CatAround::update() {
    const float dt = static_cast<float>(world().time().deltaTime);
    if (IsStartPlay) {
        // The step is 2 degrees a frame whatever the frame time, so from the starting 180 the turn
        // takes 45 frames.
        if (!IsRotate) {
            // Per frame: a quarter turn to face along the circle.
            if (transform().eulerAngles().y < 270.0f)
                transform().rotate(glm::vec3(0, 1, 0), 2.0f, pw::Space::Self);
            else
                IsAround = IsRotate = true;
        }
        if (IsAround) {
            const glm::vec3 centre =
                TagPosition ? TagPosition->transform().position() : transform().position();
            // At 40 degrees a second, 13 s of circling covers 520 degrees. Without TagPosition the
            // centre is the cat itself, which then spins in place.
            transform().rotateAround(centre, glm::vec3(0, 1, 0), 40.0f * dt);
            EndTime -= dt;
            if (EndTime <= 0) {
                IsEndPlay = true;
                IsStartPlay = false;
            }
        }
    }
    // Reached in the same frame that ends the circling; clearing the flag makes the fade start
    // only once.
    if (IsEndPlay) {
        if (catcai) catcai->crossFade("down", 0.5f);
        IsEndPlay = false;
    }
}

void CatAround::GoToIdle() {
    pw::GameObject* data = world().find("GameData");
    CatController* cat = data ? data->getComponent<CatController>() : nullptr;
    // The main cat gets this model's place and facing first, so EndCaiBall finds it where the ride
    // stopped.
    if (cat && cat->box) {
        cat->box->setActive(true);
        cat->box->transform().setPosition(transform().position());
        cat->box->transform().setRotation(transform().rotation());
    }
    if (cat) cat->EndCaiBall();
    gameObject().setActive(false);
}

}  // namespace pawhouse
