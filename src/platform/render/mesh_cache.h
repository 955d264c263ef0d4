#pragma once
// GPU copies of the primitive meshes, made once and shared by every renderer
// that names them. Rounded boxes are keyed by their proportions so that a
// stretched box keeps round corners. Every mesh's vertex array also reads
// per-instance data (InstanceData) from one shared buffer, so all objects of
// one mesh draw in a single instanced call.
#include <glm/glm.hpp>
#include <map>
#include <string>

#include "platform/render/gpu_id.h"
#include "platform/render/mesh_data.h"

namespace pw::render {

// What differs between objects drawn with one mesh; attribute locations 3 to 11.
struct InstanceData {
    glm::mat4 model;
    glm::vec4 normal0, normal1, normal2;  // the normal matrix's columns
    glm::vec4 color;
    glm::vec4 uvRect;  // u, v, width, height of the sprite in its page
};

struct GpuMesh {
    GpuId vao = 0, vbo = 0, ibo = 0;
    int count = 0;
    glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};
    glm::vec3 fit{1.0f};  // the mesh's own size; the model matrix divides scale by it
};

class MeshCache {
public:
    ~MeshCache();
    // The buffer instance data is streamed through; made on first use.
    GpuId instanceBuffer();
    // The mesh for a renderer's primitive at this world scale; null for unknown names.
    const GpuMesh* get(const std::string& primitive, glm::vec3 scale, float roundness);
    std::size_t size() const { return meshes_.size(); }
    void clear();

private:
    GpuMesh upload(const MeshData& data);
    std::map<std::string, GpuMesh, std::less<>> meshes_;
    GpuId instances_ = 0;
};

}  // namespace pw::render
