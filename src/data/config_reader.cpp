#include "data/config_reader.h"

#include <charconv>
#include <cmath>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/xml/xml.h"

namespace pawhouse {
namespace {

bool parseInt(std::string_view text, int& out);
bool parseFloat(std::string_view text, float& out);

template <class R>
struct Attr {
    const char* name;
    bool (*assign)(R& record, std::string_view text);  // false for a malformed number
};

template <class R, class T>
R classOf(T R::*);

template <auto Member>
bool assign(decltype(classOf(Member))& record, std::string_view text) {
    auto& field = record.*Member;
    using T = std::remove_reference_t<decltype(field)>;
    if constexpr (std::is_same_v<T, int>)
        return parseInt(text, field);
    else if constexpr (std::is_same_v<T, float>)
        return parseFloat(text, field);
    else {
        static_assert(std::is_same_v<T, std::string>);
        field = std::string(text);
        return true;
    }
}

template <auto Member>
Attr<decltype(classOf(Member))> at(const char* name) {
    return {name, &assign<Member>};
}

// How keys must run: consumers walk some tables by counting.
enum class Numbering { Free, FromZero, FromOne };

template <class R>
struct Section {
    const char* section;
    const char* record;
    ConfigTable<R> ConfigTables::*table;
    int R::*key;
    const char* keyAttr;
    Numbering numbering;
    std::vector<Attr<R>> attrs;
};

std::string_view trim(std::string_view s) {
    auto ws = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && ws(s.front())) s.remove_prefix(1);
    while (!s.empty() && ws(s.back())) s.remove_suffix(1);
    return s;
}

bool parseInt(std::string_view text, int& out) {
    text = trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}

bool parseFloat(std::string_view text, float& out) {
    text = trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    // Decimal numbers only: no hex floats, no inf or nan.
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e' || c == 'E' || c == '+'))
            return false;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out, std::chars_format::general);
    return ec == std::errc() && p == text.data() + text.size() && std::isfinite(out);
}

struct Reader {
    std::string_view file;
    std::string* error;

    bool fail(int line, std::string_view section, std::string_view attr, const std::string& what) {
        if (error) {
            std::string msg = "config " + std::string(file) + ":" + std::to_string(line) + ": section <" +
                              std::string(section) + ">";
            if (!attr.empty()) msg += ", attribute \"" + std::string(attr) + "\"";
            msg += ": " + what;
            *error = std::move(msg);
        }
        return false;
    }

    template <class R>
    bool read(const pw::xml::Node& root, const Section<R>& s, ConfigTables& out) {
        pw::xml::Node section = root.child(s.section);
        if (!section)
            return fail(root.line(), s.section, "",
                        "section missing under <" + std::string(root.name()) + ">");
        ConfigTable<R>& table = out.*(s.table);
        for (const pw::xml::Node& node : section.children(s.record)) {
            R record{};
            for (const Attr<R>& a : s.attrs) {
                auto value = node.attribute(a.name);
                if (!value)
                    return fail(node.line(), s.section, a.name,
                                "attribute missing on <" + std::string(s.record) + ">");
                const bool ok = a.assign(record, *value);
                if (!ok)
                    return fail(node.line(), s.section, a.name,
                                "malformed number \"" + std::string(value->substr(0, 40)) + "\"");
            }
            const int key = record.*(s.key);
            if (!table.insert(key, std::move(record)))
                return fail(node.line(), s.section, s.keyAttr, "duplicate key " + std::to_string(key));
        }
        if (s.numbering != Numbering::Free) {
            const int first = s.numbering == Numbering::FromZero ? 0 : 1;
            int expected = first;
            for (const auto& [key, row] : table) {
                if (key != expected) {
                    // Point at the element carrying the out-of-place key.
                    int line = section.line();
                    for (const pw::xml::Node& node : section.children(s.record)) {
                        int k = 0;
                        auto v = node.attribute(s.keyAttr);
                        if (v && parseInt(*v, k) && k == key) {
                            line = node.line();
                            break;
                        }
                    }
                    return fail(line, s.section, s.keyAttr,
                                "key " + std::to_string(key) + " leaves a gap: keys must run " +
                                    std::to_string(first) + ".." + std::to_string(first + table.Count() - 1) +
                                    " (missing " + std::to_string(expected) + ")");
                }
                ++expected;
            }
        }
        return true;
    }
};

const auto kTasks =
    Section<TaskInfo>{"tasks",
                      "task",
                      &ConfigTables::TaskInfos,
                      &TaskInfo::Id,
                      "id",
                      Numbering::FromZero,
                      {at<&TaskInfo::Id>("id"), at<&TaskInfo::Type>("type"),
                       at<&TaskInfo::Minlevel>("minlevel"), at<&TaskInfo::Maxlevel>("maxlevel"),
                       at<&TaskInfo::Count>("count"), at<&TaskInfo::Rewardid>("rewardid")}};
const auto kItems = Section<ItemInfo>{"items",
                                      "item",
                                      &ConfigTables::ItemInfos,
                                      &ItemInfo::Id,
                                      "id",
                                      Numbering::Free,
                                      {at<&ItemInfo::Id>("id"), at<&ItemInfo::Name>("name")}};
const auto kStates = Section<StateInfo>{
    "states",
    "state",
    &ConfigTables::StateInfos,
    &StateInfo::Type,
    "type",
    Numbering::Free,
    {at<&StateInfo::Type>("type"), at<&StateInfo::Play>("play"), at<&StateInfo::Eat>("eat"),
     at<&StateInfo::Bathe>("bathe"), at<&StateInfo::Shit>("shit"), at<&StateInfo::Sleep>("sleep")}};
const auto kPropertys = Section<PropertyInfo>{
    "propertys",
    "property",
    &ConfigTables::PropertyInfos,
    &PropertyInfo::Level,
    "level",
    Numbering::FromOne,
    {at<&PropertyInfo::Level>("level"), at<&PropertyInfo::Exp>("exp"), at<&PropertyInfo::ItemId>("itemid"),
     at<&PropertyInfo::ItemName>("itemname"), at<&PropertyInfo::RewardCount>("rewardcount")}};
const auto kRewards =
    Section<RewardInfo>{"rewards",
                        "reward",
                        &ConfigTables::RewardInfos,
                        &RewardInfo::Rid,
                        "rid",
                        Numbering::FromOne,
                        {at<&RewardInfo::Rid>("rid"), at<&RewardInfo::RewardGroup>("RewardGroup"),
                         at<&RewardInfo::Itemid>("itemid"), at<&RewardInfo::MiniReward>("MiniReward"),
                         at<&RewardInfo::MaxReward>("MaxReward"), at<&RewardInfo::Probability>("Probability"),
                         at<&RewardInfo::CD>("CD")}};
const auto kFoods = Section<FoodInfo>{
    "foods",
    "food",
    &ConfigTables::FoodInfos,
    &FoodInfo::Id,
    "id",
    Numbering::FromOne,
    {at<&FoodInfo::Id>("id"), at<&FoodInfo::ItemId>("itemid"), at<&FoodInfo::Hunger>("hunger"),
     at<&FoodInfo::Gold>("gold"), at<&FoodInfo::UnLocked>("unlocked"), at<&FoodInfo::Name>("name"),
     at<&FoodInfo::IapName>("iapname"), at<&FoodInfo::MoneyType>("moneytype")}};
const auto kToys =
    Section<ToyInfo>{"toys",
                     "toy",
                     &ConfigTables::ToyInfos,
                     &ToyInfo::Id,
                     "id",
                     Numbering::FromOne,
                     {at<&ToyInfo::Id>("id"), at<&ToyInfo::ItemId>("itemid"), at<&ToyInfo::Hunger>("mood"),
                      at<&ToyInfo::Gold>("gold"), at<&ToyInfo::UnLocked>("unlocked"),
                      at<&ToyInfo::Name>("name"), at<&ToyInfo::IapName>("iapname")}};
const auto kClothes = Section<ClothesInfo>{
    "clothes",
    "clothe",
    &ConfigTables::ClothesInfos,
    &ClothesInfo::Id,
    "id",
    Numbering::FromOne,
    {at<&ClothesInfo::Id>("id"), at<&ClothesInfo::Type>("type"), at<&ClothesInfo::BuyType>("buytype"),
     at<&ClothesInfo::Name>("name"), at<&ClothesInfo::Coin>("coin"), at<&ClothesInfo::Gold>("gold"),
     at<&ClothesInfo::UnLocked>("unlocked")}};
const auto kFurnitures = Section<FurnitureInfo>{
    "furnitures",
    "furniture",
    &ConfigTables::FurnitureInfos,
    &FurnitureInfo::Id,
    "id",
    Numbering::Free,
    {at<&FurnitureInfo::Id>("id"), at<&FurnitureInfo::Name>("name"), at<&FurnitureInfo::Level>("level"),
     at<&FurnitureInfo::Gold>("gold"), at<&FurnitureInfo::UnLocked>("unlocked")}};
const auto kSignRewards =
    Section<SignRewardInfo>{"signrewards",
                            "signreward",
                            &ConfigTables::SignRewardInfos,
                            &SignRewardInfo::Pid,
                            "pid",
                            Numbering::FromZero,
                            {at<&SignRewardInfo::Pid>("pid"), at<&SignRewardInfo::Id>("id"),
                             at<&SignRewardInfo::Name>("itemname"), at<&SignRewardInfo::ItemId>("itemid"),
                             at<&SignRewardInfo::Day>("day"), at<&SignRewardInfo::Number>("number")}};
const auto kGoodsGolds =
    Section<ShopGoldInfo>{"goodsgolds",
                          "goodsgold",
                          &ConfigTables::ShopGoldInfos,
                          &ShopGoldInfo::Id,
                          "id",
                          Numbering::FromOne,
                          {at<&ShopGoldInfo::Id>("id"), at<&ShopGoldInfo::NeedStone>("needstone"),
                           at<&ShopGoldInfo::Gold>("gold")}};
const auto kUnlockProps = Section<UnLockedPropInfo>{
    "unlockprops",
    "unlockprop",
    &ConfigTables::UnLockedPropInfos,
    &UnLockedPropInfo::Id,
    "id",
    Numbering::FromOne,
    {at<&UnLockedPropInfo::Id>("id"), at<&UnLockedPropInfo::PropId>("propid"),
     at<&UnLockedPropInfo::Name>("name"), at<&UnLockedPropInfo::UnLocked>("unlocked")}};

std::string& overridePath() {
    static std::string path;
    return path;
}

bool readFile(const std::string& path, std::string& out) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

std::string baseName(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool parseConfig(std::string_view text, std::string_view fileName, ConfigTables& out, std::string* error) {
    pw::xml::Document doc;
    pw::xml::ParseError pe;
    if (!doc.parse(text, &pe)) {
        if (error)
            *error = "config " + std::string(fileName) + ":" + std::to_string(pe.line) + ":" +
                     std::to_string(pe.column) + ": not a well-formed document: " + pe.message;
        return false;
    }
    Reader r{fileName, error};
    const pw::xml::Node root = doc.root();
    return r.read(root, kTasks, out) && r.read(root, kItems, out) && r.read(root, kStates, out) &&
           r.read(root, kPropertys, out) && r.read(root, kRewards, out) && r.read(root, kFoods, out) &&
           r.read(root, kToys, out) && r.read(root, kClothes, out) && r.read(root, kFurnitures, out) &&
           r.read(root, kSignRewards, out) && r.read(root, kGoodsGolds, out) &&
           r.read(root, kUnlockProps, out);
}

bool checkRequiredRows(const ConfigTables& t, std::string_view fileName, std::string* error) {
    auto fail = [&](const std::string& section, const std::string& attr, const std::string& what) {
        if (error)
            *error = "config " + std::string(fileName) + ": section <" + section + ">, attribute \"" + attr +
                     "\": " + what;
        return false;
    };
    for (int type = 1; type <= 4; ++type)
        if (!t.StateInfos.contains(type))
            return fail("states", "type", "state row " + std::to_string(type) + " missing");
    if (!t.PropertyInfos.contains(1)) return fail("propertys", "level", "level row 1 missing");
    for (int rid : {45, 46, 47, 49, 50, 66, 69})
        if (!t.RewardInfos.contains(rid))
            return fail("rewards", "rid", "reward row " + std::to_string(rid) + " missing");
    for (int group : {1, 2, 3, 10, 11, 12}) {
        bool found = false;
        for (const auto& [rid, row] : t.RewardInfos) found = found || row.RewardGroup == group;
        if (!found)
            return fail("rewards", "RewardGroup", "reward group " + std::to_string(group) + " has no rows");
    }
    return true;
}

std::string configPath() {
    if (!overridePath().empty()) return overridePath();
    return std::string(PAWHOUSE_ASSET_DIR) + "/config/config.xml";
}

void setConfigPath(std::string path) {
    overridePath() = std::move(path);
}

bool ReadItem(std::string* error) {
    ConfigTables& tables = Res::tables();
    if (!tables.TaskInfos.empty()) return true;

    const std::string path = configPath();
    const std::string name = baseName(path);
    std::string text, message;
    ConfigTables loaded;
    bool ok = true;
    if (!readFile(path, text)) {
        message = "config " + path + ": cannot read the configuration asset";
        ok = false;
    } else {
        ok = parseConfig(text, name, loaded, &message) && checkRequiredRows(loaded, name, &message);
    }
    if (!ok) {
        // One line: the caller reports it when it asked for the message.
        if (error)
            *error = message;
        else
            PW_ERROR("%s", message.c_str());
        return false;
    }
    tables = std::move(loaded);
    PW_INFO("config: %d tasks, %d levels, %d rewards, %d foods, %d toys, %d clothes read from %s",
            tables.TaskInfos.Count(), tables.PropertyInfos.Count(), tables.RewardInfos.Count(),
            tables.FoodInfos.Count(), tables.ToyInfos.Count(), tables.ClothesInfos.Count(), name.c_str());
    return true;
}

}  // namespace pawhouse
