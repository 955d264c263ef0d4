/*
 * Exposes the ride cats' handlers by name through reflection and implements the two that act: one
 * looks up GameRoot on "GameData" and ends the slide ride, the other switches pose objects by id.
 */
#include "minigames/ride_models.h"

#include "core/game_root.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace pawhouse {

PW_REFLECT(catmodel) {
    r.method("CatIdleSound", &catmodel::CatIdleSound);
    r.method("PlayIdle", &catmodel::PlayIdle);
    r.method("PlayIdle1", &catmodel::PlayIdle1);
    r.method("Action2", &catmodel::Action2);
    r.method("Action3", &catmodel::Action3);
    r.method("Action4", &catmodel::Action4);
    r.method("Action5", &catmodel::Action5);
    r.method("Action6", &catmodel::Action6);
    r.method("EndSlider", &catmodel::EndSlider);
}

PW_REFLECT(Cat_Beng_Contr) {
    r.field("Cat_Bengs", &Cat_Beng_Contr::Cat_Bengs);
    r.field("bengid", &Cat_Beng_Contr::bengid);
    r.method("ChangeCat", &Cat_Beng_Contr::ChangeCat);
}

void catmodel::EndSlider() {
    if (pw::GameObject* data = world().find("GameData"))
        if (auto* root = data->getComponent<GameRoot>()) root->SliderReturn();
}

void Cat_Beng_Contr::ChangeCat(int id) {
    if (id == bengid) return;
    bengid = id;
    // Jump 4 keeps the pose on show.
    if (id == 4) return;
    // Ids 1 to 3 show entries 0 to 2 and id 5 shows entry 3. Any other id gives -1, which matches
    // no index, so every variant is hidden.
    const int shown = id >= 1 && id <= 3 ? id - 1 : id == 5 ? 3 : -1;
    for (std::size_t i = 0; i < Cat_Bengs.size(); ++i)
        if (Cat_Bengs[i]) Cat_Bengs[i]->setActive(static_cast<int>(i) == shown);
}

}  // namespace pawhouse
