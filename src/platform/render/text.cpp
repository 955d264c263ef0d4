/*
 * Lays out UTF-8 text with two fonts and keeps the glyph images in one single-channel atlas shared
 * by all sizes and weights. A layout picks a face, decodes the text, breaks it into lines and then
 * places a quad for each visible glyph; glyphs are rasterised into the atlas the first time they
 * are measured. Clearing a full atlas raises a generation number, which tells a layout in progress
 * that its texture coordinates are stale. New glyphs reach the GPU when the atlas texture is next
 * asked for, so ask for it after laying out and before drawing.
 */
#include "platform/render/text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/log/log.h"
#include "platform/render/gl.h"

namespace pw::render {

std::string latinFontPath() {
    return std::string(PAWHOUSE_GENERATED_DIR) + "/fonts/DejaVuSans.ttf";
}
std::string chineseFontPath() {
    return std::string(PAWHOUSE_GENERATED_DIR) + "/fonts/DroidSansFallbackFull.ttf";
}

// Bad input never stops the decoding: a wrong lead byte, a cut-off sequence or a bad continuation
// byte yields U+FFFD and skips one byte, so decoding picks up again at the next valid lead byte.
std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + extra >= s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte, and each continuation byte adds six
        // more. For E4 BD A0, extra is 2 and the mask 0x0F, so cp goes 0x4, 0x13D, 0x4F60.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (d & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

namespace {

// Ranges of East Asian characters and full-width forms, written without spaces, before which a
// line may break.
bool isWide(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x3000 && c <= 0x303F);
}

// Closing punctuation never starts a line.
bool noLineStart(char32_t c) {
    return c == U'，' || c == U'。' || c == U'！' || c == U'？' || c == U'、' || c == U'：' || c == U'；' ||
           c == U'）' || c == U'」' || c == U'’' || c == U'”' || c == ',' || c == '.' || c == '!' ||
           c == '?' || c == ')' || c == ':' || c == ';';
}

}  // namespace

TextRenderer::~TextRenderer() {
    for (TTF_Font* font : fonts_)
        if (font) TTF_CloseFont(font);
    if (texture_) glDeleteTextures(1, &texture_);
}

bool TextRenderer::init(const std::string& latinPath, const std::string& chinesePath, std::string& error) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = std::string("cannot start the font system: ") + TTF_GetError();
        return false;
    }
    const std::string* paths[2] = {&latinPath, &chinesePath};
    // Both fonts are opened before either old one is closed, so a failure leaves the renderer with
    // the fonts it had.
    TTF_Font* opened[2] = {nullptr, nullptr};
    for (int i = 0; i < 2; ++i) {
        opened[i] = TTF_OpenFont(paths[i]->c_str(), 16);
        if (!opened[i]) {
            error = "cannot open the font " + *paths[i] + ": " + TTF_GetError();
            if (opened[0]) TTF_CloseFont(opened[0]);
            return false;
        }
        TTF_SetFontHinting(opened[i], TTF_HINTING_LIGHT);
    }
    for (int i = 0; i < 2; ++i) {
        if (fonts_[i]) TTF_CloseFont(fonts_[i]);
        fonts_[i] = opened[i];
        fontSize_[i] = 16;
        fontStyle_[i] = TTF_STYLE_NORMAL;
        paths_[i] = *paths[i];
    }
    faces_.clear();
    resetAtlas();
    return true;
}

// Cached glyphs have to go with the pixels, as their coordinates would point at whatever is packed
// there next. The faces stay, so a Face pointer held by a caller remains valid.
void TextRenderer::resetAtlas() {
    atlas_.assign(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0);
    penX_ = penY_ = 1;
    rowHeight_ = 0;
    for (auto& [size, f] : faces_) f.glyphs.clear();
    dirty_ = true;
    ++generation_;
}

// One open font serves all sizes and weights, so it is switched to the face's settings before use.
// The last settings are remembered to skip needless switches. Null means that the size could not
// be set.
TTF_Font* TextRenderer::fontFor(int which, const Face& f) {
    TTF_Font* font = fonts_[which];
    if (fontSize_[which] != f.pixelSize) {
        if (TTF_SetFontSize(font, f.pixelSize) != 0) return nullptr;
        fontSize_[which] = f.pixelSize;
    }
    const int style = f.bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL;
    if (fontStyle_[which] != style) {
        TTF_SetFontStyle(font, style);
        fontStyle_[which] = style;
    }
    return font;
}

TextRenderer::Face* TextRenderer::face(int pixelSize, bool bold) {
    // Size and weight share one integer key: size 16 gives 32 for regular and 33 for bold.
    const int key = pixelSize * 2 + (bold ? 1 : 0);
    auto it = faces_.find(key);
    if (it != faces_.end()) return it->second.pixelSize ? &it->second : nullptr;
    Face f;
    f.pixelSize = pixelSize;
    f.bold = bold;
    for (int i = 0; i < 2; ++i) {
        TTF_Font* font = fontFor(i, f);
        if (!font) {
            PW_ERROR("cannot set the font %s to size %d: %s", paths_[i].c_str(), pixelSize, TTF_GetError());
            // A size of 0 marks a face that failed. It is cached as well, so later requests return
            // null without trying or logging again.
            f.pixelSize = 0;
            break;
        }
        f.ascent[i] = static_cast<float>(TTF_FontAscent(font));
        // The line box takes the larger ascent and line skip of the two fonts, so mixed Latin and
        // Chinese text shares one baseline and line height.
        f.baseline = std::max(f.baseline, f.ascent[i]);
        f.lineHeight = std::max(f.lineHeight, static_cast<float>(TTF_FontLineSkip(font)));
    }
    auto& slot = faces_[key] = std::move(f);
    return slot.pixelSize ? &slot : nullptr;
}

const TextRenderer::Glyph& TextRenderer::glyph(Face& f, char32_t cp) {
    auto it = f.glyphs.find(cp);
    if (it != f.glyphs.end()) return it->second;
    Glyph g;
    // The Latin font first; what it lacks (Chinese, full-width punctuation) from the other.
    const auto code = static_cast<Uint32>(cp);
    const int which =
        !TTF_GlyphIsProvided32(fonts_[0], code) && TTF_GlyphIsProvided32(fonts_[1], code) ? 1 : 0;
    TTF_Font* font = fontFor(which, f);
    // A glyph that cannot be drawn is cached empty, so it is not tried again until the atlas is
    // cleared.
    if (!font) return f.glyphs[cp] = g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, code, &minx, &maxx, &miny, &maxy, &advance) == 0)
        g.advance = static_cast<float>(advance);
    SDL_Surface* rendered = nullptr;
    if (cp > 32) rendered = TTF_RenderGlyph32_Blended(font, code, SDL_Color{255, 255, 255, 255});
    if (rendered) {
        // On a little-endian machine this format stores the bytes as R, G, B, A, which puts alpha
        // at offset 3. The glyph is rendered white, so alpha alone carries its shape.
        SDL_Surface* s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(rendered);
        if (s) {
            SDL_LockSurface(s);
            const auto alpha = [&](int x, int y) {
                return static_cast<const unsigned char*>(s->pixels)[y * s->pitch + x * 4 + 3];
            };
            // Only the inked part and one clear texel round it go into the atlas
            // and get drawn: the rest of the line-high box is clear, and a clear
            // ring keeps filtering at the cut the same as in the whole box.
            int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
            for (int y = 0; y < s->h; ++y)
                for (int x = 0; x < s->w; ++x)
                    if (alpha(x, y)) {
                        x0 = std::min(x0, x);
                        x1 = std::max(x1, x);
                        y0 = std::min(y0, y);
                        y1 = std::max(y1, y);
                    }
            x0 = std::max(0, x0 - 1);
            y0 = std::max(0, y0 - 1);
            x1 = std::min(s->w - 1, x1 + 1);
            y1 = std::min(s->h - 1, y1 + 1);
            // In a blank box the bounds never move from their inverted start: a width of 10 gives
            // x0 = 9, x1 = 0 and w = -8, which the next test catches.
            const int w = x1 - x0 + 1, h = y1 - y0 + 1;
            if (w <= 0 || h <= 0) {  // nothing inked: advance only
                SDL_UnlockSurface(s);
                SDL_FreeSurface(s);
                return f.glyphs[cp] = g;
            }
            // Glyphs are packed in rows from left to right with one texel between them; a new row
            // starts below the tallest glyph of the current one.
            if (penX_ + w + 1 > kAtlasSize) {
                penX_ = 1;
                penY_ += rowHeight_ + 1;
                rowHeight_ = 0;
            }
            if (penY_ + h + 1 > kAtlasSize) {
                // Full: start over; glyphs of the current frame are re-added as needed.
                SDL_UnlockSurface(s);
                SDL_FreeSurface(s);
                PW_INFO("glyph atlas full at size %d; cleared", f.pixelSize);
                resetAtlas();
                return glyph(f, cp);
            }
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    atlas_[static_cast<std::size_t>(penY_ + y) * kAtlasSize + penX_ + x] =
                        alpha(x0 + x, y0 + y);
            SDL_UnlockSurface(s);
            SDL_FreeSurface(s);
            // The rect is relative to the pen and the top of the line box. With a baseline of 15,
            // a font ascent of 12 and ink from row 4, the top lands at 15 - 12 + 4 = 7, so both
            // fonts sit on the same baseline.
            g.rect = {static_cast<float>(std::min(0, minx) + x0), f.baseline - f.ascent[which] + y0,
                      static_cast<float>(w), static_cast<float>(h)};
            const float inv = 1.0f / kAtlasSize;
            g.uv = {penX_ * inv, penY_ * inv, (penX_ + w) * inv, (penY_ + h) * inv};
            penX_ += w + 1;
            rowHeight_ = std::max(rowHeight_, h);
            dirty_ = true;
        }
    }
    return f.glyphs[cp] = g;
}

TextLayout TextRenderer::layout(std::string_view utf8, glm::vec2 box, const TextStyle& style) {
    TextLayout out;
    const int pixelSize = std::clamp(static_cast<int>(std::lround(style.size)), 4, 256);
    Face* f = ready() ? face(pixelSize, style.bold) : nullptr;
    if (!f) return out;
    // Taken before any glyph is fetched, so that a clearing of the atlas during this layout shows
    // up at the end.
    const unsigned gen = generation_;
    const std::u32string text = decodeUtf8(utf8);
    const float lineHeight = f->lineHeight * style.lineSpacing;

    // Break into lines: each a range of code points plus its width.
    struct Line {
        std::size_t begin, end;
        float width;
    };
    std::vector<Line> lines;
    std::size_t lineStart = 0, lastBreak = std::u32string::npos;
    float width = 0, widthAtBreak = 0;
    auto advanceOf = [&](char32_t c) { return glyph(*f, c).advance; };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c == U'\n') {
            lines.push_back({lineStart, i, width});
            lineStart = i + 1;
            width = 0;
            lastBreak = std::u32string::npos;
            continue;
        }
        const float a = advanceOf(c);
        // The half pixel of slack keeps text that just fits from wrapping through rounding. The
        // first character of a line is accepted even if it is wider than the box, so each line
        // makes progress.
        if (style.wrap && box.x > 0 && width + a > box.x + 0.5f && i > lineStart) {
            if (c == U' ') {  // a space at the edge ends the line and is dropped
                lines.push_back({lineStart, i, width});
                lineStart = i + 1;
                width = 0;
                lastBreak = std::u32string::npos;
                continue;
            }
            std::size_t cut;
            float cutWidth;
            // Breaks are tried in order: the last space or wide character, then a cut that keeps
            // punctuation with its predecessor, then a cut right here. If the comma of "abc,"
            // overflows, "ab" stays and "c," moves down.
            if (lastBreak != std::u32string::npos && lastBreak > lineStart) {
                cut = lastBreak;
                cutWidth = widthAtBreak;
            } else if (noLineStart(c) && i - lineStart > 1) {
                cut = i - 1;  // carry the previous character along with the punctuation
                cutWidth = width - advanceOf(text[i - 1]);
            } else {
                cut = i;
                cutWidth = width;
            }
            lines.push_back({lineStart, cut, cutWidth});
            // A space at the break belongs to neither line: it is left out of the width before it
            // and skipped here.
            lineStart = cut < text.size() && text[cut] == U' ' ? cut + 1 : cut;
            width = 0;
            // Characters between the cut and i already belong to the new line, so their width is
            // counted again; c itself is added at the end of the loop.
            for (std::size_t k = lineStart; k < i; ++k) width += advanceOf(text[k]);
            lastBreak = std::u32string::npos;
        }
        if (c == U' ') {
            lastBreak = i;
            // This is the width before c, which is what the line measures if it is cut here.
            widthAtBreak = width;
        } else if (isWide(c) && !noLineStart(c)) {
            lastBreak = i;  // a break may come before any Chinese character
            widthAtBreak = width;
        }
        width += a;
    }
    // The last line is added even if empty, so empty text still measures one line high, and a
    // trailing newline adds a blank line.
    lines.push_back({lineStart, text.size(), width});

    const float total = lineHeight * static_cast<float>(lines.size());
    // Two lines of 20 in a box 100 high start at y = 0, 30 or 60 for top, middle and bottom. Text
    // taller than the box gets a negative start in the last two cases.
    float y = style.alignY == 0 ? 0.0f : style.alignY == 1 ? (box.y - total) * 0.5f : box.y - total;
    for (const Line& line : lines) {
        float x = style.alignX == 0   ? 0.0f
                  : style.alignX == 1 ? (box.x - line.width) * 0.5f
                                      : box.x - line.width;
        x = std::round(x);
        // Extra line spacing is split above and below: a face height of 20 with spacing 1.5 gives
        // lines of 30 and moves the text down by 5. Rounding keeps glyphs on whole pixels, so they
        // stay sharp.
        const float lineTop = std::round(y + (lineHeight - f->lineHeight) * 0.5f);
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Glyph& g = glyph(*f, text[i]);
            if (g.rect.z > 0)
                out.glyphs.push_back({text[i], {x + g.rect.x, lineTop + g.rect.y, g.rect.z, g.rect.w}, g.uv});
            x += g.advance;
        }
        out.size.x = std::max(out.size.x, line.width);
        y += lineHeight;
    }
    out.lines = static_cast<int>(lines.size());
    out.size.y = total;
    // The atlas overflowed while laying out: lay out again into the fresh atlas.
    if (generation_ != gen) return layout(utf8, box, style);
    return out;
}

GLuint TextRenderer::atlasTexture() {
    if (!texture_) {
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        // The default minifying filter needs mipmaps, which this texture does not have; without a
        // plain filter it would be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        dirty_ = true;
    }
    if (dirty_) {
        glBindTexture(GL_TEXTURE_2D, texture_);
        // Rows are one byte per texel and tightly packed, while GL assumes rows aligned to 4 bytes
        // by default. The setting stays at 1 afterwards.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                     atlas_.data());
        dirty_ = false;
    }
    return texture_;
}

}  // namespace pw::render
