/*
 * Lays out a row of images by moving them, without switching any on or off. Both the start and
 * each horizontal drag go through select_cat, which checks the index, stores it and places the
 * whole row again. An empty row is ignored.
 */
#include "frontend/selectcat.h"

#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace pawhouse {

PW_REFLECT(selectcat) {
    r.field("_allcats", &selectcat::_allcats);
    r.field("UI_root", &selectcat::UI_root);
    r.field("selected", &selectcat::selected);
    r.method("select_cat", &selectcat::select_cat);
}

void selectcat::start() {
    select_cat(selected);
}

// Adding n - 1 instead of subtracting 1 keeps the remainder from going negative: with five images
// and 0 selected, the neighbours are 4 and 1. With two images both neighbours are the same one,
// and the first match puts it at -500.
void selectcat::select_cat(int catid) {
    const int n = static_cast<int>(_allcats.size());
    if (n == 0) return;
    if (catid < 0 || catid >= n) {
        PW_WARN_AT(owner(), "no image %d in a row of %d", catid, n);
        return;
    }
    selected = catid;
    for (int i = 0; i < n; ++i) {
        pw::GameObject* image = _allcats[static_cast<std::size_t>(i)];
        if (!image) continue;
        glm::vec3 at{5000.0f, 0.0f, 0.0f};
        if (i == catid)
            at = {0.0f, -150.0f, 0.0f};
        else if (i == (catid + n - 1) % n)
            at = {-500.0f, 0.0f, 0.0f};
        else if (i == (catid + 1) % n)
            at = {500.0f, 0.0f, 0.0f};
        image->transform().setLocalPosition(at);
    }
}

void selectcat::onDrag(const pw::PointerEvent& e) {
    const int n = static_cast<int>(_allcats.size());
    if (n == 0 || e.delta.x == 0.0f) return;
    select_cat(e.delta.x > 0.0f ? (selected + 1) % n : (selected + n - 1) % n);
}

}  // namespace pawhouse
