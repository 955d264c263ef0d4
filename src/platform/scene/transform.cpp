/*
 * Works out world poses from local ones. The local position, rotation and scale are the stored
 * truth: setters for world values convert through the parent and write those. Each change marks
 * the matrices below it stale, and localToWorld rebuilds them when next read.
 */
#include "platform/scene/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/game_object.h"
#include "platform/scene/math.h"

namespace pw {

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

glm::vec3 Transform::localEulerAngles() const {
    return quatToEuler(localRotation_);
}
void Transform::setLocalEulerAngles(const glm::vec3& degrees) {
    localRotation_ = eulerToQuat(degrees);
    changed();
}

// Reading a matrix refreshes its ancestors first, so a fresh transform never sits below a stale
// one. That is why changed() may stop at a stale child.
void Transform::markWorldStale() {
    worldStale_ = true;
    for (const auto& child : owner_.children()) child->transform().changed();
}

// A point is scaled, then rotated, then moved: with scale 2 and position (5, 0, 0), point (1, 0,
// 0) lands on (7, 0, 0).
glm::mat4 Transform::localMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

// The reference is to the cached matrix, whose contents change at a later rebuild.
const glm::mat4& Transform::localToWorld() const {
    if (worldStale_) {
        const Transform* p = parent();
        world_ = p ? p->localToWorld() * localMatrix() : localMatrix();
        worldStale_ = false;
        ++worldVersion_;
    }
    return world_;
}

glm::vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(const glm::vec3& pos) {
    const Transform* p = parent();
    localPosition_ = p ? p->inverseTransformPoint(pos) : pos;
    changed();
}

glm::quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

// Normalizing keeps rounding errors from building up over repeated turns.
void Transform::setRotation(const glm::quat& q) {
    const Transform* p = parent();
    localRotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * q : q);
    changed();
}

glm::vec3 Transform::eulerAngles() const {
    return quatToEuler(rotation());
}
void Transform::setEulerAngles(const glm::vec3& degrees) {
    setRotation(eulerToQuat(degrees));
}

// Multiplies axis by axis and ignores rotation, so it is only approximate below a rotated parent
// with uneven scale.
glm::vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? p->lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::transformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorld() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocal() * glm::vec4(p, 1.0f));
}

void Transform::translate(const glm::vec3& delta, Space space) {
    setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::rotate(const glm::vec3& eulerDegrees, Space space) {
    const glm::quat q = eulerToQuat(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        setLocalRotation(localRotation_ * q);
    else
        setRotation(q * rotation());
}

void Transform::rotate(const glm::vec3& axis, float degrees, Space space) {
    if (glm::length(axis) < 1e-9f) return;
    const glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    if (space == Space::Self)
        setLocalRotation(localRotation_ * q);
    else
        setRotation(q * rotation());
}

// An object at (2, 0, 0) turned 90 degrees about y around (1, 0, 0) goes to (1, 0, -1) and turns
// by the same angle.
void Transform::rotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    if (glm::length(axis) < 1e-9f) return;
    const glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::lookAt(const glm::vec3& target, const glm::vec3& up) {
    const glm::vec3 d = target - position();
    // A target at the object's own position gives no direction, so the rotation stays.
    if (glm::length(d) < 1e-6f) return;
    setRotation(lookRotation(d, up));
}

}  // namespace pw
