#pragma once
// The configuration registry: twelve id-keyed tables filled once per process
// from the configuration asset and read-only from then on.
#include "data/config_records.h"
#include "data/config_table.h"

#include <string>

namespace pawhouse {

// One set of the twelve tables (the registry holds one; the reader and the
// tests fill standalone sets too).
struct ConfigTables {
    ConfigTable<TaskInfo> TaskInfos{"TaskInfos"};
    ConfigTable<ItemInfo> ItemInfos{"ItemInfos"};
    ConfigTable<StateInfo> StateInfos{"StateInfos"};
    ConfigTable<PropertyInfo> PropertyInfos{"PropertyInfos"};
    ConfigTable<RewardInfo> RewardInfos{"RewardInfos"};
    ConfigTable<FoodInfo> FoodInfos{"FoodInfos"};
    ConfigTable<ToyInfo> ToyInfos{"ToyInfos"};
    ConfigTable<ClothesInfo> ClothesInfos{"ClothesInfos"};
    ConfigTable<FurnitureInfo> FurnitureInfos{"FurnitureInfos"};
    ConfigTable<SignRewardInfo> SignRewardInfos{"SignRewardInfos"};
    ConfigTable<ShopGoldInfo> ShopGoldInfos{"ShopGoldInfos"};
    ConfigTable<UnLockedPropInfo> UnLockedPropInfos{"UnLockedPropInfos"};
};

class Res {
    friend bool ReadItem(std::string* error);
    static ConfigTables& tables() {
        static ConfigTables t;
        return t;
    }

public:
    Res() = delete;
    // The process-wide tables, e.g. Res::FoodInfos[3].Hunger, Res::TaskInfos.Count().
    static inline const ConfigTable<TaskInfo>& TaskInfos = tables().TaskInfos;
    static inline const ConfigTable<ItemInfo>& ItemInfos = tables().ItemInfos;
    static inline const ConfigTable<StateInfo>& StateInfos = tables().StateInfos;
    static inline const ConfigTable<PropertyInfo>& PropertyInfos = tables().PropertyInfos;
    static inline const ConfigTable<RewardInfo>& RewardInfos = tables().RewardInfos;
    static inline const ConfigTable<FoodInfo>& FoodInfos = tables().FoodInfos;
    static inline const ConfigTable<ToyInfo>& ToyInfos = tables().ToyInfos;
    static inline const ConfigTable<ClothesInfo>& ClothesInfos = tables().ClothesInfos;
    static inline const ConfigTable<FurnitureInfo>& FurnitureInfos = tables().FurnitureInfos;
    static inline const ConfigTable<SignRewardInfo>& SignRewardInfos = tables().SignRewardInfos;
    static inline const ConfigTable<ShopGoldInfo>& ShopGoldInfos = tables().ShopGoldInfos;
    static inline const ConfigTable<UnLockedPropInfo>& UnLockedPropInfos = tables().UnLockedPropInfos;

    // All twelve; created empty on first use, in the order above.
    static const ConfigTables& all() { return tables(); }
};

}  // namespace pawhouse
