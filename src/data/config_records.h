#pragma once
// The rows of the configuration tables. Field names are the game's own; each
// record is filled from one element of the configuration asset.
#include <string>

namespace pawhouse {

// A daily task definition.
struct TaskInfo {
    int Id = 0;
    int Type = 0;  // the kind of care action counted
    int Minlevel = 0;
    int Maxlevel = 0;
    int Count = 0;
    int Rewardid = 0;
};

struct ItemInfo {
    int Id = 0;
    std::string Name;
};

// Need change rates per cat state, points per minute (positive lowers the need).
struct StateInfo {
    int Type = 0;
    float Play = 0;
    float Eat = 0;
    float Bathe = 0;
    float Shit = 0;
    float Sleep = 0;
};

// One level of the level table.
struct PropertyInfo {
    int Level = 0;
    int Exp = 0;  // experience needed at this level to reach the next
    int ItemId = 0;
    std::string ItemName;
    int RewardCount = 0;  // gold paid when this level is reached
};

struct RewardInfo {
    int Rid = 0;
    int RewardGroup = 0;
    int Itemid = 0;
    int MiniReward = 0;
    int MaxReward = 0;
    int Probability = 0;
    int CD = 0;
};

struct FoodInfo {
    int Id = 0;
    int ItemId = 0;
    int Hunger = 0;
    int Gold = 0;
    int UnLocked = 0;
    std::string Name;     // Chinese
    std::string IapName;  // English
    int MoneyType = 0;    // 1 gold, anything else gems
};

struct ToyInfo {
    int Id = 0;
    int ItemId = 0;
    int Hunger = 0;  // play points; the asset calls it "mood"
    int Gold = 0;
    int UnLocked = 0;
    std::string Name;
    std::string IapName;
};

struct ClothesInfo {
    int Id = 0;
    int Type = 0;     // slot 1..5
    int BuyType = 0;  // 0 free at its level, 1 gold, 2 gems
    std::string Name;
    int Coin = 0;
    int Gold = 0;
    int UnLocked = 0;
};

struct FurnitureInfo {
    int Id = 0;
    std::string Name;
    int Level = 0;
    int Gold = 0;
    int UnLocked = 0;
};

struct SignRewardInfo {
    int Pid = 0;
    int Id = 0;
    std::string Name;  // the asset calls it "itemname"
    int ItemId = 0;
    int Day = 0;
    int Number = 0;
};

struct ShopGoldInfo {
    int Id = 0;
    int NeedStone = 0;
    int Gold = 0;
};

struct UnLockedPropInfo {
    int Id = 0;
    int PropId = 0;
    std::string Name;
    int UnLocked = 0;
};

}  // namespace pawhouse
