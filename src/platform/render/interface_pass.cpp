#include "platform/render/renderer.h"

namespace pw::render {

// The interface engine's canvases are drawn here once they exist.
void drawInterface(World&, Renderer& renderer, glm::ivec2 size) {
    renderer.ui().begin(size);
    renderer.ui().end();
}

}  // namespace pw::render
