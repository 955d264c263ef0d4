#pragma once
// The rectangle of an interface object inside its parent's rectangle.
//
// Units are canvas units (the reference resolution), y up. The object's
// Transform localPosition (x, y) is its anchored position: the offset of its
// pivot from its anchor point in the parent's rectangle. With point anchors
// (anchorMin == anchorMax) that is the anchor point itself; with stretched
// anchors it is the point of the anchor box at the pivot's fraction. The
// default (centre anchors) under a centre-pivoted parent makes localPosition
// the offset from the parent's pivot. Rotation and scale act about the pivot.
#include <glm/glm.hpp>

#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"

namespace pw {

class RectTransform : public Component {
    PW_COMPONENT(RectTransform)
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    // The size beyond what stretched anchors give; the plain size for point anchors.
    glm::vec2 sizeDelta{100.0f, 100.0f};

    glm::vec2 anchoredPosition() const;
    void setAnchoredPosition(glm::vec2 p);
    // The size in canvas units now (stretched anchors follow the parent).
    glm::vec2 size() const;
    // Sets the size whatever the anchors (sizeDelta absorbs the parent's part).
    void setSize(glm::vec2 size);
};

}  // namespace pw
