// The house controller's small shared economy calls: reporting care actions
// to the task rows, the task countdown, the shared panel close and the magic
// hat's reminder dot. The tasks, sign-in and magic hat themselves live in
// tasks.cpp, sign_in.cpp and magic_hat.cpp; credits and bars in inventory.cpp.
#include <ctime>
#include <string>

#include "core/game_root.h"
#include "data/saved_keys.h"
#include "economy/task_item.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/lookup.h"
#include "platform/scene/world.h"
#include "platform/store/profile_store.h"

namespace pawhouse {

PW_REFLECT(GameRoot) {
    r.field("cur_tasks", &GameRoot::cur_tasks);
    r.field("IsGotItemFinish", &GameRoot::IsGotItemFinish);
    r.method("ShowAllBar", &GameRoot::ShowAllBar);
    r.method("refresh_task", &GameRoot::refresh_task);
    r.method("online_task", &GameRoot::online_task);
    r.method("draw_tasks", &GameRoot::draw_tasks);
    r.method("ShowTask", &GameRoot::ShowTask);
    r.method("SyncSignRewards", &GameRoot::SyncSignRewards);
    r.method("ShowSignReward", &GameRoot::ShowSignReward);
    r.method("Start_Magic", &GameRoot::Start_Magic);
    r.method("Show_Magic", &GameRoot::Show_Magic);
    r.method("CloseSignReward", &GameRoot::CloseSignReward);
    r.method("SyncTaskPoint", &GameRoot::SyncTaskPoint);
    r.method("SyncMagicPoint", &GameRoot::SyncMagicPoint);
}

void GameRoot::countTask(int kind) {
    for (const auto& row : cur_tasks)
        if (auto* task = pw::componentOf<TaskItem>(row.get())) task->IsFinish(kind);
}

void GameRoot::online_task() {
    // Seconds from now to today's 04:00 local time, or tomorrow's if that has passed.
    const pw::LocalDateTime now = world().clock().local();
    const double sinceMidnight =
        now.hour * 3600.0 + now.minute * 60.0 + now.second + now.millisecond / 1000.0;
    double left = static_cast<double>(static_cast<long long>(4 * 3600.0 - sinceMidnight + 0.5));
    if (left <= 0) left += 86400.0;
    timetasks = static_cast<float>(left);
}

void GameRoot::ShowAllBar() {}
// The shared close of the overlay panels (the calendar, the mini-game chooser,
// the jigsaw's end): back to the room with the house shown.
void GameRoot::CloseSignReward() {
    if (roomid == room::PlayRoom) {
        // The play room has no main view: close the panels without showing it.
        for (std::size_t i = panel::Jigsaw; i < UI_Interface.size(); ++i)
            if (UI_Interface[i]) UI_Interface[i]->setActive(false);
    } else {
        ManagerUI(panel::MainUI);
        showBanner();
    }
    showHouseUnlessCovered();
    playGameSound(sound::PanelClose);
    if (typeInfo().findMethod("DelMagicRewards")) pw::reflect::call(*this, "DelMagicRewards");
}
void GameRoot::SyncMagicPoint() {
    if (pw::GameObject* point = UIRoot ? UIRoot->find("MainUI/cointool/magic/point") : nullptr)
        point->setActive(pw::profileStore().getInt(keys::MagicCount, 0) > 0);
}

}  // namespace pawhouse
