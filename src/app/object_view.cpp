/*
 * Answers questions about a single object: where it appears on screen, and what its interface or
 * animator components show now. screenPointOf tries the canvas layout first, then projects a world
 * position through the main camera, and reports failure as false plus a message. interfaceValue
 * picks a component by the name in what and throws when it is absent.
 */
#include "app/object_view.h"

#include <glm/gtc/type_ptr.hpp>

#include "app/automation.h"
#include "app/json_value.h"
#include "platform/anim/animator.h"
#include "platform/physics/collider.h"
#include "platform/scene/camera.h"
#include "platform/scene/world.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/layout.h"
#include "platform/ui/text.h"

namespace pawhouse::app {

bool screenPointOf(pw::World& world, pw::GameObject& object, glm::vec2& point, std::string& error) {
    if (pw::ui::rootCanvas(object)) {
        // Layout is refreshed before the point is read from it. If the element still yields no
        // point, control falls through to the camera path below.
        pw::ui::updateLayout(world);
        if (pw::ui::screenPoint(object, point)) return true;
    }
    pw::CameraRegistry* cameras = world.findService<pw::CameraRegistry>();
    pw::Camera* camera = cameras ? cameras->main() : nullptr;
    if (!camera) {
        error = "there is no enabled camera to see \"" + object.path() + "\"";
        return false;
    }
    auto* collider = object.getComponent<pw::Collider>();
    const glm::vec3 at = collider ? collider->worldCenter() : object.transform().position();
    const glm::vec3 p = camera->worldToScreenPoint(at, world.screenSize);
    // The projection's z is the depth in front of the camera; at zero or less, x and y mean
    // nothing on screen, so point is left unwritten.
    if (p.z <= 0) {
        error = object.path();
        error = "\"" + error + "\" is behind the camera";
        return false;
    }
    point = {p.x, p.y};
    return true;
}

nlohmann::json interfaceValue(pw::World&, pw::GameObject& object, const std::string& what) {
    const std::string path = object.path();
    if (what == "text") {
        auto* text = object.getComponent<pw::Text>();
        if (!text) throw RequestError("\"" + path + "\" has no Text");
        return text->text;
    }
    if (what == "fill" || what == "sprite") {
        auto* image = object.getComponent<pw::Image>();
        if (!image) throw RequestError("\"" + path + "\" has no Image");
        if (what == "fill") return numberJson(image->fillAmount());
        return image->sprite;
    }
    if (what == "color") {
        // Asking for the Graphic component covers Image and Text alike, so color needs no separate
        // branches.
        auto* graphic = object.getComponent<pw::Graphic>();
        if (!graphic) throw RequestError("\"" + path + "\" has no Image or Text");
        return vectorJson(glm::value_ptr(graphic->color), 4);
    }
    if (what == "alpha") {
        if (!pw::ui::rootCanvas(object)) throw RequestError("\"" + path + "\" is not under a Canvas");
        return numberJson(pw::ui::effectiveAlpha(object));
    }
    // animator
    auto* animator = object.getComponent<pw::Animator>();
    // Names not matched above also end here, so what has to be checked before the call.
    if (!animator) throw RequestError("\"" + path + "\" has no Animator");
    animator->bind();
    return {{"state", animator->currentStateName()},
            {"tag", animator->currentStateTag()},
            {"time", numberJson(animator->normalizedTime())}};
}

}  // namespace pawhouse::app
