/*
 * Turns pointer drags into rotation of a model, which is looked up in the scene on awake unless
 * scene data has set it.
 */
#include "cat/model_rotate.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/scene/events.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace pawhouse {

PW_REFLECT(ModelRotate) {
    r.field("speed", &ModelRotate::speed);
    r.field("Model", &ModelRotate::Model);
}

void ModelRotate::awake() {
    if (Model) return;
    if (pw::GameObject* mainGame = world().find("MainGame")) Model = mainGame->find("Fit/FitCat");
}

void ModelRotate::onDrag(const pw::PointerEvent& e) {
    if (!Model) return;
    pw::Transform& t = Model->transform();
    // Dragging 100 units right at speed 0.5 turns the model by -50 degrees. Multiplying on the
    // left keeps the axis the parent's vertical, even if the model is tilted.
    const glm::quat turn = glm::angleAxis(glm::radians(-e.delta.x * speed), glm::vec3(0, 1, 0));
    t.setLocalRotation(turn * t.localRotation());
}

}  // namespace pawhouse
