#include "app/object_view.h"

#include "app/automation.h"
#include "platform/scene/camera.h"
#include "platform/scene/world.h"

namespace pawhouse::app {

bool screenPointOf(pw::World& world, pw::GameObject& object, glm::vec2& point, std::string& error) {
    pw::CameraRegistry* cameras = world.findService<pw::CameraRegistry>();
    pw::Camera* camera = cameras ? cameras->main() : nullptr;
    if (!camera) {
        error = "there is no enabled camera to see \"" + object.path() + "\"";
        return false;
    }
    const glm::vec3 p = camera->worldToScreenPoint(object.transform().position(), world.screenSize);
    if (p.z <= 0) {
        error = "\"" + object.path() + "\" is behind the camera";
        return false;
    }
    point = {p.x, p.y};
    return true;
}

nlohmann::json interfaceValue(pw::World&, pw::GameObject& object, const std::string& what) {
    throw RequestError("cannot read " + what + " of \"" + object.path() +
                       "\": this build has no interface module yet");
}

}  // namespace pawhouse::app
