// Where the game shows adverts and what a rewarded video pays: the banner
// policy, the room-change interstitial, the video box and the no-video hint.
#include "cat/cat_controller.h"
#include "core/game_codes.h"
#include "core/game_root.h"
#include "frontend/game_pay.h"
#include "frontend/play_video_box.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/lookup.h"
#include "platform/scene/world.h"

namespace pawhouse {

PW_REFLECT(GameRoot) {
    r.field("StepAD", &GameRoot::StepAD);
    r.field("playvideoid", &GameRoot::playvideoid);
    r.field("FristShowPlayVideo", &GameRoot::FristShowPlayVideo);
    r.method("GetStepAD", &GameRoot::GetStepAD);
    r.method("magicCanPlayVideo", &GameRoot::magicCanPlayVideo);
    r.method("magicPlayVideo", &GameRoot::magicPlayVideo);
    r.method("suspendCanPlayVideo", &GameRoot::suspendCanPlayVideo);
    r.method("SuspendBtn2", &GameRoot::SuspendBtn2);
    r.method("SuspendBtn2Play", &GameRoot::SuspendBtn2Play);
    r.method("PlayVideoLess", &GameRoot::PlayVideoLess);
    r.method("PlayVideoBoxShow", &GameRoot::PlayVideoBoxShow);
    r.method("PlayVideoBoxBtn", &GameRoot::PlayVideoBoxBtn);
    r.method("CloseVideoBox", &GameRoot::CloseVideoBox);
}

PW_REFLECT(PlayVideoBoxScript) {
    r.field("UIRoot", &PlayVideoBoxScript::UIRoot);
    r.field("_GameData", &PlayVideoBoxScript::_GameData);
    r.method("ShowBox", &PlayVideoBoxScript::ShowBox);
    r.method("WatchVideo", &PlayVideoBoxScript::WatchVideo);
    r.method("CloseThis", &PlayVideoBoxScript::CloseThis);
}

namespace {
// Panels that cover the house: the banner goes while they are open.
bool coversHouse(int uid) {
    switch (uid) {
        case panel::Jigsaw:
        case panel::MagicCat:
        case panel::Shopping:
        case panel::FittingRoom:
        case panel::LittleGame:
            return true;
        default:
            return false;
    }
}
}  // namespace

// Every second room change by the play, eat, sleep or bath button.
void GameRoot::GetStepAD() {
    if (StepAD == 0) {
        StepAD = 1;
    } else if (StepAD == 1) {
        if (GamePay* pay = GamePay::GetInstance()) pay->GetADTwo();
        StepAD = 0;
    }
}

void GameRoot::bannerForPanel(int uid) {
    if (coversHouse(uid)) {
        hideBanner();
        return;
    }
    if (uid != panel::MainUI) return;
    // The rating prompt and an open reward window keep the screen to themselves.
    for (const char* over : {"Rate", "LevelUp"})
        if (pw::GameObject* g = UIRoot ? UIRoot->find(over) : nullptr; g && g->activeSelf()) return;
    if (allGameObject_ && allGameObject_->activeInHierarchy()) bannerAfterPanelClose();
}

void GameRoot::bannerAfterPanelClose() {
    // The play room and the bathtub view keep the screen to themselves.
    if (roomid == room::PlayRoom || roomid == room::Bathtub) return;
    showBanner();
}

// ---- rewarded video 1: the magic hat's prize twice over

void GameRoot::magicCanPlayVideo() {
    if (GamePay* pay = GamePay::GetInstance()) pay->IsHaveVideo("1");
    playGameSound(sound::Click);
}

void GameRoot::magicPlayVideo() {
    PlayVideoBoxShow(1);
}

// The watched video's answer: the waiting magic-hat prize twice over (nothing
// waiting pays nothing).
void GameRoot::videoDoublePrize() {
    MagicDoubleReward();
}

// ---- rewarded video 2: the suspended icon's 10 gold

void GameRoot::suspendCanPlayVideo() {
    if (GamePay* pay = GamePay::GetInstance()) pay->IsHaveVideo("2");
    playGameSound(sound::Click);
}

void GameRoot::SuspendBtn2() {
    if (!SuspendIcon2) return;
    PlayVideoBoxShow(0);
    playGameSound(sound::Click);
}

void GameRoot::SuspendBtn2Play() {
    if (GamePay* pay = GamePay::GetInstance()) pay->PlayVideoSuspend();
    CloseVideoBox();
    Disappear(2);
    playGameSound(sound::Click);
}

void GameRoot::PlayVideoLess() {
    showTextHint(3, IsChinese ? "视频暂时无法观看。请稍候再试！"
                              : "Reward Video is not available. Please wait a moment!");
}

// ---- the video box

void GameRoot::PlayVideoBoxShow(int type) {
    playvideoid = type;
    pw::GameObject* holder = UIRoot ? UIRoot->find("PlayVideoBox") : nullptr;
    if (!holder) {
        PW_ERROR_AT(owner(), "no interface node PlayVideoBox for the video box");
        return;
    }
    if (!FristShowPlayVideo) {
        pw::GameObject* box = world().instantiate("CanvasLoad/PlayVideoBox", holder);
        if (!box) return;
        box->setName("PlayVideoBox");
        box->transform().setLocalScale(glm::vec3(1.0f));
        box->transform().setLocalPosition(glm::vec3(0.0f));
        box->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
        if (auto* script = box->getComponent<PlayVideoBoxScript>()) script->ShowBox(IsChinese);
        FristShowPlayVideo = true;
    }
    holder->setActive(true);
}

void GameRoot::PlayVideoBoxBtn() {
    setActive(UIRoot ? UIRoot->find("PlayVideoBox") : nullptr, false);
    if (playvideoid == 0) {
        SuspendBtn2Play();
    } else {
        if (GamePay* pay = GamePay::GetInstance()) pay->PlayVideo();
        playGameSound(sound::Click);
    }
}

void GameRoot::CloseVideoBox() {
    setActive(UIRoot ? UIRoot->find("PlayVideoBox") : nullptr, false);
    playGameSound(sound::PanelClose);
}

void PlayVideoBoxScript::awake() {
    UIRoot = world().find("Canvas");
    _GameData = world().find("GameData");
    _gameroot = _GameData ? _GameData->getComponent<GameRoot>() : nullptr;
}

void PlayVideoBoxScript::ShowBox(bool isChinese) {
    for (const char* cn : {"tittle", "btn"}) {
        setActive(owner()->find(cn), isChinese);
        setActive(owner()->find(std::string(cn) + "_e"), !isChinese);
    }
}

void PlayVideoBoxScript::WatchVideo() {
    if (_gameroot) _gameroot->PlayVideoBoxBtn();
}

void PlayVideoBoxScript::CloseThis() {
    if (_gameroot) _gameroot->CloseVideoBox();
}

}  // namespace pawhouse
