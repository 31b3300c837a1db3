/*
 * Tests helpers for scene objects, collections and number parsing, which are called from C++ and
 * partly from Lua scripts. The scene tests build small object trees under a fixture's player and
 * compare the transforms, components and warnings that result. Movement is scaled by the frame's
 * delta time, so those tests run frames first and derive the expected place from the measured
 * step. The last test runs one Lua chunk whose own asserts check the script side, where a position
 * comes back as three numbers instead of a vector.
 */
#include <gtest/gtest.h>

#include "support/declare_host_types.h"
#include "support/log_record.h"

#include <unordered_set>

#include "engine/render/camera.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "framework/lua_module.h"
#include "framework/object_util.h"
#include "framework/tessar_extensions.h"
#include "framework/tessar_tool_extensions.h"

namespace Korvane {
namespace {

using Engine::SceneObject;
using Engine::Transform;
using Engine::Vector3;

class ObjectHelpers : public ::testing::Test {
protected:
    ObjectHelpers() : player(Engine::PlayerOptions{true}) { Engine::Testing::DeclareFrameworkTypes(); }
    // Runs before the player member is destroyed, so the Lua module shuts down while the player
    // still exists.
    ~ObjectHelpers() override { LuaModule::Shutdown(); }
    SceneObject* Child(SceneObject* parent, const std::string& name) {
        auto* o = SceneObject::Create(name);
        o->GetTransform()->SetParent(parent->GetTransform(), false);
        return o;
    }
    Engine::Player player;
};

// Covers the outcomes in turn: an empty path gives the root itself, an exact chain is found
// silently, a bare name is searched for deeper down with a warning that spells out the full path,
// and with the search turned off the result is null with a different warning.
TEST_F(ObjectHelpers, GetChildTakesTheExactChainThenSearchesAndWarns) {
    Engine::Testing::ErrorLog quiet;
    std::vector<std::string> warnings;
    const auto listener =
        Engine::Debug::Listener::From([&](const std::string& m, const std::string&, Engine::LogType t) {
            if (t == Engine::LogType::Warning) warnings.push_back(m);
        });
    Engine::Debug::AddListener(listener);
    auto* root = SceneObject::Create("root");
    auto* a = Child(root, "a");
    auto* b = Child(a, "b");
    EXPECT_EQ(ObjectUtil::GetChild(root, ""), root);
    EXPECT_EQ(ObjectUtil::GetChild(root, "a/b"), b);
    EXPECT_TRUE(warnings.empty());
    // b lies below a, so there is no exact chain from root and the deeper search has to find it.
    EXPECT_EQ(ObjectUtil::GetChild(root, "b"), b);
    EXPECT_EQ(warnings.back(), "Please Use FullPath to GetChildByPath: root = root, path = b, fullPath = a/b");
    EXPECT_EQ(ObjectUtil::GetChild(root, "b", false), nullptr);
    EXPECT_EQ(warnings.back(), "FindChildByPath root Error path -> b\n");
    // The listener writes into the local vector, so it must be removed before the vector goes out
    // of scope. A failed EXPECT does not leave the test early, so this line is still reached after
    // one.
    Engine::Debug::RemoveListener(listener);

    // Two objects are now called b, this one and a/b. The direct child wins although a comes
    // earlier, so direct children are tried before the search goes deeper.
    auto* direct = Child(root, "b");
    EXPECT_EQ(ObjectUtil::FindTransformInChild(root->GetTransform(), "b"), direct->GetTransform());
    EXPECT_EQ(ObjectUtil::FindTransformInChild(root->GetTransform(), "z"), nullptr);
}

TEST_F(ObjectHelpers, PlacementsParentsAndSteps) {
    auto* parent = SceneObject::Create("parent");
    parent->GetTransform()->SetPosition(Vector3(5, 0, 0));
    auto* obj = Child(parent, "obj");
    ObjectUtil::SetLocalPosition(obj, 1, 2, 3);
    // Leaving the parent keeps the world position: the parent's 5 plus the local 1 gives x = 6.
    ObjectUtil::SetParent(obj, nullptr);
    EXPECT_EQ(obj->GetTransform()->Parent(), nullptr);
    EXPECT_EQ(ObjectUtil::GetPosition(obj->GetTransform()), Vector3(6, 2, 3));
    EXPECT_THROW(ObjectUtil::GetParent(obj->GetTransform()), Engine::NullValueError);
    EXPECT_THROW(ObjectUtil::SetActive(nullptr, true), Engine::NullValueError);

    player.Frame();
    player.Frame();  // a whole frame's duration to step with
    const float step = Engine::Time::deltaTime();
    // With a step of 0 the movement checks below would show nothing, so the test stops here.
    ASSERT_GT(step, 0);
    ObjectUtil::SetPosition(obj, 0, 0, 0);
    // At speed 1 one frame covers step units, well short of 10, so the result is false for not
    // arrived.
    EXPECT_FALSE(ObjectUtil::MoveToWorldPos(obj, 1, 10, 0, 0));
    EXPECT_NEAR(ObjectUtil::GetPosition(obj->GetTransform()).x, step, 1e-6);
    // At speed 1000 the frame's reach is longer than the way left, so the object lands exactly on
    // the target without overshooting, and the result is true.
    EXPECT_TRUE(ObjectUtil::MoveToWorldPos(obj, 1000, 0.001f, 0, 0));
    EXPECT_EQ(ObjectUtil::GetPosition(obj->GetTransform()), Vector3(0.001f, 0, 0));

    const Vector3 q = ObjectUtil::LookRotationXYZ(Vector3::forward, Vector3::up);
    EXPECT_EQ(q, Vector3::zero);
    ObjectUtil::SetRotation(obj->GetTransform(), 0, -90, 0);
    // Angles are read back between 0 and 360, so -90 becomes 270.
    EXPECT_NEAR(ObjectUtil::GetRotation(obj->GetTransform()).y, 270, 1e-3);
    // This test makes no camera, and the lookup raises instead of returning null.
    EXPECT_THROW(ObjectUtil::GetCameraTran(), Engine::NullValueError);
}

TEST_F(ObjectHelpers, TheMainCameraMovesAndSmooths) {
    Engine::Testing::ErrorLog quiet;
    auto* camera = SceneObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Engine::Camera>();
    ObjectUtil::SetCameraPos(0, 10, 0);
    player.Frame();
    player.Frame();
    ObjectUtil::LerpCameraPos(100, 0);
    // The factor is five times the delta time, capped at 1. A frame of 0.02 s would give 0.1 and
    // move the camera from x = 0 to x = 10.
    const float t = std::min(1.0f, Engine::Time::deltaTime() * 5);
    EXPECT_NEAR(ObjectUtil::GetPosition(ObjectUtil::GetCameraTran()).x, 100 * t, 1e-3);
    // vec3 holds the target and not the place reached. LerpCameraPos is given x and z, and y = 10
    // is the camera's own height.
    EXPECT_EQ(ObjectUtil::vec3, Vector3(100, 10, 0));
}

TEST(CollectionHelpers, FirstLastUnionJoinAndSets) {
    using X = TessarToolExtensions;
    const std::vector<int> three = {1, 2, 3};
    EXPECT_TRUE(X::KFirst(&three, 0).empty());
    EXPECT_TRUE(X::KLast(&three, 0).empty());
    // A count beyond the size gives the whole list instead of raising.
    EXPECT_EQ(X::KLast(&three, 10), three);
    EXPECT_EQ(X::KLast(&three, 2), (std::vector<int>{2, 3}));
    EXPECT_EQ(X::KFirst(&three, 2), (std::vector<int>{1, 2}));
    EXPECT_TRUE(X::KFirst<int>(nullptr, 2).empty());
    EXPECT_EQ(X::KFirstOrDefault<int>(nullptr), 0);
    EXPECT_EQ(X::KFilter<int>(&three, [](int v) { return v != 2; }), (std::vector<int>{1, 3}));
    // Repeats are dropped within one input as well as between the two: 1, 2, 2 and 2, 3 give 1, 2,
    // 3.
    EXPECT_EQ(X::KUnion(std::vector<int>{1, 2, 2}, std::vector<int>{2, 3}, std::equal_to<int>()), three);
    std::unordered_set<int> set = {2};
    // False because 2 was already there; 1 is added all the same.
    EXPECT_FALSE(X::AddRange(set, std::vector<int>{1, 2}));
    EXPECT_EQ(set, (std::unordered_set<int>{1, 2}));
    // A leading empty string leaves no trace while one in the middle leaves its comma, which fits
    // a join that adds the separator once the text so far is not empty.
    EXPECT_EQ(X::KJoin(std::vector<std::string>{"", "a", "b"}, ","), "a,b");
    EXPECT_EQ(X::KJoin(std::vector<std::string>{"a", "", "b"}, ","), "a,,b");
    EXPECT_EQ(X::SubArray(three, 1, 2), (std::vector<int>{2, 3}));
    // Start 2 plus length 2 ends at 4, past the size of 3. Unlike KLast, this raises instead of
    // shortening the result.
    EXPECT_THROW(X::SubArray(three, 2, 2), Engine::OutOfRangeError);
    std::vector<int> shuffled(50);
    std::iota(shuffled.begin(), shuffled.end(), 0);
    X::Shuffle(shuffled);
    // Sorting undoes the shuffle, so a largest value of 49 and no equal neighbours among the 50
    // show that no number was lost or repeated.
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled.back(), 49);
    EXPECT_EQ(std::adjacent_find(shuffled.begin(), shuffled.end()), shuffled.end());
}

TEST(TextNumbers, EmptyIsZeroAndOtherTextRaises) {
    using T = TessarExtensions;
    EXPECT_EQ(T::ToInt32(std::string()), 0);
    EXPECT_EQ(T::ToInt32(std::nullopt), 0);
    EXPECT_EQ(T::ToInt32(std::string(" -42 ")), -42);
    EXPECT_EQ(T::ToInt64(std::string("9000000000")), 9000000000);
    EXPECT_EQ(T::ToByte(std::string("255")), 255);
    EXPECT_FLOAT_EQ(T::ToFloat(std::string("2.5")), 2.5f);
    EXPECT_THROW(T::ToInt32(std::string("abc")), Engine::FormatError);
    // Well formed but above the int32 maximum of 2147483647, so the error type differs from the
    // one for text that is no number.
    EXPECT_THROW(T::ToInt32(std::string("3000000000")), Engine::OutOfRangeError);
    EXPECT_THROW(T::ToByte(std::string("256")), Engine::OutOfRangeError);
    // The largest float is about 3.4e38; the value raises instead of turning into infinity.
    EXPECT_THROW(T::ToFloat(std::string("1e40")), Engine::OutOfRangeError);
}

TEST_F(ObjectHelpers, ComponentsAreFoundOrAddedAndTreesWalkedParentFirst) {
    auto* root = SceneObject::Create("root");
    Child(Child(root, "a"), "b");
    Child(root, "c");
    std::vector<std::string> order;
    MethodExtensionForUnity::walk(root, [&](SceneObject* o) { order.push_back(o->Name()); });
    // b comes before c: a child's whole subtree is visited before its next sibling.
    EXPECT_EQ(order, (std::vector<std::string>{"root", "a", "b", "c"}));
    auto* camera = MethodExtensionForUnity::GetOrAddComponent<Engine::Camera>(root);
    // Disabled on purpose, here and again below. The overload for an object switches a component
    // it finds back on, while the one for a transform leaves it as it was.
    camera->SetEnabled(false);
    EXPECT_EQ(MethodExtensionForUnity::GetOrAddComponent<Engine::Camera>(root), camera);
    EXPECT_TRUE(camera->Enabled());
    camera->SetEnabled(false);
    EXPECT_EQ(MethodExtensionForUnity::GetOrAddComponent<Engine::Camera>(root->GetTransform()), camera);
    EXPECT_FALSE(camera->Enabled());
}

TEST_F(ObjectHelpers, ScriptsPassNumbersAndGetThreeBack) {
    // Root goes to (1, 2, 3), so the child with local (1, 0, 0) is read back at (2, 2, 3), and the
    // world point (3, 2, 3) has x = 3 - 1 = 2 seen from root. Calls that should raise are wrapped
    // in pcall. SetSpeed fails until the animation has a default clip, so the chunk tries it
    // before and after assigning one.
    LuaModule::Instance()->_luaEnv->DoString(R"(
        local O = Korvane.ObjectUtil
        local root = Engine.SceneObject('root')
        local child = Engine.SceneObject('child')
        O.SetParent(child, root)
        O.SetPosition(root, 1, 2, 3)
        O.SetLocalPosition(child.transform, 1, 0, 0)
        local x, y, z = O.GetPosition(child)
        assert(x == 2 and y == 2 and z == 3, x)
        x, y, z = O.GetLocalPosition(child.transform)
        assert(x == 1 and y == 0 and z == 0)
        assert(O.GetParent(child) == root and O.GetChild(root, 'child') == child)
        O.SetLocalScale(child, 2, 2, 2)
        assert(select('#', O.GetLocalScale(child)) == 3)
        O.SetLocalRotation(child, 0, 90, 0)
        local _, ry = O.GetObjectLocalRotation(child.transform)
        assert(math.abs(ry - 90) < 1e-3)
        local px = O.InverseTransformPointXYZ(root, Engine.Vector3(3, 2, 3))
        assert(math.abs(px - 2) < 1e-4)
        O.LookAt(child, root)
        local lx, ly, lz = O.LookRotationXYZ(Engine.Vector3(0, 0, 1), Engine.Vector3(0, 1, 0))
        assert(lx == 0 and ly == 0 and lz == 0)
        local ok, err = pcall(O.GetCameraTran)
        assert(not ok and tostring(err):find('GetCameraTran'), err)
        local T = Korvane.TessarExtensions
        T.SetPositionX(child, 7)
        assert(T.GetPositionX(child.transform) == 7 and T.ToInt32('') == 0 and T.ToInt32(nil) == 0)
        assert(not pcall(T.ToInt32, 'x'))
        assert(T.ToVector2(Engine.Vector3(1, 2, 3)).y == 2 and not T.HasRigidbody(root))
        local anim = root:AddComponent(Engine.Animation)
        assert(T.HasAnimation(root) and not T.HasAnimation(child))
        assert(not pcall(T.SetSpeed, anim, 2))  -- no default clip
        anim.clip = Engine.AnimationClip()
        anim.clip.name = 'walk'
        anim:AddClip(anim.clip, 'walk')
        T.SetSpeed(anim, 2)
        assert(anim:GetState('walk').speed == 2)
        -- A stretched rectangle keeps its anchors: the width replaces only the size delta's x.
        local rect = child:AddComponent(Engine.UI.Controls.RectTransform)
        rect.sizeDelta = Engine.Vector2(30, 40)
        T.SetWidth(rect, 12)
        T.SetHeight(rect, 8)
        assert(rect.sizeDelta.x == 12 and rect.sizeDelta.y == 8)
        assert(not pcall(T.SetWidth, nil, 1))
    )");
}

}  // namespace
}  // namespace Korvane
