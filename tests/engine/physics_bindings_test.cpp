#include <gtest/gtest.h>

#include "engine/physics/layer_mask.h"
#include "engine/scene/player.h"
#include "script/env.h"
#include "script/types.h"
#include "support/declare_types.h"

namespace Engine {
namespace {

class PhysicsBindings : public ::testing::Test {
protected:
    PhysicsBindings() : player(PlayerOptions{true}) {
        Testing::DeclareEngineTypes();
        env = Script::LuaEnv::Create();
        Run(R"(
            function block(name, z, layer)
                local node = Engine.SceneObject(name)
                node.transform.position = Engine.Vector3(0, 0, z)
                node.layer = layer or 0
                return node:AddComponent(Engine.BoxCollider)
            end
            forward = Engine.Ray(Engine.Vector3(0, 0, 0), Engine.Vector3(0, 0, 1))
        )");
    }
    ~PhysicsBindings() override { LayerMask::ResetLayerNames(); }

    std::string Run(const std::string& code) {
        auto results = env->DoString(code);
        return results.empty() ? std::string() : results.front().AsString();
    }

    Player player;
    std::shared_ptr<Script::LuaEnv> env;
};

TEST_F(PhysicsBindings, ScriptsCastRaysAndReadTheHit) {
    Run(R"(
        local box = block("camp", 5)
        box.size = Engine.Vector3(2, 2, 2)
        local body = box.gameObject:AddComponent(Engine.Rigidbody)
        body.mass = 3
        ok, hit = Engine.Physics.Raycast(forward, 100, Engine.Physics.DefaultRaycastLayers)
    )");
    EXPECT_EQ(Run("return tostring(ok)"), "true");
    EXPECT_EQ(Run("return hit.transform.name .. ' ' .. hit.distance .. ' ' .. hit.normal.z"), "camp 4.0 -1.0");
    EXPECT_EQ(Run("return tostring(hit.collider == hit.transform:GetComponent(Engine.BoxCollider))"), "true");
    EXPECT_EQ(Run("return hit.rigidbody.mass"), "3");
    EXPECT_EQ(Run("local ok, own = hit.collider:Raycast(forward, 10) return own.distance"), "4");
    EXPECT_EQ(Run("return tostring(hit.collider.attachedRigidbody == hit.rigidbody)"), "true");
    // The short forms: only a ray, or an origin and a direction, and a miss.
    EXPECT_EQ(Run("local ok, hit = Engine.Physics.Raycast(forward) return hit.point.z"), "4");
    EXPECT_EQ(Run(R"(
        local ok, hit = Engine.Physics.Raycast(Engine.Vector3(0, 9, 5), Engine.Vector3(0, -1, 0), 20)
        return hit.distance)"),
              "8");
    EXPECT_EQ(Run("local ok, hit = Engine.Physics.Raycast(forward, 3) return tostring(ok) .. ' ' .. type(hit)"),
              "false userdata");
    EXPECT_EQ(Run("local ok, hit = Engine.Physics.SphereCast(forward, 0.5) return hit.distance"), "3.5");
    EXPECT_EQ(Run(R"(
        local ok, hit = Engine.Physics.SphereCast(Engine.Vector3(0, 9, 5), 1, Engine.Vector3(0, -1, 0))
        return hit.point.y)"),
              "1");
    EXPECT_THROW(Run("Engine.Physics.Raycast(Engine.Vector3(0, 0, 0))"), Script::LuaError);
    EXPECT_THROW(Run("hit.rigidbody.mass = -1"), Script::LuaError);
}

TEST_F(PhysicsBindings, ScriptsMaskLayersSkipTriggersAndListHitsInOrder) {
    Run(R"(
        Engine.LayerMask.SetLayerName(8, "Troop")
        block("troop", 6, Engine.LayerMask.NameToLayer("Troop"))
        block("water", 3, 4)
        block("zone", 1).isTrigger = true
        block("skip", 2, 2)
    )");
    EXPECT_EQ(Run(R"(
        local ok, hit = Engine.Physics.Raycast(forward, 100, Engine.LayerMask.GetMask("Troop"))
        return hit.transform.name)"),
              "troop");
    EXPECT_EQ(Run("return Engine.LayerMask.GetMask({'Troop', 'Water'})"), std::to_string((1 << 8) | (1 << 4)));
    EXPECT_EQ(Run("return Engine.LayerMask.LayerToName(4)"), "Water");
    EXPECT_EQ(Run(R"(
        local names = {}
        for _, hit in ipairs(Engine.Physics.RaycastAll(forward)) do names[#names + 1] = hit.transform.name end
        return table.concat(names, ","))"),
              "water,troop");
    EXPECT_EQ(Run(R"(
        local names = {}
        local all = Engine.Physics.RaycastAll(forward, 100, Engine.Physics.AllLayers,
                                             Engine.QueryTriggerInteraction.Collide)
        for _, hit in ipairs(all) do names[#names + 1] = hit.transform.name end
        return table.concat(names, ","))"),
              "zone,skip,water,troop");
    EXPECT_EQ(Run("return #Engine.Physics.OverlapSphere(Engine.Vector3(0, 0, 2.5), 1)"), "2");
    EXPECT_EQ(Run("return tostring(Engine.Physics.CheckSphere(Engine.Vector3(0, 5, 0), 1))"), "false");
}

TEST_F(PhysicsBindings, ADestroyedColliderIsNoLongerHitFromScripts) {
    Run(R"(
        front = block("front", 2)
        block("back", 4)
        Engine.SceneObject.Destroy(front.gameObject)
    )");
    player.Frame();
    EXPECT_EQ(Run("local ok, hit = Engine.Physics.Raycast(forward) return hit.transform.name"), "back");
    EXPECT_EQ(Run("return tostring(Engine.SceneObject.IsAlive(front))"), "false");
}

}  // namespace
}  // namespace Engine
