/*
 * Builds small object trees and checks which components a search by type returns, and in what
 * order. Place creates the objects and gives each a Marker, so the tests compare plain lists of
 * pointers. The single-object search is expected to return the first entry that the list search
 * would give.
 */
#include "engine/scene/find_objects.h"

#include <gtest/gtest.h>

#include "engine/scene/player.h"
#include "engine/scene/scene.h"

namespace Engine {
namespace {

struct Marker : Component {};
// Derives from Marker so that a search for the base type has to find it too, while Other must not
// turn up in one.
struct SpecialMarker : Marker {};
struct Other : Component {};

class FindObjectsTest : public ::testing::Test {
protected:
    /// An object with a Marker, under `parent` when one is given.
    Marker* Place(const std::string& name, SceneObject* parent = nullptr, Scene* scene = nullptr) {
        // Without a scene the object goes wherever Create puts it by default; only "elsewhere"
        // names one.
        SceneObject* object = scene ? SceneObject::Create(name, scene) : SceneObject::Create(name);
        if (parent) object->GetTransform()->SetParent(parent->GetTransform());
        return object->AddComponent<Marker>();
    }
    Player player{PlayerOptions{true}};
};

TEST_F(FindObjectsTest, WalksTheLoadedScenesDepthFirstInOrder) {
    Marker* first = Place("first");
    Marker* child = Place("child", first->GetSceneObject());
    Marker* grandchild = Place("grandchild", child->GetSceneObject());
    Marker* second = Place("second");
    Marker* elsewhere = Place("elsewhere", nullptr, SceneManager::CreateScene("other"));
    Marker* kept = Place("kept");
    DontDestroyOnLoad(kept->GetSceneObject());
    SpecialMarker* derived = second->GetSceneObject()->AddComponent<SpecialMarker>();
    SceneObject::Create("no marker")->AddComponent<Other>();

    // kept was created after the others but comes first, since DontDestroyOnLoad moved it out of
    // its scene. Children follow their parent before the next root, and derived follows the Marker
    // added earlier to the same object.
    EXPECT_EQ(FindObjectsOfType<Marker>(),
              (std::vector<Marker*>{kept, first, child, grandchild, second, derived, elsewhere}));
    EXPECT_EQ(FindObjectOfType<Marker>(), kept);
    EXPECT_EQ(FindObjectOfType<SpecialMarker>(), derived);
    // No test adds a Transform by hand: an object has one from its creation.
    EXPECT_EQ(FindObjectOfType<Transform>(), kept->GetTransform());
}

TEST_F(FindObjectsTest, SkipsInactiveObjectsAndDestroyedComponentsUnlessAsked) {
    Marker* parent = Place("parent");
    Marker* child = Place("child", parent->GetSceneObject());
    Marker* active = Place("active");
    Marker* gone = Place("gone");
    // child is not switched off itself, but it counts as inactive because its parent is.
    parent->GetSceneObject()->SetActive(false);
    DestroyImmediate(gone);

    EXPECT_EQ(FindObjectOfType<Marker>(), active);
    EXPECT_EQ(FindObjectsOfType<Marker>(), (std::vector<Marker*>{active}));
    // Asking for inactive objects brings back parent and child, but not gone, which is destroyed
    // rather than inactive.
    EXPECT_EQ(FindObjectsOfType<Marker>(true), (std::vector<Marker*>{parent, child, active}));

    active->GetSceneObject()->SetActive(false);
    EXPECT_EQ(FindObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(FindObjectOfType<Marker>(true), parent);
    EXPECT_TRUE(FindObjectsOfType<Other>().empty());
}

}  // namespace
}  // namespace Engine
