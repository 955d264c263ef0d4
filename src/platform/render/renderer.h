#pragma once
// Draws a world: every enabled camera by depth (lit meshes, blob shadows), then
// the interface on top. Needs a current GL context; one renderer per context.
#include <glm/glm.hpp>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/gpu_id.h"
#include "platform/render/mesh_cache.h"
#include "platform/render/shader.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"
#include "platform/render/ui_batch.h"

namespace pw {
class GameObject;
class World;
class Camera;
class MeshRenderer;
}  // namespace pw

namespace pw::render {

struct RenderStats {
    int cameras = 0;
    int meshes = 0;  // mesh renderers drawn, summed over cameras
    int shadows = 0;
    int drawCalls = 0;  // all GL draw calls of the frame
    int uiDrawCalls = 0;
};

// The light of the house: one sun and an ambient term, shaded in soft toon bands.
struct Lighting {
    glm::vec3 sunDirection = glm::normalize(glm::vec3(-0.4f, -1.0f, 0.5f));  // the way the light travels
    glm::vec3 sunColor{0.42f, 0.40f, 0.36f};
    glm::vec3 skyAmbient{0.74f, 0.75f, 0.80f};
    glm::vec3 groundAmbient{0.60f, 0.56f, 0.54f};
    float shadowStrength = 0.32f;
};

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Builds shaders; false with a reason. gles: the context speaks GLSL ES.
    bool init(bool gles, std::string& error);

    // The whole frame into the bound framebuffer of this pixel size.
    void renderWorld(World& world, glm::ivec2 size);
    // One camera into its viewport of the bound framebuffer (clears as it is set to).
    void renderCamera(World& world, const Camera& camera, glm::ivec2 size);
    // The interface alone, over what is drawn.
    void renderInterface(World& world, glm::ivec2 size);

    Lighting lighting;
    const RenderStats& stats() const { return stats_; }
    UiBatch& ui() { return ui_; }
    TextRenderer& text() { return text_; }
    TextureCache& textures() { return textures_; }
    MeshCache& meshes() { return meshes_; }

private:
    struct Item;
    void collect(World& world, const Camera& camera);
    void drawItems(const glm::mat4& viewProj, const glm::vec3& eye, bool transparent);
    void drawShadows(const glm::mat4& viewProj);
    GpuId textureFor(const std::string& name, glm::vec4& uvRect);
    const GpuMesh* meshFor(const MeshRenderer& renderer, const GameObject& object);

    struct LitProgram {
        Shader shader;
        GpuLocation viewProj = -1, sunDir = -1, sunColor = -1, sky = -1, ground = -1, eye = -1;
    };
    LitProgram lit_[4];  // plain colour, textured, and both unlit
    Shader shadow_;
    struct {
        GpuLocation viewProj, strength;
    } su_{};
    GpuId shadowVao_ = 0, shadowVbo_ = 0;
    MeshCache meshes_;
    TextureCache textures_;
    TextRenderer text_;
    UiBatch ui_;
    RenderStats stats_;
    std::vector<Item> items_;
    std::vector<InstanceData> instances_;
    // The mesh each renderer drew with last time, so a frame does no key building
    // or map look-ups for renderers that did not change.
    struct MeshChoice {
        std::string primitive;
        glm::vec3 scale;
        float roundness;
        const GpuMesh* mesh;
    };
    std::unordered_map<const MeshRenderer*, MeshChoice> choices_;
    std::set<std::string> unknownMeshes_;
    struct Blob {
        glm::vec3 centre;
        glm::vec2 radius;
    };
    std::vector<Blob> blobs_;
    struct BlobVertex {
        glm::vec2 corner;  // -1 to 1 across the blob
        glm::vec3 centre;
        glm::vec2 radius;
    };
    std::vector<BlobVertex> blobVertices_;
    bool ready_ = false;
};

// Draws the interface of the world's canvases (defined with the interface pass).
void drawInterface(World& world, Renderer& renderer, glm::ivec2 size);

}  // namespace pw::render
