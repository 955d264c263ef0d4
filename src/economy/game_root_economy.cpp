// The house controller's economy members: credits and the coin displays,
// and the calls start-up and the tick make into the tasks, sign-in, magic hat
// and tool bars. Only credits and displays work yet; the rest are placeholders
// with the names the controller calls.
#include <ctime>
#include <string>

#include "core/game_root.h"
#include "economy/task_item.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/store/profile_store.h"
#include "platform/ui/text.h"

namespace pawhouse {

PW_REFLECT(GameRoot) {
    r.field("cur_tasks", &GameRoot::cur_tasks);
    r.field("IsGotItemFinish", &GameRoot::IsGotItemFinish);
    r.method("SyncCoins", &GameRoot::SyncCoins);
    r.method("SyncToyItems", &GameRoot::SyncToyItems);
    r.method("ShowAllBar", &GameRoot::ShowAllBar);
    r.method("refresh_task", &GameRoot::refresh_task);
    r.method("online_task", &GameRoot::online_task);
    r.method("draw_tasks", &GameRoot::draw_tasks);
    r.method("ShowTask", &GameRoot::ShowTask);
    r.method("SyncSignRewards", &GameRoot::SyncSignRewards);
    r.method("Start_Magic", &GameRoot::Start_Magic);
    r.method("CloseSignReward", &GameRoot::CloseSignReward);
    r.method("SyncTaskPoint", &GameRoot::SyncTaskPoint);
    r.method("SyncMagicPoint", &GameRoot::SyncMagicPoint);
}

namespace {
void setText(pw::GameObject* object, const std::string& text) {
    if (auto* t = object ? object->getComponent<pw::Text>() : nullptr) t->text = text;
}
}  // namespace

void GameRoot::GotProps(int itemid, int count) {
    pw::ProfileStore& store = pw::profileStore();
    const std::string itemKey = "cat1_items_" + std::to_string(itemid);
    store.setInt(itemKey, store.getInt(itemKey, 0) + count);
    if (itemid == 1) store.setInt("cat1_coin_golds", store.getInt("cat1_coin_golds", 0) + count);
    if (itemid == 2) store.setInt("cat1_coin_money", store.getInt("cat1_coin_money", 0) + count);
    SyncCoins();
}

void GameRoot::SyncCoins() {
    pw::ProfileStore& store = pw::profileStore();
    const std::string gold = std::to_string(store.getInt("cat1_coin_golds", 0));
    const std::string gems = std::to_string(store.getInt("cat1_coin_money", 0));
    setText(gold_text, gold);
    setText(shop_gold_text, gold);
    if (UIRoot) setText(UIRoot->find("MagicCat/gold/Text"), gold);
    setText(money_text, gems);
    setText(shop_money_text, gems);
}

void GameRoot::countTask(int kind) {
    for (pw::GameObject* row : cur_tasks)
        if (auto* task = row ? row->getComponent<TaskItem>() : nullptr) task->IsFinish(kind);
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

void GameRoot::SyncToyItems() {}
void GameRoot::ShowAllBar() {}
void GameRoot::refresh_task() {}
void GameRoot::draw_tasks() {
    PW_DEBUG("daily tasks drawn");
}
void GameRoot::ShowTask() {}
void GameRoot::SyncSignRewards() {}
void GameRoot::Start_Magic() {}
void GameRoot::CloseSignReward() {
    for (std::size_t i = 2; i < UI_Interface.size(); ++i)
        if (UI_Interface[i]) UI_Interface[i]->setActive(false);
}
void GameRoot::SyncTaskPoint() {}
void GameRoot::SyncMagicPoint() {}

}  // namespace pawhouse
