#pragma once
// Where interface objects are: their rectangles in canvas units and on screen.
//
// Canvas coordinates have their origin at the canvas centre, y up, in canvas
// units. Screen coordinates are pixels from the top left, y down (as input and
// cameras use them). Every function here reads the current state; call
// ui::updateLayout first when layout groups or carousels may have moved things.
#include <glm/glm.hpp>
#include <vector>

namespace pw {

class Canvas;
class GameObject;
class World;

namespace ui {

// An object's own frame: the origin at its pivot, x right, y up, canvas units.
struct Frame {
    glm::mat3 toCanvas{1.0f};  // own frame -> canvas coordinates
    glm::vec2 size{0.0f};
    glm::vec2 pivot{0.5f};
    glm::vec2 localMin() const { return -pivot * size; }
    glm::vec2 localMax() const { return (glm::vec2(1.0f) - pivot) * size; }
    glm::vec2 toCanvasPoint(glm::vec2 local) const;
    // The corners in canvas coordinates: bottom left, top left, top right, bottom right.
    void corners(glm::vec2 out[4]) const;
    bool contains(glm::vec2 canvasPoint) const;
};

struct ScreenRect {
    glm::vec2 min{0.0f};  // top left, pixels
    glm::vec2 max{0.0f};  // bottom right
    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    bool contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y; }
};

// The canvas an interface object belongs to (the topmost one above it), or null.
Canvas* rootCanvas(const GameObject& object);
// Pixels per canvas unit and the canvas size, for the canvas's world screen.
float canvasScale(const Canvas& canvas);
glm::vec2 canvasSize(const Canvas& canvas);
glm::vec2 canvasToScreen(const Canvas& canvas, glm::vec2 canvasPoint);
glm::vec2 screenToCanvas(const Canvas& canvas, glm::vec2 screenPoint);

// The frame of the canvas itself and of a child given its parent's frame.
Frame canvasFrame(const Canvas& canvas);
Frame childFrame(const Frame& parent, const GameObject& child);
// Any interface object's frame; false when it is under no canvas.
bool frameOf(const GameObject& object, Frame& out);
// The screen rectangle (bounding box when rotated); false when under no canvas.
bool screenRect(const GameObject& object, ScreenRect& out);
// The object's pivot in canvas coordinates.
bool canvasPoint(const GameObject& object, glm::vec2& out);
// Moves the object so its pivot lands on a canvas point (a guide finger onto a
// button, a coin onto the counter), whatever the anchors of either.
bool placeAtCanvasPoint(GameObject& object, glm::vec2 canvasPoint);
// The centre of the object's rectangle on screen (where a tap on it lands).
bool screenPoint(const GameObject& object, glm::vec2& out);

// Product of the canvas-group alphas from the object up to its canvas.
float effectiveAlpha(const GameObject& object);
// False when a canvas group above (or on) the object is not interactable.
bool groupsInteractable(const GameObject& object);
// False when a canvas group above (or on) the object blocks no raycasts.
bool groupsBlockRaycasts(const GameObject& object);

// Every active canvas of the world in drawing order (lowest sortingOrder first;
// nested canvases are part of their root's drawing).
std::vector<Canvas*> canvasesInDrawOrder(World& world);

// Runs layout groups and carousels so positions are current.
void updateLayout(World& world);

}  // namespace ui
}  // namespace pw
