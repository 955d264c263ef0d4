// The needs keep falling while the game is closed or in the background: the
// time away is charged in one lump, in whole minutes, through the setters.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/game_root.h"
#include "data/res.h"
#include "data/saved_keys.h"
#include "data/stamps.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "platform/store/profile_store.h"

namespace pawhouse {

PW_REFLECT(GameRoot) {
    r.field("IsOnLoading", &GameRoot::IsOnLoading);
    r.method("offline_delstate", &GameRoot::offline_delstate);
}

double GameRoot::nearest(double x) {
    // Halves go to the even neighbour whatever the rounding mode.
    const double r = std::round(x);
    if (std::fabs(x - std::trunc(x)) == 0.5) return 2.0 * std::round(x / 2.0);
    return r;
}

void GameRoot::applyRates(const StateInfo& rates, float minutes) {
    // The product is a float, as the rates are. Needs span 0..100, so a charge
    // beyond a thousand points acts as a thousand and always fits an int.
    auto charge = [minutes](float rate) {
        const double points = nearest(static_cast<float>(rate * minutes));
        return static_cast<int>(std::clamp(points, -1000.0, 1000.0));
    };
    setPlay(cat_play_value - charge(rates.Play));
    setEat(cat_eat_value - charge(rates.Eat));
    setBathe(cat_bathe_value - charge(rates.Bathe));
    setShit(cat_shit_value - charge(rates.Shit));
    setSleep(cat_sleep_value - charge(rates.Sleep));
}

void GameRoot::offline_delstate() {
    pw::ProfileStore& store = pw::profileStore();
    if (store.hasKey(keys::OfflineTime)) {
        const pw::LocalDateTime last = StampToDateTime(std::to_string(store.getInt(keys::OfflineTime, 0)));
        const double elapsed = localSecondsBetween(last, world().clock().local());
        const float minutes = static_cast<float>(nearest(elapsed / 60.0));
        const StateInfo* row = Res::StateInfos.find(4);
        if (!row) {
            PW_ERROR_AT(owner(), "no state row 4 in the configuration; time away is not charged");
        } else {
            PW_INFO_AT(owner(), "charging %.0f minutes away", minutes);
            applyRates(*row, minutes);
        }
    }
    store.setInt(keys::OfflineTime, nowStamp());
}

void GameRoot::onApplicationPause(bool ispause) {
    if (ispause) {
        if (newplayStep() > 20) {
            onPauseTime = world().clock().local();
            pausedSinceStart_ = true;
        }
        return;
    }
    if (!IsOnLoading) {
        IsOnLoading = true;
        // A resume with no pause before it is the one an app gets as it starts:
        // it charges nothing. A real first pause is charged like any other.
        if (!pausedSinceStart_) return;
    }
    if (newplayStep() <= 20 || !pausedSinceStart_) return;
    const double elapsed = localSecondsBetween(onPauseTime, world().clock().local());
    // Whole minutes; straight to float, as any int would go, without the int
    // that a clock far off would overflow.
    const float minutes = static_cast<float>(nearest(elapsed / 60.0));
    const StateInfo* row = Res::StateInfos.find(cur_state);
    if (!row) {
        PW_ERROR_AT(owner(), "no state row %d in the configuration; the pause is not charged", cur_state);
        return;
    }
    PW_INFO_AT(owner(), "charging %.0f minutes in the background", minutes);
    applyRates(*row, minutes);
    pausedSinceStart_ = false;
    // The stamp moves on at once, so a crash right after this cannot charge the
    // same pause again at the next start.
    pw::profileStore().setInt(keys::OfflineTime, nowStamp());
}

}  // namespace pawhouse
