#pragma once
// Places the object's active children in a row, a column or a grid, top left
// first, and (with fitContent) grows the object to hold them: the content of a
// scroll view filled with tiles made from resources. Positions the game sets on
// such children are replaced at the next layout.
#include <glm/glm.hpp>

#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"
#include "platform/ui/named_enum.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace pw {

enum class LayoutDirection { Horizontal, Vertical, Grid };

template <>
struct NamedEnum<LayoutDirection> {
    static constexpr std::pair<const char*, LayoutDirection> names[] = {
        {"horizontal", LayoutDirection::Horizontal},
        {"vertical", LayoutDirection::Vertical},
        {"grid", LayoutDirection::Grid}};
};
template <>
struct Codec<LayoutDirection> : NamedEnumCodec<LayoutDirection> {};

class LayoutGroup : public Component, public ui::LayoutDriver {
    PW_COMPONENT(LayoutGroup)
public:
    LayoutDirection direction = LayoutDirection::Vertical;
    glm::vec4 padding{0.0f};  // left, right, top, bottom
    glm::vec2 spacing{0.0f};
    glm::vec2 cellSize{100.0f, 100.0f};  // grid cells (children are sized to them)
    int constraintCount = 0;             // grid columns; 0 fits as many as the width allows
    bool fitContent = true;              // grow along the direction (grids: downwards)
    // Where the block of children sits in the room left over (the nine words of Text).
    TextAlignment childAlignment = TextAlignment::UpperLeft;

    void onEnable() override;
    void onDisable() override;
    void applyLayout() override;
    int layoutDepth() const override;
};

}  // namespace pw
