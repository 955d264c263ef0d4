// The acknowledgement banner "GotShow" (its fade runs in the tick) and the
// gold prize window shortcut.
#include "core/game_root.h"
#include "economy/show_effect.h"

namespace pawhouse {

PW_REFLECT(GameRoot) {
    r.method("GotItFinish", &GameRoot::GotItFinish);
    r.method("WaitCloseGotIt", &GameRoot::WaitCloseGotIt);
}

void GameRoot::ShowGotGoldBox(int count, int playcount) {
    if (auto* effect = getComponent<ShowEffect>()) effect->ShowEffects(1, 1, count, playcount);
}

void GameRoot::GotItFinish() {
    IsGotItemFinish = true;
    playGameSound(sound::RewardConfirmed);
    invoke("WaitCloseGotIt", 4.0);
}

void GameRoot::WaitCloseGotIt() {
    IsGotItemFinish = false;
}

}  // namespace pawhouse
