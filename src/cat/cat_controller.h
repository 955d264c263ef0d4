#pragma once
// The cat's behaviour controller on "GameData". For now only what the house
// controller needs: the busy flag and the look and room hooks it calls. The
// behaviour state machine replaces these bodies, keeping the names.
#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"

namespace pawhouse {

class CatController : public pw::Component {
    PW_COMPONENT(CatController)
public:
    // 0 free; anything else busy (1 room action, 11 gift box, 30 bathtub,
    // 100 leaving for the play room, 103 one-off animation, ...).
    int CatStateAnima = 0;

    // Look (clean or dirty skin) and the chosen cat.
    void CatClear();
    void CatDirty();
    void SelectCatShow();
    void PutOnCloth();
    // Room actions the need setters and bar buttons start.
    void CatSleepEndTo();
    void PutCatToWC();

    bool isDirty() const { return dirty_; }

private:
    bool dirty_ = false;
};

}  // namespace pawhouse
