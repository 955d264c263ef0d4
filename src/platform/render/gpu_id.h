#pragma once
// The renderer's names for what OpenGL hands out, so that no engine header
// needs the GL headers: object names (textures, buffers, programs) and uniform
// locations. gl.h checks that they match GL's own types.
#include <cstdint>

namespace pw::render {

using GpuId = std::uint32_t;       // GLuint
using GpuLocation = std::int32_t;  // GLint

}  // namespace pw::render
