#pragma once
// Primitive meshes, generated on the CPU. Every primitive fits the unit cube
// centred on the origin (so a transform's scale is its size in world units),
// except "plane", a 1x1 square in the xz plane facing +y, and "quad", a 1x1
// square in the xy plane facing -z (toward a camera that looks along +z).
#include <cstdint>
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

namespace pw::render {

struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles, counter-clockwise on screen when seen from outside
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};
    void computeBounds();
    // Orients every triangle to face along its vertex normals, then computes bounds.
    void finish();
};

bool isKnownPrimitive(std::string_view name);
// The named primitive; an unknown name gives an empty mesh. For "roundbox",
// size is the box's proportions (largest side 1) and radius the corner radius
// as a share of the smallest side, so scaled boxes keep round corners.
MeshData makePrimitive(std::string_view name, glm::vec3 size = glm::vec3(1.0f), float radius = 0.15f);

MeshData makeBox();
MeshData makeRoundedBox(glm::vec3 size, float radius, int segments = 3);
MeshData makeSphere(int rings = 12, int sectors = 20);
MeshData makeCapsule(int rings = 6, int sectors = 16);
MeshData makeCylinder(int sectors = 32);
MeshData makeCone(int sectors = 20);
MeshData makeTorus(int rings = 20, int sides = 10);
MeshData makePlane();
MeshData makeQuad();

}  // namespace pw::render
