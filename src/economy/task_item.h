#pragma once
// One row of the daily task panel. Counting is not built yet; the care code
// already reports each action to every row.
#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"

namespace pawhouse {

class TaskItem : public pw::Component {
    PW_COMPONENT(TaskItem)
public:
    int task_type = 0;
    void IsFinish(int type);
};

}  // namespace pawhouse
