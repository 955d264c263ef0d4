#pragma once
// Off-screen rendering read back as pictures: the screenshot of a whole frame
// and the photo of one camera. Works with a window or without (a hidden GL
// context is made on first use). No GL or SDL in this header: the game uses it.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/image.h"

namespace pw {
class World;
class Camera;
}  // namespace pw

namespace pw::render {

// The whole frame (cameras and interface) at this size, as RGB rows from the top.
bool renderFrame(World& world, glm::ivec2 size, Image& out, std::string& error);
// renderFrame written as a PNG file.
bool captureScreenshot(World& world, const std::string& file, glm::ivec2 size, std::string& error);
// One camera rendered into an off-screen target of the rectangle's size (x, y,
// width, height in pixels) with a 24-bit depth buffer, read back as 24-bit RGB.
bool captureCameraImage(Camera& camera, glm::ivec4 rect, Image& out, std::string& error);
// The same, PNG-encoded; empty (with the reason logged and in error) on failure.
std::vector<std::uint8_t> captureCamera(Camera& camera, glm::ivec4 rect, std::string* error = nullptr);

// An off-screen frame that is drawn again and again without being read back
// (benchmarks, tools). finish() waits until the GL has drawn everything.
class FrameTarget {
public:
    FrameTarget();
    ~FrameTarget();
    bool create(glm::ivec2 size, std::string& error);
    // Draws the whole frame; the stats of the renderer tell what it cost.
    void draw(World& world);
    void finish();
    int drawCalls() const;
    int uiDrawCalls() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace pw::render
