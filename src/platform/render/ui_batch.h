#pragma once
// Interface drawing in screen pixels (origin top left): triangles gathered per
// texture and flushed as one draw call for each run of the same texture, so
// images from one atlas cost one call per atlas and layer.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/gpu_id.h"
#include "platform/render/shader.h"

namespace pw::render {

struct UiVertex {
    glm::vec2 position;
    glm::vec2 uv;
    std::uint32_t color;  // RGBA8, premultiplied alpha not used
};

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

struct FillSpec {
    FillMethod method = FillMethod::None;
    float amount = 1.0f;
    int origin = 0;         // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top;
                            // radial: 0 bottom, 1 right, 2 top, 3 left
    bool clockwise = true;  // radial only
};

std::uint32_t packColor(const glm::vec4& c);

class UiBatch {
public:
    bool init(bool gles, std::string& error);
    ~UiBatch();

    void begin(glm::ivec2 screen);
    // A quad on screen by its corners: top left, top right, bottom right, bottom
    // left (so rotated and scaled rectangles draw as they are).
    struct Quad {
        glm::vec2 corner[4];
        static Quad fromRect(const glm::vec4& rect);  // x, y, width, height
        glm::vec2 at(float fx, float fy) const;       // fractions across and down
    };
    // A sprite (uv = u0, v0, u1, v1) stretched over the quad, filled as asked.
    void image(GpuId texture, const Quad& quad, const glm::vec4& uv, const glm::vec4& color,
               const FillSpec& fill = {});
    void image(GpuId texture, const glm::vec4& rect, const glm::vec4& uv, const glm::vec4& color,
               const FillSpec& fill = {}) {
        image(texture, Quad::fromRect(rect), uv, color, fill);
    }
    // Nine-sliced: border (l, t, r, b) in sprite pixels, spriteSize the sprite's pixel
    // size, quadSize the quad's on-screen size and borderScale screen pixels per sprite pixel.
    void sliced(GpuId texture, const Quad& quad, glm::vec2 quadSize, const glm::vec4& uv,
                glm::vec2 spriteSize, const glm::vec4& border, float borderScale, const glm::vec4& color);
    // A glyph from the alpha-only glyph atlas.
    void glyph(GpuId texture, const Quad& quad, const glm::vec4& uv, const glm::vec4& color);
    // Limits what follows to a pixel rectangle (scroll view masks); zero size turns it off.
    void setClip(const glm::ivec4& rect);
    void flush();
    void end();

    int drawCalls() const { return drawCalls_; }

private:
    void use(GpuId texture, bool alphaOnly);
    void quad(const glm::vec2 p[4], const glm::vec2 t[4], std::uint32_t color);
    void triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 ta, glm::vec2 tb, glm::vec2 tc,
                  std::uint32_t color);

    Shader shaders_[2];  // sprites in colour, glyphs from the alpha atlas
    GpuId vao_ = 0, vbo_ = 0;
    GpuLocation uScreen_[2] = {-1, -1};
    std::vector<UiVertex> vertices_;
    GpuId texture_ = 0;
    bool alphaOnly_ = false;
    glm::ivec2 screen_{1};
    glm::ivec4 clip_{0};
    int drawCalls_ = 0;
};

}  // namespace pw::render
