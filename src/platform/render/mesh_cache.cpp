/*
 * Builds GPU meshes on first request and keeps them by key until clear. get picks the key,
 * generates the geometry on a miss and hands it to upload. Every vertex array made here also
 * points at one shared instance buffer, so the two are discarded together. All of this, the
 * destructor included, needs the GL context to be current.
 */
#include "platform/render/mesh_cache.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/render/gl.h"

namespace pw::render {

MeshCache::~MeshCache() {
    clear();
}

GLuint MeshCache::instanceBuffer() {
    if (!instances_) glGenBuffers(1, &instances_);
    return instances_;
}

void MeshCache::clear() {
    for (auto& [key, m] : meshes_) {
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
        glDeleteVertexArrays(1, &m.vao);
    }
    meshes_.clear();
    if (instances_) glDeleteBuffers(1, &instances_);
    // Zero makes instanceBuffer create a new one next time. Mesh pointers obtained from get are
    // invalid after this.
    instances_ = 0;
}

GpuMesh MeshCache::upload(const MeshData& data) {
    GpuMesh m;
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ibo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    // The index buffer binding is stored in the vertex array, so it has to be made while m.vao is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
    // glVertexAttribPointer captures the buffer bound at the time of the call, so the switch must
    // come after attributes 0 to 2.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer());
    // Locations 3 to 11 read nine consecutive vec4s from the start of InstanceData; i = 2 sits at
    // byte 32. Divisor 1 advances them once per instance.
    for (int i = 0; i < 9; ++i) {
        const GLuint loc = 3 + static_cast<GLuint>(i);
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              reinterpret_cast<void*>(static_cast<std::size_t>(i) * sizeof(glm::vec4)));
        glVertexAttribDivisor(loc, 1);
    }
    glBindVertexArray(0);
    m.count = static_cast<GLsizei>(data.indices.size());
    m.boundsMin = data.boundsMin;
    m.boundsMax = data.boundsMax;
    return m;
}

// Returns null for an unknown name. Scale and roundness matter only for "roundbox".
const GpuMesh* MeshCache::get(const std::string& primitive, glm::vec3 scale, float roundness) {
    if (primitive != "roundbox") {
        auto it = meshes_.find(primitive);
        if (it != meshes_.end()) return &it->second;
        if (!isKnownPrimitive(primitive)) return nullptr;
        return &(meshes_[primitive] = upload(makePrimitive(primitive)));
    }
    // Proportions rounded to 1/20 of the largest side keep the number of variants small.
    glm::vec3 s = glm::abs(scale);
    const float largest = std::max({s.x, s.y, s.z, 1e-6f});
    // Scale (4, 1, 0.04) becomes (1, 0.25, 0.05): the last side rounds to 0 and is raised to the
    // minimum.
    s = glm::max(glm::round(s / largest * 20.0f) / 20.0f, glm::vec3(0.05f));
    const float r = std::round(std::clamp(roundness, 0.0f, 0.5f) * 100.0f) / 100.0f;
    char key[96];
    // Two decimals are enough, as the sides move in steps of 0.05 and the radius in steps of 0.01.
    std::snprintf(key, sizeof key, "roundbox:%.2f:%.2f:%.2f:%.2f", s.x, s.y, s.z, r);
    auto it = meshes_.find(key);
    if (it != meshes_.end()) return &it->second;
    GpuMesh m = upload(makeRoundedBox(s, r));
    // Tells the caller which proportions are already built into the vertices.
    m.fit = s;
    return &(meshes_[key] = m);
}

}  // namespace pw::render
