/*
 * Turns its object by RotateSpeed about its own z axis on each update, unscaled by frame time.
 */
#include "cat/ballrotate.h"

#include "platform/scene/transform.h"

namespace pawhouse {

PW_REFLECT(ballrotate) {
    r.field("RotateSpeed", &ballrotate::RotateSpeed);
}

void ballrotate::update() {
    transform().rotate(glm::vec3(0, 0, 1), static_cast<float>(RotateSpeed), pw::Space::Self);
}

}  // namespace pawhouse
