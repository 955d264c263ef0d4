#pragma once
// Visits a canvas's active objects in drawing order (parents before children,
// earlier siblings before later ones), with what drawing and hit testing need.
#include <functional>

#include "platform/ui/layout.h"

namespace pw {

class Canvas;
class GameObject;

namespace ui {

struct ClipRect {
    bool active = false;
    glm::vec2 min{0.0f}, max{0.0f};  // canvas coordinates
    bool contains(glm::vec2 p) const {
        return !active || (p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y);
    }
};

struct Node {
    GameObject* object = nullptr;
    Frame frame;
    float alpha = 1.0f;          // effective canvas-group alpha
    bool interactable = true;    // canvas groups above allow interaction
    bool blocksRaycasts = true;  // canvas groups above let taps land here
    ClipRect clip;               // from masks above (not the object's own)
    glm::vec4 tint{1.0f};        // pressed or disabled buttons on or above the object
    int depth = 0;
};

// Return false from the visitor to skip the object's children.
void walk(Canvas& canvas, const std::function<bool(const Node&)>& visit);

// Visits in reverse drawing order (topmost first); stop by returning true.
bool walkTopmostFirst(Canvas& canvas, const std::function<bool(const Node&)>& visit);

}  // namespace ui
}  // namespace pw
