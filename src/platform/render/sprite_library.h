#pragma once
// Sprites by name ("State/white", "Props/prop_2001"), packed into atlas pages at
// build time, plus images made while the game runs (photos). No GL here: the
// renderer uploads pages when it first draws them.
#include <future>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/image.h"

namespace pw::render {

struct Sprite {
    std::string name;
    int page = -1;
    glm::ivec4 rect{0};        // x, y, width, height in the page, pixels from the top left
    glm::vec4 uv{0, 0, 1, 1};  // u0, v0, u1, v1 (v from the top)
    glm::vec4 border{0};       // left, top, right, bottom in pixels for nine-slicing
    glm::vec2 size() const { return {rect.z, rect.w}; }
};

struct AtlasPage {
    std::string file;  // empty for pages made at run time
    int width = 0;
    int height = 0;
    unsigned version = 0;          // bumped when a run-time image is replaced
    bool failed = false;           // unreadable: logged once, drawn as plain colour
    std::shared_ptr<Image> image;  // loaded on first use
    // A read begun on a worker thread (prefetch), taken over by the first use.
    struct Read {
        Image image;
        std::string error;
    };
    std::shared_ptr<std::future<Read>> reading;
};

class SpriteLibrary {
public:
    // Reads "atlas.txt" in the folder; false (logged) when it is missing or broken.
    bool load(const std::string& folder, std::string& error);
    bool loaded() const { return loaded_; }

    const Sprite* find(std::string_view name) const;
    bool has(std::string_view name) const { return find(name) != nullptr; }
    std::vector<std::string> names() const;

    // Adds or replaces a run-time image as a sprite of its own page.
    const Sprite& setImage(const std::string& name, Image image);

    std::size_t pageCount() const { return pages_.size(); }
    const AtlasPage& page(int index) const { return pages_.at(static_cast<std::size_t>(index)); }
    // The page's pixels, loaded from disk the first time; null when unreadable.
    std::shared_ptr<Image> pageImage(int index);
    // Starts reading a page's file on a worker thread, so that it is decoded by
    // the time it is first drawn; nothing for a page held, being read or made at run time.
    void prefetch(int index);
    // Lets go of a page's pixels once the GPU holds them; a page read from a
    // file is read again if it is ever wanted (pictures made at run time stay).
    void releasePageImage(int index);

private:
    std::string folder_;
    bool loaded_ = false;
    std::vector<AtlasPage> pages_;
    std::map<std::string, Sprite, std::less<>> sprites_;
};

// The game's sprites from the build (the generated sprite folder).
SpriteLibrary& sprites();

}  // namespace pw::render
