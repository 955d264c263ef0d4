// Level and experience: every point a need rises is a point of experience;
// reaching the level's threshold raises the level and queues a celebration.
#include <algorithm>
#include <limits>
#include <string>

#include "core/game_root.h"
#include "data/res.h"
#include "data/saved_keys.h"
#include "frontend/audio_controller.h"
#include "platform/log/log.h"
#include "platform/store/profile_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace pawhouse {

PW_REFLECT(GameRoot) {
    r.field("cat_level", &GameRoot::cat_level);
    r.field("cat_exp", &GameRoot::cat_exp);
    r.field("LevelUpAnima", &GameRoot::LevelUpAnima);
    r.property("Cat_Exp_Value", &GameRoot::getExp, &GameRoot::setExp);
}

namespace {
const PropertyInfo* levelRow(int level) {
    return Res::PropertyInfos.find(level);
}
}  // namespace

void GameRoot::setExp(int value) {
    cat_exp = value;
    const PropertyInfo* row = levelRow(cat_level);
    // At the top of the level table the cat keeps its level and gathers
    // experience on a full bar.
    if (row && row->Exp > 0 && value >= row->Exp && levelRow(cat_level + 1)) {
        cat_exp -= row->Exp;
        cat_level += 1;
        pw::profileStore().setInt(keys::PropertyLevel, cat_level);
        playGameSound(sound::LevelUp);
        if (levelText_) levelText_->text = std::to_string(cat_level);
        LevelUpAnima = true;
        PW_INFO_AT(owner(), "level %d reached", cat_level);
    }
    const PropertyInfo* now = levelRow(cat_level);
    float fill = 1.0f;
    if (now && now->Exp > 0)
        fill = std::min(1.0f, static_cast<float>(cat_exp) / static_cast<float>(now->Exp));
    for (pw::Image* image : expImages_)
        if (image) image->setFillAmount(fill);
    pw::profileStore().setInt(keys::PropertyExp, cat_exp);
}

void GameRoot::gainExp(int points) {
    // A damaged save can hold experience near the limit; it must not wrap negative.
    setExp(cat_exp > std::numeric_limits<int>::max() - points ? std::numeric_limits<int>::max()
                                                              : cat_exp + points);
}

int GameRoot::levelRewardCount() const {
    const PropertyInfo* row = levelRow(pw::profileStore().getInt(keys::PropertyLevel, 0));
    return row ? row->RewardCount : 0;
}

}  // namespace pawhouse
