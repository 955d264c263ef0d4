#include "economy/show_effect.h"

#include "core/game_root.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"

namespace pawhouse {

PW_REFLECT(ShowEffect) {
    r.field("shownCount", &ShowEffect::shownCount);
}

void ShowEffect::ShowEffects(int type, int itemid, int count, int moodcount) {
    ++shownCount;
    PW_INFO("reward window %d: item %d x%d (mood %d)", type, itemid, count, moodcount);
    if (auto* root = getComponent<GameRoot>()) root->GotProps(itemid, count);
}

}  // namespace pawhouse
