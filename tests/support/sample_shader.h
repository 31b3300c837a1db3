#pragma once
/// Makes a shader of the sample game's from its source file, under a name that materials can find.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/render/shader.h"

namespace Engine::Testing {

/// `file` is relative to the sample folder, without ".shader".
inline std::shared_ptr<Shader> SampleShader(const std::filesystem::path& sample, const std::string& file,
                                            const std::string& name) {
    std::ifstream in(sample / (file + ".shader"));
    std::stringstream text;
    text << in.rdbuf();
    return Shader::Create(name, text.str());
}

}  // namespace Engine::Testing
