/*
 * Binds MeshRenderer's public fields to string names for reflection; the strings stay the same if
 * a member is renamed.
 */
#include "platform/scene/mesh_renderer.h"

namespace pw {

PW_REFLECT(MeshRenderer) {
    r.field("mesh", &MeshRenderer::mesh);
    r.field("color", &MeshRenderer::color);
    r.field("texture", &MeshRenderer::texture);
    r.field("unlit", &MeshRenderer::unlit);
    r.field("castShadow", &MeshRenderer::castShadow);
    r.field("roundness", &MeshRenderer::roundness);
}

}  // namespace pw
