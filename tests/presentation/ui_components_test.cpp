/*
 * Checks the scene components behind the UI: chat anchors, node tables, sorting layers and the
 * rolling terrain, first from C++ and then from a script. Several of them read their fields when
 * they wake or become enabled, so the tests build such objects inactive, fill in the fields and
 * activate them last. Tables and layers are shared state, changed only by the calls made here.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/sorting_layer.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "presentation/render/render_components.h"
#include "presentation/ui/scene_registries.h"
#include "presentation/ui/ui_components.h"
#include "script/env.h"
#include "support/declare_host_types.h"

namespace Korvane::Testing {
namespace {

class SceneTables : public ::testing::Test {
protected:
    // Supplies the scene that the objects are created in, and the frames and clock that the
    // terrain roll runs on.
    Engine::Player player{Engine::PlayerOptions{true}};
};

TEST_F(SceneTables, ChatAnchorsRegisterWhileEnabledAndTheLastEnabledWins) {
    Engine::SceneObject* node = Engine::SceneObject::Create("bubble");
    // Registration reads the key and the node at the moment of enabling, so both are set while the
    // object is inactive.
    const auto anchor = [&](const char* name, Engine::SceneObject* at) {
        Engine::SceneObject* object = Engine::SceneObject::Create(name);
        object->SetActive(false);
        auto* chat = object->AddComponent<ChatObject>();
        chat->chatKey = "king";
        chat->node = at;
        object->SetActive(true);
        return chat;
    };
    ChatObject* first = anchor("first", nullptr);
    EXPECT_EQ(ChatObjectManager::GetChatObj("king"), first->GetSceneObject());  // no node: its own object
    ChatObject* second = anchor("second", node);
    EXPECT_EQ(ChatObjectManager::GetChatObj("king"), node);
    // Disabling removes by key alone and does not check whose entry it is.
    first->SetEnabled(false);  // drops the key, though the second took it
    EXPECT_EQ(ChatObjectManager::GetChatObj("king"), nullptr);
    second->SetEnabled(false);
    EXPECT_EQ(ChatObjectManager::GetChatObj("queen"), nullptr);
}

TEST_F(SceneTables, NodeTablesAndSortingLayersComeFromTheScene) {
    Engine::SceneObject* a = Engine::SceneObject::Create("a");
    Engine::SceneObject* b = Engine::SceneObject::Create("b");
    Engine::SceneObject* holder = Engine::SceneObject::Create("holder");
    holder->SetActive(false);
    auto* table = holder->AddComponent<FindNodeByName>();
    table->nodeList = {{"gate", a}, {"wall", b}, {"gate", b}};
    holder->SetActive(true);
    EXPECT_EQ(table->GetNode("gate"), b);  // the later entry of a name wins
    EXPECT_EQ(table->GetNode("moat"), nullptr);
    table->nodeList = {{"moat", a}};
    // The lookup table is built in Awake. Changing the list has no effect until Awake runs again,
    // which replaces the old entries instead of adding to them: "wall" is gone afterwards.
    table->Awake();
    EXPECT_EQ(table->GetNode("moat"), a);
    EXPECT_EQ(table->GetNode("wall"), nullptr);

    const int32_t layer = Engine::SortingLayer::Add("Roofs");
    Engine::SceneObject* roof = Engine::SceneObject::Create("roof");
    roof->SetActive(false);
    auto* renderer = roof->AddComponent<Engine::MeshRenderer>();
    auto* modify = roof->AddComponent<SortingLayerModify>();
    modify->name = "Roofs";
    modify->layerOrder = 7;
    // Activation copies the layer, found by its name, and the order to the renderer on the same
    // object.
    roof->SetActive(true);
    EXPECT_EQ(renderer->sortingLayerID, layer);
    EXPECT_EQ(renderer->sortingOrder, 7);
    // Sorting layers are global, so the added one is taken out for later tests.
    Engine::SortingLayer::Reset();
}

// At 30 frames a second, 90 frames make 3 s, one second more than the roll lasts. The offset
// therefore ends near 2 s * 0.5 = 1.0 and not at 1.5.
TEST_F(SceneTables, ATerrainRollStopsWhereItsTimeRanOut) {
    player.GetClock().targetFrameRate = 30;
    Engine::SceneObject* terrain = Engine::SceneObject::Create("terrain");
    terrain->AddComponent<Engine::SpriteRenderer>();
    auto* roll = terrain->AddComponent<TerrainRollUVOffset>();
    roll->delayTime = 2;
    roll->rollSpeed = 0.5f;
    for (int i = 0; i < 90; ++i)
        player.Frame();
    const float offset = roll->TerrainRollMaterial->GetFloat("_Offset");
    EXPECT_LE(offset, 1.0f);
    // The roll may stop up to one frame early, and a frame adds 0.5 / 30 = 0.0167; the last term
    // allows for float rounding.
    EXPECT_GT(offset, 1.0f - 0.5f / 30 - 1e-4f);
}

// A failed assert inside the script raises an error, so the script is its own check. The types are
// declared before the environment is created.
TEST(UiScripts, ScriptsReachTheBlurTheTablesAndTheSprites) {
    Engine::Testing::DeclarePresentationTypes();
    Engine::Player player{Engine::PlayerOptions{true}};
    auto env = Engine::Script::LuaEnv::Create();
    env->DoString(R"(
        assert(Korvane.UIBlur.Version == 1, "version")
        local anchor = Engine.SceneObject("anchor")
        local chat = anchor:AddComponent(Korvane.ChatObject)
        Korvane.ChatObjectManager.AddChatObj("k", chat)
        assert(Korvane.ChatObjectManager.GetChatObj("k") == anchor, "chat")
        local tables = Engine.SceneObject("tables"):AddComponent(Korvane.FindNodeByName)
        tables:Awake()
        assert(tables:GetNode("none") == nil, "node")
        Korvane.SpriteUtil.SetGray(anchor, true)  -- no sprite renderer: nothing
        local building = Engine.SceneObject("building")
        building:AddComponent(Engine.MeshRenderer)
        building:AddComponent(Korvane.CityBuildingRendererSetting):SetInvalidPosition(true)
    )");
    env->Dispose();
}

}  // namespace
}  // namespace Korvane::Testing
