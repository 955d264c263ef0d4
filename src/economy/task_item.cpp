#include "economy/task_item.h"

#include "platform/log/log.h"

namespace pawhouse {

PW_REFLECT(TaskItem) {
    r.field("task_type", &TaskItem::task_type);
    r.method("IsFinish", &TaskItem::IsFinish);
}

void TaskItem::IsFinish(int type) {
    PW_DEBUG("task action of kind %d", type);
}

}  // namespace pawhouse
