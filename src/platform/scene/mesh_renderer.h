#pragma once
// A primitive mesh with a lit material, drawn by the renderer.
#include <glm/glm.hpp>
#include <string>

#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"

namespace pw {

class MeshRenderer : public Component {
    PW_COMPONENT(MeshRenderer)
public:
    // box, roundbox, sphere, capsule, cylinder, cone, torus, plane, quad
    std::string mesh = "box";
    glm::vec4 color{1.0f};
    std::string texture;  // a sprite or texture name; empty for plain colour
    bool unlit = false;
    bool castShadow = false;  // the blob shadow under the cat
    float roundness = 0.15f;  // roundbox corner radius, as a share of the smallest side
};

}  // namespace pw
