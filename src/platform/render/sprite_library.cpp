/*
 * Parses the atlas index into pages and named sprites, and hands out page pixels on demand. A
 * sprite refers to its page by index, so pages and sprites are replaced together. Pages with a
 * file name can drop their pixels and decode them again, while pages without one hold the sole
 * source of their image and keep it. Decoding may run ahead on a worker thread, but the page list
 * itself is touched on the calling thread, without a lock.
 */
#include "platform/render/sprite_library.h"

#include <fstream>
#include <sstream>

#include "platform/log/log.h"

namespace pw::render {

bool SpriteLibrary::load(const std::string& folder, std::string& error) {
    const std::string index = folder + "/atlas.txt";
    std::ifstream in(index);
    if (!in) {
        error = "no sprite atlas at " + index;
        return false;
    }
    // Everything is parsed into locals and moved into the members at the end, so a bad line
    // returns false with the earlier atlas still intact.
    std::vector<AtlasPage> pages;
    std::map<std::string, Sprite, std::less<>> sprites;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream ls(line);
        std::string kind;
        ls >> kind;
        if (kind == "page") {
            AtlasPage p;
            ls >> p.file >> p.width >> p.height;
            if (!ls || p.width <= 0 || p.height <= 0) {
                error = index + ":" + std::to_string(lineNo) + ": bad page line";
                return false;
            }
            pages.push_back(std::move(p));
        } else if (kind == "sprite") {
            Sprite s;
            ls >> s.name >> s.page >> s.rect.x >> s.rect.y >> s.rect.z >> s.rect.w;
            // A page's index is its order in the file, so a sprite line must come after the page
            // line it names.
            if (!ls || s.page < 0 || s.page >= static_cast<int>(pages.size())) {
                error = index + ":" + std::to_string(lineNo) + ": bad sprite line";
                return false;
            }
            float b[4];
            // The four border values are optional; without all of them the sprite keeps its zero
            // border.
            if (ls >> b[0] >> b[1] >> b[2] >> b[3]) s.border = {b[0], b[1], b[2], b[3]};
            const AtlasPage& p = pages[static_cast<std::size_t>(s.page)];
            // Pixels become fractions of the page: the rect 64, 32, 128, 64 on a 1024 by 512 page
            // gives u from 0.0625 to 0.1875 and v from 0.0625 to 0.1875.
            s.uv = {static_cast<float>(s.rect.x) / p.width, static_cast<float>(s.rect.y) / p.height,
                    static_cast<float>(s.rect.x + s.rect.z) / p.width,
                    static_cast<float>(s.rect.y + s.rect.w) / p.height};
            sprites[s.name] = s;
        } else {
            error = index + ":" + std::to_string(lineNo) + ": unknown entry '" + kind + "'";
            return false;
        }
    }
    // Run-time images survive a reload: they go after the atlas pages.
    for (auto& [name, s] : sprites_) {
        const AtlasPage& p = pages_[static_cast<std::size_t>(s.page)];
        if (!p.file.empty()) continue;
        // The old index means nothing in the new list, so the copy is renumbered before its page
        // is appended: after 3 atlas pages the first run-time image becomes page 3. It also wins
        // over an atlas sprite of the same name.
        Sprite moved = s;
        moved.page = static_cast<int>(pages.size());
        pages.push_back(p);
        sprites[name] = moved;
    }
    folder_ = folder;
    pages_ = std::move(pages);
    sprites_ = std::move(sprites);
    loaded_ = true;
    return true;
}

const Sprite* SpriteLibrary::find(std::string_view name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

std::vector<std::string> SpriteLibrary::names() const {
    std::vector<std::string> out;
    for (const auto& [name, s] : sprites_) out.push_back(name);
    return out;
}

const Sprite& SpriteLibrary::setImage(const std::string& name, Image image) {
    auto it = sprites_.find(name);
    int pageIndex;
    // A page is reused if this name already has a run-time one. A name that belongs to the atlas
    // gets a new page instead, because its atlas page may hold other sprites too.
    if (it != sprites_.end() && pages_[static_cast<std::size_t>(it->second.page)].file.empty()) {
        pageIndex = it->second.page;
    } else {
        pageIndex = static_cast<int>(pages_.size());
        pages_.emplace_back();
    }
    AtlasPage& p = pages_[static_cast<std::size_t>(pageIndex)];
    p.width = image.width;
    p.height = image.height;
    ++p.version;
    p.image = std::make_shared<Image>(std::move(image));
    Sprite s;
    s.name = name;
    s.page = pageIndex;
    s.rect = {0, 0, p.width, p.height};
    s.uv = {0, 0, 1, 1};
    return sprites_[name] = s;
}

std::shared_ptr<Image> SpriteLibrary::pageImage(int index) {
    if (index < 0 || index >= static_cast<int>(pages_.size())) return nullptr;
    AtlasPage& p = pages_[static_cast<std::size_t>(index)];
    if (!p.image && !p.file.empty() && !p.failed) {
        auto img = std::make_shared<Image>();
        std::string error;
        if (p.reading) {
            // Waits if the worker is still decoding. A future gives its result once, so it is
            // dropped straight after.
            AtlasPage::Read read = p.reading->get();
            p.reading.reset();
            *img = std::move(read.image);
            error = std::move(read.error);
        } else {
            loadPng(folder_ + "/" + p.file, *img, error);
        }
        if (!error.empty()) {
            PW_ERROR("sprite atlas page unreadable: %s", error.c_str());
            p.failed = true;
            return nullptr;
        }
        p.image = std::move(img);
    }
    return p.image;
}

void SpriteLibrary::prefetch(int index) {
    if (index < 0 || index >= static_cast<int>(pages_.size())) return;
    AtlasPage& p = pages_[static_cast<std::size_t>(index)];
    if (p.image || p.file.empty() || p.failed || p.reading) return;
    // The worker gets its own copy of the path and writes to its own result, so the page list may
    // grow or move meanwhile. The shared pointer keeps the page copyable, which a bare future
    // would not be.
    p.reading = std::make_shared<std::future<AtlasPage::Read>>(
        std::async(std::launch::async, [path = folder_ + "/" + p.file] {
            AtlasPage::Read read;
            loadPng(path, read.image, read.error);
            return read;
        }));
}

void SpriteLibrary::releasePageImage(int index) {
    if (index < 0 || index >= static_cast<int>(pages_.size())) return;
    AtlasPage& p = pages_[static_cast<std::size_t>(index)];
    if (!p.file.empty()) p.image.reset();
}

SpriteLibrary& sprites() {
    static SpriteLibrary library;
    static bool tried = false;
    if (!tried) {
        // Set before the attempt, so a missing atlas is reported once and later calls return the
        // empty library.
        tried = true;
        std::string error;
        if (!library.load(std::string(PAWHOUSE_GENERATED_DIR) + "/sprites", error))
            PW_WARN("sprites: %s; images draw as plain colour", error.c_str());
    }
    return library;
}

}  // namespace pw::render
