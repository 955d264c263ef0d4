#include <gtest/gtest.h>

#include "platform/render/mesh_data.h"

namespace {

// Every primitive: fits its documented box, and every triangle faces the way
// its normals point (front faces are counter-clockwise on screen; in our
// left-handed world the edge cross product of a front face points inward).
TEST(RenderMesh, PrimitivesFitTheirBoxAndFaceOutward) {
    struct Case {
        const char* name;
        glm::vec3 lo, hi;
    };
    const Case cases[] = {
        {"box", glm::vec3(-0.5f), glm::vec3(0.5f)},
        {"roundbox", glm::vec3(-0.5f), glm::vec3(0.5f)},
        {"sphere", glm::vec3(-0.5f), glm::vec3(0.5f)},
        {"capsule", {-0.25f, -0.5f, -0.25f}, {0.25f, 0.5f, 0.25f}},
        {"cylinder", glm::vec3(-0.5f), glm::vec3(0.5f)},
        {"cone", glm::vec3(-0.5f), glm::vec3(0.5f)},
        {"torus", {-0.5f, -0.15f, -0.5f}, {0.5f, 0.15f, 0.5f}},
        {"plane", {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}},
        {"quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
    };
    for (const Case& c : cases) {
        const pw::render::MeshData m = pw::render::makePrimitive(c.name);
        ASSERT_FALSE(m.indices.empty()) << c.name;
        ASSERT_EQ(m.indices.size() % 3, 0u) << c.name;
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(m.boundsMin[k], c.lo[k], 0.02f) << c.name << " axis " << k;
            EXPECT_NEAR(m.boundsMax[k], c.hi[k], 0.02f) << c.name << " axis " << k;
        }
        int wrong = 0;
        for (std::size_t t = 0; t < m.indices.size(); t += 3) {
            const auto &a = m.vertices[m.indices[t]], &b = m.vertices[m.indices[t + 1]],
                       &d = m.vertices[m.indices[t + 2]];
            const glm::vec3 n = glm::cross(b.position - a.position, d.position - a.position);
            if (glm::dot(n, a.normal + b.normal + d.normal) > 1e-7f) ++wrong;
        }
        EXPECT_EQ(wrong, 0) << c.name;
    }
    EXPECT_TRUE(pw::render::makePrimitive("teapot").vertices.empty());
}

TEST(RenderMesh, StretchedRoundBoxKeepsItsCornerRadius) {
    // A 4:1:1 box with corners of 0.2 of the smallest side: flat faces stay flat.
    const pw::render::MeshData m = pw::render::makeRoundedBox({1.0f, 0.25f, 0.25f}, 0.2f);
    EXPECT_NEAR(m.boundsMax.x, 0.5f, 1e-4f);
    EXPECT_NEAR(m.boundsMax.y, 0.125f, 1e-4f);
    int onTop = 0;
    for (const auto& v : m.vertices)
        if (std::abs(v.position.y - 0.125f) < 1e-4f) {
            ++onTop;
            EXPECT_LE(std::abs(v.position.x), 0.5f - 0.05f + 1e-4f);
        }
    EXPECT_GT(onTop, 0);
}

}  // namespace
