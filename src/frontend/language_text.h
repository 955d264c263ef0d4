#pragma once
// A caption written in both languages in its document; it shows the player's
// own when it first appears. For labels outside the fixed table of twins.
#include <string>

#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"

namespace pawhouse {

class LanguageText : public pw::Component {
    PW_COMPONENT(LanguageText)
public:
    std::string cn;
    std::string en;

    void awake() override;
};

}  // namespace pawhouse
