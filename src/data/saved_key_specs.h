#pragma once
// What every saved key holds: its type and the values it may take. Moving a
// profile between machines (export and import) goes by this table, so every
// key of saved_keys.h has one line in saved_key_specs.cpp (a test checks it).
#include <climits>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pawhouse::keys {

enum class KeyKind { Text, Int, Stamp };

struct KeySpec {
    // The key; each "#" stands for a decimal number without leading zeros,
    // the first taking numbers from first.lo to first.hi, the second from second.lo..hi.
    const char* pattern;
    KeyKind kind;
    int lo = INT_MIN, hi = INT_MAX;  // the values an Int or Stamp may take
    struct Numbers {
        int lo = 0, hi = 0;
    } first{}, second{};
};

const std::vector<KeySpec>& keySpecs();
// The rule a plain key belongs to; null for a key the game does not define.
const KeySpec* specOf(std::string_view key);
// Calls `each` with every key the table can name (the composed ones over
// their number ranges).
void forEachKey(const std::function<void(const std::string& key, const KeySpec& rule)>& each);
const char* kindName(KeyKind kind);

}  // namespace pawhouse::keys
