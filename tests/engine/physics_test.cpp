#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"

namespace Engine {
namespace {

constexpr float kNear = 1e-4f;

class PhysicsQueries : public ::testing::Test {
protected:
    ~PhysicsQueries() override {
        Physics::SetQueriesHitTriggers(false);
        Physics::SetQueriesHitBackfaces(false);
        LayerMask::ResetLayerNames();
    }

    static BoxCollider* Box(const std::string& name, const Vector3& position, const Vector3& size = Vector3::one) {
        SceneObject* object = SceneObject::Create(name);
        object->GetTransform()->SetPosition(position);
        auto* box = object->AddComponent<BoxCollider>();
        box->SetSize(size);
        return box;
    }
    static SphereCollider* Sphere(const std::string& name, const Vector3& position, float radius) {
        SceneObject* object = SceneObject::Create(name);
        object->GetTransform()->SetPosition(position);
        auto* sphere = object->AddComponent<SphereCollider>();
        sphere->SetRadius(radius);
        return sphere;
    }
    /// The name of the nearest object hit, or "" on a miss.
    static std::string FirstHit(const Ray& ray, float maxDistance = Mathf::Infinity,
                                int32_t mask = Physics::kDefaultRaycastLayers,
                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
        RaycastHit hit;
        if (!Physics::Raycast(ray, hit, maxDistance, mask, triggers)) return "";
        return hit.GetCollider()->Name();
    }

    Player player{PlayerOptions{true}};
};

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, kNear);
    EXPECT_NEAR(actual.y, expected.y, kNear);
    EXPECT_NEAR(actual.z, expected.z, kNear);
}

TEST_F(PhysicsQueries, ShapesFollowTheWorldRotationAndScaleOfTheirObjects) {
    // A long box turned a quarter about up lies along z.
    BoxCollider* turned = Box("turned", {0, 0, 0}, {4, 1, 1});
    turned->GetTransform()->SetEulerAngles({0, 90, 0});
    // A box under a parent stretched along z: its centre and its size stretch with it.
    SceneObject* parent = SceneObject::Create("parent");
    parent->GetTransform()->SetPosition({20, 0, 0});
    parent->GetTransform()->SetLocalScale({1, 1, 3});
    BoxCollider* child = Box("child", {}, Vector3::one);
    child->SetCenter({0, 0, 1});
    child->GetTransform()->SetParent(parent->GetTransform(), false);
    // A sphere stays round under a non-uniform scale, with its largest factor.
    SphereCollider* tall = Sphere("tall", {40, 0, 0}, 0.5f);
    tall->GetTransform()->SetLocalScale({1, 3, 1});

    struct Case {
        Ray ray;
        std::string hit;
        float distance;
        Vector3 normal;
    };
    const Case cases[] = {
        {{{0, 0, -10}, Vector3::forward}, "turned", 8, Vector3::back},
        {{{1, 0, -10}, Vector3::forward}, "", 0, {}},  // would hit the box before it turned
        {{{-10, 0, 0}, Vector3::right}, "turned", 9.5f, Vector3::left},
        {{{20, 0, -10}, Vector3::forward}, "child", 11.5f, Vector3::back},
        {{{20, 0, 10}, Vector3::back}, "child", 5.5f, Vector3::forward},
        {{{20, 10, 4.4f}, Vector3::down}, "child", 9.5f, Vector3::up},
        {{{20, 10, 4.6f}, Vector3::down}, "", 0, {}},
        {{{41.2f, 0, -10}, Vector3::forward}, "tall", 10 - 0.9f, Vector3(1.2f, 0, -0.9f) / 1.5f},
        {{{41.6f, 0, -10}, Vector3::forward}, "", 0, {}},
        {{{0, 0, -10}, Vector3::back}, "", 0, {}},  // pointing away
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ray.ToString());
        RaycastHit hit;
        const bool found = Physics::Raycast(c.ray, hit);
        ASSERT_EQ(found ? hit.GetCollider()->Name() : "", c.hit);
        if (!found) continue;
        EXPECT_NEAR(hit.distance, c.distance, kNear);
        ExpectNear(hit.normal, c.normal);
        ExpectNear(hit.point, c.ray.GetPoint(c.distance));
        EXPECT_EQ(hit.GetTransform(), hit.GetCollider()->GetTransform());
    }
    const Bounds bounds = turned->GetBounds();
    ExpectNear(bounds.extents, {0.5f, 0.5f, 2});
}

TEST_F(PhysicsQueries, MaxDistanceIsInclusiveAndNegativeMeansNothing) {
    Box("wall", {0, 0, 5});
    const Ray ray({0, 0, 0}, Vector3::forward);
    EXPECT_EQ(FirstHit(ray, 4.5f), "wall");
    EXPECT_EQ(FirstHit(ray, 4.49f), "");
    EXPECT_EQ(FirstHit(ray, -1), "");
    EXPECT_EQ(FirstHit(ray, std::nanf("")), "");
    // A ray without direction meets nothing, not even the box around its origin.
    Physics::SetQueriesHitBackfaces(true);
    EXPECT_EQ(FirstHit(Ray({0, 0, 5}, Vector3::zero)), "");
}

TEST_F(PhysicsQueries, LayerMasksSelectLayersByNameAndTheDefaultSkipsIgnoreRaycast) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Troops"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    EXPECT_EQ(LayerMask::LayerToName(4), "Water");
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    LayerMask::SetLayerName(9, "Troops");
    EXPECT_EQ(LayerMask::GetMask({"Water", "Troops", "Nowhere"}), (1 << 4) | (1 << 9));
    EXPECT_THROW(LayerMask::SetLayerName(32, "Over"), OutOfRangeError);

    BoxCollider* ignored = Box("ignored", {0, 0, 2});
    ignored->GetSceneObject()->SetLayer(LayerMask::NameToLayer("Ignore Raycast"));
    BoxCollider* troop = Box("troop", {0, 0, 4});
    troop->GetSceneObject()->SetLayer(9);
    Box("ground", {0, 0, 6});

    const Ray ray({0, 0, 0}, Vector3::forward);
    EXPECT_EQ(FirstHit(ray), "troop");
    EXPECT_EQ(FirstHit(ray, Mathf::Infinity, Physics::kAllLayers), "ignored");
    EXPECT_EQ(FirstHit(ray, Mathf::Infinity, LayerMask::GetMask({"Default"})), "ground");
    EXPECT_EQ(FirstHit(ray, Mathf::Infinity, LayerMask::GetMask({"Water"})), "");
    troop->GetSceneObject()->SetLayer(4);
    EXPECT_EQ(FirstHit(ray, Mathf::Infinity, LayerMask::GetMask({"Water"})), "troop");
}

TEST_F(PhysicsQueries, TriggersAreHitOnlyWhenTheQueryOrTheGlobalSwitchAsks) {
    Box("zone", {0, 0, 2})->SetIsTrigger(true);
    Box("wall", {0, 0, 5});
    const Ray ray({0, 0, 0}, Vector3::forward);
    const float far = Mathf::Infinity;
    const int32_t mask = Physics::kDefaultRaycastLayers;
    EXPECT_EQ(FirstHit(ray), "wall");
    EXPECT_EQ(FirstHit(ray, far, mask, QueryTriggerInteraction::Collide), "zone");
    Physics::SetQueriesHitTriggers(true);
    EXPECT_EQ(FirstHit(ray), "zone");
    EXPECT_EQ(FirstHit(ray, far, mask, QueryTriggerInteraction::Ignore), "wall");
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 2}, 0.1f, Physics::kAllLayers, QueryTriggerInteraction::Ignore).size(), 0u);
}

TEST_F(PhysicsQueries, InactiveObjectsAndDisabledCollidersAreNotHit) {
    BoxCollider* front = Box("front", {0, 0, 2});
    SceneObject* parent = SceneObject::Create("parent");
    BoxCollider* middle = Box("middle", {0, 0, 4});
    middle->GetTransform()->SetParent(parent->GetTransform());
    Box("back", {0, 0, 6});
    const Ray ray({0, 0, 0}, Vector3::forward);

    front->SetEnabled(false);
    EXPECT_EQ(FirstHit(ray), "middle");
    parent->SetActive(false);
    EXPECT_EQ(FirstHit(ray), "back");
    front->SetEnabled(true);
    EXPECT_EQ(FirstHit(ray), "front");
    front->SetEnabled(false);
    parent->SetActive(true);
    EXPECT_EQ(FirstHit(ray), "middle");
    // Added to an inactive object, a collider waits for it to become active.
    SceneObject* hidden = SceneObject::Create("hidden");
    hidden->SetActive(false);
    hidden->AddComponent<SphereCollider>();
    EXPECT_EQ(FirstHit(ray), "middle");
    hidden->SetActive(true);
    EXPECT_EQ(FirstHit(Ray({0, 0, -5}, Vector3::forward)), "hidden");
}

TEST_F(PhysicsQueries, RaycastAllListsEveryColliderOnceNearestFirst) {
    Box("far", {0, 0, 9});
    Sphere("near", {0, 0, 3}, 0.5f);
    Box("middle", {0, 0, 6});
    Box("aside", {5, 0, 6});
    const std::vector<RaycastHit> hits = Physics::RaycastAll(Ray({0, 0, 0}, Vector3::forward), 8.6f);
    std::vector<std::string> names(hits.size());
    std::transform(hits.begin(), hits.end(), names.begin(),
                   [](const RaycastHit& h) { return h.GetCollider()->Name(); });
    EXPECT_EQ(names, (std::vector<std::string>{"near", "middle", "far"}));
    EXPECT_NEAR(hits[0].distance, 2.5f, kNear);
    EXPECT_NEAR(hits[2].distance, 8.5f, kNear);
}

TEST_F(PhysicsQueries, ADestroyedColliderIsHitUntilTheEndOfTheFrameAndThenNever) {
    BoxCollider* front = Box("front", {0, 0, 2});
    Box("back", {0, 0, 4});
    const Ray ray({0, 0, 0}, Vector3::forward);
    RaycastHit kept;
    ASSERT_TRUE(Physics::Raycast(ray, kept));
    Destroy(front->GetSceneObject());
    EXPECT_EQ(FirstHit(ray), "front");
    player.Frame();
    EXPECT_EQ(FirstHit(ray), "back");
    EXPECT_EQ(kept.GetCollider(), nullptr);
    EXPECT_EQ(kept.GetTransform(), nullptr);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    DestroyImmediate(hit.GetCollider());
    EXPECT_EQ(FirstHit(ray), "");
}

TEST_F(PhysicsQueries, ARayFromInsideMissesItsShapeUnlessFarSidesAreAskedFor) {
    Box("room", {0, 0, 0}, {4, 4, 4});
    Sphere("ball", {0, 0, 10}, 1);
    const Ray ray({0, 0, 0}, Vector3::forward);
    EXPECT_EQ(FirstHit(ray), "ball");
    EXPECT_EQ(FirstHit(Ray({0, 0, 10}, Vector3::back)), "room");

    Physics::SetQueriesHitBackfaces(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.GetCollider()->Name(), "room");
    EXPECT_NEAR(hit.distance, 2, kNear);
    ExpectNear(hit.normal, Vector3::back);
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 10.5f}, Vector3::forward), hit));
    EXPECT_EQ(hit.GetCollider()->Name(), "ball");
    EXPECT_NEAR(hit.distance, 0.5f, kNear);
    ExpectNear(hit.normal, Vector3::back);
}

TEST_F(PhysicsQueries, QueriesSeeMovesAndShapeChangesMadeSinceTheLastQuery) {
    BoxCollider* box = Box("box", {0, 0, 5});
    SceneObject* parent = SceneObject::Create("parent");
    box->GetTransform()->SetParent(parent->GetTransform());
    const Ray ray({0, 0, 0}, Vector3::forward);
    ASSERT_EQ(FirstHit(ray), "box");
    parent->GetTransform()->SetPosition({3, 0, 0});
    EXPECT_EQ(FirstHit(ray), "");
    box->SetSize({7, 1, 1});
    EXPECT_EQ(FirstHit(ray), "box");
    box->SetCenter({0, 0, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_NEAR(hit.distance, 6.5f, kNear);

    // A tenth of a degree swings the tip of a long beam by 0.17 across a ray that grazes it.
    BoxCollider* beam = Box("beam", {0, 50, 0}, {200, 1, 1});
    const Ray down({99.9f, 60, 0.45f}, Vector3::down);
    ASSERT_EQ(FirstHit(down), "beam");
    int hits = 0;
    for (const float angle : {0.1f, -0.1f}) {
        beam->GetTransform()->SetEulerAngles({0, angle, 0});
        hits += FirstHit(down) == "beam" ? 1 : 0;
    }
    EXPECT_EQ(hits, 1);
}

/// Random turned, scaled and nested shapes: the tree must answer as a loop over every collider.
TEST_F(PhysicsQueries, TheBroadPhaseAgreesWithTestingEveryCollider) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(-50, 50), size(0.2f, 4), angle(0, 360);
    std::vector<Collider*> colliders;
    for (int i = 0; i < 600; ++i) {
        const Vector3 position(place(random), place(random) * 0.2f, place(random));
        Collider* c = i % 3 ? static_cast<Collider*>(Box("b", position, {size(random), size(random), size(random)}))
                            : Sphere("s", position, size(random) * 0.5f);
        c->GetTransform()->SetEulerAngles({angle(random), angle(random), angle(random)});
        c->GetTransform()->SetLocalScale({size(random), size(random), size(random)});
        colliders.push_back(c);
    }
    const auto compare = [&] {
        for (int i = 0; i < 300; ++i) {
            const Ray ray({place(random), place(random), place(random)},
                          {place(random), place(random) * 0.3f, place(random)});
            const float reach = i % 2 ? Mathf::Infinity : 40.0f;
            RaycastHit best, hit;
            bool found = false;
            for (const Collider* c : colliders) {
                if (c->Raycast(ray, hit, reach) && (!found || hit.distance < best.distance)) best = hit, found = true;
            }
            RaycastHit fast;
            ASSERT_EQ(Physics::Raycast(ray, fast, reach), found) << ray.ToString();
            if (found) {
                EXPECT_NEAR(fast.distance, best.distance, kNear) << ray.ToString();
            }
        }
    };
    compare();
    for (size_t i = 0; i < colliders.size(); i += 2)
        colliders[i]->GetTransform()->Translate({place(random), 0, place(random)}, Space::World);
    compare();
}

TEST_F(PhysicsQueries, SphereCastsTouchFacesEdgesAndCornersOfTheRoundedShape) {
    Box("box", {0, 0, 5});
    Sphere("ball", {20, 0, 10}, 1);
    struct Case {
        Vector3 origin;
        std::string hit;
        float distance;
    };
    const Case cases[] = {
        {{0, 0, 0}, "box", 4},                                      // face
        {{0.9f, 0, 0}, "box", 4.5f - 0.3f},                         // edge: beyond the face, inside a grown box
        {{0.8f, 0.8f, 0}, "box", 4.5f - std::sqrt(0.25f - 0.18f)},  // corner
        {{0.9f, 0.9f, 0}, "", 0},                                   // a grown box would hit it
        {{1.1f, 0, 0}, "", 0},
        {{21.4f, 0, 0}, "ball", 10 - std::sqrt(2.25f - 1.96f)},
        {{0, 0, 4.1f}, "", 0},  // touching at the start
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.origin.ToString());
        RaycastHit hit;
        const bool found = Physics::SphereCast(Ray(c.origin, Vector3::forward), 0.5f, hit, 30);
        ASSERT_EQ(found ? hit.GetCollider()->Name() : "", c.hit);
        if (!found) continue;
        EXPECT_NEAR(hit.distance, c.distance, kNear);
        const Vector3 centre = c.origin + Vector3::forward * hit.distance;
        EXPECT_NEAR((hit.point - centre).magnitude(), 0.5f, kNear);
    }
}

/// Marching the sphere by its clearance finds the same first contact on turned, stretched boxes.
TEST_F(PhysicsQueries, SphereCastsAgreeWithMarchingTheClearance) {
    BoxCollider* box = Box("box", {0, 0, 0}, {2, 1, 3});
    box->GetTransform()->SetEulerAngles({30, 50, 10});
    box->GetTransform()->SetLocalScale({1.5f, 1, 0.5f});
    std::mt19937 random(3);
    std::uniform_real_distribution<float> place(-6, 6), aim(-1.5f, 1.5f);
    int hits = 0;
    for (int i = 0; i < 300; ++i) {
        const Vector3 origin(place(random), place(random), place(random));
        const Ray ray(origin, Vector3(aim(random), aim(random), aim(random)) - origin);
        const float radius = 0.4f;
        const auto clearance = [&](float t) {
            const Vector3 c = ray.GetPoint(t);
            return (c - box->ClosestPoint(c)).magnitude() - radius;
        };
        if (clearance(0) <= 0) continue;
        float t = 0, gap = clearance(0);
        for (int step = 0; step < 5000 && gap > 1e-5f && t < 20; ++step)
            gap = clearance(t += gap);
        RaycastHit hit;
        const bool found = Physics::SphereCast(ray, radius, hit, 20);
        if (gap <= 1e-5f) {
            ASSERT_TRUE(found) << ray.ToString();
            EXPECT_NEAR(hit.distance, t, 1e-3f) << ray.ToString();
            ++hits;
        } else if (t >= 20) {
            EXPECT_FALSE(found) << ray.ToString();
        }
    }
    EXPECT_GT(hits, 100);
}

TEST_F(PhysicsQueries, SpheresOverlapShapesThatTheyTouch) {
    BoxCollider* box = Box("box", {0, 0, 0}, {2, 2, 2});
    box->GetTransform()->SetEulerAngles({0, 45, 0});
    Sphere("ball", {10, 0, 0}, 1);
    // The turned box reaches sqrt(2) along x; its world box reaches there too, but not along
    // a diagonal, where only the box's corner region lies.
    EXPECT_TRUE(Physics::CheckSphere({2.3f, 0, 0}, 0.9f));
    EXPECT_FALSE(Physics::CheckSphere({2.3f, 0, 0}, 0.8f));
    EXPECT_FALSE(Physics::CheckSphere({1.3f, 0, 1.3f}, 0.5f));
    EXPECT_TRUE(Physics::CheckSphere({0.2f, 0.2f, 0.2f}, 0.01f));  // inside counts
    const std::vector<Collider*> both = Physics::OverlapSphere({6, 0, 0}, 4.7f);
    EXPECT_EQ(both.size(), 2u);
    EXPECT_EQ(Physics::OverlapSphere({6, 0, 0}, 4.7f, LayerMask::GetMask({"Water"})).size(), 0u);
}

TEST_F(PhysicsQueries, CollidersReportTheBodyOnTheirObjectOrAbove) {
    SceneObject* troop = SceneObject::Create("troop");
    auto* body = troop->AddComponent<Rigidbody>();
    body->isKinematic = true;
    BoxCollider* box = Box("model", {0, 0, 5});
    box->GetTransform()->SetParent(troop->GetTransform());
    BoxCollider* loose = Box("loose", {3, 0, 5});
    EXPECT_EQ(box->AttachedRigidbody(), body);
    EXPECT_EQ(loose->AttachedRigidbody(), nullptr);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, Vector3::forward), hit));
    EXPECT_EQ(hit.GetRigidbody(), body);
    EXPECT_THROW(body->SetMass(0), ArgumentError);
    EXPECT_EQ(body->Mass(), 1);
}

}  // namespace
}  // namespace Engine
