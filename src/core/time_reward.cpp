// The four-hourly gift: a countdown from the stored collection time, then a
// gift box that drops into the living room with up to three prizes drawn from
// the level's reward group. The box's tap and the prize window belong to the
// cat and the reward window; until the house has a gift box the gift simply
// stays pending, so the cat is never left waiting on a box that is not there.
#include <string>
#include <vector>

#include "cat/cat_controller.h"
#include "core/game_root.h"
#include "data/res.h"
#include "data/saved_keys.h"
#include "data/stamps.h"
#include "economy/show_effect.h"
#include "platform/anim/animator.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/scene/game_object.h"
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
    r.method("GotRewardTimeEffect", &GameRoot::GotRewardTimeEffect);
}

namespace {

constexpr double kRewardInterval = 14400.0;
constexpr const char* kGiftBox = "AllGameObject/GiftBoxEffect/liwuhe";

int rewardGroup(int level) {
    if (level <= 5) return 10;
    if (level <= 20) return 11;
    return 12;
}

void play(pw::GameObject* object, const char* state) {
    if (auto* animator = object ? object->getComponent<pw::Animator>() : nullptr) animator->play(state);
}

}  // namespace

void GameRoot::startTimeReward() {
    pw::ProfileStore& store = pw::profileStore();
    if (store.hasKey(keys::RewardsTime)) {
        const pw::LocalDateTime last = StampToDateTime(std::to_string(store.getInt(keys::RewardsTime, 0)));
        cur_timereward = kRewardInterval - localSecondsBetween(last, world().clock().local());
    } else {
        // Never collected: due at once.
        cur_timereward = -1.0;
    }
    timereward_canget = false;
}

void GameRoot::timeRewardCountdown() {
    if (timereward_canget) return;
    if (cur_timereward > 0) {
        // The first second is taken at once, then one per second of play; the
        // frame that takes a second counts towards the next one, so the four
        // hours are four hours of play at any frame rate.
        del_reward_time -= static_cast<float>(world().time().deltaTime);
        if (del_reward_time <= 0) {
            cur_timereward -= 1.0;
            del_reward_time += 1;
        }
        return;
    }
    // Due: look for the gift box once a second until it is there.
    del_reward_time -= static_cast<float>(world().time().deltaTime);
    if (del_reward_time > 0) return;
    del_reward_time = 1;
    if (!MainGame || !MainGame->find(kGiftBox)) {
        static bool logged = false;
        if (!logged) PW_INFO_AT(owner(), "the time reward is due but the house has no gift box; it waits");
        logged = true;
        return;
    }
    timereward_canget = true;
}

void GameRoot::GotTimeReward() {
    if (newplayStep() >= 19 && (cat_shit_value < 20 || !timereward_canget)) return;
    pw::GameObject* box = MainGame ? MainGame->find(kGiftBox) : nullptr;
    if (!box) {
        PW_WARN_AT(owner(), "GotTimeReward: no gift box \"MainGame/%s\"", kGiftBox);
        return;
    }

    // The level's group in key order; the first row always stays.
    const int group = rewardGroup(cat_level);
    std::vector<const RewardInfo*> rows;
    for (int rid = 1; rid <= Res::RewardInfos.Count(); ++rid) {
        const RewardInfo* row = Res::RewardInfos.find(rid);
        if (row && row->RewardGroup == group) rows.push_back(row);
    }
    while (rows.size() > 3) {
        const int at = pw::random::range(1, static_cast<int>(rows.size()));
        rows.erase(rows.begin() + at);
    }
    for (const RewardInfo* row : rows) {
        const int amount = pw::random::range(row->MiniReward, row->MaxReward + 1);
        Got_Prop_Buffer.push_back(std::to_string(row->Itemid) + "&" + std::to_string(amount));
    }

    box->setActive(true);
    play(box, "giftboxappear");
    playGameSound(sound::GiftBoxAppear);
    if (cat_) {
        oldstate = cat_->CatStateAnima;
        cat_->CatStateAnima = catstate::TimeRewardBox;
    }
    cur_timereward = kRewardInterval;
    pw::profileStore().setInt(keys::RewardsTime, nowStamp());
    timereward_canget = false;
    play(UIRoot ? UIRoot->find("livingroom/reward") : nullptr, "Idle");
}

void GameRoot::GotRewardTimeEffect() {
    if (Got_Prop_Buffer.empty()) return;
    const std::string entry = Got_Prop_Buffer.front();
    Got_Prop_Buffer.erase(Got_Prop_Buffer.begin());
    const auto amp = entry.find('&');
    int itemid = 0, amount = 0;
    try {
        itemid = std::stoi(entry.substr(0, amp));
        amount = amp == std::string::npos ? 0 : std::stoi(entry.substr(amp + 1));
    } catch (const std::exception&) {
        PW_ERROR_AT(owner(), "a prize \"%s\" that is not item&count; dropped", entry.c_str());
        return;
    }
    if (showEffect_) showEffect_->ShowEffects(1, itemid, amount, 0);
}

}  // namespace pawhouse
