#pragma once
// A line or block of text in the object's rectangle. Labels take no taps by
// default, so a tap on a button's caption reaches the button.
#include <string>

#include "platform/ui/graphic.h"
#include "platform/ui/named_enum.h"

namespace pw {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

template <>
struct NamedEnum<TextAlignment> {
    static constexpr std::pair<const char*, TextAlignment> names[] = {
        {"upperLeft", TextAlignment::UpperLeft},       {"upperCenter", TextAlignment::UpperCenter},
        {"upperRight", TextAlignment::UpperRight},     {"middleLeft", TextAlignment::MiddleLeft},
        {"middleCenter", TextAlignment::MiddleCenter}, {"middleRight", TextAlignment::MiddleRight},
        {"lowerLeft", TextAlignment::LowerLeft},       {"lowerCenter", TextAlignment::LowerCenter},
        {"lowerRight", TextAlignment::LowerRight},     {"left", TextAlignment::MiddleLeft},
        {"center", TextAlignment::MiddleCenter},       {"right", TextAlignment::MiddleRight}};
};
template <>
struct Codec<TextAlignment> : NamedEnumCodec<TextAlignment> {};

class Text : public Graphic {
    PW_COMPONENT(Text)
public:
    Text() { raycastTarget = false; }
    std::string text;
    int fontSize = 36;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool bold = false;
    // Lines wrap at the rectangle's width; false keeps one line.
    bool wrap = true;
    float lineSpacing = 1.0f;
};

}  // namespace pw
