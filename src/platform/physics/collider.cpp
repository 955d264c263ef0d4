/*
 * Gives each collider a world-space shape computed from a matrix, and registers it with physics
 * while it is enabled. The three shapeFor overrides share frameOf, which splits the matrix into a
 * centre, unit axes and scale, and then apply that scale to their own dimensions. Negative sizes,
 * radii and heights count by their absolute value.
 */
#include "platform/physics/collider.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/physics/physics.h"
#include "platform/scene/world.h"

namespace pw {

PW_REFLECT(Collider) {
    r.field("center", &Collider::center);
    r.field("isTrigger", &Collider::isTrigger);
    r.readonly("worldCenter", &Collider::worldCenter);
}
PW_REFLECT(BoxCollider) {
    r.base<Collider>();
    r.field("size", &BoxCollider::size);
}
PW_REFLECT(SphereCollider) {
    r.base<Collider>();
    r.field("radius", &SphereCollider::radius);
}
PW_REFLECT(CapsuleCollider) {
    r.base<Collider>();
    r.field("radius", &CapsuleCollider::radius);
    r.field("height", &CapsuleCollider::height);
    r.field("direction", &CapsuleCollider::direction);
}

namespace {
unsigned g_nextId = 1;

struct Frame {
    glm::vec3 origin;
    glm::vec3 axis[3];
    glm::vec3 scale;  // lengths of the axes
};

Frame frameOf(const glm::mat4& m, const glm::vec3& center) {
    Frame f;
    f.origin = glm::vec3(m * glm::vec4(center, 1.0f));
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 col(m[i]);
        const float len = glm::length(col);
        f.scale[i] = len;
        // A column of almost no length cannot be normalised, so the matching unit axis stands in.
        f.axis[i] = len > 1e-12f ? col / len : glm::vec3(i == 0, i == 1, i == 2);
    }
    return f;
}
}  // namespace

Collider::Collider() : id_(g_nextId++) {}

void Collider::onEnable() {
    world().service<Physics>().addCollider(this);
}
void Collider::onDisable() {
    if (Physics* p = world().findService<Physics>()) p->removeCollider(this);
}

void CapsuleCollider::onEnable() {
    // Only warns: the field keeps its value, and shapeFor clamps it at each use.
    if (direction < 0 || direction > 2)
        PW_WARN_AT(owner(), "CapsuleCollider direction %d is not 0, 1 or 2; using %d", direction,
                   std::clamp(direction, 0, 2));
    Collider::onEnable();
}

Shape BoxCollider::shapeFor(const glm::mat4& m) const {
    const Frame f = frameOf(m, center);
    return Shape::box(f.origin, f.axis, glm::abs(size) * f.scale * 0.5f);
}

Shape SphereCollider::shapeFor(const glm::mat4& m) const {
    const Frame f = frameOf(m, center);
    // A sphere cannot stretch, so the largest scale wins: radius 0.5 under (1, 2, 3) gives 1.5.
    const float s = std::max({f.scale.x, f.scale.y, f.scale.z});
    return Shape::sphere(f.origin, std::abs(radius) * s);
}

Shape CapsuleCollider::shapeFor(const glm::mat4& m) const {
    const Frame f = frameOf(m, center);
    const int d = std::clamp(direction, 0, 2);
    const float across = std::max(f.scale[(d + 1) % 3], f.scale[(d + 2) % 3]);
    const float r = std::abs(radius) * across;
    // Unscaled, radius 0.5 and height 2 give a halfLength of 1, so the segment ends lie 0.5 from
    // the centre. With height 0.5, the half of 0.25 is raised to the radius, the offset is 0 and
    // the capsule becomes a sphere.
    const float halfLength = std::max(std::abs(height) * f.scale[d] * 0.5f, r);
    const glm::vec3 offset = f.axis[d] * (halfLength - r);
    return Shape::capsule(f.origin - offset, f.origin + offset, r);
}

}  // namespace pw
