// The three suspended icons of the main view (more games, the video, offers):
// after two minutes of play with a network the first one comes up; a used icon
// fades out and goes.
//
// Bringing an icon up (ShowAndUp) activates it at alpha 0 (and its row, outside
// the kitchen), makes it clickable and fades it in over one second; the
// fade-out of an unclickable icon is the mirror of it.
#include <algorithm>

#include "core/game_codes.h"
#include "core/game_root.h"
#include "frontend/game_pay.h"
#include "platform/device/device.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas_group.h"

namespace pawhouse {

PW_REFLECT(GameRoot) {
    r.field("SuspendTime", &GameRoot::SuspendTime);
    r.field("SuspendFinish", &GameRoot::SuspendFinish);
    r.field("SuspendId", &GameRoot::SuspendId);
    r.field("DisappearId", &GameRoot::DisappearId);
    r.field("SuspendIcon1", &GameRoot::SuspendIcon1);
    r.field("SuspendIcon2", &GameRoot::SuspendIcon2);
    r.field("SuspendIcon3", &GameRoot::SuspendIcon3);
    r.method("SuspendOn", &GameRoot::SuspendOn);
    r.method("ShowADSuspend", &GameRoot::ShowADSuspend);
    r.method("Disappear", &GameRoot::Disappear);
    r.method("WaitForAppear", &GameRoot::WaitForAppear);
    r.method("ShowAndUp", &GameRoot::ShowAndUp);
    r.method("SuspendBtn1", &GameRoot::SuspendBtn1);
    r.method("SuspendBtn3", &GameRoot::SuspendBtn3);
}

namespace {
pw::GameObject* icon(pw::GameObject* canvas, int id) {
    // Looked up every frame: the paths are made once.
    static const char* const kPaths[3] = {"MainUI/SuspendAD/Icon1", "MainUI/SuspendAD/Icon2",
                                          "MainUI/SuspendAD/Icon3"};
    if (!canvas || id < 1 || id > 3) return nullptr;
    return canvas->find(kPaths[id - 1]);
}
pw::CanvasGroup* fadeOf(pw::GameObject* canvas, int id) {
    pw::GameObject* g = icon(canvas, id);
    return g ? g->getComponent<pw::CanvasGroup>() : nullptr;
}
}  // namespace

void GameRoot::SuspendOn() {
    SuspendTime = 120;
    SuspendIcon1 = SuspendIcon2 = SuspendIcon3 = false;
    for (int id = 1; id <= 3; ++id)
        if (pw::GameObject* g = icon(UIRoot, id)) g->setActive(false);
}

void GameRoot::suspendTick() {
    const float dt = static_cast<float>(world().time().deltaTime);
    if (pw::device::networkReachable()) {
        if (SuspendTime > 0 && roomid != room::Kitchen) {
            SuspendTime -= dt;
            if (SuspendTime <= 0) SuspendFinish = 1;
        }
        pw::GameObject* mainUI = UIRoot ? UIRoot->find("MainUI") : nullptr;
        if (SuspendTime <= 0 && SuspendFinish == 1 && mainUI && mainUI->activeSelf()) {
            ShowADSuspend();
            SuspendFinish = 0;
        }
    }
    const bool clickable[3] = {SuspendIcon1, SuspendIcon2, SuspendIcon3};
    for (int id = 1; id <= 3; ++id) {
        pw::CanvasGroup* fade = fadeOf(UIRoot, id);
        if (!fade) continue;
        if (!clickable[id - 1])
            fade->setAlpha(std::max(0.0f, fade->alpha() - dt));
        else if (fade->alpha() < 1.0f)
            fade->setAlpha(std::min(1.0f, fade->alpha() + dt));
    }
}

void GameRoot::ShowADSuspend() {
    int next = SuspendId + 1;
    if (SuspendId > 0) {
        DisappearId = SuspendId;
        Disappear(SuspendId);
        next = SuspendId >= 3 ? 1 : SuspendId + 1;
    }
    SuspendId = next;
    ShowAndUp(SuspendId);
}

void GameRoot::Disappear(int id) {
    if (id < 1 || id > 3) return;
    (id == 1 ? SuspendIcon1 : id == 2 ? SuspendIcon2 : SuspendIcon3) = false;
    DisappearId = id;
    invoke("WaitForAppear", 2.0);
}

void GameRoot::WaitForAppear() {
    if (pw::GameObject* g = icon(UIRoot, DisappearId)) g->setActive(false);
    if (pw::CanvasGroup* fade = fadeOf(UIRoot, DisappearId)) fade->setAlpha(1.0f);
    SuspendIcon1 = SuspendIcon2 = SuspendIcon3 = true;
}

void GameRoot::ShowAndUp(int id) {
    pw::GameObject* g = icon(UIRoot, id);
    if (!g) return;
    if (pw::CanvasGroup* fade = g->getComponent<pw::CanvasGroup>()) fade->setAlpha(0.0f);
    g->setActive(true);
    // The row is hidden until a room shows it; the kitchen keeps it hidden.
    if (roomid != room::Kitchen)
        if (pw::GameObject* row = UIRoot->find("MainUI/SuspendAD")) row->setActive(true);
    (id == 1 ? SuspendIcon1 : id == 2 ? SuspendIcon2 : SuspendIcon3) = true;
}

void GameRoot::SuspendBtn1() {
    if (!SuspendIcon1) return;
    if (GamePay* pay = GamePay::GetInstance()) pay->MoreGame();
    Disappear(1);
    playGameSound(sound::Click);
}

void GameRoot::SuspendBtn3() {
    if (!SuspendIcon3) return;
    if (GamePay* pay = GamePay::GetInstance()) pay->ShowOffer();
    Disappear(3);
    playGameSound(sound::Click);
}

}  // namespace pawhouse
