// The sign-in panel: seven day tiles with their rewards, the collected marks,
// the highlight of the day to collect and the collect button.
#include "economy/sign_reward.h"

#include <string>

#include "core/game_root.h"
#include "data/res.h"
#include "data/saved_keys.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/lookup.h"
#include "platform/scene/world.h"
#include "platform/store/profile_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace pawhouse {

PW_REFLECT(SignReward) {
    r.field("SignRewardUI", &SignReward::SignRewardUI);
    r.field("GotBtn", &SignReward::GotBtn);
    r.field("GotBtn_e", &SignReward::GotBtn_e);
    r.field("GotBtned", &SignReward::GotBtned);
    r.field("GotBtned_e", &SignReward::GotBtned_e);
    r.field("IsBtn", &SignReward::IsBtn);
    r.method("StartSignReward", &SignReward::StartSignReward);
    r.method("SyncSign", &SignReward::SyncSign);
    r.method("ShowSignReward", &SignReward::ShowSignReward);
    r.method("GotReward", &SignReward::GotReward);
    r.method("IsGetSign", &SignReward::IsGetSign);
}

namespace {}  // namespace

// Finds the panel's parts once and keeps the pointers for later redraws. A missing part is logged
// and stored as null.
void SignReward::StartSignReward() {
    UI_Root = world().find("Canvas");
    _GameRoot = getComponent<GameRoot>();
    auto node = [this](const std::string& path) {
        pw::GameObject* found = UI_Root ? UI_Root->find(path) : nullptr;
        if (!found) PW_WARN_AT(owner(), "the sign-in panel has no \"Canvas/%s\"", path.c_str());
        return found;
    };
    SignRewardUI = node("SignReward");
    // Emptied first so that running this again does not leave old tiles in front of the new ones.
    rewards.clear();
    shades.clear();
    effects.clear();
    texts.clear();
    for (int d = 1; d <= 7; ++d) {
        const std::string day = "SignReward/Day" + std::to_string(d);
        // Null results are pushed as well, which keeps index d - 1 matched to day d in each list.
        rewards.push_back(pw::componentOf<pw::Image>(node(day)));
        shades.push_back(node(day + "/Got"));
        effects.push_back(node(day + "/sevenday"));
        texts.push_back(pw::componentOf<pw::Text>(node(day + "/Text")));
    }
    GotBtn = node("SignReward/cn/GotBtn");
    GotBtn_e = node("SignReward/en/GotBtn_e");
    GotBtned = node("SignReward/cn/GotBtned");
    GotBtned_e = node("SignReward/en/GotBtned_e");
    for (pw::GameObject* b : {GotBtn, GotBtn_e})
        if (auto* button = pw::componentOf<pw::Button>(b)) button->addListener([this] { GotReward(); });
}

// Copies the collect state, then fills each tile from the row saved for its day. The calendar
// should be stored beforehand, since a day without a saved key shows row 0.
void SignReward::SyncSign(bool gotbtn) {
    IsBtn = gotbtn;
    pw::ProfileStore& store = pw::profileStore();
    for (int d = 1; d <= 7; ++d) {
        const SignRewardInfo& info = Res::SignRewardInfos[store.getInt(keys::signRewardDay(d), 0)];
        // The size tests let this run before StartSignReward has filled the lists; the tiles are
        // then simply skipped.
        if (pw::Image* icon = rewards.size() >= static_cast<std::size_t>(d) ? rewards[d - 1] : nullptr)
            icon->sprite = "Props/prop_" + std::to_string(info.ItemId);
        if (pw::Text* text = texts.size() >= static_cast<std::size_t>(d) ? texts[d - 1] : nullptr)
            text->text = "X" + std::to_string(info.Number);
    }
    ShowSignReward();
}

void SignReward::ShowSignReward() {
    const int got = pw::profileStore().getInt(keys::SignRewardGot, 0);
    // With three days collected, indices 0 to 2 are marked as taken, and index 3, day 4, is the
    // one highlighted below.
    for (std::size_t i = 0; i < shades.size(); ++i) setActive(shades[i], static_cast<int>(i) < got);
    // Cleared first, so yesterday's highlight does not stay lit beside today's.
    for (pw::GameObject* e : effects) setActive(e, false);
    setActive(GotBtn, IsBtn);
    setActive(GotBtn_e, IsBtn);
    setActive(GotBtned, !IsBtn);
    setActive(GotBtned_e, !IsBtn);
    // After the seventh collection the count is 7, past the last index, so no tile is highlighted.
    if (IsBtn && got >= 0 && got < static_cast<int>(effects.size())) setActive(effects[got], true);
    const bool chinese = _GameRoot && _GameRoot->IsChinese;
    // Both languages' buttons were set above; hiding one parent leaves only the player's language
    // in view.
    setActive(UI_Root ? UI_Root->find("SignReward/cn") : nullptr, chinese);
    setActive(UI_Root ? UI_Root->find("SignReward/en") : nullptr, !chinese);
}

void SignReward::GotReward() {
    // The controller checks whether collecting is allowed and calls SyncSign back, so nothing is
    // redrawn here.
    if (_GameRoot) _GameRoot->GetSignBtn();
}

bool SignReward::IsGetSign() const {
    // Asks the controller for its current flag, whereas IsBtn holds the value from the last
    // SyncSign.
    return _GameRoot && _GameRoot->IsGetSign;
}

}  // namespace pawhouse
