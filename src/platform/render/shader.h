#pragma once
// A linked GLSL program. Sources are written once for GLSL ES 3.00 and get the
// right version line for the context they run on.
#include <string>

#include "platform/render/gl.h"

namespace pw::render {

class Shader {
public:
    Shader() = default;
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    bool build(const char* vertexBody, const char* fragmentBody, bool gles, std::string& error);
    GLuint id() const { return program_; }
    GLint uniform(const char* name) const { return glGetUniformLocation(program_, name); }
    void use() const { glUseProgram(program_); }

private:
    GLuint program_ = 0;
};

}  // namespace pw::render
