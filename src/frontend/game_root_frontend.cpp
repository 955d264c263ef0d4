// The house controller's calls into the tutorial. The tutorial itself is not
// built yet: a cat still in it is shown the house without the guide (start
// with --skip-tutorial to play).
#include "core/game_root.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"

namespace pawhouse {

PW_REFLECT(GameRoot) {
    r.field("GuideStep", &GameRoot::GuideStep);
    r.method("testGuide", &GameRoot::testGuide);
}

void GameRoot::testGuide() {
    if (newplayStep() > 17) {
        if (GuidesUI) GuidesUI->setActive(false);
        // The features the tour kept quiet now draw the eye.
        for (pw::GameObject* effect :
             {UIRoot ? UIRoot->find("MainUI/cointool/setting/effect") : nullptr,
              MainGame ? MainGame->find("AllGameObject/living_room/keting/game_machines/effect") : nullptr})
            if (effect) effect->setActive(true);
        SyncTaskPoint();
        SyncMagicPoint();
        ChangeCatSkin();
    } else {
        PW_INFO_AT(owner(), "tutorial step %d: the guided tour is not in this build", newplayStep());
        if (GuidesUI) GuidesUI->setActive(false);
    }
}

void GameRoot::guideTick() {}

}  // namespace pawhouse
