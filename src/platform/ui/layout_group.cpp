/*
 * Measures the active children, assigns each a cell or a slot along one axis, optionally resizes
 * its own rectangle to fit, and then writes the children's local positions. The component
 * registers itself as a layout driver while enabled, and applyLayout does the work in one pass.
 * The steps depend on their order: sizes give the extent, the extent gives the new own size, and
 * only the refreshed frame gives correct positions.
 */
#include "platform/ui/layout_group.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/game_object.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"

namespace pw {

void LayoutGroup::onEnable() {
    world().service<ui::UiSystem>().addDriver(this, this);
}
void LayoutGroup::onDisable() {
    if (auto* ui = world().findService<ui::UiSystem>()) ui->removeDriver(this);
}

// Counts the object itself and all its ancestors, so a nested group always reports a greater depth
// than a group above it.
int LayoutGroup::layoutDepth() const {
    int depth = 0;
    for (const GameObject* g = owner(); g; g = g->parent()) ++depth;
    return depth;
}

void LayoutGroup::applyLayout() {
    ui::Frame frame;
    if (!ui::frameOf(gameObject(), frame)) return;
    std::vector<GameObject*> items;
    for (const auto& c : gameObject().children())
        if (c->activeSelf()) items.push_back(c.get());

    const bool grid = direction == LayoutDirection::Grid;
    std::vector<glm::vec2> sizes;
    for (GameObject* item : items) {
        auto* rt = item->getComponent<RectTransform>();
        // Only children with coinciding anchors are resized, because only there is sizeDelta the
        // size itself. A stretched child keeps its own size but still occupies one cell in the
        // arrangement.
        if (grid && rt && rt->anchorMin == rt->anchorMax) rt->sizeDelta = cellSize;
        sizes.push_back(grid ? cellSize : ui::childFrame(frame, *item).size);
    }

    const float innerWidth = frame.size.x - padding.x - padding.y;
    int columns = 1;
    if (grid) {
        // The last column needs no gap after it, hence the spacing added to the width: 320 wide
        // with cells of 100 and gaps of 10 gives 330 / 110 = 3 columns. A width too small for one
        // cell still gives one column, which keeps the division by columns below valid.
        columns = constraintCount > 0 ? constraintCount
                                      : std::max(1, static_cast<int>(std::floor((innerWidth + spacing.x) /
                                                                                (cellSize.x + spacing.x))));
    }

    // Top-left corners of each item, from the top-left inner corner.
    std::vector<glm::vec2> corners(items.size());
    glm::vec2 extent(0.0f);
    float cursor = 0.0f;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (direction == LayoutDirection::Horizontal) {
            corners[i] = {cursor, 0.0f};
            cursor += sizes[i].x + spacing.x;
            // The extent ends at the last item and leaves out the gap after it: three items of 50
            // with gaps of 10 start at 0, 60 and 120 and reach 170.
            extent = {corners[i].x + sizes[i].x, std::max(extent.y, sizes[i].y)};
        } else if (direction == LayoutDirection::Vertical) {
            corners[i] = {0.0f, cursor};
            cursor += sizes[i].y + spacing.y;
            extent = {std::max(extent.x, sizes[i].x), corners[i].y + sizes[i].y};
        } else {
            int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
            corners[i] = {col * (cellSize.x + spacing.x), row * (cellSize.y + spacing.y)};
            extent = glm::max(extent, corners[i] + cellSize);
        }
    }

    if (fitContent) {
        auto* own = gameObject().getComponent<RectTransform>();
        ui::Frame parentFrame;
        glm::vec2 parentSize(0.0f);
        if (GameObject* p = gameObject().parent(); p && ui::frameOf(*p, parentFrame))
            parentSize = parentFrame.size;
        if (own) {
            const int axis = direction == LayoutDirection::Horizontal ? 0 : 1;
            float want = extent[axis] + (axis == 0 ? padding.x + padding.y : padding.z + padding.w);
            // Inverts the size rule of childFrame. To be 500 high with anchors 0 to 1 in a parent
            // of 300, sizeDelta becomes 200. Without a parent frame, parentSize is zero and
            // sizeDelta is the full size.
            own->sizeDelta[axis] = want - (own->anchorMax[axis] - own->anchorMin[axis]) * parentSize[axis];
            // The new size also moves the edges relative to the pivot, so the old frame would
            // misplace every child.
            if (!ui::frameOf(gameObject(), frame)) return;
        }
    }

    // The block of children within the padded room; each child also aligns
    // across a row or column that is wider than itself.
    const int align = static_cast<int>(childAlignment);
    // Relies on the alignments being numbered row by row, three to a row. Value 5 gives column 2
    // and row 1, so a share of (1, 0.5): all the spare width on the left, and half the spare
    // height above.
    const glm::vec2 share(static_cast<float>(align % 3) * 0.5f, static_cast<float>(align / 3) * 0.5f);
    const glm::vec2 room(frame.size.x - padding.x - padding.y, frame.size.y - padding.z - padding.w);
    // Content larger than the room has no spare space, so it starts at the top left and runs over
    // the far edges.
    const glm::vec2 spare = glm::max(room - extent, glm::vec2(0.0f)) * share;
    const glm::vec2 topLeft(-frame.pivot.x * frame.size.x + padding.x + spare.x,
                            (1.0f - frame.pivot.y) * frame.size.y - padding.z - spare.y);
    for (std::size_t i = 0; i < items.size(); ++i) {
        // These defaults must match those in childFrame, which uses them for objects without a
        // RectTransform.
        glm::vec2 aMin(0.0f), aMax(1.0f), pivot(0.5f);
        if (auto* rt = items[i]->getComponent<RectTransform>()) {
            aMin = rt->anchorMin;
            aMax = rt->anchorMax;
            pivot = rt->pivot;
        }
        glm::vec2 across(0.0f);
        if (direction == LayoutDirection::Vertical) across.x = (extent.x - sizes[i].x) * share.x;
        if (direction == LayoutDirection::Horizontal) across.y = (extent.y - sizes[i].y) * share.y;
        // Corners count downwards from the top, while the frame has y up, hence the minus sign.
        // The result is the child's pivot: a 100 by 50 item with a centred pivot and corner (0,
        // 60) lies at (50, -85) from topLeft.
        glm::vec2 at = topLeft + glm::vec2(corners[i].x + across.x + pivot.x * sizes[i].x,
                                           -(corners[i].y + across.y + (1.0f - pivot.y) * sizes[i].y));
        glm::vec2 anchor = frame.localMin() + glm::mix(aMin, aMax, pivot) * frame.size;
        glm::vec3 p = items[i]->transform().localPosition();
        items[i]->transform().setLocalPosition({at - anchor, p.z});
    }
}

PW_REFLECT(LayoutGroup) {
    r.field("direction", &LayoutGroup::direction);
    r.field("padding", &LayoutGroup::padding);
    r.field("spacing", &LayoutGroup::spacing);
    r.field("cellSize", &LayoutGroup::cellSize);
    r.field("constraintCount", &LayoutGroup::constraintCount);
    r.field("fitContent", &LayoutGroup::fitContent);
    r.field("childAlignment", &LayoutGroup::childAlignment);
    r.method("applyLayout", &LayoutGroup::applyLayout);
}

}  // namespace pw
