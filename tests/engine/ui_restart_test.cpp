#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graph.h"
#include "engine/ui/loader.h"
#include "ui_fixture.h"

namespace Engine::Testing {
namespace {

class GameLoader : public UI::Loader {};

/// The toolkit's part of a client restart, in the order the client runs it.
TEST_F(UITest, ARestartLeavesNothingOfTheOldUIAndAWorkingStage) {
    UI::UIObjectFactory::SetLoaderExtension<GameLoader>();
    auto old = std::make_shared<UI::Graph>();
    old->SetSize(10, 10);
    root()->AddChild(old);
    auto tween = UI::TweenManager::Fade(old, 0, 5);
    player.Frame();

    UI::UIObjectFactory::Clear();
    UI::TweenManager::KillAll();
    UI::TweenManager::Clean();
    DestroyImmediate(stage().engineObject());
    UI::Stage::Dispose();
    UI::UIPackage::RemoveAllPackages();
    EXPECT_TRUE(old->isDisposed());
    EXPECT_TRUE(tween->killed());
    EXPECT_FALSE(UI::UIObjectFactory::HasLoaderExtension());
    EXPECT_TRUE(UI::UIPackage::GetPackages().empty());
    player.Frame();  // the destroyed objects go between frames

    UI::Stage::Instance();
    UI::UIObjectFactory::SetLoaderExtension<GameLoader>();
    UI::Root::SetContentScaleFactor(128, 96);
    SceneObject* cameraObject = SceneObject::Find("Stage Camera");
    ASSERT_NE(cameraObject, nullptr);
    auto* stageCamera = cameraObject->GetComponent<UI::StageCamera>();
    ASSERT_NE(stageCamera, nullptr);
    cameraObject->GetComponent<Camera>()->depth = -5;
    stageCamera->ApplySettings();
    EXPECT_EQ(cameraObject->GetComponent<Camera>()->depth, 100);

    EXPECT_NE(std::dynamic_pointer_cast<GameLoader>(UI::UIObjectFactory::NewLoader()), nullptr);
    int clicks = 0;
    auto fresh = std::make_shared<UI::Graph>();
    fresh->SetSize(20, 20);  // 10 x 10 pixels at the new scale
    fresh->DrawRect(0, Color(), Color(1, 1, 1, 1));
    fresh->onClick.Add(Delegate<void(UI::EventPtr)>::From([&](const UI::EventPtr&) { ++clicks; }));
    root()->AddChild(fresh);
    Tap(8, 8);
    Tap(12, 12);
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(root()->scaleX(), 0.5f);
}

}  // namespace
}  // namespace Engine::Testing

namespace Engine::Testing {
namespace {

/// A game component on a UI object's own scene object that holds the UI object.
class Holder : public Engine::Component {
public:
    std::shared_ptr<UI::Object> held;
};

TEST(UIObjectLifetime, AComponentHoldingItsOwnUIObjectGoesWithThePlayer) {
    auto player = std::make_unique<Player>(PlayerOptions{true});
    std::weak_ptr<UI::Object> first, second;
    {
        auto object = std::make_shared<UI::Graph>();
        first = object;
        object->sceneObject()->AddComponent<Holder>()->held = object;
        auto other = std::make_shared<UI::Graph>();
        other->sceneObject()->AddComponent<Holder>()->held = other;
        second = other;
        DestroyImmediate(other->sceneObject());  // destroying the scene object first lets go too
        player->Frame();
    }
    EXPECT_TRUE(second.expired());
    EXPECT_FALSE(first.expired());
    player.reset();  // the world's teardown drops the last holder of the first object
    EXPECT_TRUE(first.expired());
}

}  // namespace
}  // namespace Engine::Testing

namespace Engine::Testing {
namespace {

TEST(UIStageWithoutPlayer, KeepsItsRootUntilAPlayerComes) {
    auto root = UI::Root::Instance();
    EXPECT_EQ(UI::Root::Instance(), root);  // no player: no scene objects, and the stage stays
    EXPECT_EQ(UI::Stage::Instance().engineObject(), nullptr);
    auto player = std::make_unique<Player>(PlayerOptions{true});
    EXPECT_NE(UI::Root::Instance(), root);  // a player's stage has its scene objects
    EXPECT_NE(UI::Stage::Instance().engineObject(), nullptr);
    UI::Stage::Dispose();
}

}  // namespace
}  // namespace Engine::Testing
