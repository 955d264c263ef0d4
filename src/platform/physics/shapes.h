#pragma once
// World-space collision shapes and the few tests physics needs: overlap of two
// shapes and the distance along a ray to a shape.
#include <glm/glm.hpp>

namespace pw {

struct Ray;

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    bool overlaps(const Bounds& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
               min.z <= o.max.z && o.min.z <= max.z;
    }
};

struct Shape {
    enum class Kind : unsigned char { Box, Sphere, Capsule };
    Kind kind = Kind::Sphere;
    glm::vec3 center{0.0f};
    // Box: unit axes and half extents along them.
    glm::vec3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    glm::vec3 half{0.0f};
    // Sphere and capsule radius; a capsule is the segment a..b swept by it.
    float radius = 0.0f;
    glm::vec3 a{0.0f};
    glm::vec3 b{0.0f};

    static Shape box(const glm::vec3& center, const glm::vec3 (&axes)[3], const glm::vec3& half);
    static Shape sphere(const glm::vec3& center, float radius);
    static Shape capsule(const glm::vec3& a, const glm::vec3& b, float radius);

    Bounds bounds() const;
    bool contains(const glm::vec3& p) const;
    // The point of the shape nearest to p (p itself when inside).
    glm::vec3 closestPoint(const glm::vec3& p) const;
};

// Shapes that touch count as overlapping.
bool overlaps(const Shape& s, const Shape& t);
// Distance along the ray (unit direction) to the shape's surface, when it is
// met within maxDistance. A ray that starts inside a shape does not hit it.
bool raycast(const Shape& s, const Ray& ray, float maxDistance, float& distance);

// Nearest points helpers, shared with tests.
glm::vec3 closestOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p);
float segmentSegmentDistanceSq(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2,
                               const glm::vec3& q2);

}  // namespace pw
