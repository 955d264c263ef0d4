/*
 * Builds boxes, spheres and capsules and answers geometric questions about them: bounds, nearest
 * point, overlap of two shapes and the entry point of a ray. closestPoint carries much of the
 * work: contains and the tests of round shapes against boxes rest on it. Spheres also fill in the
 * segment ends, so most code for round shapes can treat them as capsules of no length. Nothing is
 * kept between calls.
 */
#include "platform/physics/shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/scene/camera.h"

namespace pw {

// The axes must be unit length and perpendicular, since the tests below project on them with plain
// dot products. A negative half size becomes 0, which keeps the clamp range in closestPoint valid.
Shape Shape::box(const glm::vec3& center, const glm::vec3 (&axes)[3], const glm::vec3& half) {
    Shape s;
    s.kind = Kind::Box;
    s.center = center;
    for (int i = 0; i < 3; ++i) s.axis[i] = axes[i];
    s.half = glm::max(half, glm::vec3(0.0f));
    return s;
}

Shape Shape::sphere(const glm::vec3& center, float radius) {
    Shape s;
    s.kind = Kind::Sphere;
    s.center = s.a = s.b = center;
    s.radius = std::max(0.0f, radius);
    return s;
}

Shape Shape::capsule(const glm::vec3& a, const glm::vec3& b, float radius) {
    Shape s;
    s.kind = Kind::Capsule;
    s.a = a;
    s.b = b;
    s.center = (a + b) * 0.5f;
    s.radius = std::max(0.0f, radius);
    return s;
}

Bounds Shape::bounds() const {
    if (kind == Kind::Box) {
        glm::vec3 extent(0.0f);
        // Each axis adds its reach in x, y and z. A box of half size 1 turned 45 degrees about z
        // reaches 0.707 + 0.707 = 1.414 in x and in y.
        for (int i = 0; i < 3; ++i) extent += glm::abs(axis[i]) * half[i];
        return {center - extent, center + extent};
    }
    const glm::vec3 r(radius);
    return {glm::min(a, b) - r, glm::max(a, b) + r};
}

glm::vec3 closestOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p) {
    const glm::vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // A segment of no length would divide by zero below; either end is the answer.
    if (len2 <= 1e-12f) return a;
    // For a = (0,0,0), b = (4,0,0) and p = (6,3,0), 24 / 16 = 1.5 is clamped to 1, which gives b.
    const float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

glm::vec3 Shape::closestPoint(const glm::vec3& p) const {
    switch (kind) {
        case Kind::Box: {
            const glm::vec3 d = p - center;
            glm::vec3 q = center;
            // Measures the point along each box axis and cuts it to the half size. A point inside
            // is rebuilt from its own coordinates, equal up to rounding.
            for (int i = 0; i < 3; ++i) q += axis[i] * std::clamp(glm::dot(d, axis[i]), -half[i], half[i]);
            return q;
        }
        case Kind::Sphere:
        case Kind::Capsule: {
            const glm::vec3 c = closestOnSegment(a, b, p);
            const glm::vec3 d = p - c;
            const float len = glm::length(d);
            // Points inside are their own nearest point. This also keeps len = 0 away from the
            // division below.
            if (len <= radius) return p;
            return c + d * (radius / len);
        }
    }
    return p;
}

bool Shape::contains(const glm::vec3& p) const {
    const glm::vec3 q = closestPoint(p);
    // Not an exact comparison, because closestPoint rounds: points within about a millionth of a
    // unit of the shape count as inside.
    return glm::dot(q - p, q - p) <= 1e-12f;
}

float segmentSegmentDistanceSq(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2,
                               const glm::vec3& q2) {
    // Closest points of two segments (clamped parameters on both).
    const glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0.0f, t = 0.0f;
    const float eps = 1e-12f;
    if (a <= eps && e <= eps) return glm::dot(r, r);
    if (a <= eps) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= eps) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            // Zero for parallel segments, where many pairs are equally near; s = 0 is then taken
            // as the start and t follows from it.
            const float denom = a * e - b * b;
            s = denom > eps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            // The best t for this s. If it falls off the second segment, it is set to that end and
            // s is worked out again for it. With (0,0,0)-(4,0,0) and (5,1,0)-(5,3,0), s = 1.25
            // becomes 1, t = -0.5 becomes 0, and the squared distance is 2.
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    const glm::vec3 diff = (p1 + d1 * s) - (p2 + d2 * t);
    return glm::dot(diff, diff);
}

namespace {

float pointBoxDistanceSq(const Shape& box, const glm::vec3& p) {
    const glm::vec3 q = box.closestPoint(p);
    return glm::dot(q - p, q - p);
}

// The distance from a point to a box is convex along a segment, so a golden
// section search finds the segment's nearest approach.
float segmentBoxDistanceSq(const Shape& box, const glm::vec3& a, const glm::vec3& b) {
    float lo = 0.0f, hi = 1.0f;
    const float g = 0.6180339887f;
    // This ratio lets one of the two inner points be reused each round, so a round costs one
    // distance. The interval shrinks to 0.618 of its length, reaching 1e-5 after about 24 rounds.
    float x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
    float f1 = pointBoxDistanceSq(box, a + (b - a) * x1), f2 = pointBoxDistanceSq(box, a + (b - a) * x2);
    for (int i = 0; i < 40 && hi - lo > 1e-5f; ++i) {
        if (f1 < f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - g * (hi - lo);
            f1 = pointBoxDistanceSq(box, a + (b - a) * x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + g * (hi - lo);
            f2 = pointBoxDistanceSq(box, a + (b - a) * x2);
        }
    }
    // The search approaches the ends of the segment without evaluating them, so they are measured
    // here.
    return std::min({f1, f2, pointBoxDistanceSq(box, a), pointBoxDistanceSq(box, b)});
}

bool boxBox(const Shape& A, const Shape& B) {
    // Separating axes: the 3 + 3 face normals and the 9 edge cross products.
    float R[3][3], AbsR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            R[i][j] = glm::dot(A.axis[i], B.axis[j]);
            // The cross product of two parallel edges is nearly zero, and rounding could then look
            // like a gap. The small addition prevents that, at the price of counting boxes a hair
            // apart as touching.
            AbsR[i][j] = std::abs(R[i][j]) + 1e-6f;
        }
    const glm::vec3 d = B.center - A.center;
    const float t[3] = {glm::dot(d, A.axis[0]), glm::dot(d, A.axis[1]), glm::dot(d, A.axis[2])};
    const glm::vec3& a = A.half;
    const glm::vec3& b = B.half;
    for (int i = 0; i < 3; ++i) {
        const float ra = a[i], rb = b[0] * AbsR[i][0] + b[1] * AbsR[i][1] + b[2] * AbsR[i][2];
        // For aligned boxes of half size 1 with centres 3 apart in x, 3 > 1 + 1 proves a gap. At
        // exactly 2 they touch, which counts as overlap.
        if (std::abs(t[i]) > ra + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = a[0] * AbsR[0][j] + a[1] * AbsR[1][j] + a[2] * AbsR[2][j], rb = b[j];
        if (std::abs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) > ra + rb) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // A box's own edge direction is perpendicular to the cross product, so just its other
            // two half sizes add to the reach.
            const float ra = a[i1] * AbsR[i2][j] + a[i2] * AbsR[i1][j];
            const float rb = b[j1] * AbsR[i][j2] + b[j2] * AbsR[i][j1];
            const float dist = std::abs(t[i2] * R[i1][j] - t[i1] * R[i2][j]);
            if (dist > ra + rb) return false;
        }
    }
    return true;
}

bool raySphere(const glm::vec3& c, float r, const Ray& ray, float& tOut) {
    const glm::vec3 m = ray.origin - c;
    const float b = glm::dot(m, ray.direction);
    // The ray direction must be unit length, which makes the leading factor of the quadratic 1.
    // For a sphere of radius 1, 5 units straight ahead, b = -5, cc = 24 and disc = 1, so the ray
    // enters at 5 - 1 = 4.
    const float cc = glm::dot(m, m) - r * r;
    if (cc <= 0.0f) return false;  // starts inside
    // Outside and heading away: both roots lie behind the origin.
    if (b > 0.0f) return false;
    const float disc = b * b - cc;
    if (disc < 0.0f) return false;
    tOut = -b - std::sqrt(disc);
    return true;
}

bool rayBox(const Shape& s, const Ray& ray, float& tOut) {
    float tmin = 0.0f, tmax = std::numeric_limits<float>::max();
    const glm::vec3 d = s.center - ray.origin;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        const float e = glm::dot(s.axis[i], d);
        const float f = glm::dot(s.axis[i], ray.direction);
        if (std::abs(e) > s.half[i]) inside = false;
        if (std::abs(f) > 1e-9f) {
            float t1 = (e + s.half[i]) / f, t2 = (e - s.half[i]) / f;
            if (t1 > t2) std::swap(t1, t2);
            // The ray is in the box while it is between all three pairs of planes: from the latest
            // entry to the earliest exit. As tmin starts at 0, a box behind the origin has tmax
            // below it and fails.
            tmin = std::max(tmin, t1);
            tmax = std::min(tmax, t2);
            if (tmin > tmax) return false;
        } else if (-e - s.half[i] > 0.0f || -e + s.half[i] < 0.0f) {
            return false;
        }
    }
    if (inside) return false;
    tOut = tmin;
    return true;
}

bool rayCapsule(const Shape& s, const Ray& ray, float& tOut) {
    // Needed before the parts are tested: a ray starting in the middle would otherwise report an
    // end sphere that it meets from within.
    if (s.contains(ray.origin)) return false;
    const glm::vec3 ab = s.b - s.a;
    const float len2 = glm::dot(ab, ab);
    float best = std::numeric_limits<float>::max();
    bool found = false;
    float t;
    if (raySphere(s.a, s.radius, ray, t)) best = t, found = true;
    if (len2 > 1e-12f) {
        if (raySphere(s.b, s.radius, ray, t) && t < best) best = t, found = true;
        // The side: points whose distance to the axis line is the radius and
        // whose projection falls between the ends.
        const glm::vec3 axis = ab / std::sqrt(len2);
        const glm::vec3 m = ray.origin - s.a;
        // Without their parts along the axis, the ray and the side become a line and a circle,
        // solved as a quadratic.
        const glm::vec3 dPerp = ray.direction - axis * glm::dot(ray.direction, axis);
        const glm::vec3 mPerp = m - axis * glm::dot(m, axis);
        const float A = glm::dot(dPerp, dPerp), B = glm::dot(mPerp, dPerp),
                    C = glm::dot(mPerp, mPerp) - s.radius * s.radius;
        // A ray along the axis cannot enter through the side, so the end spheres alone decide.
        if (A > 1e-12f) {
            const float disc = B * B - A * C;
            if (disc >= 0.0f) {
                const float tc = (-B - std::sqrt(disc)) / A;
                if (tc >= 0.0f) {
                    const float along = glm::dot(m + ray.direction * tc, axis);
                    // A hit beyond either end lies on the endless cylinder, not on the capsule.
                    // Comparing squares saves a root.
                    if (along >= 0.0f && along * along <= len2 && tc < best) best = tc, found = true;
                }
            }
        }
    } else {
        // A capsule whose segment is a point is a sphere.
    }
    if (found) tOut = best;
    return found;
}

}  // namespace

bool overlaps(const Shape& s, const Shape& t) {
    using K = Shape::Kind;
    if (s.kind == K::Box && t.kind == K::Box) return boxBox(s, t);
    if (s.kind == K::Box || t.kind == K::Box) {
        const Shape& box = s.kind == K::Box ? s : t;
        const Shape& round = s.kind == K::Box ? t : s;
        const float d2 = round.kind == K::Sphere ? pointBoxDistanceSq(box, round.center)
                                                 : segmentBoxDistanceSq(box, round.a, round.b);
        return d2 <= round.radius * round.radius;
    }
    // Spheres are capsules of zero length.
    const float r = s.radius + t.radius;
    return segmentSegmentDistanceSq(s.a, s.b, t.a, t.b) <= r * r;
}

bool raycast(const Shape& s, const Ray& ray, float maxDistance, float& distance) {
    float t = 0.0f;
    bool hit = false;
    switch (s.kind) {
        case Shape::Kind::Box:
            hit = rayBox(s, ray, t);
            break;
        case Shape::Kind::Sphere:
            hit = raySphere(s.center, s.radius, ray, t);
            break;
        case Shape::Kind::Capsule:
            hit = rayCapsule(s, ray, t);
            break;
    }
    // A hit at exactly maxDistance counts. On a miss, distance is left unchanged.
    if (!hit || t > maxDistance) return false;
    distance = t;
    return true;
}

}  // namespace pw
