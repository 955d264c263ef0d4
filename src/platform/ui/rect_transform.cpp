/*
 * Reads and writes a rectangle's position through its Transform, and works out its size from the
 * layout frames of the object and its parent.
 */
#include "platform/ui/rect_transform.h"

#include "platform/scene/game_object.h"
#include "platform/ui/layout.h"

namespace pw {

glm::vec2 RectTransform::anchoredPosition() const {
    return glm::vec2(transform().localPosition());
}

void RectTransform::setAnchoredPosition(glm::vec2 p) {
    glm::vec3 local = transform().localPosition();
    // The old z goes back in, so moving the rectangle in its plane keeps its depth.
    transform().setLocalPosition({p.x, p.y, local.z});
}

glm::vec2 RectTransform::size() const {
    ui::Frame f;
    if (ui::frameOf(gameObject(), f)) return f.size;
    return sizeDelta;
}

void RectTransform::setSize(glm::vec2 s) {
    glm::vec2 parentSize(0.0f);
    ui::Frame f;
    if (GameObject* p = gameObject().parent(); p && ui::frameOf(*p, f)) parentSize = f.size;
    // With anchors 0 to 1 across a 400 wide parent, asking for 300 stores -100. Without a parent
    // frame the parent's size counts as zero.
    sizeDelta = s - (anchorMax - anchorMin) * parentSize;
}

PW_REFLECT(RectTransform) {
    r.field("anchorMin", &RectTransform::anchorMin);
    r.field("anchorMax", &RectTransform::anchorMax);
    r.field("pivot", &RectTransform::pivot);
    r.field("sizeDelta", &RectTransform::sizeDelta);
    r.property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::setAnchoredPosition);
    // Short names for documents.
    r.property("pos", &RectTransform::anchoredPosition, &RectTransform::setAnchoredPosition);
    // This writes sizeDelta directly, not through setSize, so under stretched anchors it differs
    // from rectSize.
    r.field("size", &RectTransform::sizeDelta);
    r.readonly("rectSize", &RectTransform::size);
}

}  // namespace pw
