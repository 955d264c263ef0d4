#pragma once
// The one include for OpenGL inside the renderer. Code sticks to the GLES 3.0
// subset of OpenGL 3.3 core so it can move to phones.
#include <epoxy/gl.h>
