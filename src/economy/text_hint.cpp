/*
 * Shows a message box over the game with one of four button groups, and carries out what its
 * buttons do. GameRoot::showTextHint is the way in: it has the box made if needed, switches on the
 * holder node under the canvas and passes the text and the kind to the box. The button language is
 * set once, when the box is made, while text, position and group are set anew for each message.
 * Closing hides only the holder, so the same box serves the next message.
 */
#include "economy/text_hint.h"

#include "cat/cat_controller.h"
#include "core/game_root.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/lookup.h"
#include "platform/scene/world.h"
#include "platform/ui/text.h"

namespace pawhouse {

PW_REFLECT(TextHintScript) {
    r.field("boxtext", &TextHintScript::boxtext);
    r.field("OKBtn", &TextHintScript::OKBtn);
    r.field("BuyGold", &TextHintScript::BuyGold);
    r.field("BuyStone", &TextHintScript::BuyStone);
    r.field("PlayVideo", &TextHintScript::PlayVideo);
    r.method("CreateTextHint", &TextHintScript::CreateTextHint);
    r.method("CloseSavePhoto", &TextHintScript::CloseSavePhoto);
    r.method("CloseHintToBuyGold", &TextHintScript::CloseHintToBuyGold);
    r.method("CloseHintToBuyStone", &TextHintScript::CloseHintToBuyStone);
}

namespace {
// The Chinese and the English button of a group.
void languageOf(pw::GameObject* group, const char* cn, const char* en, bool chinese) {
    // A group that is not set is skipped; otherwise one button of the pair is shown and the other
    // hidden.
    if (!group) return;
    pw::setActive(group->find(cn), chinese);
    pw::setActive(group->find(en), !chinese);
}
}  // namespace

void TextHintScript::awake() {
    _UIRoot = world().find("Canvas");
    _GameData = world().find("GameData");
    _gameroot = _GameData ? _GameData->getComponent<GameRoot>() : nullptr;
}

void TextHintScript::CreateTextHint(bool IsChinese) {
    languageOf(OKBtn, "OKBtn", "OKBtn_e", IsChinese);
    languageOf(PlayVideo, "OKBtn", "OKBtn_e", IsChinese);
    languageOf(BuyGold, "BuyGoldBtn", "BuyGoldBtn_e", IsChinese);
    languageOf(BuyStone, "BuyStoneBtn", "BuyStoneBtn_e", IsChinese);
}

// The kind is the index into the groups below. A kind outside 0..3 shows the message with no
// buttons.
void TextHintScript::ShowTextHint(int type, const std::string& tonts) {
    gameObject().setActive(true);
    if (boxtext) {
        // Put back each time because the box is reused: a video hint (kind 3) leaves the text at
        // 76, and the next message would keep that height.
        boxtext->transform().setLocalPosition({0.0f, 24.0f, 0.0f});
        boxtext->text = tonts;
    }
    pw::GameObject* groups[4] = {OKBtn, BuyGold, BuyStone, PlayVideo};
    // All the groups go off first, or the buttons of the previous message would stay beside the
    // new ones.
    for (pw::GameObject* g : groups) pw::setActive(g, false);
    if (type >= 0 && type < 4) pw::setActive(groups[type], true);
    if (type == 3 && boxtext) boxtext->transform().setLocalPosition({0.0f, 76.0f, 0.0f});
}

// Hides the holder under the canvas and leaves the box inside it active; showTextHint switches the
// holder on again.
void TextHintScript::closeBox() {
    if (pw::GameObject* node = _UIRoot ? _UIRoot->find("TextHint") : nullptr) node->setActive(false);
    if (_gameroot) _gameroot->playGameSound(sound::Click);
}

void TextHintScript::CloseSavePhoto() {
    closeBox();
}

void TextHintScript::CloseHintToBuyGold() {
    if (_gameroot) {
        // Has to be checked before ManagerUI brings up the main interface, while the magic panel
        // can still be seen as open. The waiting prize is dropped by name, and only if the
        // controller has that method.
        pw::GameObject* magic = _UIRoot ? _UIRoot->find("MagicCat") : nullptr;
        if (magic && magic->activeInHierarchy() && _gameroot->typeInfo().findMethod("DelMagicRewards"))
            pw::reflect::call(*_gameroot, "DelMagicRewards");
        _gameroot->ManagerUI(panel::MainUI);
        if (CatController* cat = _gameroot->cat()) cat->CatStateAnima = catstate::Free;
        _gameroot->GoToGoldShop();
    }
    // Outside the test, so the box closes even when there is no house controller.
    closeBox();
}

void TextHintScript::CloseHintToBuyStone() {
    if (_gameroot) {
        _gameroot->ManagerUI(panel::MainUI);
        if (CatController* cat = _gameroot->cat()) cat->CatStateAnima = catstate::Free;
    }
    closeBox();
}

// ---- GameRoot: the box is made on first use and kept until the scene ends.

PW_REFLECT(GameRoot) {
    r.field("IsFristHint", &GameRoot::IsFristHint);
    r.method("FristOpenHint", &GameRoot::FristOpenHint);
}

void GameRoot::FristOpenHint() {
    // Both are tested so that a box which could not be made is tried again at the next message;
    // the flag is set only at the end, after success.
    if (IsFristHint && TextHintPerfab) return;
    pw::GameObject* holder = UIRoot ? UIRoot->find("TextHint") : nullptr;
    if (!holder) {
        PW_ERROR_AT(owner(), "no interface node TextHint for the hint box");
        return;
    }
    TextHintPerfab = world().instantiate("CanvasLoad/TextHint", holder);
    if (!TextHintPerfab) return;
    TextHintPerfab->setName("TextHint");
    TextHintPerfab->transform().setLocalPosition(glm::vec3(0.0f));
    TextHintPerfab->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    TextHintPerfab->transform().setLocalScale(glm::vec3(1.0f));
    if (auto* hint = TextHintPerfab->getComponent<TextHintScript>()) hint->CreateTextHint(IsChinese);
    IsFristHint = true;
}

// Safe to call for every message: the box is made on the first call and reused later. The holder
// must be switched on here, since activating the box alone would not show it under a hidden
// parent.
void GameRoot::showTextHint(int kind, const std::string& text) {
    FristOpenHint();
    if (pw::GameObject* holder = UIRoot ? UIRoot->find("TextHint") : nullptr) holder->setActive(true);
    if (auto* hint = TextHintPerfab ? TextHintPerfab->getComponent<TextHintScript>() : nullptr)
        hint->ShowTextHint(kind, text);
}

}  // namespace pawhouse
