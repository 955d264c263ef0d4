#pragma once
// The root of an interface: a rectangle of reference size (canvas units)
// scaled onto the screen. With "expand" the whole reference stays visible and
// the canvas grows along the screen's longer side; with "matchHeight" the
// reference height always fills the screen. At 16:9 both give exactly the
// reference. Canvases draw over the 3D view in sortingOrder, then creation order.
#include <glm/glm.hpp>

#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"
#include "platform/ui/named_enum.h"

namespace pw {

enum class CanvasScaleMode { Expand, MatchHeight, MatchWidth };

template <>
struct NamedEnum<CanvasScaleMode> {
    static constexpr std::pair<const char*, CanvasScaleMode> names[] = {
        {"expand", CanvasScaleMode::Expand},
        {"matchHeight", CanvasScaleMode::MatchHeight},
        {"matchWidth", CanvasScaleMode::MatchWidth}};
};
template <>
struct Codec<CanvasScaleMode> : NamedEnumCodec<CanvasScaleMode> {};

class Canvas : public Component {
    PW_COMPONENT(Canvas)
public:
    float referenceWidth = 1920.0f;
    float referenceHeight = 1080.0f;
    CanvasScaleMode scaleMode = CanvasScaleMode::Expand;
    int sortingOrder = 0;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    // Screen pixels per canvas unit on a screen of this size.
    float scaleFor(glm::ivec2 screen) const;
    // The canvas rectangle's size in canvas units on a screen of this size.
    glm::vec2 sizeFor(glm::ivec2 screen) const;
    // Creation order, the tie-break between canvases of equal sortingOrder.
    unsigned long long creationOrder() const { return seq_; }

private:
    unsigned long long seq_ = 0;
};

}  // namespace pw
