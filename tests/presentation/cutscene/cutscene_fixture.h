#pragma once
/// A player at 60 frames a second with the presentation's classes declared, a stage object, and
/// directors made from timeline sources written in the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/asset_loaders.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/timeline/playable_director.h"
#include "engine/timeline/timeline_loader.h"
#include "framework/lua_module.h"
#include "presentation/cutscene/timeline_manager.h"
#include "support/declare_host_types.h"
#include "support/log_record.h"

namespace Korvane::Testing {

class Cutscenes : public ::testing::Test {
protected:
    Cutscenes() {
        Engine::Testing::DeclarePresentationTypes();
        manager()->Clear();
    }
    ~Cutscenes() override { LuaModule::Shutdown(); }

    static Timeline::TimeLineManager* manager() { return Timeline::TimeLineManager::Instance(); }

    /// A director named `name`, not yet playing, on its own object under the stage.
    Engine::PlayableDirector* Director(const std::string& source, const std::string& name = "cut",
                                       Engine::DirectorUpdateMode mode = Engine::DirectorUpdateMode::GameTime) {
        Engine::SceneObject* object = Engine::SceneObject::Create(name);
        object->GetTransform()->SetParent(stage->GetTransform());
        auto* director = object->AddComponent<Engine::PlayableDirector>();
        director->playOnAwake = false;
        director->timeUpdateMode = mode;
        director->playableAsset = Engine::ReadTimeline(source, Engine::AssetLoadContext{name, "timeline", "test"});
        return director;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            player.Frame();
    }
    /// Runs Lua in the game's environment and gives its first result.
    Engine::Script::Value Lua(const std::string& code) {
        auto results = LuaModule::Instance()->_luaEnv->DoString(code);
        return results.empty() ? Engine::Script::Value() : results.front();
    }

    Engine::Player player{Engine::PlayerOptions{true}};
    Engine::SceneObject* stage = Engine::SceneObject::Create("stage");
};

}  // namespace Korvane::Testing
