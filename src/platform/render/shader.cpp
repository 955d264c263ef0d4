/*
 * Turns a vertex and a fragment body into one linked GL program, putting the same version header
 * in front of both so that one source serves desktop GL and GLSL ES. A build has to succeed before
 * uniforms are looked up or the program is used, and a GL context must be current throughout, also
 * when a built shader is destroyed.
 */
#include "platform/render/shader.h"

#include <vector>

#include "platform/render/gl.h"

namespace pw::render {

namespace {

GLuint compile(GLenum type, const std::string& source, std::string& error) {
    GLuint s = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // The extra zeroed byte keeps the buffer non-empty and terminated even if the reported log
        // length is 0.
        std::vector<char> log(static_cast<std::size_t>(len) + 1);
        glGetShaderInfoLog(s, len, nullptr, log.data());
        error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

Shader::~Shader() {
    if (program_) glDeleteProgram(program_);
}

bool Shader::build(const char* vertexBody, const char* fragmentBody, bool gles, std::string& error) {
    // The version directive must precede the body, and GLSL ES fragment shaders have no default
    // float precision, so the header sets one.
    const std::string header =
        gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
    GLuint vs = compile(GL_VERTEX_SHADER, header + vertexBody, error);
    if (!vs) return false;
    GLuint fs = compile(GL_FRAGMENT_SHADER, header + fragmentBody, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Detached, the shader objects (and the compiler's copy of each) go at once;
    // the linked program keeps what it runs.
    glDetachShader(program_, vs);
    glDetachShader(program_, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program_, sizeof log - 1, nullptr, log);
        error = std::string("shader link: ") + log;
        glDeleteProgram(program_);
        program_ = 0;
        return false;
    }
    return true;
}

// Gives -1 for a name that is not an active uniform of the program; GL ignores uniform calls on
// that location.
GpuLocation Shader::uniform(const char* name) const {
    return glGetUniformLocation(program_, name);
}

void Shader::use() const {
    glUseProgram(program_);
}

}  // namespace pw::render
