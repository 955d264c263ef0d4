// One row of the daily task panel: what it shows, counting, collecting, and
// the go button that takes the player to the task's room.
#include "economy/task_item.h"

#include <string>

#include "cat/animation_controller.h"
#include "cat/cat_controller.h"
#include "core/game_codes.h"
#include "core/game_root.h"
#include "data/res.h"
#include "data/saved_keys.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/lookup.h"
#include "platform/scene/world.h"
#include "platform/store/profile_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace pawhouse {

PW_REFLECT(TaskItem) {
    r.field("cur_task_count", &TaskItem::cur_task_count);
    r.field("cur_finish_count", &TaskItem::cur_finish_count);
    r.field("is_complete", &TaskItem::is_complete);
    r.field("task_type", &TaskItem::task_type);
    r.field("rewardNoid", &TaskItem::rewardNoid);
    r.field("task_icon", &TaskItem::task_icon);
    r.field("task_name", &TaskItem::task_name);
    r.field("task_count", &TaskItem::task_count);
    r.field("fillcount", &TaskItem::fillcount);
    r.field("task_reward_icon", &TaskItem::task_reward_icon);
    r.field("task_reward_count", &TaskItem::task_reward_count);
    r.field("task_btn", &TaskItem::task_btn);
    r.field("task_btn_e", &TaskItem::task_btn_e);
    r.field("taskgot_btn", &TaskItem::taskgot_btn);
    r.field("taskgot_btn_e", &TaskItem::taskgot_btn_e);
    r.field("finish_icon", &TaskItem::finish_icon);
    r.method("IsFinish", &TaskItem::IsFinish);
    r.method("GetTaskReward", &TaskItem::GetTaskReward);
    r.method("GoToTakeTask", &TaskItem::GoToTakeTask);
    r.method("GotoTask", &TaskItem::GotoTask);
    r.method("CanGetReward", &TaskItem::CanGetReward);
    r.method("GetRewarded", &TaskItem::GetRewarded);
    r.method("EndSpecialState", &TaskItem::EndSpecialState);
}

namespace {

// The stored state of a kind's task: 0 still to do, 1 finished and waiting to be collected, 2
// collected. A kind with no saved state reads as 0.
int taskState(int kind) {
    return pw::profileStore().getInt(keys::taskFinishCount(kind), 0);
}

}  // namespace

// Kinds start at 1 and the name arrays at 0, so kind 3 reads index 2, "Wash". The range check has
// to come before the lookup.
const char* TaskItem::kindName(int kind, bool chinese) {
    static const char* const zh[6] = {"喂食", "玩游戏", "洗澡", "睡觉", "玩玩具", "互动"};
    static const char* const en[6] = {"Feed", "Play Games", "Wash", "Sleep", "Toys", "Pet"};
    if (kind < 1 || kind > 6) return "";
    return chinese ? zh[kind - 1] : en[kind - 1];
}

void TaskItem::awake() {
    bind();
}

// Rows are made under a closed panel, where they do not wake until it opens;
// the first ShowTasks binds them.
void TaskItem::bind() {
    // Both awake and ShowTasks come through here. Without the flag the buttons would get their
    // listeners twice, and one click would run its handler twice.
    if (bound_) return;
    bound_ = true;
    _GameData = world().find("GameData");
    _UIRoot = world().find("Canvas");
    _gameroot = _GameData ? _GameData->getComponent<GameRoot>() : nullptr;
    // The Chinese and the English button share one handler; GotoTask and CanGetReward decide which
    // of the two is seen.
    for (pw::GameObject* go : {task_btn, task_btn_e})
        if (auto* b = go ? go->getComponent<pw::Button>() : nullptr)
            b->addListener([this] { GoToTakeTask(); });
    for (pw::GameObject* got : {taskgot_btn, taskgot_btn_e})
        if (auto* b = got ? got->getComponent<pw::Button>() : nullptr)
            b->addListener([this] { GetTaskReward(); });
}

// Redraws the whole row from the given task and the store. rewardNo is the task's slot, counted
// from 0, and keys the reward amount; the progress counter and the state are keyed by kind,
// counted from 1. The two differ by one: the Wash task is kind 3 in slot 2.
void TaskItem::ShowTasks(const TaskInfo& cur_task, int rewardNo) {
    bind();
    pw::ProfileStore& store = pw::profileStore();
    rewardNoid = rewardNo;
    // IsFinish and GetTaskReward pass curtask itself, so cur_task can refer to this very member;
    // nothing may change curtask before this copy.
    curtask = cur_task;
    cur_task_count = cur_task.Count;
    task_type = cur_task.Type;
    const bool chinese = _gameroot && _gameroot->IsChinese;
    if (task_name && task_type >= 1 && task_type <= 6) task_name->text = kindName(task_type, chinese);

    cur_finish_count = store.getInt(keys::taskTypeCount(task_type), 0);
    const std::string stateKey = keys::taskFinishCount(task_type);
    if (!store.hasKey(stateKey)) store.setInt(stateKey, 0);
    // The stored state alone picks the buttons, not the count below. A value outside 0..2 leaves
    // them as they were.
    switch (store.getInt(stateKey, 0)) {
        case 0:
            GotoTask();
            break;
        case 1:
            CanGetReward();
            break;
        case 2:
            GetRewarded();
            break;
        default:
            break;
    }

    if (task_icon) task_icon->sprite = "TaskType/type_" + std::to_string(task_type);
    // The shown count stops at the target: a stored 5 for a target of 3 reads 3/3. A collected
    // task also counts as complete here, so IsFinish goes on ignoring it.
    if (cur_finish_count >= cur_task_count) {
        cur_finish_count = cur_task_count;
        is_complete = true;
    } else {
        is_complete = false;
    }
    refreshCount();
    if (task_reward_icon) task_reward_icon->sprite = "Props/prop_1";
    if (task_reward_count)
        task_reward_count->text = std::to_string(store.getInt(keys::taskReward(rewardNo), 0));
}

void TaskItem::refreshCount() {
    if (task_count)
        task_count->text = std::to_string(cur_finish_count) + "/" + std::to_string(cur_task_count);
    // The cast comes before the division, so 1 of 4 fills 0.25 where integer division would give
    // 0. A target of 0 gives an empty bar instead of a division by zero.
    if (fillcount)
        fillcount->setFillAmount(cur_task_count > 0 ? static_cast<float>(cur_finish_count) / cur_task_count
                                                    : 0.0f);
}

void TaskItem::IsFinish(int type) {
    // The is_complete test also guards against counting twice within one report: TaskSorts below
    // can move the finished kind into a row that has yet to be called, and ShowTasks has marked
    // that row complete by then.
    if (GameRoot::newplayStep() <= 20 || is_complete || type != task_type) return;
    pw::ProfileStore& store = pw::profileStore();
    const std::string counter = keys::taskTypeCount(type);
    // The store holds the real count and the field follows it. With a target of 3 and a stored 2,
    // this writes 3, and the branch below marks the task finished.
    store.setInt(counter, store.getInt(counter, 0) + 1);
    cur_finish_count = store.getInt(counter, 0);
    refreshCount();
    if (cur_finish_count >= cur_task_count) {
        // Written before TaskSorts and ShowTasks, since both read the state back from the store;
        // otherwise the row would keep its go button and its old place.
        store.setInt(keys::taskFinishCount(type), 1);
        cur_finish_count = cur_task_count;
        refreshCount();
        if (_gameroot) _gameroot->playGameSound(sound::TaskDone);
        is_complete = true;
        if (_gameroot) {
            _gameroot->TaskSorts();
            _gameroot->FinishTaskShow = 1;
        }
    } else {
        is_complete = false;
    }
    // The sort may have moved another task into this row.
    ShowTasks(curtask, rewardNoid);
}

// Pays only in state 1, read from the store at the moment of the click. The payment moves the
// state to 2, so a second click finds nothing to collect and only makes the click sound.
void TaskItem::GetTaskReward() {
    if (_gameroot && taskState(task_type) == 1) {
        pw::ProfileStore& store = pw::profileStore();
        // Read before the sort below, which can put another task, with another rewardNoid, into
        // this row.
        const int gold = store.getInt(keys::taskReward(rewardNoid), 0);
        pw::StoreBatch reward(store);  // paid once: the gold and the collected mark together
        store.setInt(keys::CoinGolds, store.getInt(keys::CoinGolds, 0) + gold);
        store.setInt(keys::taskFinishCount(task_type), 2);
        // Shows the collected mark from the state just written. It must come before TaskSorts,
        // while curtask is still the task that was paid.
        ShowTasks(curtask, rewardNoid);
        _gameroot->TaskSorts();
        _gameroot->SyncCoins();
        _gameroot->GotItFinish();
        _gameroot->SyncTaskPoint();
    }
    if (_gameroot) _gameroot->playGameSound(sound::Click);
}

// True when at least one of the four needs is under 20: 19 refuses, 20 does not. It dereferences
// _gameroot unchecked, so callers test that first, as GoToTakeTask does.
bool TaskItem::refuses() const {
    const GameRoot& r = *_gameroot;
    return r.cat_eat_value < 20 || r.cat_bathe_value < 20 || r.cat_shit_value < 20 || r.cat_sleep_value < 20;
}

// Only the games and the toys can be refused by a cat in need; the other kinds lead to their room
// whatever the four values are.
void TaskItem::GoToTakeTask() {
    if (!_gameroot) return;
    GameRoot& r = *_gameroot;
    CatController* cat = r.cat();
    // The cat may have started a one-off (the idle walk) while the panel was
    // open: the refusal then waits rather than cut it.
    auto refuse = [&] {
        // EndSpecialState is scheduled only when the cat really began its refusal, so a cat busy
        // with something else does not have its state cleared later.
        if (cat && cat->refuse()) invoke("EndSpecialState", 4.0);
    };
    switch (task_type) {
        case taskkind::Feed:
            r.GoToEatingRoom();
            r.ShowSelectState(1);
            r.ManagerUI(panel::MainUI);
            break;
        case taskkind::PlayGames:
            // Returning here skips the room change and the click sound at the end, and leaves the
            // task panel as it is.
            if (refuses()) return refuse();
            r.GoToLivingRoom();
            r.ShowSelectState(0);
            r.ManagerUI(panel::LittleGame);
            r.playMusic(music::Play, 1.0f);
            break;
        case taskkind::Wash:
            // A player already in the bathroom is not sent there again, but the step to the
            // bathtub is taken either way.
            if (r.roomid != room::Bathroom) r.GoToWcRoom();
            r.GoToBathtub();
            // A busy cat is not taken to the tub; its model stays on show.
            if (cat && cat->CatStateAnima == catstate::Bathtub) {
                // The bath's bubbles, when the bath is built.
                if (cat->typeInfo().findMethod("ClearAllPaoPao")) pw::reflect::call(*cat, "ClearAllPaoPao");
                setActive(cat->bathecat, true);
                setActive(cat->box, false);
            }
            r.ShowSelectState(3);
            break;
        case taskkind::Sleep:
            r.GoToSleepRoom();
            r.ShowSelectState(4);
            r.ManagerUI(panel::MainUI);
            break;
        case taskkind::Toys:
            // The main interface comes up before the refusal test, so here a refusal plays out
            // with the task panel already left, unlike the games case.
            r.ManagerUI(panel::MainUI);
            if (refuses()) return refuse();
            r.WaitGoToPlayRoom();
            break;
        case taskkind::Pet:
            r.GoToLivingRoom();
            r.ShowSelectState(0);
            r.ManagerUI(panel::MainUI);
            r.hideBanner();
            break;
        default:
            break;
    }
    r.playGameSound(sound::Click);
}

// The view for state 0: only the go button in the player's language. Without a house controller
// the English one is used.
void TaskItem::GotoTask() {
    const bool chinese = _gameroot && _gameroot->IsChinese;
    setActive(task_btn, chinese);
    setActive(task_btn_e, !chinese);
    setActive(taskgot_btn, false);
    setActive(taskgot_btn_e, false);
    setActive(finish_icon, false);
}

// The view for state 1: the collect button takes the place of the go button, again in one language
// only.
void TaskItem::CanGetReward() {
    const bool chinese = _gameroot && _gameroot->IsChinese;
    setActive(task_btn, false);
    setActive(task_btn_e, false);
    setActive(taskgot_btn, chinese);
    setActive(taskgot_btn_e, !chinese);
    setActive(finish_icon, false);
}

// The view for state 2: no button is left, so the row can neither be collected again nor lead to a
// room.
void TaskItem::GetRewarded() {
    setActive(task_btn, false);
    setActive(task_btn_e, false);
    setActive(taskgot_btn, false);
    setActive(taskgot_btn_e, false);
    setActive(finish_icon, true);
}

// Ends the refusal begun in GoToTakeTask, called by name after its delay of 4.
void TaskItem::EndSpecialState() {
    if (AnimationController* a = _gameroot ? _gameroot->anima() : nullptr) a->special_state = 0;
}

}  // namespace pawhouse
