/*
 * Converts between world points and screen pixels for a perspective camera, and keeps the world's
 * list of enabled cameras. Projecting goes through the view and projection matrices; the way back
 * works directly from the field of view and the camera's position and rotation. Both directions
 * must agree on the viewport rectangle, the aspect taken from it and the downward y, or a point
 * would not come back to where it started.
 */
#include "platform/scene/camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace pw {

PW_REFLECT(Camera) {
    r.field("fieldOfView", &Camera::fieldOfView);
    r.field("nearClip", &Camera::nearClip);
    r.field("farClip", &Camera::farClip);
    r.field("depth", &Camera::depth);
    r.field("viewport", &Camera::viewport);
    r.field("backgroundColor", &Camera::backgroundColor);
    r.field("clearColor", &Camera::clearColor);
    r.field("cullingMask", &Camera::cullingMask);
}

void Camera::onEnable() {
    // Appended on each enable, so a camera switched off and on again moves to the end, which can
    // change the camera main falls back to.
    world().service<CameraRegistry>().cameras.push_back(this);
}

void Camera::onDisable() {
    auto& list = world().service<CameraRegistry>().cameras;
    // The list holds plain pointers, so a camera must leave it before it is destroyed.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

Camera* CameraRegistry::main() const {
    for (Camera* c : cameras)
        if (c->gameObject().tag == "MainCamera") return c;
    return cameras.empty() ? nullptr : cameras.front();
}

glm::mat4 Camera::viewMatrix() const {
    // The camera looks along its +z; view space keeps x right, y up, z forward.
    const Transform& t = transform();
    // The transform's scale is left out, so view depth stays in world units.
    glm::mat4 world = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    // The one place where the left-handed world meets GL's clip space.
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

glm::vec4 Camera::pixelRect(glm::ivec2 screen) const {
    return {viewport.x * screen.x, viewport.y * screen.y, viewport.z * screen.x, viewport.w * screen.y};
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& p, glm::ivec2 screen) const {
    const glm::vec4 rect = pixelRect(screen);
    const glm::vec4 view = viewMatrix() * glm::vec4(p, 1.0f);
    const glm::vec4 clip = projectionMatrix(rect.z / std::max(1.0f, rect.w)) * view;
    // clip.w is the depth in front of the camera. At 0 the point lies in the camera's own plane
    // and has no place on screen. Points behind still get an x and y, so callers must check that z
    // is positive.
    if (std::abs(clip.w) < 1e-9f) return {0, 0, view.z};
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    return {rect.x + (ndc.x * 0.5f + 0.5f) * rect.z, rect.y + (0.5f - ndc.y * 0.5f) * rect.w, view.z};
}

Ray Camera::screenPointToRay(const glm::vec2& point, glm::ivec2 screen) const {
    const glm::vec4 rect = pixelRect(screen);
    const float aspect = rect.z / std::max(1.0f, rect.w);
    const float nx = ((point.x - rect.x) / std::max(1.0f, rect.z)) * 2.0f - 1.0f;
    const float ny = 1.0f - ((point.y - rect.y) / std::max(1.0f, rect.w)) * 2.0f;
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    // The point seen at depth 1: with a 60 degree field of view tanHalf is about 0.577, so the top
    // centre of the viewport gives (0, 0.577, 1) before normalising.
    const glm::vec3 dirView = glm::normalize(glm::vec3(nx * tanHalf * aspect, ny * tanHalf, 1.0f));
    Ray ray;
    ray.origin = transform().position();
    ray.direction = glm::normalize(transform().rotation() * dirView);
    return ray;
}

glm::vec3 Camera::screenToWorldPoint(const glm::vec3& screen, glm::ivec2 size) const {
    const glm::vec4 rect = pixelRect(size);
    const float aspect = rect.z / std::max(1.0f, rect.w);
    const float nx = ((screen.x - rect.x) / std::max(1.0f, rect.z)) * 2.0f - 1.0f;
    const float ny = 1.0f - ((screen.y - rect.y) / std::max(1.0f, rect.w)) * 2.0f;
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    // Not normalised, so screen.z is depth along the camera's forward axis rather than distance
    // along the ray. At 90 degrees in a square viewport, the right edge at depth 10 is x = 10.
    const glm::vec3 view(nx * tanHalf * aspect * screen.z, ny * tanHalf * screen.z, screen.z);
    return transform().position() + transform().rotation() * view;
}

// The overloads without a size use the world's current screen size, so the camera must belong to a
// world.
glm::vec3 Camera::screenToWorldPoint(const glm::vec3& p) const {
    return screenToWorldPoint(p, world().screenSize);
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& p) const {
    return worldToScreenPoint(p, world().screenSize);
}
Ray Camera::screenPointToRay(const glm::vec2& point) const {
    return screenPointToRay(point, world().screenSize);
}

}  // namespace pw
