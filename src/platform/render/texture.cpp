/*
 * Turns images into GL textures and keeps one per sprite page, indexed like the library's pages. A
 * page is uploaded when it is first asked for and again when its version in the library differs
 * from the one uploaded. Scene changes run markUnused, then the drawing that calls page, then
 * releaseUnused. The calls that create or delete textures, the destructor included, need the GL
 * context to be current.
 */
#include "platform/render/texture.h"

#include "platform/render/gl.h"
#include "platform/render/sprite_library.h"

namespace pw::render {

GLuint createTexture(const Image& image, bool smooth) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Rows are packed without padding. With GL's default alignment of 4, an RGB image 3 pixels
    // wide would be read as 12 bytes per row instead of 9, and the picture would skew.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLenum format = image.channels == 3 ? GL_RGB : GL_RGBA;
    glTexImage2D(GL_TEXTURE_2D, 0, image.channels == 3 ? GL_RGB8 : GL_RGBA8, image.width, image.height, 0,
                 format, GL_UNSIGNED_BYTE, image.pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

TextureCache::~TextureCache() {
    clear();
}

void TextureCache::clear() {
    for (Entry& e : pages_)
        if (e.id) glDeleteTextures(1, &e.id);
    pages_.clear();
    if (white_) glDeleteTextures(1, &white_);
    white_ = 0;
}

GLuint TextureCache::white() {
    if (!white_) {
        Image img;
        img.width = img.height = 1;
        img.pixels = {255, 255, 255, 255};
        white_ = createTexture(img, false);
    }
    return white_;
}

GLuint TextureCache::page(SpriteLibrary& library, int index) {
    if (index < 0 || index >= static_cast<int>(library.pageCount())) return white();
    if (pages_.size() < library.pageCount()) pages_.resize(library.pageCount());
    Entry& e = pages_[static_cast<std::size_t>(index)];
    // Marked before the version check, so a page that is already uploaded also survives the next
    // releaseUnused.
    e.used = true;
    const unsigned version = library.page(index).version;
    if (e.id && e.version == version) return e.id;
    auto img = library.pageImage(index);
    // A failed read leaves the entry as it was, so the next call tries again.
    if (!img) return white();
    if (e.id) glDeleteTextures(1, &e.id);
    e.id = createTexture(*img);
    e.version = version;
    img.reset();
    library.releasePageImage(index);
    return e.id;
}

void TextureCache::markUnused() {
    for (Entry& e : pages_) e.used = false;
}

int TextureCache::releaseUnused(SpriteLibrary& library) {
    int released = 0;
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        Entry& e = pages_[i];
        // Pictures made at run time have no file to come back from: they stay.
        if (e.used || !e.id || i >= library.pageCount() || library.page(static_cast<int>(i)).file.empty())
            continue;
        glDeleteTextures(1, &e.id);
        // The id goes back to 0, which makes the next page call upload again whatever the version
        // says.
        e = Entry{};
        library.releasePageImage(static_cast<int>(i));
        ++released;
    }
    return released;
}

}  // namespace pw::render
