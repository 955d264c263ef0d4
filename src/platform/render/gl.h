#pragma once
// The one include for OpenGL inside the renderer, for its .cpp files only: no
// header of the engine includes it. Code sticks to the GLES 3.0 subset of
// OpenGL 3.3 core so it can move to phones.
#include <epoxy/gl.h>

#include <type_traits>

#include "platform/render/gpu_id.h"

static_assert(std::is_same_v<GLuint, pw::render::GpuId> && std::is_same_v<GLint, pw::render::GpuLocation>,
              "the renderer's GPU names must match GL's types");
