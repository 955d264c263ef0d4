#pragma once
// What the automation driver reads off an object that the scene model alone
// does not know: its point on screen, its interface look, its animator.
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace pw {
class GameObject;
class World;
}  // namespace pw

namespace pawhouse::app {

// Screen pixels (origin top left): an interface element's rect centre, else a
// collider's centre, else the object's position, seen by the main camera.
bool screenPointOf(pw::World& world, pw::GameObject& object, glm::vec2& point, std::string& error);

// "text", "fill", "sprite", "alpha", "color" or "animator"; a RequestError when
// the object has nothing to show for it.
nlohmann::json interfaceValue(pw::World& world, pw::GameObject& object, const std::string& what);

}  // namespace pawhouse::app
