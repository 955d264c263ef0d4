/*
 * Slides the bar between two fixed heights and swaps the button that offers the opposite move.
 * MoveUp and MoveDown only raise a flag and click; update does the travel and drops the flag at
 * the end. The 920 units between the heights at 1840 per second take about half a second.
 */
#include "cat/feeding_toolbar.h"

#include "core/game_root.h"
#include "platform/scene/game_object.h"
#include "platform/scene/lookup.h"
#include "platform/scene/world.h"

namespace pawhouse {

PW_REFLECT(toolbarmove) {
    r.field("UpBtn", &toolbarmove::UpBtn);
    r.field("DownBtn", &toolbarmove::DownBtn);
    r.field("StartMoveUp", &toolbarmove::StartMoveUp);
    r.field("StartMoveDown", &toolbarmove::StartMoveDown);
    r.method("MoveUp", &toolbarmove::MoveUp);
    r.method("MoveDown", &toolbarmove::MoveDown);
}

namespace {
void gameSound(pw::World& world, int id) {
    if (pw::GameObject* data = world.find("GameData"))
        if (auto* root = data->getComponent<GameRoot>()) root->playGameSound(id);
}
}  // namespace

void toolbarmove::start() {
    transform().setLocalPosition({1374.0f, kUpY, 0.0f});
    pw::setActive(UpBtn, false);
    pw::setActive(DownBtn, true);
}

void toolbarmove::MoveUp() {
    StartMoveUp = true;
    gameSound(world(), sound::Click);
}

void toolbarmove::MoveDown() {
    StartMoveDown = true;
    gameSound(world(), sound::Click);
}

void toolbarmove::update() {
    // Scaled by frame time, so the speed does not depend on the frame rate: a 0.02 s frame moves
    // 36.8 units.
    const float step = kSpeed * static_cast<float>(world().time().deltaTime);
    glm::vec3 p = transform().localPosition();
    if (StartMoveUp) {
        // The height is tested before the step, so the bar may pass the limit by up to one step;
        // the next frame sets it exactly and swaps the buttons.
        if (p.y <= kUpY) {
            p.y += step;
        } else {
            p.y = kUpY;
            StartMoveUp = false;
            pw::setActive(UpBtn, false);
            pw::setActive(DownBtn, true);
        }
        transform().setLocalPosition(p);
    }
    if (StartMoveDown) {
        if (p.y >= kDownY) {
            p.y -= step;
        } else {
            p.y = kDownY;
            StartMoveDown = false;
            pw::setActive(UpBtn, true);
            pw::setActive(DownBtn, false);
        }
        transform().setLocalPosition(p);
    }
}

}  // namespace pawhouse
