/*
 * Describes the saved keys as a table of patterns with value ranges and works it in both
 * directions. specOf goes from a concrete key to its rule through matches, while forEachKey
 * expands the patterns into concrete keys. Both read the same number ranges, so widening a range
 * changes what is recognised and what is enumerated together. Values are not checked here; a
 * caller gets the rule and its bounds.
 */
#include "data/saved_key_specs.h"

#include <charconv>

namespace pawhouse::keys {
namespace {

constexpr int kNeed = 100;
constexpr int kMax = INT_MAX;
constexpr int kItems = 999;   // item ids and reward rows a profile can name
constexpr int kClothes = 99;  // positions within one clothing slot

using K = KeyKind;

}  // namespace

// One line per key or family of keys: adding a key to the game adds its line here.
const std::vector<KeySpec>& keySpecs() {
    // Fields run pattern, kind, lowest value, highest value, then the range of each "#". A row
    // that needs a "#" range must spell out the value bounds before it, as the "cat1_rewardcd_#"
    // row does with the full int range. A "#" left without a range would accept only 0.
    static const std::vector<KeySpec> rules = {
        // Identity and tutorial.
        {"player_cat1", K::Text},
        {"player_cat1_catid", K::Int, 0, 2},
        {"cat1_newplay_step", K::Int, 0, 1000},
        // Needs, level and experience.
        {"cat1_state_play", K::Int, 0, kNeed},
        {"cat1_state_eat", K::Int, 0, kNeed},
        {"cat1_state_shit", K::Int, 0, kNeed},
        {"cat1_state_bathe", K::Int, 0, kNeed},
        {"cat1_state_sleep", K::Int, 0, kNeed},
        {"cat1_property_level", K::Int, 0, 10'000},
        {"cat1_property_exp", K::Int, 0, kMax},
        // Currencies and inventory.
        {"cat1_coin_golds", K::Int, 0, kMax},
        {"cat1_coin_money", K::Int, 0, kMax},
        {"cat1_items_#", K::Int, 0, kMax, {0, kItems}},
        // Timers.
        {"cat1_offline_time", K::Stamp},
        {"cat1_rewards_time", K::Stamp},
        {"cat1_task_time", K::Stamp},
        {"cat1_magic_time", K::Stamp},
        {"cat1_signreward_gottime", K::Stamp},
        {"cat1_fish_time", K::Stamp},
        {"cat1_flower_time", K::Stamp},
        {"cat1_sofa_time", K::Stamp},
        {"cat1_bathe_time", K::Stamp},
        {"cat1_icebox_time", K::Stamp},
        {"cat1_rewardcd_#", K::Stamp, INT_MIN, INT_MAX, {0, kItems}},
        // Daily tasks.
        {"cat1_task_id#", K::Int, 0, kMax, {0, 5}},
        {"cat1_task_reward#_No", K::Int, 0, kMax, {0, 5}},
        {"cat1_task_type#_count", K::Int, 0, kMax, {1, 6}},
        {"cat1_task_finish#_count", K::Int, 0, 2, {1, 6}},
        // Sign-in and magic hat.
        {"cat1_signreward_day#", K::Int, 0, kMax, {1, 7}},
        {"cat1_signreward_got", K::Int, 0, 7},
        {"cat1_magic_count", K::Int, 0, kMax},
        {"cat1_magic_reward#", K::Int, 0, kMax, {0, 2}},
        {"cat1_magic_reward#_count", K::Int, 0, kMax, {0, 2}},
        // Clothes.
        {"cat1_colth_#_#", K::Int, 0, 1, {1, 5}, {1, kClothes}},
        {"cat1_clothon_#", K::Int, -1, kClothes, {1, 5}},
        {"cat1_yigui_tt", K::Int, 0, 1},
        {"cat1_christmas_got", K::Int, 0, 1},
        // Settings, photos and one-time rewards.
        {"cat1_setting_music", K::Int, 0, 1},
        {"cat1_setting_sound", K::Int, 0, 1},
        {"cat1_photo_id", K::Int, 0, kMax},
        {"cat1_share_reward", K::Int, 0, 1},
        {"cat1_rate_reward", K::Int, 0, 1},
    };
    return rules;
}

namespace {

// Matches `key` against a pattern: literal text, and "#" for a number in range.
bool matches(std::string_view key, const KeySpec& rule) {
    std::string_view pattern = rule.pattern;
    int hash = 0;
    while (!pattern.empty()) {
        if (pattern.front() != '#') {
            // The empty test comes first because front() on an empty view is undefined.
            if (key.empty() || key.front() != pattern.front()) return false;
            key.remove_prefix(1);
            pattern.remove_prefix(1);
            continue;
        }
        // Digits are taken greedily, so the text after a "#" in a pattern must not begin with a
        // digit.
        std::size_t digits = 0;
        while (digits < key.size() && key[digits] >= '0' && key[digits] <= '9') ++digits;
        // Nine digits at most keep the number within int, so from_chars below cannot overflow. "0"
        // passes but "01" does not, which leaves one spelling per number, the one std::to_string
        // produces.
        if (digits == 0 || digits > 9 || (digits > 1 && key[0] == '0')) return false;
        int n = 0;
        std::from_chars(key.data(), key.data() + digits, n);
        // The first "#" uses the first range and any later one the second. For "cat1_colth_2_15",
        // 2 is checked against 1..5 and 15 against 1..99.
        const KeySpec::Numbers& range = hash++ == 0 ? rule.first : rule.second;
        if (n < range.lo || n > range.hi) return false;
        key.remove_prefix(digits);
        pattern.remove_prefix(1);
    }
    // Leftover text means no match: "cat1_magic_reward1_count" leaves "_count" after
    // "cat1_magic_reward#", so the search goes on to the longer pattern.
    return key.empty();
}

}  // namespace

const KeySpec* specOf(std::string_view key) {
    // The first matching row wins. The returned pointer stays valid because the table is static
    // and never changes.
    for (const KeySpec& rule : keySpecs())
        if (matches(key, rule)) return &rule;
    return nullptr;
}

void forEachKey(const std::function<void(const std::string&, const KeySpec&)>& each) {
    for (const KeySpec& rule : keySpecs()) {
        const std::string pattern = rule.pattern;
        const auto first = pattern.find('#');
        if (first == std::string::npos) {
            each(pattern, rule);
            continue;
        }
        const auto second = pattern.find('#', first + 1);
        // Both ends are included, so "cat1_items_#" with 0..999 yields 1000 keys.
        for (int a = rule.first.lo; a <= rule.first.hi; ++a) {
            std::string head = pattern.substr(0, first) + std::to_string(a);
            if (second == std::string::npos) {
                each(head + pattern.substr(first + 1), rule);
                continue;
            }
            // The substr between the two marks keeps the text joining them. In "cat1_colth_#_#"
            // they sit at 11 and 13, leaving "_"; 5 slots times 99 positions give 495 keys.
            for (int b = rule.second.lo; b <= rule.second.hi; ++b)
                each(head + pattern.substr(first + 1, second - first - 1) + std::to_string(b) +
                         pattern.substr(second + 1),
                     rule);
        }
    }
}

const char* kindName(KeyKind kind) {
    switch (kind) {
        case KeyKind::Text:
            return "text";
        case KeyKind::Int:
            return "int";
        case KeyKind::Stamp:
            return "stamp";
    }
    // Reached only by a value outside the enum.
    return "?";
}

}  // namespace pawhouse::keys
