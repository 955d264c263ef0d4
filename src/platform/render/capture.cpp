/*
 * Renders a world or a single camera into a temporary framebuffer and copies the pixels into an
 * Image, which may then be encoded as PNG. The size is checked first, then the renderer is
 * acquired, and only then is a Target created, because a Target issues GL calls. Drawing goes to
 * whatever framebuffer is bound, so the Target has to stay alive until its pixels are read.
 * FrameTarget keeps one alive across many draws instead.
 */
#include "platform/render/capture.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/render/gl.h"
#include "platform/render/render_context.h"
#include "platform/render/renderer.h"
#include "platform/scene/camera.h"
#include "platform/scene/world.h"

namespace pw::render {

namespace {

constexpr int kMaxSide = 8192;

// A framebuffer with colour and 24-bit depth, bound while it lives.
class Target {
public:
    bool create(glm::ivec2 size, std::string& error) {
        // Remembered so that the destructor can bind it again.
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous_);
        glGenFramebuffers(1, &fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glGenRenderbuffers(1, &color_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        // On failure the ids are already stored in the members, so the destructor still frees
        // them; the caller just lets the Target go.
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            error = "the off-screen target could not be made";
            return false;
        }
        size_ = size;
        return true;
    }
    ~Target() {
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous_));
        if (color_) glDeleteRenderbuffers(1, &color_);
        if (depth_) glDeleteRenderbuffers(1, &depth_);
        if (fbo_) glDeleteFramebuffers(1, &fbo_);
    }
    // Reads a rectangle (from the top left) as RGB rows from the top.
    void read(glm::ivec4 rect, Image& out) const {
        // Read as RGBA although the result is RGB: GLES 3.0 guarantees this format and type pair
        // for a normalised colour buffer, but not GL_RGB.
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(rect.z) * rect.w * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // GL counts rows from the bottom. In a target 100 high, a rectangle at y 10 with height 20
        // starts at GL row 100 - 10 - 20 = 70.
        glReadPixels(rect.x, size_.y - rect.y - rect.w, rect.z, rect.w, GL_RGBA, GL_UNSIGNED_BYTE,
                     rgba.data());
        out.width = rect.z;
        out.height = rect.w;
        out.channels = 3;
        out.pixels.resize(static_cast<std::size_t>(rect.z) * rect.w * 3);
        for (int y = 0; y < rect.w; ++y) {
            // The rows arrive bottom first, so output row 0 is taken from the last source row.
            // Alpha is dropped on the way.
            const std::uint8_t* src = rgba.data() + static_cast<std::size_t>(rect.w - 1 - y) * rect.z * 4;
            std::uint8_t* dst = out.pixels.data() + static_cast<std::size_t>(y) * rect.z * 3;
            for (int x = 0; x < rect.z; ++x) {
                dst[x * 3] = src[x * 4];
                dst[x * 3 + 1] = src[x * 4 + 1];
                dst[x * 3 + 2] = src[x * 4 + 2];
            }
        }
    }

private:
    GLint previous_ = 0;
    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    glm::ivec2 size_{0};
};

// Accepts 1 to kMaxSide on both axes. Callers run it before anything is allocated, since the sizes
// feed straight into buffer sizes.
bool checkSize(glm::ivec2 size, std::string& error) {
    if (size.x <= 0 || size.y <= 0 || size.x > kMaxSide || size.y > kMaxSide) {
        error = "picture size " + std::to_string(size.x) + "x" + std::to_string(size.y) + " is out of range";
        return false;
    }
    return true;
}

}  // namespace

bool renderFrame(World& world, glm::ivec2 size, Image& out, std::string& error) {
    if (!checkSize(size, error)) return false;
    Renderer* renderer = acquireRenderer(error);
    if (!renderer) return false;
    Target target;
    if (!target.create(size, error)) return false;
    // The interface lays out for the screen it is drawn on.
    const glm::ivec2 screen = world.screenSize;
    world.screenSize = size;
    renderer->renderWorld(world, size);
    world.screenSize = screen;
    target.read({0, 0, size.x, size.y}, out);
    return true;
}

bool captureScreenshot(World& world, const std::string& file, glm::ivec2 size, std::string& error) {
    Image image;
    if (!renderFrame(world, size, image, error)) return false;
    const std::vector<std::uint8_t> png = encodePng(image);
    if (png.empty()) {
        error = "the picture could not be encoded";
        return false;
    }
    return writeFile(file, png, error);
}

// The width and height of rect set both the render size and the picture size, while x and y only
// move where reading starts. The camera is therefore drawn over the full width and height,
// whatever the offset.
bool captureCameraImage(Camera& camera, glm::ivec4 rect, Image& out, std::string& error) {
    if (!checkSize({rect.z, rect.w}, error)) return false;
    Renderer* renderer = acquireRenderer(error);
    if (!renderer) return false;
    Target target;
    if (!target.create({rect.z, rect.w}, error)) return false;
    glViewport(0, 0, rect.z, rect.w);
    // New renderbuffers have undefined contents, so colour and depth are set before the camera
    // draws.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    renderer->renderCamera(camera.world(), camera, {rect.z, rect.w});
    // The part of the rectangle that lies inside the target; the rest stays black.
    const glm::ivec4 inside{std::clamp(rect.x, 0, rect.z), std::clamp(rect.y, 0, rect.w), 0, 0};
    // For rect {10, 0, 100, 50} this reads 90x50 pixels from column 10; they land at the left of
    // the 100x50 picture and its last 10 columns stay black. Negative offsets are clamped to 0.
    const glm::ivec4 read{inside.x, inside.y, rect.z - inside.x, rect.w - inside.y};
    Image part;
    target.read(read, part);
    out.width = rect.z;
    out.height = rect.w;
    out.channels = 3;
    out.pixels.assign(static_cast<std::size_t>(rect.z) * rect.w * 3, 0);
    for (int y = 0; y < part.height; ++y)
        std::copy_n(part.pixels.data() + static_cast<std::size_t>(y) * part.width * 3, part.width * 3,
                    out.pixels.data() + static_cast<std::size_t>(y) * rect.z * 3);
    return true;
}

std::vector<std::uint8_t> captureCamera(Camera& camera, glm::ivec4 rect, std::string* error) {
    std::string why;
    Image image;
    std::vector<std::uint8_t> png;
    if (captureCameraImage(camera, rect, image, why)) {
        png = encodePng(image);
        if (png.empty()) why = "the picture could not be encoded";
    }
    // An empty vector is the failure signal for both rendering and encoding, and why is filled in
    // either case. The log entry is written even when the caller passes no error string.
    if (png.empty()) {
        PW_ERROR_AT(&camera.gameObject(), "photo failed: %s", why.c_str());
        if (error) *error = why;
    }
    return png;
}

struct FrameTarget::Impl {
    Renderer* renderer = nullptr;
    Target target;
    glm::ivec2 size{0};
};

FrameTarget::FrameTarget() = default;
// Defaulted here, where Impl is complete, because unique_ptr needs the full type to delete it.
FrameTarget::~FrameTarget() = default;

bool FrameTarget::create(glm::ivec2 size, std::string& error) {
    if (!checkSize(size, error)) return false;
    auto impl = std::make_unique<Impl>();
    impl->renderer = acquireRenderer(error);
    if (!impl->renderer || !impl->target.create(size, error)) return false;
    impl->size = size;
    // Stored only once renderer and target are both ready, so a non-null impl_ is all the other
    // methods need to check.
    impl_ = std::move(impl);
    return true;
}

void FrameTarget::draw(World& world) {
    if (!impl_) return;
    // Unlike renderFrame, this leaves the new screen size on the world. The target is not bound
    // here either: drawing relies on the binding that create left in place.
    world.screenSize = impl_->size;
    impl_->renderer->renderWorld(world, impl_->size);
}

void FrameTarget::finish() {
    if (impl_) glFinish();
}

int FrameTarget::drawCalls() const {
    return impl_ ? impl_->renderer->stats().drawCalls : 0;
}
int FrameTarget::uiDrawCalls() const {
    return impl_ ? impl_->renderer->stats().uiDrawCalls : 0;
}

}  // namespace pw::render
