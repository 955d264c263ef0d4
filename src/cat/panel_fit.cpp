/*
 * Sets a panel's height from its list during layout, registered with the UI system only while
 * enabled.
 */
#include "cat/panel_fit.h"

#include <algorithm>

#include "platform/scene/game_object.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"

namespace pawhouse {

PW_REFLECT(PanelFit) {
    r.field("content", &PanelFit::content);
    r.field("extra", &PanelFit::extra);
}

void PanelFit::onEnable() {
    world().service<pw::ui::UiSystem>().addDriver(this, this);
}

void PanelFit::onDisable() {
    // findService may return null, so disabling copes with a UI system that is not there.
    if (auto* ui = world().findService<pw::ui::UiSystem>()) ui->removeDriver(this);
}

int PanelFit::layoutDepth() const {
    int depth = 1;
    // Counts the list and all its ancestors from 1, so a list with two ancestors gives 4.
    for (const pw::GameObject* g = content ? content : owner(); g; g = g->parent()) ++depth;
    return depth;
}

void PanelFit::applyLayout() {
    auto* own = gameObject().getComponent<pw::RectTransform>();
    const auto* list = content ? content->getComponent<pw::RectTransform>() : nullptr;
    pw::ui::Frame parent;
    pw::GameObject* above = gameObject().parent();
    if (!own || !list || !above || !pw::ui::frameOf(*above, parent)) return;
    // Only a panel with its own height (not stretched over its parent's) can fit.
    if (own->anchorMin.y != own->anchorMax.y) return;
    // With extra 40 and a parent 800 high, a list of 500 gives 540 and one of 900 is held at 800.
    own->sizeDelta.y = std::min(list->size().y + extra, parent.size.y);
}

}  // namespace pawhouse
