#pragma once
// One row of the daily task panel. The care code reports every action of a
// kind to every row (GameRoot::countTask, which calls IsFinish on each);
// only the row showing that kind counts it.
#include "data/config_records.h"
#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"

namespace pw {
class GameObject;
class Image;
class Text;
}  // namespace pw

namespace pawhouse {

class GameRoot;

class TaskItem : public pw::Component {
    PW_COMPONENT(TaskItem)
public:
    TaskInfo curtask;
    int cur_task_count = 0;
    int cur_finish_count = 0;
    bool is_complete = false;
    int task_type = 0;
    int rewardNoid = 0;
    pw::Image* task_icon = nullptr;
    pw::Text* task_name = nullptr;
    pw::Text* task_count = nullptr;
    pw::Image* fillcount = nullptr;
    pw::Image* task_reward_icon = nullptr;
    pw::Text* task_reward_count = nullptr;
    pw::GameObject* task_btn = nullptr;
    pw::GameObject* task_btn_e = nullptr;
    pw::GameObject* taskgot_btn = nullptr;
    pw::GameObject* taskgot_btn_e = nullptr;
    pw::GameObject* finish_icon = nullptr;
    GameRoot* _gameroot = nullptr;
    pw::GameObject* _GameData = nullptr;
    pw::GameObject* _UIRoot = nullptr;

    void awake() override;

    void ShowTasks(const TaskInfo& cur_task, int rewardNo);
    // Counts one care action of that kind (1 feed .. 6 pet); other kinds, a
    // finished row and the tutorial are ignored.
    void IsFinish(int type);
    void GetTaskReward();
    void GoToTakeTask();
    void GotoTask();
    void CanGetReward();
    void GetRewarded();
    void EndSpecialState();

    // The kind's name in the player's language ("Feed" .. "Pet"); empty outside 1..6.
    static const char* kindName(int kind, bool chinese);

private:
    void bind();
    void refreshCount();
    bool refuses() const;
    bool bound_ = false;
};

}  // namespace pawhouse
