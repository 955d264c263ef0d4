// The four-hourly gift. The countdown runs from the stored collection time;
// the gift box itself (drop, tap, prize window) is not built yet, so the gift
// never falls due and the tick never waits on it.
#include <string>

#include "core/game_root.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "platform/store/profile_store.h"

namespace pawhouse {

PW_REFLECT(GameRoot) {
    r.field("timereward_canget", &GameRoot::timereward_canget);
    r.field("del_reward_time", &GameRoot::del_reward_time);
    r.field("cur_timereward", &GameRoot::cur_timereward);
    r.field("oldstate", &GameRoot::oldstate);
    r.field("Got_Prop_Buffer", &GameRoot::Got_Prop_Buffer);
    r.method("GotTimeReward", &GameRoot::GotTimeReward);
}

namespace {
constexpr double kRewardInterval = 14400.0;
}

void GameRoot::startTimeReward() {
    pw::ProfileStore& store = pw::profileStore();
    if (store.hasKey("cat1_rewards_time")) {
        const int last = store.getInt("cat1_rewards_time", 0);
        cur_timereward = kRewardInterval - static_cast<double>(nowStamp() - last);
    } else {
        cur_timereward = 0;
    }
    timereward_canget = false;
}

void GameRoot::timeRewardCountdown() {
    if (timereward_canget || cur_timereward <= 0) return;
    if (del_reward_time > 0) {
        del_reward_time -= static_cast<float>(world().time().deltaTime);
    } else {
        cur_timereward -= 1.0;
        del_reward_time = 1;
    }
}

void GameRoot::GotTimeReward() {
    PW_DEBUG("time reward: the gift box is not in the house yet");
}

}  // namespace pawhouse
