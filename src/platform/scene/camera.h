#pragma once
// A view into the world. Screen points are pixels with the origin at the top
// left; the viewport is a normalised rectangle of the screen, also from the top left.
#include <glm/glm.hpp>

#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"
#include "platform/scene/world.h"

namespace pw {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0, 0, 1};
};

class Camera : public Component {
    PW_COMPONENT(Camera)
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float depth = 0.0f;  // higher draws later (on top)
    glm::vec4 viewport{0, 0, 1, 1};
    glm::vec4 backgroundColor{0.55f, 0.72f, 0.86f, 1.0f};
    bool clearColor = true;  // false: only depth is cleared (an overlay camera)
    int cullingMask = -1;    // layers drawn

    void onEnable() override;
    void onDisable() override;

    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix(float aspect) const;
    // Pixel rectangle (x, y, width, height) of the viewport on a screen of this size.
    glm::vec4 pixelRect(glm::ivec2 screen) const;
    // x, y in pixels from the top left; z the distance in front of the camera.
    glm::vec3 worldToScreenPoint(const glm::vec3& world, glm::ivec2 screen) const;
    Ray screenPointToRay(const glm::vec2& point, glm::ivec2 screen) const;
    glm::vec3 worldToScreenPoint(const glm::vec3& world) const;
    Ray screenPointToRay(const glm::vec2& point) const;
    // The world point at pixel (x, y) and z units in front of the camera (the
    // inverse of worldToScreenPoint); drags use it to keep an object's depth.
    glm::vec3 screenToWorldPoint(const glm::vec3& screen, glm::ivec2 size) const;
    glm::vec3 screenToWorldPoint(const glm::vec3& screen) const;
};

// Every enabled camera of the world, in creation order.
class CameraRegistry : public Service {
public:
    explicit CameraRegistry(World&) { cameras.reserve(8); }
    std::vector<Camera*> cameras;
    // The enabled camera tagged "MainCamera", else the first enabled one.
    Camera* main() const;
};

}  // namespace pw
