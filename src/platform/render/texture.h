#pragma once
// GL textures for sprite pages, uploaded on first use and again when a run-time
// image changes.
#include <vector>

#include "platform/render/gpu_id.h"
#include "platform/render/image.h"

namespace pw::render {

class SpriteLibrary;

GpuId createTexture(const Image& image, bool smooth = true);

class TextureCache {
public:
    ~TextureCache();
    // The page's texture, or the white texture when the page cannot be read.
    GpuId page(SpriteLibrary& library, int index);
    GpuId white();
    void clear();

private:
    struct Entry {
        GpuId id = 0;
        unsigned version = 0;
    };
    std::vector<Entry> pages_;
    GpuId white_ = 0;
};

}  // namespace pw::render
