/*
 * Writes the cn or en caption into the Text on the same object once, in awake, so later changes to
 * either field do not reach the label.
 */
#include "frontend/language_text.h"

#include "data/language.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/ui/text.h"

namespace pawhouse {

PW_REFLECT(LanguageText) {
    r.field("cn", &LanguageText::cn);
    r.field("en", &LanguageText::en);
}

void LanguageText::awake() {
    auto* text = getComponent<pw::Text>();
    if (!text) {
        PW_WARN_AT(owner(), "LanguageText needs a Text on the same object");
        return;
    }
    text->text = systemIsChinese() ? cn : en;
}

}  // namespace pawhouse
