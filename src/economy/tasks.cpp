// The daily tasks on the house controller: six tasks, one of each kind,
// drawn for the cat's level at 04:00 local time and kept in the store until
// the next draw; the panel's rows are rebuilt from the store at every start.
#include <string>
#include <vector>

#include "core/game_codes.h"
#include "core/game_root.h"
#include "data/res.h"
#include "data/saved_keys.h"
#include "economy/task_item.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/scene/game_object.h"
#include "platform/scene/lookup.h"
#include "platform/scene/world.h"
#include "platform/store/profile_store.h"
#include "platform/ui/scroll_rect.h"

namespace pawhouse {

PW_REFLECT(GameRoot) {
    r.method("get_tasks", &GameRoot::get_tasks);
    r.method("TaskSorts", &GameRoot::TaskSorts);
    r.method("ShowTaskBtn", &GameRoot::ShowTaskBtn);
}

namespace {

// One slot for each kind: slot s holds the task of kind s + 1. The store keys and TaskSorts depend
// on this pairing.
constexpr int kTaskSlots = taskkind::Count;
constexpr const char* kTaskContent = "Task/Scroll View/Viewport/Content";
constexpr const char* kTaskRow = "UI/task_item_";

// Takes the time by value and changes only the time of day, so the date stays that of t.
pw::LocalDateTime todayAt(pw::LocalDateTime t, int hour) {
    t.hour = hour;
    t.minute = 0;
    t.second = 0;
    t.millisecond = 0;
    return t;
}

// Picks the reward row by cat level, upper bounds included: level 5 gives 45, levels 6 and 19 give
// 46, level 20 gives 47.
int taskRewardRow(int level) {
    if (level <= 5) return 45;
    if (level <= 19) return 46;
    return 47;
}

}  // namespace

// With a list drawn yesterday at 20:00, a start at 03:00 keeps it and one at 05:00 draws anew; a
// list drawn today at 04:30 stays for the rest of the day. With no saved draw time it draws at
// once, whatever the hour, so a first draw at 03:00 is replaced after 04:00.
void GameRoot::refresh_task() {
    pw::ProfileStore& store = pw::profileStore();
    const pw::LocalDateTime now = world().clock().local();
    const int nowS = DateTimeToStamp(now);
    const int boundary = DateTimeToStamp(todayAt(now, 4));
    if (store.hasKey(keys::TaskTime)) {
        const int last = store.getInt(keys::TaskTime, 0);
        // Drawn since today's 04:00, or not yet 04:00: the saved list stands.
        if (boundary - last <= 0 || nowS - boundary <= 0) {
            get_tasks();
            return;
        }
    }
    draw_tasks();
    store.setInt(keys::TaskTime, nowS);
}

// Makes one row in the panel's list and fills it from the store, so the slot's saved values must
// be written before the call. Returns null when the list node or the row cannot be had.
pw::GameObject* GameRoot::newTaskRow(const TaskInfo& task, int slot) {
    pw::GameObject* content = UIRoot ? UIRoot->find(kTaskContent) : nullptr;
    if (!content) {
        PW_WARN_AT(owner(), "no task list \"Canvas/%s\"", kTaskContent);
        return nullptr;
    }
    pw::GameObject* row = world().instantiate(kTaskRow, content);
    if (!row) return nullptr;
    row->transform().setLocalScale({1, 1, 1});
    row->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    auto* item = row->getComponent<TaskItem>();
    if (item) item->ShowTasks(task, slot);
    cur_tasks.emplace_back(row);
    return row;
}

void GameRoot::clearTaskRows() {
    // Both lists are emptied together because the callers refill them in slot order and draw_tasks
    // then reads task_teams by slot.
    task_teams.clear();
    cur_tasks.clear();
    if (pw::GameObject* content = UIRoot ? UIRoot->find(kTaskContent) : nullptr)
        for (const auto& child : content->children()) {
            // Hidden at once: the list lays out and finds only the new rows.
            child->setActive(false);
            world().destroy(child.get());
        }
}

// Sorts the tasks that suit the cat's level into one pool for each kind, picks one from each pool,
// then resets the saved progress and builds the rows.
void GameRoot::draw_tasks() {
    clearTaskRows();
    std::vector<int> pools[kTaskSlots];
    for (int key = 0; key < Res::TaskInfos.Count(); ++key) {
        const TaskInfo* t = Res::TaskInfos.find(key);
        if (!t || t->Type < 1 || t->Type > kTaskSlots) continue;
        // Both level limits are included: a task for levels 3 to 10 is offered at 3 and at 10.
        if (t->Minlevel <= cat_level && cat_level <= t->Maxlevel) pools[t->Type - 1].push_back(t->Id);
    }
    for (int kind = 1; kind <= kTaskSlots; ++kind) {
        if (pools[kind - 1].empty()) {
            // The tables give every kind a task at every level; a gap is the tables' fault.
            PW_ERROR_AT(owner(), "no task of kind %d for level %d; the list keeps a blank row", kind,
                        cat_level);
            // The blank holds the slot, so later kinds keep their index and the loop below can
            // read all the slots.
            TaskInfo blank;
            blank.Type = kind;
            task_teams.push_back(blank);
            continue;
        }
        task_teams.push_back(Res::TaskInfos[puttask(pools[kind - 1])]);
    }

    pw::ProfileStore& store = pw::profileStore();
    const RewardInfo& reward = Res::RewardInfos[taskRewardRow(cat_level)];
    for (int s = 0; s < kTaskSlots; ++s) {
        // The upper bound of range is exclusive, hence the + 1: limits of 10 and 20 become
        // range(10, 21), and 20 can be drawn. Each slot gets its own amount.
        store.setInt(keys::taskReward(s), pw::random::range(reward.MiniReward, reward.MaxReward + 1));
        // Reward and task id are keyed by slot, counter and state by kind, hence s + 1. All four
        // are written before newTaskRow, which reads them back; otherwise the row would show the
        // previous list's progress.
        store.setInt(keys::taskTypeCount(s + 1), 0);
        store.setInt(keys::taskFinishCount(s + 1), 0);
        store.setInt(keys::taskId(s), task_teams[s].Id);
        newTaskRow(task_teams[s], s);
    }
    // A redraw while the house runs brings the reminder back.
    if (started_) SyncTaskPoint();
    PW_DEBUG("daily tasks drawn for level %d", cat_level);
}

// Rebuilds the rows from the saved task ids and leaves counts, states and rewards untouched, so
// progress survives a restart.
void GameRoot::get_tasks() {
    clearTaskRows();
    pw::ProfileStore& store = pw::profileStore();
    for (int s = 0; s < kTaskSlots; ++s) {
        const TaskInfo& task = Res::TaskInfos[store.getInt(keys::taskId(s), 0)];
        task_teams.push_back(task);
        newTaskRow(task, s);
    }
    // The rows were made in slot order while their saved states may differ. A fresh draw needs no
    // sort, as its states are all 0.
    TaskSorts();
}

// Returns a task id, not a position in the pool. An empty pool gives 0; draw_tasks tests for that
// before calling.
int GameRoot::puttask(const std::vector<int>& teams) {
    if (teams.empty()) return 0;
    return teams[pw::random::range(0, static_cast<int>(teams.size()))];
}

// Puts tasks to collect first, unfinished ones next and collected ones last, keeping the present
// row order within a group. The row objects stay where they are and only take on other tasks. With
// rows in slot order and states 0, 1, 2, 0, 1, 0, the slots come out as 1, 4, 0, 3, 5, 2.
void GameRoot::TaskSorts() {
    pw::ProfileStore& store = pw::profileStore();
    std::vector<int> order;
    for (int state : {1, 0, 2})
        for (const auto& row : cur_tasks)
            if (auto* item = pw::componentOf<TaskItem>(row.get()))
                if (store.getInt(keys::taskFinishCount(item->task_type), 0) == state)
                    order.push_back(item->task_type - 1);
    // Starts only once the order is complete: ShowTasks changes a row's task_type, which the loops
    // above read.
    for (std::size_t i = 0; i < order.size() && i < cur_tasks.size(); ++i)
        if (auto* item = pw::componentOf<TaskItem>(cur_tasks[i].get()))
            item->ShowTasks(Res::TaskInfos[store.getInt(keys::taskId(order[i]), 0)], order[i]);
}

void GameRoot::ShowTask() {
    ManagerUI(panel::Task);
    pw::GameObject* view = UIRoot ? UIRoot->find("Task/Scroll View") : nullptr;
    if (auto* scroll = view ? view->getComponent<pw::ScrollRect>() : nullptr)
        scroll->setVerticalNormalizedPosition(1.0f);
    playGameSound(sound::PanelOpen);
}

void GameRoot::ShowTaskBtn() {
    ShowTask();
}

// The reminder shows while at least one task is not collected, so unfinished tasks keep it on as
// well as waiting rewards.
void GameRoot::SyncTaskPoint() {
    pw::GameObject* point = UIRoot ? UIRoot->find("MainUI/cointool/task/point") : nullptr;
    if (!point) return;
    point->setActive(false);
    pw::ProfileStore& store = pw::profileStore();
    // A draw writes the states of all kinds together, so kind 1 stands for the whole list; before
    // the first draw the point stays hidden.
    if (!store.hasKey(keys::taskFinishCount(1))) return;
    for (int kind = 1; kind <= kTaskSlots; ++kind)
        if (store.getInt(keys::taskFinishCount(kind), 0) != 2) point->setActive(true);
}

}  // namespace pawhouse
