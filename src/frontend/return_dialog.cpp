// The return dialog the back key (Esc) opens from the house, with the native
// advert the host may place under it.
#include "core/game_codes.h"
#include "core/game_root.h"
#include "frontend/game_pay.h"
#include "frontend/return_tt.h"
#include "minigames/jigsaw.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/lookup.h"
#include "platform/scene/world.h"
#include "platform/ui/text.h"

namespace pawhouse {

PW_REFLECT(GameRoot) {
    r.field("fristGameReturn", &GameRoot::fristGameReturn);
    r.field("GameReturn", &GameRoot::GameReturn);
    r.method("ShowLittleGameReturn", &GameRoot::ShowLittleGameReturn);
    r.method("CloseLittleGameReturnYES", &GameRoot::CloseLittleGameReturnYES);
    r.method("CloseLittleGameReturnNO", &GameRoot::CloseLittleGameReturnNO);
}

PW_REFLECT(ReturnTTScript) {
    r.field("ReturnBox", &ReturnTTScript::ReturnBox);
    r.field("ReturnBtn", &ReturnTTScript::ReturnBtn);
    r.field("CurText", &ReturnTTScript::CurText);
    r.method("ShowReturnTT", &ReturnTTScript::ShowReturnTT);
    r.method("SetNativePosition", &ReturnTTScript::SetNativePosition);
    r.method("NONativePosition", &ReturnTTScript::NONativePosition);
    r.method("CloseYes", &ReturnTTScript::CloseYes);
    r.method("CloseNo", &ReturnTTScript::CloseNo);
}

namespace {
// Looks at the panel's own active flag, not at its parents'. A missing canvas or panel counts as
// closed.
bool open(pw::GameObject* canvas, const char* panel) {
    pw::GameObject* g = canvas ? canvas->find(panel) : nullptr;
    return g && g->activeSelf();
}
GamePay* pay() {
    return GamePay::GetInstance();
}
}  // namespace

// Two objects are involved: the holder node in the interface, which is switched on and off, and
// the dialog instance made once beneath it. Showing or hiding the dialog touches only the holder.
void GameRoot::ShowLittleGameReturn() {
    pw::GameObject* holder = UIRoot ? UIRoot->find("ReturnTT") : nullptr;
    if (!holder) {
        PW_ERROR_AT(owner(), "no interface node ReturnTT for the return dialog");
        return;
    }
    // The flag is set at the end of this block, so if the instance cannot be made the method
    // returns with the flag still false and the next press tries again.
    if (!fristGameReturn) {
        GameReturn = world().instantiate("CanvasLoad/ReturnTT", holder);
        if (!GameReturn) return;
        GameReturn->setName("ReturnTT");
        GameReturn->transform().setLocalPosition(glm::vec3(0.0f));
        // glm's quaternion constructor takes w first, so this is the identity rotation. With the
        // zero position and unit scale it puts the dialog exactly on its holder.
        GameReturn->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
        GameReturn->transform().setLocalScale(glm::vec3(1.0f));
        if (auto* script = GameReturn->getComponent<ReturnTTScript>()) script->ShowReturnTT(IsChinese);
        fristGameReturn = true;
    }
    playGameSound(sound::Click);
    // If the dialog is already up, a further press only clicks; the host is asked about the native
    // advert only when the dialog goes from hidden to shown.
    if (holder->activeSelf()) return;
    holder->setActive(true);
    if (GamePay* p = pay()) p->IsNativeLoaded();
}

// What yes means depends on what is open. With neither game open it leaves the house for the
// "loading" scene; with the jigsaw open it closes that and brings back the house music and banner;
// with only the little game open it just puts the dialog away.
void GameRoot::CloseLittleGameReturnYES() {
    if (GamePay* p = pay()) p->HideNativeAD();
    const bool littleGame = open(UIRoot, "LittleGame");
    const bool jigsaw = open(UIRoot, "Jigsaw");
    if (!littleGame && !jigsaw) {
        hideBanner();
        world().loadScene("loading");
    } else if (jigsaw) {
        // Without a JigsawManager the panel is hidden directly. UIRoot needs no null check there,
        // since open() could not have found the jigsaw without it.
        if (auto* manager = getComponent<JigsawManager>())
            manager->CloseJigsaw();
        else
            setActive(UIRoot->find("Jigsaw"), false);
        playMusic(music::House, 1.0f);
        showBanner();
    }
    playGameSound(sound::Click);
    setActive(UIRoot ? UIRoot->find("ReturnTT") : nullptr, false);
}

void GameRoot::CloseLittleGameReturnNO() {
    playGameSound(sound::Click);
    pw::GameObject* holder = UIRoot ? UIRoot->find("ReturnTT") : nullptr;
    // Over the jigsaw the dialog closes without showing the banner, unlike the house case at the
    // end.
    if (open(UIRoot, "Jigsaw")) {
        if (GamePay* p = pay()) p->HideNativeAD();
        setActive(holder, false);
        return;
    }
    if (open(UIRoot, "LittleGame")) return;
    if (GamePay* p = pay()) p->HideNativeAD();
    setActive(holder, false);
    // The banner comes back only if the house objects are really visible, parents included, and
    // the player is not in the play room.
    const bool houseShown = allGameObject_ && allGameObject_->activeInHierarchy();
    if (houseShown && roomid != room::PlayRoom) showBanner();
}

// CloseYes and CloseNo rely on the GameRoot found here and do nothing without it. ShowReturnTT
// uses none of these references.
void ReturnTTScript::awake() {
    UIRoot = world().find("Canvas");
    _GameData = world().find("GameData");
    _gameroot = _GameData ? _GameData->getComponent<GameRoot>() : nullptr;
}

// The buttons exist as two pairs, one for each language, and exactly one pair is switched on.
void ReturnTTScript::ShowReturnTT(bool isChinese) {
    if (CurText) CurText->text = isChinese ? "你确定要退出吗？" : "Are you sure to start over?";
    if (!ReturnBtn) return;
    setActive(ReturnBtn->find("YES"), isChinese);
    setActive(ReturnBtn->find("NO"), isChinese);
    setActive(ReturnBtn->find("YES (1)"), !isChinese);
    setActive(ReturnBtn->find("NO (1)"), !isChinese);
}

// Both layouts set absolute positions, so repeated calls do not add up. Here the box sits at 315
// and the buttons at 0; without an advert the box is at 0 and the buttons at 135.
void ReturnTTScript::SetNativePosition() {
    if (ReturnBox) ReturnBox->transform().setLocalPosition({0.0f, 315.0f, 0.0f});
    if (ReturnBtn) ReturnBtn->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
}

void ReturnTTScript::NONativePosition() {
    if (ReturnBox) ReturnBox->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
    if (ReturnBtn) ReturnBtn->transform().setLocalPosition({0.0f, 135.0f, 0.0f});
}

void ReturnTTScript::CloseYes() {
    if (_gameroot) _gameroot->CloseLittleGameReturnYES();
}

void ReturnTTScript::CloseNo() {
    if (_gameroot) _gameroot->CloseLittleGameReturnNO();
}

}  // namespace pawhouse
