/*
 * Rotation, comparison and stepping helpers for the scene code. The angle functions follow the
 * order y * x * z of eulerToQuat, so quatToEuler must change together with it.
 */
#include "platform/scene/math.h"

#include <algorithm>
#include <cmath>

namespace pw {

// fmod keeps the sign, so -90 becomes 270. Values within rounding of a full turn become 0, not
// 359.9999.
static float wrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 360.0f - 1e-4f) d = 0.0f;
    return d;
}

glm::vec3 quatToEuler(const glm::quat& q) {
    // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx), y, z;
    // With x at 90 or -90 degrees, y and z turn about the same line and only their combination is
    // known. z is set to 0 and y takes it all: (90, 30, 10) reads back as (90, 20, 0).
    if (std::abs(sx) < 0.9999995f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z))};
}

glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up) {
    if (glm::length(forward) < 1e-6f) return glm::quat(1, 0, 0, 0);
    const glm::vec3 f = glm::normalize(forward);
    glm::vec3 r = glm::cross(up, f);
    // Looking straight along up gives no sideways axis, so world z stands in for up, and x is
    // taken if forward lies along z as well.
    if (glm::length(r) < 1e-6f) r = glm::cross(glm::vec3(0, 0, 1), f);
    if (glm::length(r) < 1e-6f) r = glm::vec3(1, 0, 0);
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    return glm::quat_cast(glm::mat3(r, u, f));
}

bool approxEqual(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(a - b) < 0.00001f;
}

bool approxEqual(const glm::quat& a, const glm::quat& b) {
    // The dot product is the cosine of half the angle between them, so the limit is about 0.16
    // degrees.
    return glm::dot(glm::normalize(a), glm::normalize(b)) > 0.999999f;
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

glm::vec3 moveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta) {
    const glm::vec3 d = target - current;
    const float dist = glm::length(d);
    // The zero test prevents a division by zero when maxDelta is negative, a case the first test
    // lets through.
    if (dist <= maxDelta || dist == 0.0f) return target;
    return current + d / dist * maxDelta;
}

float clamp01(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}
float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}

}  // namespace pw
