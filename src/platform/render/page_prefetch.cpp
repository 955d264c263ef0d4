/*
 * Walks the world's components, gathers the atlas pages behind the sprites that active images and
 * mesh renderers name, and asks the sprite library to prefetch them; names the library does not
 * find are skipped.
 */
#include "platform/render/page_prefetch.h"

#include <set>

#include "platform/render/sprite_library.h"
#include "platform/scene/component.h"
#include "platform/scene/mesh_renderer.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"

namespace pw::render {

void prefetchPagesShown(const World& world) {
    SpriteLibrary& library = sprites();
    // A set, so sprites sharing a page cause one request.
    std::set<int> pages;
    auto add = [&](const std::string& name) {
        if (name.empty()) return;
        if (const Sprite* s = library.find(name)) pages.insert(s->page);
    };
    for (const Component* c : world.components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (const auto* image = dynamic_cast<const pw::Image*>(c))
            add(image->sprite);
        else if (const auto* mesh = dynamic_cast<const MeshRenderer*>(c))
            add(mesh->texture);
    }
    for (int page : pages) library.prefetch(page);
}

}  // namespace pw::render
