#pragma once
// Reading the atlas pages a world shows before its first frame is drawn.
namespace pw {
class World;
}

namespace pw::render {

// Starts reading, each on a worker thread, the atlas pages of the images and
// textured meshes the world shows now, so they are decoded while the window
// opens; a page nothing shows yet is read when it is first drawn, as before.
void prefetchPagesShown(const World& world);

}  // namespace pw::render
