// Draws the world's canvases over the 3D view: images (simple, sliced, filled)
// and texts, in the interface's drawing order, with canvas-group alpha and
// mask clipping. Consecutive images of one atlas page go out as one draw call.
#include <cmath>
#include <set>

#include "platform/log/log.h"
#include "platform/render/gl.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_library.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/layout.h"
#include "platform/ui/mask.h"
#include "platform/ui/text.h"
#include "platform/ui/walk.h"

namespace pw::render {

namespace {

// Image::setNativeSize asks the sprite library, headless or not.
const bool kSizesRegistered = [] {
    // Runs during static initialisation. For an unknown name it returns false and leaves size
    // untouched.
    pw::Image::setSpriteSizeSource([](const std::string& name, glm::vec2& size) {
        const Sprite* s = sprites().find(name);
        if (!s) return false;
        size = s->size();
        return true;
    });
    return true;
}();

void warnMissing(const GameObject& object, const std::string& sprite) {
    static std::set<std::string> warned;
    // insert reports true only for a new name, so a sprite missing in every frame is logged once,
    // with the first object that asked for it.
    if (warned.insert(sprite).second)
        PW_WARN_AT(&object, "no sprite named '%s'; drawn as plain colour", sprite.c_str());
}

UiBatch::Quad screenQuad(const Canvas& canvas, const ui::Frame& frame, glm::vec2 localMin,
                         glm::vec2 localMax) {
    // Each corner is transformed on its own, so a rotated or skewed frame keeps its shape. The
    // order is top left, top right, bottom right, bottom left, with local y pointing up.
    auto p = [&](float x, float y) { return ui::canvasToScreen(canvas, frame.toCanvasPoint({x, y})); };
    return {{p(localMin.x, localMax.y), p(localMax.x, localMax.y), p(localMax.x, localMin.y),
             p(localMin.x, localMin.y)}};
}

// Screen pixels per own-frame unit (uniform part of the frame's scale).
float pixelsPerUnit(const Canvas& canvas, const ui::Frame& frame) {
    // The first two columns are the frame's x and y axes in canvas space, so their lengths are the
    // scales whatever the rotation.
    const float sx = glm::length(glm::vec2(frame.toCanvas[0]));
    const float sy = glm::length(glm::vec2(frame.toCanvas[1]));
    // The geometric mean turns uneven scales into one: 4 and 1 give 2. The lower bound keeps the
    // root above zero, because drawText divides by this result.
    return ui::canvasScale(canvas) * std::sqrt(std::max(1e-12f, sx * sy));
}

glm::ivec4 screenClip(const Canvas& canvas, const ui::ClipRect& clip) {
    // An all-zero rectangle stands for no clipping, which is why an active clip must never come
    // out with zero size.
    if (!clip.active) return glm::ivec4(0);
    const glm::vec2 a = ui::canvasToScreen(canvas, clip.min), b = ui::canvasToScreen(canvas, clip.max);
    // Sorted again after conversion in case an axis flips, then widened to whole pixels: 10.3 to
    // 20.6 becomes 10 to 21, a width of 11.
    const glm::vec2 lo = glm::floor(glm::min(a, b)), hi = glm::ceil(glm::max(a, b));
    // A mask squeezed to nothing still clips everything.
    return {static_cast<int>(lo.x), static_cast<int>(lo.y), std::max(1, static_cast<int>(hi.x - lo.x)),
            std::max(1, static_cast<int>(hi.y - lo.y))};
}

void drawImage(Renderer& r, const Canvas& canvas, const ui::Node& node, const pw::Image& image) {
    glm::vec4 color = image.color * node.tint;
    color.a *= node.alpha;
    // Leaves before the sprite lookup, so a fully transparent image neither requests its page nor
    // warns about a missing sprite.
    if (color.a <= 0.0f) return;
    const ui::Frame& f = node.frame;
    glm::vec2 lo = f.localMin(), hi = f.localMax();
    // These defaults draw a plain coloured rectangle, and stay in force when no sprite is named or
    // the name is unknown.
    GLuint texture = r.textures().white();
    glm::vec4 uv{0, 0, 1, 1};
    const Sprite* sprite = nullptr;
    if (!image.sprite.empty()) {
        SpriteLibrary& lib = sprites();
        sprite = lib.find(image.sprite);
        if (sprite) {
            texture = r.textures().page(lib, sprite->page);
            uv = sprite->uv;
        } else {
            warnMissing(*node.object, image.sprite);
        }
    }
    if (sprite && image.preserveAspect && sprite->rect.z > 0 && sprite->rect.w > 0) {
        const glm::vec2 size = hi - lo;
        const float aspect = static_cast<float>(sprite->rect.z) / static_cast<float>(sprite->rect.w);
        glm::vec2 fit = size;
        // Shrinks one side and keeps the centre. A 200x100 sprite has aspect 2: in a 300x100 box
        // it becomes 200x100, in a 100x100 box 100x50.
        if (size.x / std::max(1e-6f, size.y) > aspect) {
            fit.x = size.y * aspect;
        } else {
            fit.y = size.x / aspect;
        }
        const glm::vec2 centre = (lo + hi) * 0.5f;
        lo = centre - fit * 0.5f;
        hi = centre + fit * 0.5f;
    }
    const UiBatch::Quad quad = screenQuad(canvas, f, lo, hi);
    // A sliced image without a sprite or border falls through to the plain quad below, where fill
    // keeps its defaults.
    if (image.type == ImageType::Sliced && sprite && sprite->border != glm::vec4(0.0f)) {
        const float ppu = pixelsPerUnit(canvas, f);
        // Sprite pixels are canvas units: borders keep their canvas size as the rect stretches.
        r.ui().sliced(texture, quad, (hi - lo) * ppu, uv, sprite->size(), sprite->border, ppu, color);
        return;
    }
    FillSpec fill;
    if (image.type == ImageType::Filled) {
        fill.amount = image.fillAmount();
        fill.origin = image.fillOrigin;
        fill.clockwise = image.fillClockwise;
        // The interface and the renderer each have their own FillMethod. Mapping by name keeps
        // them independent of each other's numeric values, but a new method needs a case here.
        switch (image.fillMethod) {
            case pw::FillMethod::Horizontal:
                fill.method = FillMethod::Horizontal;
                break;
            case pw::FillMethod::Vertical:
                fill.method = FillMethod::Vertical;
                break;
            case pw::FillMethod::Radial360:
                fill.method = FillMethod::Radial360;
                break;
        }
    }
    r.ui().image(texture, quad, uv, color, fill);
}

void drawText(Renderer& r, const Canvas& canvas, const ui::Node& node, const pw::Text& text) {
    if (text.text.empty() || !r.text().ready()) return;
    glm::vec4 color = text.color * node.tint;
    color.a *= node.alpha;
    if (color.a <= 0.0f) return;
    const ui::Frame& f = node.frame;
    const float ppu = pixelsPerUnit(canvas, f);
    TextStyle style;
    // Layout works in screen pixels: font size 20 at 1.5 pixels per unit is laid out at 30. The
    // box is scaled the same way, and glyph positions are divided by ppu afterwards.
    style.size = static_cast<float>(text.fontSize) * ppu;
    style.bold = text.bold;
    style.wrap = text.wrap;
    style.lineSpacing = text.lineSpacing;
    const int a = static_cast<int>(text.alignment);
    // Alignment values run row by row, three to a row: 5 gives alignX 2 and alignY 1. Reordering
    // the enum would break this split.
    style.alignX = a % 3;
    style.alignY = a / 3;
    const glm::vec2 box = f.size * ppu;
    const TextLayout layout = r.text().layout(text.text, box, style);
    const GLuint atlas = r.text().atlasTexture();
    const glm::vec2 lo = f.localMin(), hi = f.localMax();
    for (const PlacedGlyph& g : layout.glyphs) {
        // Glyph rectangles count down from the top of the box, while local y goes up. With hi.y
        // 50, ppu 2, glyph y 10 and height 20, the bottom is 50 - 30 / 2 = 35 and the top 50 - 10
        // / 2 = 45.
        const glm::vec2 gmin{lo.x + g.rect.x / ppu, hi.y - (g.rect.y + g.rect.w) / ppu};
        const glm::vec2 gmax{lo.x + (g.rect.x + g.rect.z) / ppu, hi.y - g.rect.y / ppu};
        r.ui().glyph(atlas, screenQuad(canvas, f, gmin, gmax), g.uv, color);
    }
}

}  // namespace

void drawInterface(World& world, Renderer& renderer, glm::ivec2 size) {
    (void)kSizesRegistered;
    UiBatch& batch = renderer.ui();
    batch.begin(size);
    // Done once for all canvases, before the walk below reads any node's frame or clip.
    ui::updateLayout(world);
    for (Canvas* canvas : ui::canvasesInDrawOrder(world)) {
        ui::walk(*canvas, [&](const ui::Node& node) {
            GameObject& object = *node.object;
            // Set before the node draws anything, so its image and its text share one clip.
            batch.setClip(screenClip(*canvas, node.clip));
            const Mask* mask = object.getComponent<Mask>();
            // A mask with showMaskGraphic off hides just the image and text of its own object. A
            // disabled mask hides nothing.
            const bool showOwn = !mask || !mask->isActiveAndEnabled() || mask->showMaskGraphic;
            if (showOwn) {
                if (const auto* image = object.getComponent<pw::Image>();
                    image && image->isActiveAndEnabled())
                    drawImage(renderer, *canvas, node, *image);
                // Comes after the image, so on an object with both the text lies on top.
                if (const auto* text = object.getComponent<pw::Text>(); text && text->isActiveAndEnabled())
                    drawText(renderer, *canvas, node, *text);
            }
            return true;
        });
    }
    // Clears the last node's clip so that it does not outlive the walk.
    batch.setClip(glm::ivec4(0));
    batch.end();
}

}  // namespace pw::render
