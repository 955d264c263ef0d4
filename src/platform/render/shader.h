#pragma once
// A linked GLSL program. Sources are written once for GLSL ES 3.00 and get the
// right version line for the context they run on.
#include <string>

#include "platform/render/gpu_id.h"

namespace pw::render {

class Shader {
public:
    Shader() = default;
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    bool build(const char* vertexBody, const char* fragmentBody, bool gles, std::string& error);
    GpuId id() const { return program_; }
    GpuLocation uniform(const char* name) const;
    void use() const;

private:
    GpuId program_ = 0;
};

}  // namespace pw::render
