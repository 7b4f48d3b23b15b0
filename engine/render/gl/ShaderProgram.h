#pragma once
// A linked OpenGL program of a vertex and a fragment shader, with its uniforms looked up by
// name once and cached.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Engine {

class ShaderProgram {
  public:
    // Compiles and links; null with the compiler's first complaint in `error` when that fails.
    static std::unique_ptr<ShaderProgram> Build(std::string_view name, const char* vertexSource,
                                                const char* fragmentSource, std::string& error);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void Use() const;
    // -1 for a uniform the program does not have (OpenGL ignores writes to it).
    int Uniform(const char* name);
    unsigned Id() const { return program_; }

  private:
    explicit ShaderProgram(unsigned program) : program_(program) {}

    unsigned program_;
    std::unordered_map<std::string, int> uniforms_;
};

}  // namespace Engine
