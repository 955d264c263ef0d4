// Packs rasterised sprites into atlas pages.
//   pawhouse_sprite_pack LIST OUT
// LIST has one sprite a line: name, PNG file and SVG source separated by tabs.
// OUT receives atlas_N.png pages and atlas.txt (see SpriteLibrary). An SVG
// root may carry data-slice="left top right bottom" for nine-sliced panels.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <zlib.h>

namespace {
// stb's own deflate is quick but loose; zlib at its best level makes the pages
// markedly smaller for the same pixels.
unsigned char* deflateBest(unsigned char* data, int length, int* outLength, int) {
    uLongf size = compressBound(static_cast<uLong>(length));
    auto* out = static_cast<unsigned char*>(std::malloc(size));
    if (!out || compress2(out, &size, data, static_cast<uLong>(length), Z_BEST_COMPRESSION) != Z_OK) {
        std::free(out);
        return nullptr;
    }
    *outLength = static_cast<int>(size);
    return out;
}
}  // namespace

#define STBIW_ZLIB_COMPRESS deflateBest
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#include <stb/stb_rect_pack.h>
#pragma GCC diagnostic pop

namespace {

constexpr int kPage = 2048;
constexpr int kPad = 2;
constexpr int kSmallSprite =
    256 * 256;  // pixels  // edge pixels repeated around each sprite so filtering never bleeds

struct Sprite {
    std::string name;
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
    std::string slice;
    int page = -1, x = 0, y = 0;
};

std::string sliceOf(const std::string& svgPath) {
    std::ifstream in(svgPath);
    std::stringstream ss;
    ss << in.rdbuf();
    std::smatch m;
    const std::string text = ss.str();
    static const std::regex re("data-slice=\"([0-9. ]+)\"");
    return std::regex_search(text, m, re) ? m[1].str() : std::string();
}

// Flat-coloured art often packs smaller unfiltered than with stb's per-row
// filter choice; both are tried and the smaller file kept.
bool writeSmallestPng(const std::string& path, int w, int h, std::vector<unsigned char>& rgba) {
    unsigned char* best = nullptr;
    int bestLength = 0;
    for (int filter : {-1, 0}) {
        stbi_write_force_png_filter = filter;
        int length = 0;
        unsigned char* png = stbi_write_png_to_mem(rgba.data(), w * 4, w, h, 4, &length);
        if (png && (!best || length < bestLength)) {
            std::free(best);
            best = png;
            bestLength = length;
        } else {
            std::free(png);
        }
    }
    if (!best) return false;
    FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = f && std::fwrite(best, 1, static_cast<std::size_t>(bestLength), f) ==
                       static_cast<std::size_t>(bestLength);
    if (f) ok = std::fclose(f) == 0 && ok;
    std::free(best);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s LIST OUT\n", argv[0]);
        return 2;
    }
    std::ifstream list(argv[1]);
    const std::string out = argv[2];
    std::vector<Sprite> sprites;
    std::string line;
    while (std::getline(list, line)) {
        if (line.empty()) continue;
        std::istringstream ls(line);
        Sprite s;
        std::string png, svg;
        std::getline(ls, s.name, '\t');
        std::getline(ls, png, '\t');
        std::getline(ls, svg, '\t');
        int n = 0;
        unsigned char* data = stbi_load(png.c_str(), &s.w, &s.h, &n, 4);
        if (!data) {
            std::fprintf(stderr, "sprite %s: cannot read %s\n", s.name.c_str(), png.c_str());
            return 1;
        }
        if (s.w + 2 * kPad > kPage || s.h + 2 * kPad > kPage) {
            std::fprintf(stderr, "sprite %s: %dx%d is larger than an atlas page\n", s.name.c_str(), s.w, s.h);
            stbi_image_free(data);
            return 1;
        }
        s.rgba.assign(data, data + static_cast<std::size_t>(s.w) * s.h * 4);
        stbi_image_free(data);
        s.slice = sliceOf(svg);
        sprites.push_back(std::move(s));
    }

    // Large pictures shown together are one set: a picture ("Jigsaw/dog") and the
    // sprites named after it ("Jigsaw/dog_bg", "Jigsaw/dog_3"). Each set is packed
    // on pages of its own, so showing one reads and uploads one small page, not
    // every page that a share of it spilled onto. Everything else comes first.
    std::map<std::string, std::size_t> byName;
    for (std::size_t i = 0; i < sprites.size(); ++i) byName[sprites[i].name] = i;
    // The set is named by the shortest such stem that is a large picture.
    auto setOf = [&](const Sprite& s) {
        std::string set;
        for (std::string stem = s.name;;) {
            if (auto it = byName.find(stem); it != byName.end()) {
                const Sprite& head = sprites[it->second];
                if (head.w * head.h > kSmallSprite && head.name.rfind("Start/", 0) != 0) set = stem;
            }
            const std::size_t cut = stem.rfind('_');
            const std::size_t folder = stem.rfind('/');
            if (cut == std::string::npos || (folder != std::string::npos && cut < folder)) return set;
            stem.resize(cut);
        }
    };
    std::map<std::string, std::vector<std::size_t>> sets;
    std::vector<std::size_t> loose;
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const std::string set = setOf(sprites[i]);
        (set.empty() ? loose : sets[set]).push_back(i);
    }
    std::vector<std::vector<std::size_t>> groups{loose};
    for (auto& [name, members] : sets) groups.push_back(members);

    // Fill pages one after another with whatever of the group still fits.
    int pages = 0;
    std::vector<std::pair<int, int>> pageSizes;
    for (std::vector<std::size_t>& left : groups) {
        while (!left.empty()) {
            // Small sprites first: icons, buttons and bars shown together then share
            // one page (one draw call); large pictures fill what is left and spill over.
            // The start screens' pictures go with the small ones: the game's first
            // screens then draw from the first page alone, and it alone is read.
            auto first = [&](std::size_t i) {
                return sprites[i].w * sprites[i].h <= kSmallSprite || sprites[i].name.rfind("Start/", 0) == 0;
            };
            std::stable_partition(left.begin(), left.end(), first);
            std::vector<stbrp_rect> rects(left.size());
            std::size_t smallCount = 0;
            for (std::size_t i = 0; i < left.size(); ++i) {
                rects[i].id = static_cast<int>(left[i]);
                rects[i].w = sprites[left[i]].w + 2 * kPad;
                rects[i].h = sprites[left[i]].h + 2 * kPad;
                if (first(left[i])) ++smallCount;
            }
            std::vector<stbrp_node> nodes(kPage);
            stbrp_context ctx;
            stbrp_init_target(&ctx, kPage, kPage, nodes.data(), static_cast<int>(nodes.size()));
            stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(smallCount));
            stbrp_pack_rects(&ctx, rects.data() + smallCount, static_cast<int>(rects.size() - smallCount));
            std::vector<std::size_t> next;
            int usedW = 1, usedH = 1;
            for (const stbrp_rect& r : rects) {
                Sprite& s = sprites[static_cast<std::size_t>(r.id)];
                if (!r.was_packed) {
                    next.push_back(static_cast<std::size_t>(r.id));
                    continue;
                }
                s.page = pages;
                s.x = r.x + kPad;
                s.y = r.y + kPad;
                usedW = std::max(usedW, r.x + r.w);
                usedH = std::max(usedH, r.y + r.h);
            }
            // Pages shrink to the next power of two that holds their sprites; one
            // that would leave an eighth of its rows or more empty keeps only the
            // rows it needs (in eights): a page filled to 1560 rows makes a texture
            // a quarter smaller than one of 2048.
            int pw = 1, ph = 1;
            while (pw < usedW) pw *= 2;
            while (ph < usedH) ph *= 2;
            if (const int rows = (usedH + 7) / 8 * 8; rows <= ph - ph / 8) ph = rows;
            pageSizes.emplace_back(pw, ph);
            ++pages;
            left = std::move(next);
        }
    }

    std::ofstream index(out + "/atlas.txt.part");
    index << "# generated by pawhouse_sprite_pack from assets/sprites\n";
    for (int p = 0; p < pages; ++p) {
        const auto [pw, ph] = pageSizes[static_cast<std::size_t>(p)];
        std::vector<unsigned char> page(static_cast<std::size_t>(pw) * ph * 4, 0);
        for (const Sprite& s : sprites) {
            if (s.page != p) continue;
            for (int y = -kPad; y < s.h + kPad; ++y)
                for (int x = -kPad; x < s.w + kPad; ++x) {
                    const int sx = std::clamp(x, 0, s.w - 1), sy = std::clamp(y, 0, s.h - 1);
                    const unsigned char* src = &s.rgba[(static_cast<std::size_t>(sy) * s.w + sx) * 4];
                    unsigned char* dst = &page[(static_cast<std::size_t>(s.y + y) * pw + (s.x + x)) * 4];
                    std::copy(src, src + 4, dst);
                }
        }
        const std::string file = "atlas_" + std::to_string(p) + ".png";
        if (!writeSmallestPng(out + "/" + file, pw, ph, page)) {
            std::fprintf(stderr, "cannot write %s/%s\n", out.c_str(), file.c_str());
            return 1;
        }
        index << "page " << file << " " << pw << " " << ph << "\n";
    }
    for (const Sprite& s : sprites) {
        index << "sprite " << s.name << " " << s.page << " " << s.x << " " << s.y << " " << s.w << " " << s.h;
        if (!s.slice.empty()) index << " " << s.slice;
        index << "\n";
    }
    index.close();
    // Pages left from a build that had more of them would be installed with these.
    for (int p = pages;; ++p) {
        const std::string stale = out + "/atlas_" + std::to_string(p) + ".png";
        if (std::remove(stale.c_str()) != 0) break;
    }
    if (std::rename((out + "/atlas.txt.part").c_str(), (out + "/atlas.txt").c_str()) != 0) {
        std::fprintf(stderr, "cannot write %s/atlas.txt\n", out.c_str());
        return 1;
    }
    std::printf("packed %zu sprites into %d page(s)\n", sprites.size(), pages);
    return 0;
}
