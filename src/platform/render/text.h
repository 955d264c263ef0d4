#pragma once
// Text through SDL2_ttf: a Latin font, and a Chinese font for every character
// the Latin one lacks, on one shared baseline. Glyphs are rendered once per
// pixel size into an alpha atlas; layout wraps Latin text at spaces and Chinese
// text between any two characters.
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/gpu_id.h"

typedef struct _TTF_Font TTF_Font;

namespace pw::render {

struct TextStyle {
    float size = 32.0f;  // pixels
    bool bold = false;
    int alignX = 0;  // 0 left, 1 centre, 2 right
    int alignY = 0;  // 0 top, 1 middle, 2 bottom
    bool wrap = true;
    float lineSpacing = 1.0f;  // multiple of the font's line height
};

struct PlacedGlyph {
    char32_t codepoint = 0;
    glm::vec4 rect{0};  // pixels, relative to the layout box's top left
    glm::vec4 uv{0};
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    int lines = 0;
    glm::vec2 size{0};  // extent of the laid-out text
};

// UTF-8 to code points; invalid bytes become U+FFFD.
std::u32string decodeUtf8(std::string_view text);

class TextRenderer {
public:
    ~TextRenderer();
    // Opens the font files; false with a reason when either cannot be read.
    bool init(const std::string& latinPath, const std::string& chinesePath, std::string& error);
    bool ready() const { return !paths_[0].empty(); }

    // Lays out text in a box of the given pixel size; glyphs are added to the atlas.
    TextLayout layout(std::string_view utf8, glm::vec2 box, const TextStyle& style);
    GpuId atlasTexture();  // uploads what was added since the last call
    // True when the atlas filled up and was cleared: layouts made before are stale.
    unsigned generation() const { return generation_; }

private:
    struct Glyph {
        glm::vec4 rect{0};  // offset from the pen at the line top, and size
        glm::vec4 uv{0};
        float advance = 0;
    };
    struct Face {
        int pixelSize = 0;
        bool bold = false;
        float ascent[2] = {0, 0};  // Latin, Chinese
        float baseline = 0, lineHeight = 0;
        std::map<char32_t, Glyph> glyphs;
    };
    Face* face(int pixelSize, bool bold);
    const Glyph& glyph(Face& face, char32_t cp);
    // The font (0 Latin, 1 Chinese) set to the face's size and style.
    TTF_Font* fontFor(int which, const Face& face);
    void resetAtlas();

    std::string paths_[2];
    // Each font file is opened once and resized as text of another size needs
    // it: a face per size would hold a copy of the file's tables each.
    TTF_Font* fonts_[2] = {nullptr, nullptr};
    int fontSize_[2] = {0, 0};
    int fontStyle_[2] = {0, 0};
    std::map<int, Face> faces_;
    static constexpr int kAtlasSize = 1024;
    std::vector<unsigned char> atlas_;
    int penX_ = 1, penY_ = 1, rowHeight_ = 0;
    bool dirty_ = true;
    GpuId texture_ = 0;
    unsigned generation_ = 0;
};

// The fonts copied into the build.
std::string latinFontPath();
std::string chineseFontPath();

}  // namespace pw::render
