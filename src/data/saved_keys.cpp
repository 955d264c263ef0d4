/*
 * Builds the numbered key names, tells stamp keys by their spelling, and writes the starting
 * values of a new game. The builders do not check their number: taskId(6) returns "cat1_task_id6",
 * which specOf does not know because its range ends at 5. A change of spelling here needs the same
 * change in the pattern table.
 */
#include "data/saved_keys.h"

#include "platform/store/profile_store.h"

namespace pawhouse::keys {

std::string item(int itemId) {
    return "cat1_items_" + std::to_string(itemId);
}
std::string rewardCd(int rid) {
    return "cat1_rewardcd_" + std::to_string(rid);
}
std::string taskId(int slot) {
    return "cat1_task_id" + std::to_string(slot);
}
std::string taskReward(int slot) {
    return "cat1_task_reward" + std::to_string(slot) + "_No";
}
std::string taskTypeCount(int kind) {
    return "cat1_task_type" + std::to_string(kind) + "_count";
}
std::string taskFinishCount(int kind) {
    return "cat1_task_finish" + std::to_string(kind) + "_count";
}
std::string signRewardDay(int day) {
    return "cat1_signreward_day" + std::to_string(day);
}
std::string magicReward(int hat) {
    return "cat1_magic_reward" + std::to_string(hat);
}
std::string magicRewardCount(int hat) {
    return "cat1_magic_reward" + std::to_string(hat) + "_count";
}
std::string clothOwned(int slotType, int position) {
    return "cat1_colth_" + std::to_string(slotType) + "_" + std::to_string(position);
}
std::string clothOn(int slotType) {
    return "cat1_clothon_" + std::to_string(slotType);
}

bool holdsStamp(const std::string& key) {
    auto endsWith = [&](std::string_view suffix) {
        // The size test must come first, since the unsigned subtraction would wrap for a key
        // shorter than the suffix.
        return key.size() >= suffix.size() &&
               key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0;
    };
    // "cat1_signreward_gottime" has no underscore before "time", hence the second suffix.
    return endsWith("_time") || endsWith("gottime") || key.rfind("cat1_rewardcd_", 0) == 0;
}

// Items, clothes, tasks and timers are not reset, so values from an earlier game stay in the
// store.
void writeNewGame(pw::ProfileStore& store, int catId) {
    store.setString(PlayerCat, PlayerCatValue);
    store.setInt(PlayerCatId, catId);
    store.setInt(NewPlayStep, 0);
    for (const char* need : {StateEat, StatePlay, StateSleep, StateBathe, StateShit})
        store.setInt(need, NewGameNeed);
    store.setInt(CoinGolds, 0);
    store.setInt(CoinMoney, NewGameGems);
    store.setInt(SettingMusic, 0);
    store.setInt(SettingSound, 0);
    store.setInt(PropertyExp, 0);
    store.setInt(PropertyLevel, NewGameLevel);
    store.setInt(MagicCount, NewGameMagicCount);
}

}  // namespace pawhouse::keys
