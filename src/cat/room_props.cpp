/*
 * Handles a tap on the flower, a steady spin and a one-time choice of canvas scaling, three
 * components that work independently of each other.
 */
#include "cat/room_props.h"

#include "core/game_codes.h"
#include "core/game_root.h"
#include "frontend/audio_controller.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"

namespace pawhouse {

PW_REFLECT(FlowerScript) {
    r.method("Touched", &FlowerScript::Touched);
}

PW_REFLECT(boxRotate) {
    r.field("_RotationSpeed", &boxRotate::_RotationSpeed);
}

PW_REFLECT(maincamerafit) {}

void FlowerScript::Touched() {
    pw::GameObject* data = world().find("GameData");
    if (!data) return;
    if (auto* audio = data->getComponent<AudioController>())
        audio->PlayGameSound(sound::FlowerTouch, 3.0f, false);
    if (auto* root = data->getComponent<GameRoot>()) root->GotFlowerReward();
}

void boxRotate::update() {
    // The step is not scaled by frame time, so a speed of 1 gives 60 degrees a second at 60 frames
    // a second.
    gameObject().transform().rotate(glm::vec3(0, -1, 0), static_cast<float>(_RotationSpeed),
                                    pw::Space::World);
}

void maincamerafit::start() {
    auto* canvas = getComponent<pw::Canvas>();
    const glm::ivec2 screen = world().screenSize;
    if (!canvas || screen.y <= 0) return;
    // The casts avoid integer division: 1024x768 gives 1.33 and fits by width, while 1920x1080
    // meets the limit exactly and fits by height.
    const float aspect = static_cast<float>(screen.x) / static_cast<float>(screen.y);
    canvas->scaleMode =
        aspect < 1.7777778f ? pw::CanvasScaleMode::MatchWidth : pw::CanvasScaleMode::MatchHeight;
}

}  // namespace pawhouse
