#pragma once
// The tower map's tests run in a project folder of their own: a fresh working directory with the
// data folder and the Lua export folder in place, left again when the test ends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "devtools/towermap/data_mgr.h"
#include "devtools_types.h"
#include "engine/scene/log.h"
#include "support/temp_folder.h"

namespace TowerMapEditor::Testing {

inline void DeclareTowerMapTypes() { Korvane::Testing::DeclareDevtoolsTypes(); }

class TowerMapProject : public ::testing::Test {
protected:
    TowerMapProject() : previous_(std::filesystem::current_path()) {
        std::filesystem::create_directories(project.Path() / Def::DataPath);
        std::filesystem::create_directories(project.Path() / ExportPath());
        std::filesystem::current_path(project.Path());
        DataMgr::Instance()->Clear();
        Engine::Debug::AddListener(lines);
    }
    ~TowerMapProject() override {
        Engine::Debug::RemoveListener(lines);
        DataMgr::Instance()->Clear();
        std::filesystem::current_path(previous_);
    }

    static std::string ExportPath() { return "Product/Lua/P417/Gen/RogueChess"; }
    /// Writes a map file of the data folder.
    void PutMap(const std::string& name, const std::string& json) const {
        project.Put(std::string(Def::DataPath) + "/" + name + Def::DataExtension, json);
    }
    std::string Read(const std::string& relative) const {
        const Engine::Bytes bytes = Korvane::Testing::ReadBytes(project.Path() / relative);
        return std::string(bytes.begin(), bytes.end());
    }
    std::string ReadMap(const std::string& name) const {
        return Read(std::string(Def::DataPath) + "/" + name + Def::DataExtension);
    }
    bool Logged(const std::string& part) const {
        for (const std::string& line : logged)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    Korvane::Testing::TempFolder project;
    std::vector<std::string> logged;

private:
    std::filesystem::path previous_;
    Engine::Debug::Listener lines = Engine::Debug::Listener::From(
        [this](const std::string& message, const std::string&, Engine::LogType) { logged.push_back(message); });
};

}  // namespace TowerMapEditor::Testing
