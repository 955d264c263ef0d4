#pragma once
// The calm words the player sees when the saved progress had trouble at start.
#include <string>

namespace pw {
class ProfileStore;
}

namespace pawhouse {

// Empty when the store came up clean; else one sentence in the game's language.
std::string storeNoticeText(const pw::ProfileStore& store, bool isChinese);

}  // namespace pawhouse
