// The house controller's start-up check of the tutorial; the tour itself is
// in frontend/tutorial.cpp.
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
        if (GuidesUI) GuidesUI->setActive(true);
        if (newplayStep() == 0)
            for (int i = 0; i < 5 && i < static_cast<int>(CatStates.size()); ++i)
                if (CatStates[i]) CatStates[i]->setActive(false);
        for (pw::GameObject* effect :
             {UIRoot ? UIRoot->find("MainUI/cointool/setting/effect") : nullptr,
              MainGame ? MainGame->find("AllGameObject/living_room/keting/game_machines/effect") : nullptr})
            if (effect) effect->setActive(false);
    }
}

}  // namespace pawhouse
