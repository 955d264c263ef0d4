// The room action (code 1): the steps of the sofa, the meal, the bed, the
// litter box and the toys, and the timed operations they schedule.
#include "cat/animation_controller.h"
#include "cat/cat_controller.h"
#include "core/game_root.h"
#include "data/res.h"
#include "platform/anim/animator.h"
#include "platform/scene/game_object.h"
#include "platform/scene/lookup.h"
#include "platform/scene/world.h"
#include "platform/store/profile_store.h"

namespace pawhouse {

// Operations are scheduled and called by string, so each name here has to match the text at its
// call site, such as "toshitclose" in the litter box sequence. Renaming one side alone leaves the
// string without its method.
PW_REFLECT(CatController) {
    r.method("PutCatToWC", &CatController::PutCatToWC);
    r.method("EndSwing", &CatController::EndSwing);
    r.method("CatToWC", &CatController::CatToWC);
    r.method("CatFromWC", &CatController::CatFromWC);
    r.method("toshitclose", &CatController::toshitclose);
    r.method("toshitopen", &CatController::toshitopen);
    r.method("finishwc", &CatController::finishwc);
    r.method("CatToBed", &CatController::CatToBed);
    r.method("CatFromBed", &CatController::CatFromBed);
    r.method("CatSleepEndTo", &CatController::CatSleepEndTo);
    r.method("WakeUp", &CatController::WakeUp);
    r.method("endSleepNo", &CatController::endSleepNo);
    r.method("endSleepEnough", &CatController::endSleepEnough);
    r.method("effect_sleep", &CatController::effect_sleep);
    r.method("effect_sleep_close", &CatController::effect_sleep_close);
    r.method("SleepBgClose", &CatController::SleepBgClose);
    r.method("CatNotToStand", &CatController::CatNotToStand);
    r.method("ToBedPlay", &CatController::ToBedPlay);
    r.method("putfishbowl", &CatController::putfishbowl);
}

namespace {}  // namespace

// Each room's action sequence, step by step (CatAnimaStep). A step that waits
// for a delayed call does nothing here; the call moves the step on.
struct RoomActions {
    // Up on the sofa, then down on a tap. The step stays 1 after the jump up, so the sequence
    // rests there for as long as no tap on "jumpdown" comes.
    static void sofa(CatController& cat, bool tapped, const std::string& target) {
        switch (cat.CatAnimaStep) {
            case 0:
                // A busy cat leaves the step at 0, so the next call tries the jump again.
                if (!cat.isIdle()) break;
                cat.play("jumpup");
                cat.invoke("cattolittle", 2.0);
                cat.CatAnimaStep = 1;
                pw::setActive(cat.box->findDescendant("cat_body"), false);
                break;
            case 1:
                // Taps made while the cat is still in the air are dropped here. As the step does
                // not change on the way down, this test also stops a second tap from scheduling
                // the calls twice, once the animator has left "sofa".
                if (!tapped || !cat.anima() || !cat.anima()->isStateOn("sofa")) break;
                if (target == "jumpdown") {
                    cat.play("jumpdown");
                    cat.invoke("endStateAnima", 1.5);
                    // Scheduled second but due first: at 1.0 second, half a second before
                    // endStateAnima.
                    cat.invoke("cattobig", 1.0);
                } else if (target == "Fish_Animation") {
                    // The point can stay empty, because freeStateTap reads it for "Plane" alone.
                    cat.freeStateTap(target, {});
                }
                break;
            case 2:
                if (tapped && target == "jumpdown") {
                    cat.play("jumpdown");
                    cat.invoke("endStateAnima", 1.5);
                }
                break;
            default:
                break;
        }
    }

    // Step 0 starts the meal and step 1, on the next call, sets the timer for its end. Step 10 has
    // no case, so later calls schedule nothing more.
    static void meal(CatController& cat) {
        switch (cat.CatAnimaStep) {
            case 0:
                if (!cat.isIdle()) break;
                cat.play("eatting");
                pw::setActive(cat.house("AllGameObject/Cat/cangying"), false);
                cat.CatAnimaStep = 1;
                // Food type 0 is served after 2.5 seconds and other types after 2.0. Both come
                // well before eattingend, whose 12 seconds start counting one call later.
                if (cat.eatfoodtype != 0)
                    cat.invoke("eattingother", 2.0);
                else
                    cat.invoke("eattingfood", 2.5);
                break;
            case 1:
                cat.invoke("eattingend", 12.0);
                cat.CatAnimaStep = 10;
                break;
            default:
                break;
        }
    }

    // Steps 0 and 1 put the cat to bed and park it at 10, which has no case. Step 2 is the
    // sleeping cat, where a tap on the lamp either wakes it or is turned down.
    static void bed(CatController& cat, bool tapped, const std::string& target) {
        pw::GameObject* sleepBg = cat._GameRoot ? cat._GameRoot->find("MainUI/SleepBG") : nullptr;
        switch (cat.CatAnimaStep) {
            case 0:
                pw::setActive(sleepBg, true);
                cat.play("jumpbed");
                cat.invoke("CatToBed", 3.0);
                cat.CatAnimaStep = 1;
                break;
            case 1:
                cat.invoke("waitamoment", 7.0);
                cat.invoke("effect_sleep", 7.0);
                cat.CatAnimaStep = 10;
                break;
            case 2:
                // A hit on an object in layer 5 is ignored, even if the target's name would match.
                if (!tapped || (cat.hit.object && cat.hit.object->layer == 5)) break;
                if (target != "sleep_lighting") break;
                // At 19 the cat stays in bed; at 20 it may wake.
                if (cat.gameroot->cat_sleep_value < 20) {
                    // Too tired to get up: it stays in bed.
                    cat.play("nogetup");
                    // The lamp goes on for 3 seconds, until CatNotToStand shows the dark
                    // background again. Taps in between find the background inactive, so they do
                    // not schedule a second return.
                    if (sleepBg && sleepBg->activeSelf()) {
                        sleepBg->setActive(false);
                        cat.playGameSound(sound::BedroomLight);
                        cat.invoke("CatNotToStand", 3.0);
                    }
                    cat.gameroot->showTiredHint();
                } else {
                    cat.CatSleepEndTo();
                }
                break;
            default:
                break;
        }
    }

    // The visit is laid out in step 0 as a row of timers, all counted from the same moment:
    // smaller at 1.0 second, door shut at 3.6, need settled and door open at 8.0, normal size at
    // 12.0. Changing one time does not shift the others.
    static void litterBox(CatController& cat) {
        switch (cat.CatAnimaStep) {
            case 0:
                cat.play("gotowc");
                cat.invoke("CatToWC", 1.0);
                cat.invoke("toshitclose", 3.6);
                cat.invoke("finishwc", 8.0);
                cat.invoke("toshitopen", 8.0);
                cat.invoke("CatFromWC", 12.0);
                cat.CatAnimaStep = 1;
                break;
            case 1:
                // These 15 seconds start no earlier than the timers of step 0, so they run out
                // after CatFromWC at 12.0.
                cat.invoke("waitamoment", 15.0);
                cat.CatAnimaStep = 3;
                break;
            case 2:
                cat.OpenOrCloseWC(cat.wc_door_close);
                cat.iswcdoor_open = false;
                cat.CatStateAnima = catstate::Free;
                // The litter box tap in the free state enters the room action without setting a
                // step, so it relies on the 0 left here.
                cat.CatAnimaStep = 0;
                cat.EndSpecialState();
                break;
            default:
                break;  // 3 waits for the delayed calls
        }
    }

    // Steps 0 to 2 walk to the spot, turn and start the toy; step 3 is the play itself. Steps 4
    // and 5 bring the cat back from the ball and turn it round.
    static void toys(CatController& cat, bool tapped, const std::string& target) {
        switch (cat.CatAnimaStep) {
            case 0:
                cat.playRoomWalk();
                break;
            case 1:
                cat.playRoomTurn();
                break;
            case 2:
                cat.startToy();
                break;
            case 3:
                // Only the ball game takes taps during play. For the other toys this step just
                // waits.
                if (cat.ToyId == 1) cat.ballGameStep(tapped, target);
                break;
            case 4:
                cat.walkBackFromBall();
                break;
            case 5:
                // Looking at a point of the cat's own height keeps it level while it turns towards
                // z = -30.
                cat.box->transform().lookAt(glm::vec3(0.11f, cat.box->transform().position().y, -30.0f));
                cat.callToys("RestPlayBall");
                break;
            default:
                break;
        }
    }
};

// Moves the sequence of the current room on by one call. All rooms share CatAnimaStep, and the
// room is read afresh each time, so a sequence has to begin at 0 and keep its room until it ends;
// otherwise its step number would be read by another room's switch.
void CatController::roomAction(bool tapped, const std::string& target, const glm::vec3& /*point*/) {
    pw::setActive(house("AllGameObject/Cat/catwant"), false);
    pw::setActive(house("AllGameObject/Cat/cangying"), false);
    if (!gameroot) return;
    switch (gameroot->roomid) {
        case room::Living:
            RoomActions::sofa(*this, tapped, target);
            break;
        case room::Kitchen:
            RoomActions::meal(*this);
            break;
        case room::Bedroom:
            RoomActions::bed(*this, tapped, target);
            break;
        case room::Bathroom:
            RoomActions::litterBox(*this);
            break;
        case room::PlayRoom:
            RoomActions::toys(*this, tapped, target);
            break;
        default:
            break;
    }
}

// ---- the play room's walk to a toy (the toys' own play is in the toy code) --------------

namespace {
// The two spots share x and y, so the way between them is a straight line along z, from -16.37 to
// -1.0.
const glm::vec3 kToySpot{0.11f, 0.0f, -16.37f};
const glm::vec3 kBallSpot{0.11f, 0.0f, -1.0f};
// Compares the squared distance, so 1e-10 means within 0.00001 units. The ball game's target at x
// 0.1101 is 0.0001 off kBallSpot, which squares to 1e-8 and does not count as being there.
bool at(const glm::vec3& p, const glm::vec3& q) {
    const glm::vec3 d = p - q;
    return glm::dot(d, d) < 1e-10f;
}
}  // namespace

// An operation of the toys and the ball game, by name: absent, it is logged.
void CatController::callToys(const char* method) {
    pw::reflect::call(*this, method);
}

// Takes one stride per call and stays at step 0 until the cat arrives. A cat already on its spot
// skips the walk. Both ways out set cat_round, which playRoomTurn waits on.
void CatController::playRoomWalk() {
    const glm::vec3 p = box->transform().position();
    const bool ballGame = ToyId == 1;
    if (at(p, ballGame ? kBallSpot : kToySpot)) {
        cat_round = true;
        cat_moving = false;
        CatAnimaStep = 1;
        return;
    }
    if (ballGame) {
        // Aimed a hair off the spot, so the arrival below is what ends the walk.
        setTarPosition({0.1101f, 0.0f, -1.0f});
        callToys("ReadyPlayBall");
    } else {
        setTarPosition(kToySpot);
    }
    // Without ismoving no stride is taken and the step stays 0, even though the target is set.
    if (ismoving && walkingStep(tarPosition, 0.2f, 0.3f)) {
        cat_round = true;
        cat_moving = false;
        CatAnimaStep = 1;
    }
}

// The ball game turns the cat at once with lookAt. For other toys the turn is spread over several
// calls, and step 2 comes only when cat_round, set by the walk, reads false.
void CatController::playRoomTurn() {
    pw::Transform& t = box->transform();
    if (ToyId == 1) {
        t.lookAt(glm::vec3(0.111f, t.position().y, -30.0f));
        cat_round = false;
        CatAnimaStep = 2;
        return;
    }
    const glm::vec3 p = t.position();
    CameraRotateToLookAt({p.x, p.y, -30.0f}, 150.0f);
    if (!cat_round) CatAnimaStep = 2;
}

void CatController::startToy() {
    if (ToyId == 1) {
        callToys("cantouchball");
        CatAnimaStep = 3;
        return;
    }
    callToys("turncattotoy");
    switch (ToyId) {
        case 2:
            invoke("cattotoyend", 9.0);
            break;
        case 3:
            invoke("cattotoyend", 10.0);
            break;
        case 4:
            invoke("cattotoyend", 4.5);
            break;
        default:
            break;  // 5 and 6 end by their animation; 7 to 9 hand over to the rides
    }
    // Set after the calls above, so it replaces any step that turncattotoy may have set.
    CatAnimaStep = 3;
}

// The return from the ball, made like playRoomWalk but ending at step 5 and without asking for
// ismoving.
void CatController::walkBackFromBall() {
    if (at(box->transform().position(), kToySpot)) {
        cat_round = true;
        cat_moving = false;
        CatAnimaStep = 5;
        return;
    }
    setTarPosition(kToySpot);
    if (walkingStep(tarPosition, 0.2f, 0.3f)) {
        cat_round = true;
        cat_moving = false;
        CatAnimaStep = 5;
    }
}

// ---- litter box ------------------------------------------------------------------------

void CatController::PutCatToWC() {
    // A door in motion gets no new order, and its flag stays as it is, so iswcdoor_open changes
    // only together with an order to the door.
    if (!iswcdoor_move) {
        if (iswcdoor_open) {
            OpenOrCloseWC(wc_door_close);
            iswcdoor_open = false;
        } else {
            OpenOrCloseWC(wc_door_open);
            iswcdoor_open = true;
        }
    }
    // The litter box sequence starts only if roomid is the bathroom, so a caller from another room
    // has to change rooms first.
    CatStateAnima = catstate::RoomAction;
    CatAnimaStep = 0;
}

// The cat is 2.5 in size in the box and gets 2.8 back from CatFromWC, 11 seconds later.
void CatController::CatToWC() {
    if (box) box->transform().setLocalScale(glm::vec3(2.5f));
}

void CatController::CatFromWC() {
    if (box) box->transform().setLocalScale(glm::vec3(2.8f));
}

void CatController::toshitclose() {
    // Sets the door instead of toggling it, so the flag is known from here on, whichever way
    // PutCatToWC left it.
    OpenOrCloseWC(wc_door_close);
    iswcdoor_open = false;
}

void CatController::toshitopen() {
    OpenOrCloseWC(wc_door_open);
    iswcdoor_open = true;
}

void CatController::finishwc() {
    if (gameroot) gameroot->GoToShit();
}

// ---- sleep -----------------------------------------------------------------------------

void CatController::CatToBed() {
    if (box) box->transform().setLocalScale(glm::vec3(1.2f));
}

void CatController::CatFromBed() {
    if (box) box->transform().setLocalScale(glm::vec3(1.4f));
}

// Does nothing outside "sleepidle", so a further call once the waking animation runs adds no
// second set of timers.
void CatController::CatSleepEndTo() {
    // Still jumping into bed: the next full-need call finds it asleep.
    if (!(anima() && anima()->isStateOn("sleepidle"))) return;
    wakeFromBed(6.0);
}

// The energy potion's wake-up: it has checked that the cat sleeps.
void CatController::WakeUp() {
    wakeFromBed(5.0);
}

// Both callers leave the bed before endSleepNo: the size returns at 6.0 or 5.0 seconds, and the
// rest is settled at 8.0.
void CatController::wakeFromBed(double outOfBedAfter) {
    play("endsleep");
    effect_sleep_close();
    // The lamp sound is tied to the background really being on, so a lamp already lit is not heard
    // again.
    if (pw::GameObject* bg = _GameRoot ? _GameRoot->find("MainUI/SleepBG") : nullptr;
        bg && bg->activeSelf()) {
        bg->setActive(false);
        playGameSound(sound::BedroomLight);
    }
    invoke("endSleepNo", 8.0);
    invoke("CatFromBed", outOfBedAfter);
}

void CatController::endSleepNo() {
    // At 50 or more the cat stretches first and is free 15 seconds after waking began (8 + 7). At
    // 49 it is free after 8.
    if (gameroot && gameroot->cat_sleep_value >= 50) {
        play("Action52");
        playCatSound(catsound::WakeStretch);
        invoke("endSleepEnough", 7.0);
        return;
    }
    endSleepEnough();
}

// Undoes what the lamp tap set up: the state, the step and the resting state all go back to normal
// before EndSpecialState.
void CatController::endSleepEnough() {
    CatStateAnima = catstate::Free;
    CatAnimaStep = 0;
    if (gameroot) gameroot->catrest(reststate::Normal);
    EndSpecialState();
}

void CatController::effect_sleep() {
    pw::setActive(house("AllGameObject/sleep_room/woshi/effect_sleep"), true);
}

void CatController::effect_sleep_close() {
    pw::setActive(house("AllGameObject/sleep_room/woshi/effect_sleep"), false);
}

void CatController::SleepBgClose() {
    pw::setActive(_GameRoot ? _GameRoot->find("MainUI/SleepBG") : nullptr, false);
    playGameSound(sound::BedroomLight);
    // Half a second after the lamp tap the cat may have started a bed game.
    refuse();
}

void CatController::CatNotToStand() {
    pw::setActive(_GameRoot ? _GameRoot->find("MainUI/SleepBG") : nullptr, true);
    playGameSound(sound::BedroomLight);
}

void CatController::ToBedPlay() {
    if (CatStateAnima != catstate::Free || !gameroot || gameroot->cat_shit_value < 20) return;
    CatStateAnima = catstate::OneOff;
    // bedplayid picks the animation and then flips, so the games alternate: 0 plays Action75, the
    // next tap plays Action76.
    play(bedplayid == 0 ? "Action75" : "Action76");
    bedplayid = bedplayid == 0 ? 1 : 0;
}

// ---- the end of the slide and swing rides -------------------------------------------

void CatController::EndSwing() {
    // The reward needs ToyId, so it comes before the id is cleared. With a play value of 40 and a
    // Hunger of 10, value_change gets 40 and 50. An id without an entry changes no value, but the
    // ride still ends.
    if (gameroot)
        if (const ToyInfo* toy = Res::ToyInfos.find(ToyId))
            gameroot->value_change(gameroot->cat_play_value, gameroot->cat_play_value + toy->Hunger,
                                   change::Play);
    ToyId = 0;
    CatAnimaStep = 0;
    CatStateAnima = catstate::Free;
    ismoving = cat_moving = play_games = cat_round = false;
    play("idle0");
}

void CatController::putfishbowl() {}

}  // namespace pawhouse
