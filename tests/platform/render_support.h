/*
 * Helpers that fill a world with coloured meshes and a camera, and read single pixels from the
 * picture drawn of it. buildRoom() puts its scene together from addMesh() calls but adds no
 * camera, so the caller picks the view with addCamera(). Tests look up room objects by name or
 * path, such as "sofa" or "cat/head", so names and positions here are part of what those tests
 * rely on.
 */
#pragma once
// A small room built in code for the renderer's tests and benchmarks.
#include <glm/glm.hpp>
#include <string>

#include "platform/render/image.h"
#include "platform/scene/camera.h"
#include "platform/scene/mesh_renderer.h"
#include "platform/scene/world.h"

namespace rendertest {

// Position and scale are relative to the parent, or to the world when it is null. The renderer
// component is returned so that the caller can set more on it, such as unlit or castShadow.
inline pw::MeshRenderer* addMesh(pw::World& w, const std::string& name, const std::string& mesh,
                                 glm::vec3 pos, glm::vec3 scale, glm::vec4 color,
                                 pw::GameObject* parent = nullptr) {
    pw::GameObject* go = w.createObject(name, parent);
    go->transform().setLocalPosition(pos);
    go->transform().setLocalScale(scale);
    auto* mr = go->addComponent<pw::MeshRenderer>();
    mr->mesh = mesh;
    mr->color = color;
    return mr;
}

inline pw::Camera* addCamera(pw::World& w, glm::vec3 pos, glm::vec3 euler, float fov = 60.0f) {
    pw::GameObject* go = w.createObject("Main Camera");
    go->tag = "MainCamera";
    go->transform().setLocalPosition(pos);
    go->transform().setLocalEulerAngles(euler);
    auto* cam = go->addComponent<pw::Camera>();
    cam->fieldOfView = fov;
    return cam;
}

// A corner of a living room with a sofa and a kitten.
inline void buildRoom(pw::World& w) {
    addMesh(w, "floor", "plane", {0, 0, 0}, {12, 1, 12}, {0.93f, 0.80f, 0.62f, 1});
    addMesh(w, "wall_back", "box", {0, 2.5f, 4}, {12, 5, 0.2f}, {0.98f, 0.90f, 0.82f, 1});
    addMesh(w, "wall_left", "box", {-4, 2.5f, 0}, {0.2f, 5, 12}, {0.90f, 0.94f, 0.86f, 1});
    // Meshes are placed by their centre: a height of 0.9 at y = 0.45 rests on the floor. Changing
    // a height means moving y by half as much.
    addMesh(w, "sofa", "roundbox", {-1.8f, 0.45f, 2.8f}, {2.6f, 0.9f, 1.0f}, {0.85f, 0.38f, 0.38f, 1});
    addMesh(w, "sofa_back", "roundbox", {-1.8f, 1.1f, 3.3f}, {2.6f, 1.2f, 0.4f}, {0.80f, 0.34f, 0.34f, 1});
    addMesh(w, "rug", "cylinder", {0.6f, 0.01f, 1.0f}, {2.6f, 0.02f, 2.0f}, {0.55f, 0.70f, 0.88f, 1});
    addMesh(w, "lamp_pole", "cylinder", {2.6f, 1.0f, 3.2f}, {0.08f, 2.0f, 0.08f}, {0.3f, 0.3f, 0.32f, 1});
    addMesh(w, "lamp_shade", "cone", {2.6f, 2.1f, 3.2f}, {0.7f, 0.5f, 0.7f}, {1.0f, 0.92f, 0.6f, 1});
    addMesh(w, "ball", "sphere", {1.6f, 0.25f, 0.4f}, {0.5f, 0.5f, 0.5f}, {0.98f, 0.75f, 0.2f, 1})
        ->castShadow = true;
    addMesh(w, "ring", "torus", {-0.4f, 0.06f, 0.2f}, {0.6f, 0.6f, 0.6f}, {0.6f, 0.4f, 0.9f, 1});
    // The cat root has no mesh of its own. Its parts are children placed relative to it, so moving
    // the root moves the whole cat.
    pw::GameObject* cat = w.createObject("cat");
    cat->transform().setLocalPosition({0.4f, 0, 1.2f});
    const glm::vec4 fur{1.0f, 0.72f, 0.42f, 1};
    // A default argument cannot read the local fur, so the same colour stands in both places and
    // must be changed in both.
    auto part = [&](const char* n, const char* m, glm::vec3 p, glm::vec3 s,
                    glm::vec4 c = glm::vec4(1, 0.72f, 0.42f, 1)) {
        addMesh(w, n, m, p, s, c, cat)->castShadow = true;
    };
    part("body", "capsule", {0, 0.42f, 0}, {1.1f, 1.8f, 1.1f});
    // The capsule stands along y. Turning it 90 degrees about x lays its length along z, in line
    // with head and tail.
    w.find("cat/body")->transform().setLocalEulerAngles({90, 0, 0});
    part("head", "sphere", {0, 0.78f, -0.42f}, {0.55f, 0.5f, 0.5f});
    part("ear_l", "cone", {-0.15f, 1.05f, -0.42f}, {0.16f, 0.2f, 0.12f});
    part("ear_r", "cone", {0.15f, 1.05f, -0.42f}, {0.16f, 0.2f, 0.12f});
    part("eye_l", "sphere", {-0.11f, 0.82f, -0.67f}, {0.08f, 0.1f, 0.04f}, {0.15f, 0.12f, 0.1f, 1});
    part("eye_r", "sphere", {0.11f, 0.82f, -0.67f}, {0.08f, 0.1f, 0.04f}, {0.15f, 0.12f, 0.1f, 1});
    // i = 0 and 1 are the front pair at z = -0.25, 2 and 3 the back pair. Even i goes to x =
    // -0.15, odd to 0.15. Each pair shares a name, so a path does not tell its two legs apart.
    for (int i = 0; i < 4; ++i)
        part(i < 2 ? "leg_f" : "leg_b", "capsule",
             {(i % 2 ? 0.15f : -0.15f), 0.15f, (i < 2 ? -0.25f : 0.25f)}, {0.14f, 0.3f, 0.14f}, fur);
    part("tail", "capsule", {0, 0.6f, 0.5f}, {0.1f, 0.6f, 0.1f});
    w.find("cat/tail")->transform().setLocalEulerAngles({-35, 0, 0});
}

// Skips y full rows and x pixels: (120, 80) in a 640 wide image with 3 channels starts at (80 *
// 640 + 120) * 3 = 153960. The point must be inside the image, which needs at least three
// channels; a fourth is ignored.
inline glm::ivec3 pixel(const pw::render::Image& img, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * img.width + x) * img.channels;
    return {img.pixels[i], img.pixels[i + 1], img.pixels[i + 2]};
}

}  // namespace rendertest
