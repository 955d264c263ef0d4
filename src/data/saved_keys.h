#pragma once
// The names of the saved-progress keys and the new-game values. Composed keys
// join a prefix, a decimal number and sometimes a suffix, with nothing between.
// Every key also has one line (its type and range) in saved_key_specs.cpp,
// which export and import of a profile go by.
#include <string>

namespace pw {
class ProfileStore;
}

namespace pawhouse::keys {

// Identity and tutorial.
inline constexpr const char* PlayerCat = "player_cat1";  // string "cat1"; presence tested
inline constexpr const char* PlayerCatValue = "cat1";
inline constexpr const char* PlayerCatId = "player_cat1_catid";
inline constexpr const char* NewPlayStep = "cat1_newplay_step";

// Needs, level and experience.
inline constexpr const char* StatePlay = "cat1_state_play";
inline constexpr const char* StateEat = "cat1_state_eat";
inline constexpr const char* StateShit = "cat1_state_shit";
inline constexpr const char* StateBathe = "cat1_state_bathe";
inline constexpr const char* StateSleep = "cat1_state_sleep";
inline constexpr const char* PropertyLevel = "cat1_property_level";
inline constexpr const char* PropertyExp = "cat1_property_exp";

// Currencies.
inline constexpr const char* CoinGolds = "cat1_coin_golds";
inline constexpr const char* CoinMoney = "cat1_coin_money";  // gems

// Timers (stamps).
inline constexpr const char* OfflineTime = "cat1_offline_time";
inline constexpr const char* RewardsTime = "cat1_rewards_time";
inline constexpr const char* TaskTime = "cat1_task_time";
inline constexpr const char* MagicTime = "cat1_magic_time";
inline constexpr const char* SignRewardGotTime = "cat1_signreward_gottime";
inline constexpr const char* FishTime = "cat1_fish_time";
inline constexpr const char* FlowerTime = "cat1_flower_time";
inline constexpr const char* SofaTime = "cat1_sofa_time";
inline constexpr const char* BatheTime = "cat1_bathe_time";
inline constexpr const char* IceboxTime = "cat1_icebox_time";

// Sign-in, magic hat, clothes, settings, photos.
inline constexpr const char* SignRewardGot = "cat1_signreward_got";
inline constexpr const char* MagicCount = "cat1_magic_count";
inline constexpr const char* YiguiSeen = "cat1_yigui_tt";
inline constexpr const char* ChristmasGot = "cat1_christmas_got";  // 1 once the seasonal piece is given
inline constexpr const char* SettingMusic = "cat1_setting_music";
inline constexpr const char* SettingSound = "cat1_setting_sound";
inline constexpr const char* PhotoId = "cat1_photo_id";
inline constexpr const char* ShareReward = "cat1_share_reward";
inline constexpr const char* RateReward = "cat1_rate_reward";

// "cat1_items_" + item id
std::string item(int itemId);
// "cat1_rewardcd_" + rid
std::string rewardCd(int rid);
// "cat1_task_id" + slot, "cat1_task_reward" + slot + "_No"
std::string taskId(int slot);
std::string taskReward(int slot);
// "cat1_task_type" + kind + "_count", "cat1_task_finish" + kind + "_count"
std::string taskTypeCount(int kind);
std::string taskFinishCount(int kind);
// "cat1_signreward_day" + day (1..7)
std::string signRewardDay(int day);
// "cat1_magic_reward" + hat, "cat1_magic_reward" + hat + "_count" (hat 0..2)
std::string magicReward(int hat);
std::string magicRewardCount(int hat);
// "cat1_colth_" + slot type + "_" + position (spelled "colth"), "cat1_clothon_" + slot type
std::string clothOwned(int slotType, int position);
std::string clothOn(int slotType);

// True for keys that hold a time stamp: names ending in "_time" or "gottime",
// and "cat1_rewardcd_" + rid.
bool holdsStamp(const std::string& key);

// The values written when the player chooses a cat; every other key keeps
// what it held.
void writeNewGame(pw::ProfileStore& store, int catId);

inline constexpr int NewGameNeed = 20;
inline constexpr int NewGameGems = 10;
inline constexpr int NewGameLevel = 1;
inline constexpr int NewGameMagicCount = 2;

}  // namespace pawhouse::keys
