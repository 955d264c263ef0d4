/*
 * Loads the XML configuration into the shared tables and refuses the whole document at the first
 * bad value. A Section per table names its elements, its key and its attributes with their ranges,
 * and Reader::read walks the document by that description into a ConfigTables. ReadItem drives
 * this: it finds the path, reads the bytes, parses, checks that certain rows exist, and only then
 * moves the result into Res::tables(). Text values are copied into the records, so rows do not
 * depend on the parsed document. Failure travels up as false, with one message for whoever asked
 * for it.
 */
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

// assign<> below calls both parsers, so they must be visible before it, though their bodies come
// after trim.
bool parseInt(std::string_view text, int& out);
bool parseFloat(std::string_view text, float& out);

// The values a number may take: a negative price would pay the player, a
// need worth INT_MAX would overflow the need it raises.
struct Range {
    // Both ends are allowed values. A double holds any 32-bit int exactly, so one type serves int
    // and float fields.
    double lo, hi;
};
inline constexpr Range kAnyInt{-2147483648.0, 2147483647.0};
// Wider than int and about as wide as float. Reader::read uses it for a second try at a refused
// value, to tell text that is no number from a number out of range.
inline constexpr Range kAnyRange{-3.4e38, 3.4e38};
inline constexpr Range kKey{0, 1'000'000};         // ids, item ids, groups
inline constexpr Range kLevel{0, 10'000};          // 0 where a row needs no level
inline constexpr Range kNeedPoints{0, 100};        // what one food or toy is worth
inline constexpr Range kPrice{0, 1'000'000};       // gold or gems
inline constexpr Range kAmount{0, 10'000'000};     // what a reward or pack pays
inline constexpr Range kCount{1, 100'000};         // actions a task needs
inline constexpr Range kRate{-1'000, 1'000};       // need points per minute
inline constexpr Range kSeconds{0, 365 * 86'400};  // cooldowns
inline constexpr Range kExp{0, 2147483647.0};      // the top level's threshold may be huge

// One attribute of record type R. The field's own type is hidden behind the function pointer, so
// int, float and string fields can sit in one vector.
template <class R>
struct Attr {
    const char* name;
    // A number outside the range gives false too. The field may already be written by then, so the
    // record has to be dropped.
    bool (*assign)(R& record, std::string_view text, Range range);  // false for a malformed number
    Range range;
};

// Has no body because it is named only inside decltype: from a pointer to member it yields the
// class that owns the member.
template <class R, class T>
R classOf(T R::*);

// Member is a template argument, so each field gets a plain function of its own whose address fits
// Attr::assign.
template <auto Member>
bool assign(decltype(classOf(Member))& record, std::string_view text, Range range) {
    auto& field = record.*Member;
    using T = std::remove_reference_t<decltype(field)>;
    // Only the branch that matches T is compiled; with an ordinary if, parseInt on a string field
    // would not build. The string branch ignores the range.
    if constexpr (std::is_same_v<T, int>)
        return parseInt(text, field) && field >= range.lo && field <= range.hi;
    else if constexpr (std::is_same_v<T, float>)
        return parseFloat(text, field) && field >= range.lo && field <= range.hi;
    else {
        // A field of another type, say bool or double, stops the build here.
        static_assert(std::is_same_v<T, std::string>);
        field = std::string(text);
        return true;
    }
}

// The record type comes from the member pointer, so a ToyInfo field listed in a FoodInfo section
// does not compile.
template <auto Member>
Attr<decltype(classOf(Member))> at(const char* name, Range range = kAnyInt) {
    return {name, &assign<Member>, range};
}

// Dropping the fraction keeps messages short: a bound reads 1000000, where to_string on the double
// would give 1000000.000000. The bounds in the sections are whole numbers.
std::string numberText(double v) {
    std::string t = std::to_string(static_cast<long long>(v));
    return t;
}

// How keys must run: consumers walk some tables by counting.
enum class Numbering { Free, FromZero, FromOne };

// The key field must also be listed in attrs, because read takes the key from the filled record.
// keyAttr repeats that attribute's name for messages and for finding the offending element again.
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

// The result points into the caller's text, nothing is copied. Text made only of blanks comes back
// empty, which both parsers refuse.
std::string_view trim(std::string_view s) {
    auto ws = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && ws(s.front())) s.remove_prefix(1);
    while (!s.empty() && ws(s.back())) s.remove_suffix(1);
    return s;
}

// from_chars accepts neither leading blanks nor a leading plus, so both are taken off first. After
// a false return, out may or may not have changed.
bool parseInt(std::string_view text, int& out) {
    text = trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be used up: "12x" stops at the x and fails. A number too big for int
    // sets ec, so read reports it as malformed and not as out of range.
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
    // from_chars ignores the locale, so the decimal mark is a point on any system. The filter
    // above lets "1-2" through; parsing stops at the minus and the end check refuses it.
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out, std::chars_format::general);
    return ec == std::errc() && p == text.data() + text.size() && std::isfinite(out);
}

// Both members are borrowed and must outlive the reader. error may be null, and then no text is
// built.
struct Reader {
    std::string_view file;
    std::string* error;

    // Returns false in every case, so callers can write "return fail(...)". An empty attr leaves
    // that part out, as for a missing section.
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

    // Rows enter the table as they are read, so a failure leaves the earlier ones in out. Pass
    // tables that can be thrown away.
    template <class R>
    bool read(const pw::xml::Node& root, const Section<R>& s, ConfigTables& out) {
        pw::xml::Node section = root.child(s.section);
        if (!section)
            return fail(root.line(), s.section, "",
                        "section missing under <" + std::string(root.name()) + ">");
        ConfigTable<R>& table = out.*(s.table);
        for (const pw::xml::Node& node : section.children(s.record)) {
            R record{};
            // There are no defaults: an attribute listed in the section must be present on each
            // record, even when its value is 0.
            for (const Attr<R>& a : s.attrs) {
                auto value = node.attribute(a.name);
                if (!value)
                    return fail(node.line(), s.section, a.name,
                                "attribute missing on <" + std::string(s.record) + ">");
                if (a.assign(record, *value, a.range)) continue;
                // A price of -5 fails the first try on its range but passes this one, so the range
                // message follows; "abc" fails both and is called malformed. Writing the field
                // twice does no harm, as both paths give up the record.
                if (!a.assign(record, *value, kAnyRange))
                    return fail(node.line(), s.section, a.name,
                                "malformed number \"" + std::string(value->substr(0, 40)) + "\"");
                return fail(node.line(), s.section, a.name,
                            "\"" + std::string(value->substr(0, 40)) + "\" is outside " +
                                numberText(a.range.lo) + ".." + numberText(a.range.hi));
            }
            // Copied out before the record is moved into the table.
            const int key = record.*(s.key);
            if (!table.insert(key, std::move(record)))
                return fail(node.line(), s.section, s.keyAttr, "duplicate key " + std::to_string(key));
        }
        // Counting along works because the table is walked in ascending key order. With keys 1, 2
        // and 4 under FromOne, expected is 3 when 4 arrives: the message names 3 as missing and
        // 1..3 as the proper run, three rows being present. An empty table passes.
        if (s.numbering != Numbering::Free) {
            const int first = s.numbering == Numbering::FromZero ? 0 : 1;
            int expected = first;
            for (const auto& [key, row] : table) {
                if (key != expected) {
                    // Point at the element carrying the out-of-place key.
                    int line = section.line();
                    // The table keeps no line numbers, so the elements are searched again for the
                    // key.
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

// The values follow the order of Section's fields. These objects hold vectors and are built at
// program start, so parsing from another file's static initialiser could run before they exist.
const auto kTasks = Section<TaskInfo>{
    "tasks",
    "task",
    &ConfigTables::TaskInfos,
    &TaskInfo::Id,
    "id",
    Numbering::FromZero,
    {at<&TaskInfo::Id>("id", kKey), at<&TaskInfo::Type>("type", {1, 6}),
     at<&TaskInfo::Minlevel>("minlevel", kLevel), at<&TaskInfo::Maxlevel>("maxlevel", kLevel),
     at<&TaskInfo::Count>("count", kCount), at<&TaskInfo::Rewardid>("rewardid", kKey)}};
// Ids may have gaps here, so look rows up by id and do not count up to Count().
const auto kItems = Section<ItemInfo>{"items",
                                      "item",
                                      &ConfigTables::ItemInfos,
                                      &ItemInfo::Id,
                                      "id",
                                      Numbering::Free,
                                      {at<&ItemInfo::Id>("id", kKey), at<&ItemInfo::Name>("name")}};
// Rates may be negative as well as positive. checkRequiredRows later insists on types 1 to 4.
const auto kStates =
    Section<StateInfo>{"states",
                       "state",
                       &ConfigTables::StateInfos,
                       &StateInfo::Type,
                       "type",
                       Numbering::Free,
                       {at<&StateInfo::Type>("type", kKey), at<&StateInfo::Play>("play", kRate),
                        at<&StateInfo::Eat>("eat", kRate), at<&StateInfo::Bathe>("bathe", kRate),
                        at<&StateInfo::Shit>("shit", kRate), at<&StateInfo::Sleep>("sleep", kRate)}};
const auto kPropertys =
    Section<PropertyInfo>{"propertys",
                          "property",
                          &ConfigTables::PropertyInfos,
                          &PropertyInfo::Level,
                          "level",
                          Numbering::FromOne,
                          {at<&PropertyInfo::Level>("level", kLevel), at<&PropertyInfo::Exp>("exp", kExp),
                           at<&PropertyInfo::ItemId>("itemid", kKey), at<&PropertyInfo::ItemName>("itemname"),
                           at<&PropertyInfo::RewardCount>("rewardcount", kAmount)}};
// The run from 1 matters: GotTimeReward looks up rid 1 to Count(). With rids 1, 2 and 4 the count
// is 3, and row 4 would not be reached.
const auto kRewards = Section<RewardInfo>{
    "rewards",
    "reward",
    &ConfigTables::RewardInfos,
    &RewardInfo::Rid,
    "rid",
    Numbering::FromOne,
    {at<&RewardInfo::Rid>("rid", kKey), at<&RewardInfo::RewardGroup>("RewardGroup", kKey),
     at<&RewardInfo::Itemid>("itemid", kKey), at<&RewardInfo::MiniReward>("MiniReward", kAmount),
     at<&RewardInfo::MaxReward>("MaxReward", kAmount), at<&RewardInfo::Probability>("Probability", kAmount),
     at<&RewardInfo::CD>("CD", kSeconds)}};
const auto kFoods =
    Section<FoodInfo>{"foods",
                      "food",
                      &ConfigTables::FoodInfos,
                      &FoodInfo::Id,
                      "id",
                      Numbering::FromOne,
                      {at<&FoodInfo::Id>("id", kKey), at<&FoodInfo::ItemId>("itemid", kKey),
                       at<&FoodInfo::Hunger>("hunger", kNeedPoints), at<&FoodInfo::Gold>("gold", kPrice),
                       at<&FoodInfo::UnLocked>("unlocked", kLevel), at<&FoodInfo::Name>("name"),
                       at<&FoodInfo::IapName>("iapname"), at<&FoodInfo::MoneyType>("moneytype", {0, 10})}};
// The field Hunger is filled from the attribute "mood"; foods fill theirs from "hunger".
const auto kToys =
    Section<ToyInfo>{"toys",
                     "toy",
                     &ConfigTables::ToyInfos,
                     &ToyInfo::Id,
                     "id",
                     Numbering::FromOne,
                     {at<&ToyInfo::Id>("id", kKey), at<&ToyInfo::ItemId>("itemid", kKey),
                      at<&ToyInfo::Hunger>("mood", kNeedPoints), at<&ToyInfo::Gold>("gold", kPrice),
                      at<&ToyInfo::UnLocked>("unlocked", kLevel), at<&ToyInfo::Name>("name"),
                      at<&ToyInfo::IapName>("iapname")}};
const auto kClothes =
    Section<ClothesInfo>{"clothes",
                         "clothe",
                         &ConfigTables::ClothesInfos,
                         &ClothesInfo::Id,
                         "id",
                         Numbering::FromOne,
                         {at<&ClothesInfo::Id>("id", kKey), at<&ClothesInfo::Type>("type", {1, 5}),
                          at<&ClothesInfo::BuyType>("buytype", {0, 2}), at<&ClothesInfo::Name>("name"),
                          at<&ClothesInfo::Coin>("coin", kPrice), at<&ClothesInfo::Gold>("gold", kPrice),
                          at<&ClothesInfo::UnLocked>("unlocked", kLevel)}};
const auto kFurnitures = Section<FurnitureInfo>{
    "furnitures",
    "furniture",
    &ConfigTables::FurnitureInfos,
    &FurnitureInfo::Id,
    "id",
    Numbering::Free,
    {at<&FurnitureInfo::Id>("id", kKey), at<&FurnitureInfo::Name>("name"),
     at<&FurnitureInfo::Level>("level", kLevel), at<&FurnitureInfo::Gold>("gold", kPrice),
     at<&FurnitureInfo::UnLocked>("unlocked", kLevel)}};
// The key is pid, counted from 0; id is an ordinary column and may repeat.
const auto kSignRewards = Section<SignRewardInfo>{
    "signrewards",
    "signreward",
    &ConfigTables::SignRewardInfos,
    &SignRewardInfo::Pid,
    "pid",
    Numbering::FromZero,
    {at<&SignRewardInfo::Pid>("pid", kKey), at<&SignRewardInfo::Id>("id", kKey),
     at<&SignRewardInfo::Name>("itemname"), at<&SignRewardInfo::ItemId>("itemid", kKey),
     at<&SignRewardInfo::Day>("day", {1, 7}), at<&SignRewardInfo::Number>("number", kAmount)}};
// needstone is bounded as a price and gold as a payout, so gold may go up to 10,000,000 against
// 1,000,000.
const auto kGoodsGolds = Section<ShopGoldInfo>{
    "goodsgolds",
    "goodsgold",
    &ConfigTables::ShopGoldInfos,
    &ShopGoldInfo::Id,
    "id",
    Numbering::FromOne,
    {at<&ShopGoldInfo::Id>("id", kKey), at<&ShopGoldInfo::NeedStone>("needstone", kPrice),
     at<&ShopGoldInfo::Gold>("gold", kAmount)}};
const auto kUnlockProps = Section<UnLockedPropInfo>{
    "unlockprops",
    "unlockprop",
    &ConfigTables::UnLockedPropInfos,
    &UnLockedPropInfo::Id,
    "id",
    Numbering::FromOne,
    {at<&UnLockedPropInfo::Id>("id", kKey), at<&UnLockedPropInfo::PropId>("propid", kKey),
     at<&UnLockedPropInfo::Name>("name"), at<&UnLockedPropInfo::UnLocked>("unlocked", kLevel)}};

// Empty means no override. The static is created on the first call, whichever code makes it.
std::string& overridePath() {
    static std::string path;
    return path;
}

// Appends to out, and may leave part of the file there when it returns false.
bool readFile(const std::string& path, std::string& out) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    // fread gives 0 both at the end and on an error. ferror tells them apart and must be asked
    // before the file is closed.
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

std::string baseName(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// out should come in empty: it is not cleared, so keys already present would clash with the new
// rows. A failure can leave it partly filled.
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
    // The chain stops at the first section that fails, so the message describes the first problem
    // and is not overwritten.
    return r.read(root, kTasks, out) && r.read(root, kItems, out) && r.read(root, kStates, out) &&
           r.read(root, kPropertys, out) && r.read(root, kRewards, out) && r.read(root, kFoods, out) &&
           r.read(root, kToys, out) && r.read(root, kClothes, out) && r.read(root, kFurnitures, out) &&
           r.read(root, kSignRewards, out) && r.read(root, kGoodsGolds, out) &&
           r.read(root, kUnlockProps, out);
}

// Catches what ranges and numbering cannot: rewards 1 to 40 run without a gap, yet row 45 is
// absent. It works on the finished tables, so its messages carry no line number.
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
    // The numbering check lets an empty table pass. As levels must run from 1, asking for row 1
    // rules that out.
    if (!t.PropertyInfos.contains(1)) return fail("propertys", "level", "level row 1 missing");
    for (int rid : {45, 46, 47, 49, 50, 66, 69})
        if (!t.RewardInfos.contains(rid))
            return fail("rewards", "rid", "reward row " + std::to_string(rid) + " missing");
    // Groups 10, 11 and 12 are the ones the time reward picks by cat level: up to 5, up to 20, and
    // above. If such a group had no rows, the gift box would appear with no prize added.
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

// Matters only until the tables are loaded, since ReadItem returns early after that. An empty path
// brings back the default.
void setConfigPath(std::string path) {
    overridePath() = std::move(path);
}

// May be called repeatedly: after a successful load it returns at once, after a failed one it
// tries again. The message goes to error if given, otherwise to the log.
bool ReadItem(std::string* error) {
    ConfigTables& tables = Res::tables();
    // Filled tasks mark a finished load, because the tables are replaced together at the very end.
    if (!tables.TaskInfos.empty()) return true;

    const std::string path = configPath();
    const std::string name = baseName(path);
    std::string text, message;
    // Parsed aside, so a broken document cannot leave the shared tables half filled.
    ConfigTables loaded;
    bool ok = true;
    if (!readFile(path, text)) {
        // Gives the full path, unlike the parse messages, because here the question is where the
        // file was looked for.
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
