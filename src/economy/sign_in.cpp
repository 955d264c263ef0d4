// The sign-in calendar on the house controller: one reward per calendar day
// on which the player collects, seven days to a calendar, a new calendar
// drawn on the first day after the seventh collection.
#include <string>
#include <vector>

#include "core/game_codes.h"
#include "core/game_root.h"
#include "data/res.h"
#include "data/saved_keys.h"
#include "economy/sign_reward.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/scene/world.h"
#include "platform/store/profile_store.h"

namespace pawhouse {

PW_REFLECT(GameRoot) {
    r.field("IsGetSign", &GameRoot::IsGetSign);
    r.method("SignReward", &GameRoot::SignReward);
    r.method("RestSignRewards", &GameRoot::RestSignRewards);
    r.method("GetSignBtn", &GameRoot::GetSignBtn);
}

// Decides whether today's reward is open and redraws the panel. It only ever raises IsGetSign;
// GetSignBtn is what lowers it.
void GameRoot::SyncSignRewards() {
    pw::ProfileStore& store = pw::profileStore();
    if (store.hasKey(keys::SignRewardGotTime)) {
        pw::LocalDateTime midnight = world().clock().local();
        midnight.hour = midnight.minute = midnight.second = midnight.millisecond = 0;
        // Positive when the last collection came before today's midnight: one at 23:50 opens the
        // reward again at 00:10, while one made at midnight or later today does not.
        if (DateTimeToStamp(midnight) - store.getInt(keys::SignRewardGotTime, 0) > 0) {
            // The finished calendar is replaced here, not at the seventh collection, so its marks
            // stay visible for the rest of that day.
            if (store.getInt(keys::SignRewardGot, 0) >= 7) {
                RestSignRewards();
                store.setInt(keys::SignRewardGot, 0);
            }
            IsGetSign = true;
        }
    } else {
        SignReward();
        IsGetSign = true;
    }
    if (signReward_) signReward_->SyncSign(IsGetSign);
}

void GameRoot::SignReward() {
    pw::ProfileStore& store = pw::profileStore();
    // A stored first day means a calendar exists, so starting again before the first collection
    // keeps it.
    if (store.hasKey(keys::signRewardDay(1))) return;
    int d = 1;
    // Takes the first row for each day in one pass, so days must ascend in the table: rows for
    // days 1, 1, 2, 3 give keys 0, 2 and 3.
    for (int key = 0; key < Res::SignRewardInfos.Count() && d <= 7; ++key) {
        const SignRewardInfo* info = Res::SignRewardInfos.find(key);
        if (info && info->Day == d) {
            store.setInt(keys::signRewardDay(d), key);
            ++d;
        }
    }
    if (d <= 7) PW_ERROR_AT(owner(), "the sign-in table has no candidate for day %d", d);
}

void GameRoot::RestSignRewards() {
    std::vector<int> byDay[7];
    for (const auto& [key, info] : Res::SignRewardInfos)
        if (info.Day >= 1 && info.Day <= 7) byDay[info.Day - 1].push_back(key);
    pw::ProfileStore& store = pw::profileStore();
    for (int d = 1; d <= 7; ++d) {
        const std::vector<int>& group = byDay[d - 1];
        if (group.empty()) {
            PW_ERROR_AT(owner(), "the sign-in table has no candidate for day %d", d);
            // A day without candidates keeps the key from the previous calendar.
            continue;
        }
        store.setInt(keys::signRewardDay(d), group[pw::random::range(0, static_cast<int>(group.size()))]);
    }
}

void GameRoot::GetSignBtn() {
    if (!IsGetSign) return;
    // Lowered before anything is paid, so a second press returns at once.
    IsGetSign = false;
    pw::ProfileStore& store = pw::profileStore();
    store.setInt(keys::SignRewardGotTime, nowStamp());
    const int got = store.getInt(keys::SignRewardGot, 0) + 1;
    store.setInt(keys::SignRewardGot, got);
    // The raised count is also the day: after three collections, got is 4 and day 4's row is paid.
    const SignRewardInfo& info = Res::SignRewardInfos[store.getInt(keys::signRewardDay(got), 0)];
    GotProps(info.ItemId, info.Number);
    // Must follow the saved count, which the panel reads to place its marks.
    if (signReward_) signReward_->SyncSign(false);
    SyncCoins();
    playGameSound(sound::SignInTaken);
    GotItFinish();
    invoke("CloseSignReward", 2.0);
}

void GameRoot::ShowSignReward() {
    ManagerUI(panel::SignReward);
    playGameSound(sound::PanelOpen);
}

}  // namespace pawhouse
