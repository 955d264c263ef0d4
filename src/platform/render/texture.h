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

    // A scene's pages: after markUnused, the pages drawn from then on are in
    // use again; releaseUnused lets go of the others' textures (the previous
    // scene's art), read again from the file if they are ever drawn. Returns
    // the number of pages released.
    void markUnused();
    int releaseUnused(SpriteLibrary& library);

private:
    struct Entry {
        GpuId id = 0;
        unsigned version = 0;
        bool used = true;
    };
    std::vector<Entry> pages_;
    GpuId white_ = 0;
};

}  // namespace pw::render
