// The house controller's tick, the panel switch and the need-bar buttons.
//
// One frame: while the tutorial runs (step below 18) its own branch replaces
// the normal one below (the idle walk up to the back key). A level-up celebration or a
// time reward ends the frame early. The common tail (animated increase, banner
// and label fades) runs in both branches.
#include <algorithm>

#include "cat/animation_controller.h"
#include "cat/cat_controller.h"
#include "core/game_root.h"
#include "core/need_table.h"
#include "data/saved_keys.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/lookup.h"
#include "platform/scene/world.h"
#include "platform/store/profile_store.h"
#include "platform/ui/canvas_group.h"

namespace pawhouse {

PW_REFLECT(GameRoot) {
    r.field("cur_state", &GameRoot::cur_state);
    r.field("frameCount", &GameRoot::frameCount);
    r.field("timetasks", &GameRoot::timetasks);
    r.field("del_offline_time", &GameRoot::del_offline_time);
    r.field("ratetime", &GameRoot::ratetime);
    r.field("FinishRateShow", &GameRoot::FinishRateShow);
    r.field("FinishTaskShow", &GameRoot::FinishTaskShow);
    r.field("roomid", &GameRoot::roomid);
    r.method("ManagerUI", &GameRoot::ManagerUI);
    r.method("CloseMainAll", &GameRoot::CloseMainAll);
    r.method("CloseLittleGame", &GameRoot::CloseLittleGame);
    r.method("WaitCloseMagicShade", &GameRoot::WaitCloseMagicShade);
}

namespace {
bool shown(const pw::GameObject* object) {
    return object && object->activeSelf();
}
}  // namespace

void GameRoot::update() {
    if (!started_) return;
    if (newplayStep() < 18) {
        guideTick();
    } else if (!normalTick()) {
        return;
    }
    commonTail();
}

bool GameRoot::normalTick() {
    const float dt = static_cast<float>(world().time().deltaTime);

    // After 15 s idle without input the cat walks up to the camera. Only a
    // free cat does: one waiting by a gift box would otherwise leave it
    // unopened, and the gift with it.
    if (anyPressThisFrame()) {
        frameCount = 0;
    } else if (anima_ && anima_->isIdle() && roomid != room::PlayRoom &&
               (!cat_ || cat_->CatStateAnima == catstate::Free)) {
        frameCount += dt;
        if (frameCount >= 15.0f) {
            if (cat_) cat_->CatStateAnima = catstate::OneOff;
            anima_->play("GoToCamera");
            frameCount = 0;
        }
    }

    // The suspended icons' timer and fades.
    suspendTick();

    // The rating prompt falls due after a while of play.
    if (ratetime > 0) {
        ratetime -= dt;
        if (ratetime <= 0) FinishRateShow = 1;
    }

    // Things that wait for a free cat.
    if (!cat_ || cat_->CatStateAnima == catstate::Free) {
        if (LevelUpAnima) {
            if (anima_) anima_->play("Action41");
            if (cat_) cat_->CatStateAnima = catstate::OneOff;
            LevelUpAnima = false;
            return false;
        }
        if (timereward_canget && roomid == room::Living &&
            !shown(UI_Interface.size() > 11 ? UI_Interface[11] : nullptr)) {
            GotTimeReward();
            return false;
        }
        const bool houseShown = allGameObject_ && allGameObject_->activeInHierarchy();
        if (houseShown && FinishRateShow == 1) {
            ShowRate();
            FinishRateShow = 0;
        }
        if (FinishTaskShow == 1 && houseShown && anima_ && anima_->isIdle()) {
            ShowTask();
            FinishTaskShow = 0;
        }
        if (roomid != room::PlayRoom) {
            cat_want_state = wantState();
            if (anima_) anima_->GoToSpecialState(cat_want_state);
        }
    }

    // Daily tasks are drawn anew at 04:00. Hours ahead a float cannot hold a
    // frame's share of the countdown, so frames add up in a carry and whole
    // seconds come off, as the time reward counts.
    if (timetasks > 0) {
        taskSecondCarry_ += dt;
        while (taskSecondCarry_ >= 1.0f && timetasks > 0) {
            timetasks -= 1.0f;
            taskSecondCarry_ -= 1.0f;
        }
    } else {
        draw_tasks();
        pw::profileStore().setInt(keys::TaskTime, nowStamp());
        online_task();
        taskSecondCarry_ = 0;
    }

    // The time reward's countdown.
    timeRewardCountdown();

    // Decay, in the order play, eat, bath, toilet, sleep.
    decayStep(del_play, del_play_time, &GameRoot::getPlay, &GameRoot::setPlay);
    decayStep(del_eat, del_eat_time, &GameRoot::getEat, &GameRoot::setEat);
    decayStep(del_bathe, del_bathe_time, &GameRoot::getBathe, &GameRoot::setBathe);
    decayStep(del_shit, del_shit_time, &GameRoot::getShit, &GameRoot::setShit);
    decayStep(del_sleep, del_sleep_time, &GameRoot::getSleep, &GameRoot::setSleep);

    // The offline stamp says when the game was last seen running.
    if (del_offline_time > 0) {
        del_offline_time -= dt;
    } else {
        del_offline_time = 60;
        pw::profileStore().setInt(keys::OfflineTime, nowStamp());
    }

    // The back key.
    if (backPressedThisFrame()) backKey();
    return true;
}

void GameRoot::decayStep(float rate, float& t, int (GameRoot::*get)() const, void (GameRoot::*set)(int)) {
    if (t > 0.0f && t < 2.0f) {
        t += (rate / -60.0f) * static_cast<float>(world().time().deltaTime);
        return;
    }
    const int step = t <= 0.0f ? -1 : 1;
    t = 1.0f;
    (this->*set)((this->*get)() + step);
}

void GameRoot::commonTail() {
    valueChangeStep();
    if (gotShowAlpha_) {
        const float dt = static_cast<float>(world().time().deltaTime);
        gotShowAlpha_->setAlpha(gotShowAlpha_->alpha() + (IsGotItemFinish ? 3.0f * dt : -dt));
    }
    labelFades();
}

void GameRoot::backKey() {
    playGameSound(sound::Click);
    pw::GameObject* chooser = UI_Interface.size() > 12 ? UI_Interface[12] : nullptr;
    if (shown(chooser)) {
        CloseLittleGame();
    } else {
        ShowLittleGameReturn();
    }
}

bool GameRoot::anyPressThisFrame() const {
    const auto* input = world().findService<pw::Input>();
    return input && input->anyDown();
}

bool GameRoot::backPressedThisFrame() const {
    const auto* input = world().findService<pw::Input>();
    return input && input->backPressed();
}

// ---- panels

void GameRoot::ManagerUI(int uid) {
    const bool busy = cat_ && cat_->CatStateAnima != catstate::Free;
    if (busy && uid != 0) return;
    if (uid < 0 || uid >= static_cast<int>(UI_Interface.size())) {
        PW_WARN_AT(owner(), "ManagerUI: no panel %d", uid);
        return;
    }
    for (std::size_t i = 2; i < UI_Interface.size(); ++i) setActive(UI_Interface[i], false);
    setActive(UI_Interface[uid], true);
    // A panel that hid the house may just have been closed by this switch.
    showHouseUnlessCovered();
    bannerForPanel(uid);
}

void GameRoot::CloseMainAll() {
    setActive(MainGameObject, false);
    if (!UI_Interface.empty()) setActive(UI_Interface[0], false);
}

bool GameRoot::hidesHouse(int id) {
    return id == panel::Jigsaw || id == panel::MagicCat || id == panel::Shopping ||
           id == panel::FittingRoom || id == panel::LittleGame;
}

bool GameRoot::houseCovered() const {
    for (std::size_t i = 0; i < UI_Interface.size(); ++i)
        if (hidesHouse(static_cast<int>(i)) && shown(UI_Interface[i])) return true;
    return false;
}

void GameRoot::showHouseUnlessCovered() {
    if (MainGameObject && !MainGameObject->activeSelf() && !houseCovered()) MainGameObject->setActive(true);
}

void GameRoot::CloseLittleGame() {
    CloseSignReward();
    // The play room has music of its own; every other room the house's.
    playMusic(roomid == room::PlayRoom ? music::Play : music::House, 1.0f);
}

void GameRoot::WaitCloseMagicShade() {
    setActive(magic_shade, false);
}

// ---- need-bar buttons (bars in the order play, eat, sleep, bathe, shit)

void GameRoot::goToNeedRoom(int bar) {
    if (bar < 0 || bar >= need::Count) return;
    kNeeds[bar].goToRoom(*this);
    ShowSelectState(kNeeds[bar].selectMark);
}

void GameRoot::needButton(int bar) {
    if (cat_ && cat_->CatStateAnima != catstate::Free) return;
    if (bar < 0 || bar >= need::Count) return;
    goToNeedRoom(bar);
    if (bar != need::Shit)
        GetStepAD();
    else if (cat_shit_value < 20 && cat_)
        cat_->PutCatToWC();
    this->*kNeeds[bar].labelShown = true;
    invoke(kNeeds[bar].labelClose, 4.0);
    playGameSound(sound::Click);
}

}  // namespace pawhouse
