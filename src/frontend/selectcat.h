#pragma once
// A row of five images swiped one at a time: the selected one in front, its
// neighbours (cyclically) at either side, the rest out of sight.
#include <vector>

#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"

namespace pawhouse {

class selectcat : public pw::Component {
    PW_COMPONENT(selectcat)
public:
    std::vector<pw::GameObject*> _allcats;  // five images
    pw::GameObject* UI_root = nullptr;
    int selected = 0;

    void start() override;
    void select_cat(int catid);
    void onDrag(const pw::PointerEvent& e) override;
};

}  // namespace pawhouse
