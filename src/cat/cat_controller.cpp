#include "cat/cat_controller.h"

#include "platform/log/log.h"

namespace pawhouse {

PW_REFLECT(CatController) {
    r.field("CatStateAnima", &CatController::CatStateAnima);
    r.method("CatClear", &CatController::CatClear);
    r.method("CatDirty", &CatController::CatDirty);
    r.method("SelectCatShow", &CatController::SelectCatShow);
    r.method("PutOnCloth", &CatController::PutOnCloth);
    r.method("CatSleepEndTo", &CatController::CatSleepEndTo);
    r.method("PutCatToWC", &CatController::PutCatToWC);
}

void CatController::CatClear() {
    dirty_ = false;
}
void CatController::CatDirty() {
    dirty_ = true;
}
void CatController::SelectCatShow() {}
void CatController::PutOnCloth() {}

// The sleeping and litter-box sequences are not built yet: log, stay free.
void CatController::CatSleepEndTo() {
    PW_DEBUG("CatController.CatSleepEndTo: no sleep sequence yet");
}
void CatController::PutCatToWC() {
    PW_DEBUG("CatController.PutCatToWC: no litter-box sequence yet");
}

}  // namespace pawhouse
