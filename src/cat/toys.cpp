// Toys on the cat's side: sending it to play, the toy models that play toys 2
// to 6, the hand-over to the rides for toys 7 to 9, and the ends of all of
// them, each paying the toy's play points.
#include "cat/cat_controller.h"
#include "core/game_codes.h"
#include "core/game_root.h"
#include "data/res.h"
#include "platform/anim/animator.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/lookup.h"
#include "platform/scene/world.h"

namespace pawhouse {

PW_REFLECT(CatController) {
    r.method("testplaytoy", &CatController::testplaytoy);
    r.method("turncattotoy", &CatController::turncattotoy);
    r.method("cattotoyend", &CatController::cattotoyend);
    r.method("EndCaiBall", &CatController::EndCaiBall);
}

namespace {}  // namespace

// Starts no animation itself; it only sets the state for the walk to the toy, from step 0. Leaving
// Free is also what closes the toy bar to further taps.
void CatController::testplaytoy(int toy_id) {
    ToyId = toy_id;
    CatStateAnima = catstate::RoomAction;
    CatAnimaStep = 0;
    ismoving = cat_round = cat_moving = turntorun = true;
    idletoturn = false;
}

// The toy's Hunger field is the amount added to the play need: at 40 with Hunger 15, the change
// runs from 40 to 55. No upper limit is applied here. An unknown toy pays nothing.
void CatController::playGain() {
    const ToyInfo* toy = Res::ToyInfos.find(ToyId);
    if (!toy || !gameroot) return;
    const int play = gameroot->cat_play_value;
    gameroot->value_change(play, play + toy->Hunger, change::Play);
}

void CatController::turncattotoy() {
    if (!box || !gameroot) return;
    // The box object is hidden while a toy model or a ride takes its place; cattotoyend shows it
    // again.
    box->setActive(false);
    pw::GameObject* model = nullptr;
    const char* state = nullptr;
    switch (ToyId) {
        case 2:
            model = boxcat, state = "PlayBox";
            break;
        case 3:
            model = carcat, state = "PlayCar";
            break;
        case 4:
            model = mousecat, state = "PlayMouse";
            break;
        case 5:
            model = teasercat, state = "PlayBang";
            break;
        case 6:
            model = yarnball, state = "PlayBall";
            break;
        case 7:
            gameroot->GoToCaiBall();
            return;
        case 8:
            gameroot->GoToSlider();
            return;
        case 9:
            gameroot->GoToSwing();
            return;
        default:
            PW_WARN_AT(owner(), "toy %d has no play", ToyId);
            // With no play to start, end the turn at once, or the cat would stay hidden and busy.
            box->setActive(true);
            cattotoyend();
            return;
    }
    if (!model) {
        PW_WARN_AT(owner(), "no model for toy %d", ToyId);
        box->setActive(true);
        cattotoyend();
        return;
    }
    // The model takes over the exact place and facing before it is shown, so the swap does not
    // jump.
    model->transform().setPosition(box->transform().position());
    model->transform().setRotation(box->transform().rotation());
    model->setActive(true);
    if (auto* a = model->getComponent<pw::Animator>()) a->playFromStartNow(state);
}

void CatController::cattotoyend() {
    if (box) {
        tarPosition = box->transform().position();
        box->setActive(true);
    }
    // All five are hidden whichever toy was played, so this also works after a turn that showed no
    // model.
    for (pw::GameObject* g : {boxcat, carcat, mousecat, teasercat, yarnball}) pw::setActive(g, false);
    StopMove();
    ismoving = cat_moving = false;
    play("idle0");
    CatStateAnima = catstate::Free;
    CatAnimaStep = 0;
    // Must run before ToyId is cleared, because playGain looks the toy up by it.
    playGain();
    ToyId = 0;
}

void CatController::EndCaiBall() {
    // Paid first, while ToyId still names the toy just played; the next lines reuse that field to
    // steer the walk back.
    playGain();
    // Back to the spot on foot, through the ball game's last two steps.
    ToyId = 1;
    CatAnimaStep = 4;
    // The cat stays busy here, unlike in cattotoyend, because it still has to walk.
    CatStateAnima = catstate::RoomAction;
    cat_moving = play_games = false;
    cat_round = true;
    if (box) tarPosition = box->transform().position();
    play("run 0");
}

}  // namespace pawhouse
