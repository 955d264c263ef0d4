/*
 * Collects coloured, textured triangles on the CPU and draws them in the order they were added. A
 * frame runs from begin through image, sliced and glyph calls to end; each shape is cut into
 * quads, and those into triangles in vertices_. A change of texture, shader or clip flushes what
 * is waiting first, because the waiting triangles belong to the old state. Between begin and end
 * the batch relies on its own vertex array, buffer, program and texture unit staying bound, so
 * other GL drawing must not come in between.
 */
#include "platform/render/ui_batch.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <string>

#include "platform/render/gl.h"

namespace pw::render {

namespace {

// Pixels become clip coordinates with y turned over: on a screen 800 by 600, (0, 0) goes to (-1,
// 1) and (400, 300) to (0, 0).
const char* kVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
flat out vec4 vColor;  // one colour for all corners of a triangle
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Built twice: for sprites, and with ALPHA_ONLY for glyphs, whose atlas has coverage in red.
const char* kFragment = R"(
in vec2 vUv;
flat in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTex, vUv);
#ifdef ALPHA_ONLY
    t = vec4(1.0, 1.0, 1.0, t.r);
#endif
    fragColor = t * vColor;
}
)";

}  // namespace

// Red goes in the lowest byte, so on a little-endian machine the bytes lie in memory as r, g, b,
// a, the order the colour attribute reads. Channels are clamped and rounded: (1, 0.5, 0, 1) gives
// 255, 128, 0, 255, or 0xFF0080FF.
std::uint32_t packColor(const glm::vec4& c) {
    auto b = [](float x) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(x, 0.0f, 1.0f) * 255.0f));
    };
    return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}

bool UiBatch::init(bool gles, std::string& error) {
    for (int k = 0; k < 2; ++k) {
        const std::string fragment = std::string(k ? "#define ALPHA_ONLY\n" : "") + kFragment;
        if (!shaders_[k].build(kVertex, fragment.c_str(), gles, error)) return false;
        uScreen_[k] = shaders_[k].uniform("uScreen");
        shaders_[k].use();
        // The sampler stays on unit 0, the unit begin makes active.
        glUniform1i(shaders_[k].uniform("uTex"), 0);
    }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    // Offsets follow UiVertex: 8 bytes of position, 8 of uv, then the colour at 16. A change to
    // the struct must be repeated here.
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(8));
    glEnableVertexAttribArray(2);
    // GL_TRUE scales the bytes from 0..255 to 0..1 for the shader.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex), reinterpret_cast<void*>(16));
    glBindVertexArray(0);
    return true;
}

UiBatch::~UiBatch() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void UiBatch::begin(glm::ivec2 screen) {
    // At least one pixel each way, since the vertex shader divides by the screen size.
    screen_ = glm::max(screen, glm::ivec2(1));
    vertices_.clear();
    texture_ = 0;
    drawCalls_ = 0;
    clip_ = glm::ivec4(0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that drawing over an opaque target leaves it opaque: source 0.5
    // over 1 gives 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (int k = 0; k < 2; ++k) {
        shaders_[k].use();
        glUniform2f(uScreen_[k], static_cast<float>(screen_.x), static_cast<float>(screen_.y));
    }
    alphaOnly_ = true;  // the program made current last
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glActiveTexture(GL_TEXTURE0);
}

void UiBatch::use(GLuint texture, bool alphaOnly) {
    if (texture == texture_ && alphaOnly == alphaOnly_) return;
    // Must come before the new state is stored: flush binds texture_ and draws with the program
    // that is still current.
    flush();
    texture_ = texture;
    if (alphaOnly != alphaOnly_) shaders_[alphaOnly ? 1 : 0].use();
    alphaOnly_ = alphaOnly;
}

void UiBatch::flush() {
    // An empty batch costs no draw call, so state changes in a row are cheap.
    if (vertices_.empty()) return;
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(UiVertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    ++drawCalls_;
    vertices_.clear();
}

void UiBatch::end() {
    flush();
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

void UiBatch::setClip(const glm::ivec4& rect) {
    if (rect == clip_) return;
    // Triangles already waiting were added under the old clip and have to be drawn with it.
    flush();
    clip_ = rect;
    if (rect.z <= 0 || rect.w <= 0) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    // GL counts the scissor from the bottom of the screen. With a height of 600, a rectangle at y
    // 100 that is 50 high starts at 600 - 100 - 50 = 450.
    glScissor(rect.x, screen_.y - rect.y - rect.w, rect.z, rect.w);
}

void UiBatch::triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 ta, glm::vec2 tb, glm::vec2 tc,
                       std::uint32_t color) {
    vertices_.push_back({a, ta, color});
    vertices_.push_back({b, tb, color});
    vertices_.push_back({c, tc, color});
}

// Corners go round the quad, so the two triangles share the diagonal from p[0] to p[2]. Another
// order would make them overlap or leave a gap.
void UiBatch::quad(const glm::vec2 p[4], const glm::vec2 t[4], std::uint32_t color) {
    triangle(p[0], p[1], p[2], t[0], t[1], t[2], color);
    triangle(p[0], p[2], p[3], t[0], t[2], t[3], color);
}

UiBatch::Quad UiBatch::Quad::fromRect(const glm::vec4& r) {
    return {{{r.x, r.y}, {r.x + r.z, r.y}, {r.x + r.z, r.y + r.w}, {r.x, r.y + r.w}}};
}

// Goes fx along the top and bottom edges, then fy between those two points, so fractions follow a
// rotated quad. On an upright one at (10, 20) sized 100 by 40, at(0.5, 0.25) is (60, 30).
glm::vec2 UiBatch::Quad::at(float fx, float fy) const {
    const glm::vec2 top = corner[0] + (corner[1] - corner[0]) * fx;
    const glm::vec2 bottom = corner[3] + (corner[2] - corner[3]) * fx;
    return top + (bottom - top) * fy;
}

void UiBatch::glyph(GLuint texture, const Quad& q, const glm::vec4& uv, const glm::vec4& color) {
    use(texture, true);
    const glm::vec2 t[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
    quad(q.corner, t, packColor(color));
}

void UiBatch::image(GLuint texture, const Quad& q, const glm::vec4& uv, const glm::vec4& color,
                    const FillSpec& fill) {
    // Leaving before use keeps an invisible image from breaking the current run of one texture.
    if (color.a <= 0.0f) return;
    use(texture, false);
    const std::uint32_t c = packColor(color);
    const float amount = std::clamp(fill.amount, 0.0f, 1.0f);
    // Points of the quad and of the sprite by fractions across (fx from the left, fy from the top).
    auto at = [&](float fx, float fy) { return q.at(fx, fy); };
    auto tex = [&](float fx, float fy) {
        return glm::vec2(uv.x + (uv.z - uv.x) * fx, uv.y + (uv.w - uv.y) * fy);
    };
    // Cuts the same fractions out of the quad and the sprite, so a partial fill uncovers the
    // picture instead of squeezing it.
    auto part = [&](float x0, float y0, float x1, float y1) {
        const glm::vec2 p[4] = {at(x0, y0), at(x1, y0), at(x1, y1), at(x0, y1)};
        const glm::vec2 t[4] = {tex(x0, y0), tex(x1, y0), tex(x1, y1), tex(x0, y1)};
        quad(p, t, c);
    };
    switch (fill.method) {
        case FillMethod::None:
            part(0, 0, 1, 1);
            return;
        case FillMethod::Horizontal:
            if (amount <= 0.0f) return;
            if (fill.origin == 1) {
                // Filled from the right: an amount of 0.25 covers fractions 0.75 to 1.
                part(1 - amount, 0, 1, 1);
            } else {
                part(0, 0, amount, 1);
            }
            return;
        case FillMethod::Vertical:
            if (amount <= 0.0f) return;
            if (fill.origin == 1) {
                part(0, 0, 1, amount);
            } else {
                // Fractions run downwards, so filling from the bottom by 0.25 covers 0.75 to 1.
                part(0, 1 - amount, 1, 1);
            }
            return;
        case FillMethod::Radial360: {
            if (amount <= 0.0f) return;
            if (amount >= 1.0f) {
                part(0, 0, 1, 1);
                return;
            }
            // A fan from the centre. Angles are in the quad's fractions with y down:
            // 0 points right, pi/2 down, so a clockwise sweep on screen adds to the angle.
            const float start = fill.origin == 0   ? glm::half_pi<float>()
                                : fill.origin == 1 ? 0.0f
                                : fill.origin == 2 ? -glm::half_pi<float>()
                                                   : glm::pi<float>();
            const float dir = fill.clockwise ? 1.0f : -1.0f;
            const float sweep = amount * glm::two_pi<float>();
            // 64 steps to a full turn and no fewer than 4: an amount of 0.25 takes 16 steps, 0.01
            // takes 4.
            const int steps = std::max(4, static_cast<int>(std::ceil(amount * 64)));
            auto edge = [&](float a) {  // where the ray from the centre leaves the unit square
                const glm::vec2 d{std::cos(a), std::sin(a)};
                // Scaling by the larger component puts the point on the square's border: 45
                // degrees gives d of about (0.707, 0.707) and the corner (1, 1).
                return glm::vec2(0.5f) + d * (0.5f / std::max(std::abs(d.x), std::abs(d.y)));
            };
            // Steps that run along one side of the square make one triangle with
            // the centre: the same shape, without thin slivers that each cost a
            // pass over the pixels they touch.
            auto oneSide = [](glm::vec2 a, glm::vec2 b, glm::vec2 p) {
                auto on = [&](int axis, float v) {
                    // The cosine and sine leave rounding errors, so a point on a side is rarely
                    // exactly 0 or 1.
                    constexpr float kNear = 1e-4f;
                    return std::abs(a[axis] - v) < kNear && std::abs(b[axis] - v) < kNear &&
                           std::abs(p[axis] - v) < kNear;
                };
                return on(0, 0.0f) || on(0, 1.0f) || on(1, 0.0f) || on(1, 1.0f);
            };
            auto wedge = [&](glm::vec2 a, glm::vec2 b) {
                triangle(at(0.5f, 0.5f), at(a.x, a.y), at(b.x, b.y), tex(0.5f, 0.5f), tex(a.x, a.y),
                         tex(b.x, b.y), c);
            };
            // from is where the open triangle starts and prev the last point reached. When next
            // leaves their side, the triangle closes at prev and another opens there; the last one
            // is still open after the loop. Half a clockwise turn from the bottom runs (0.5, 1),
            // (0, 1), (0, 0), (0.5, 0): 32 steps, but three triangles.
            glm::vec2 from = edge(start), prev = from;
            for (int i = 1; i <= steps; ++i) {
                const glm::vec2 next = edge(start + dir * sweep * i / steps);
                if (i > 1 && !oneSide(from, prev, next)) {
                    wedge(from, prev);
                    from = prev;
                }
                prev = next;
            }
            wedge(from, prev);
            return;
        }
    }
}

void UiBatch::sliced(GLuint texture, const Quad& q, glm::vec2 quadSize, const glm::vec4& uv,
                     glm::vec2 spriteSize, const glm::vec4& border, float borderScale,
                     const glm::vec4& color) {
    // quadSize is a divisor below, so an empty quad has to leave here.
    if (color.a <= 0.0f || quadSize.x <= 0.0f || quadSize.y <= 0.0f) return;
    use(texture, false);
    const std::uint32_t c = packColor(color);
    const glm::vec4 b = border * borderScale;
    // Borders shrink together when the quad is smaller than both of them.
    const float sx = std::min(1.0f, quadSize.x / std::max(1e-3f, b.x + b.z));
    // The small minimum avoids dividing by zero when there are no borders. Two borders of 20 on a
    // side of 30 get the factor 0.75 and take 15 each.
    const float sy = std::min(1.0f, quadSize.y / std::max(1e-3f, b.y + b.w));
    const float xs[4] = {0, b.x * sx / quadSize.x, 1 - b.z * sx / quadSize.x, 1};
    const float ys[4] = {0, b.y * sy / quadSize.y, 1 - b.w * sy / quadSize.y, 1};
    // The texture cuts use the border without borderScale or the shrinking: a corner shows its
    // whole piece of the sprite, only drawn larger or smaller. A border of 20 on a sprite 100 wide
    // cuts at 0.2 of the uv range.
    const float us[4] = {uv.x, uv.x + (uv.z - uv.x) * border.x / spriteSize.x,
                         uv.z - (uv.z - uv.x) * border.z / spriteSize.x, uv.z};
    const float vs[4] = {uv.y, uv.y + (uv.w - uv.y) * border.y / spriteSize.y,
                         uv.w - (uv.w - uv.y) * border.w / spriteSize.y, uv.w};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Skips columns and rows with no extent, such as a side without a border, or the
            // middle when the borders meet.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            const glm::vec2 p[4] = {q.at(xs[i], ys[j]), q.at(xs[i + 1], ys[j]), q.at(xs[i + 1], ys[j + 1]),
                                    q.at(xs[i], ys[j + 1])};
            const glm::vec2 t[4] = {
                {us[i], vs[j]}, {us[i + 1], vs[j]}, {us[i + 1], vs[j + 1]}, {us[i], vs[j + 1]}};
            quad(p, t, c);
        }
}

}  // namespace pw::render
