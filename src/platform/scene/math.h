#pragma once
// The world's conventions: left-handed, y up, z forward; Euler angles in
// degrees applied z first, then x, then y, about the world axes.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace pw {

// Inline: animators turn bones through this every frame.
inline glm::quat eulerToQuat(const glm::vec3& degrees) {
    // qy * qx * qz. An axis that does not turn is the identity and is left out
    // (animated angles mostly turn about one axis): no sine and cosine for it.
    const glm::vec3 r = glm::radians(degrees);
    glm::quat q = r.y != 0.0f ? glm::angleAxis(r.y, glm::vec3(0, 1, 0)) : glm::quat(1, 0, 0, 0);
    if (r.x != 0.0f) q = q * glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    if (r.z != 0.0f) q = q * glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return q;
}
// Angles in [0, 360) that give back the same rotation through eulerToQuat.
glm::vec3 quatToEuler(const glm::quat& q);
// Rotation whose +z points along forward, keeping y as close to up as it can.
glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});

// Equality as the game compares: vectors less than 0.00001 apart, rotations
// whose unit quaternions have a dot product above 0.999999.
bool approxEqual(const glm::vec3& a, const glm::vec3& b);
bool approxEqual(const glm::quat& a, const glm::quat& b);

float moveTowards(float current, float target, float maxDelta);
glm::vec3 moveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta);
float lerp(float a, float b, float t);  // t clamped to [0, 1]
float clamp01(float t);

}  // namespace pw
