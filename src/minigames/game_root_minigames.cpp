// The house's ways into its mini-games.
#include "core/game_root.h"
#include "platform/scene/world.h"

namespace pawhouse {

PW_REFLECT(GameRoot) {
    r.method("GoToMiNiGame", &GameRoot::GoToMiNiGame);
}

// The shooter runs in a scene of its own; it pays through the store, which the
// house reads again when it starts.
void GameRoot::GoToMiNiGame() {
    hideBanner();
    world().loadScene("LoadingMini");
}

}  // namespace pawhouse
