/*
 * Takes a unit from JSON text to a living scene object: three sources go into a bundle on disk,
 * the template is loaded from it and instantiated, and the components are then checked. The
 * references form a chain by name, from the template to its controller and from the controller to
 * its clip, so loading the template must bring in the other two. Some checks read settings as they
 * were stored; others advance the object to see that the settings take effect.
 */
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/animation/particle_system.h"
#include "engine/animation/trail_renderer.h"
#include "engine/assets/asset_bundle.h"
#include "engine/assets/object_template.h"
#include "engine/bundle_files.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "support/declare_types.h"
#include "support/temp_folder.h"

namespace Engine {
namespace {

// Keys are pairs of time and value: y rises from 0 to 2 in one second.
constexpr const char* kWalk = R"({"wrapMode": "Loop", "curves": [
    {"property": "PositionY", "interpolation": "linear", "keys": [[0, 0], [1, 2]]}]})";

// The clip is named, not embedded, and is found in the same bundle. The way into move belongs to
// any state, so stand lists no transitions.
constexpr const char* kTroop = R"({"parameters": [{"name": "IsMove", "type": "Bool"}],
    "layers": [{"states": [{"name": "stand"}, {"name": "move", "clip": "walk"}],
                "anyState": [{"to": "move", "conditions": [{"mode": "If", "parameter": "IsMove"}]}]}]})";

// A pair for startLifetime is a range from least to greatest. Colour keys are time, red, green,
// blue, and alpha keys are time, alpha, so the particles go from red to blue and the trail fades
// out.
constexpr const char* kUnit = R"({"name": "unit", "components": [
    {"type": "Engine.Animator", "settings": {"runtimeAnimatorController": {"asset": "troop", "type": "animcontroller"},
                                             "speed": 0.5}},
    {"type": "Engine.ParticleSystem", "settings": {
        "main": {"duration": 1, "loop": false, "startLifetime": [1, 2], "startSize": 0.5, "playOnAwake": true},
        "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 4}]},
        "shape": {"shapeType": 0, "radius": 0.5},
        "colorOverLifetime": {"enabled": true, "color": {"colors": [[0, 1, 0, 0], [1, 0, 0, 1]], "alphas": [[0, 1]]}}}},
    {"type": "Engine.TrailRenderer", "settings": {"time": 2, "widthCurve": [[0, 1], [1, 0]],
                                                  "colorGradient": {"colors": [[0, 1, 1, 1]], "alphas": [[0, 1], [1, 0]]}}}]})";

TEST(AnimationContent, TemplatesCarryControllersClipsParticlesAndTrails) {
    Player player{PlayerOptions{true}};
    // Must come before the template is used, since its components are given only by type names
    // such as "Engine.Animator".
    Testing::DeclareEngineTypes();
    Korvane::Testing::TempFolder folder;
    const std::string path = folder / "units";
    Testing::WriteFile(
        path, Testing::MakeBundle(
                  {{"walk", "animclip", kWalk}, {"troop", "animcontroller", kTroop}, {"unit", "template", kUnit}}));
    auto bundle = AssetBundle::LoadFromFile(path);
    ASSERT_TRUE(bundle);
    auto unit = bundle->LoadAsset<ObjectTemplate>("unit");
    ASSERT_TRUE(unit);
    SceneObject* object = Instantiate(*unit);

    auto* animator = object->GetComponent<Animator>();
    ASSERT_TRUE(animator->runtimeAnimatorController);
    // Index 1 is move, the second state in the source. A motion with this name shows that the
    // controller found its clip.
    EXPECT_EQ(animator->runtimeAnimatorController->layers[0].states[1].motion->Name(), "walk");
    animator->SetBool(AnimatorHash("IsMove"), true);
    // This step only takes the transition, at its end. Were its 0.1 s also counted for the clip, y
    // would come out as 1.1 below.
    animator->AdvanceBy(0.1f);
    animator->AdvanceBy(1);  // half a second of the clip at speed 0.5
    EXPECT_FLOAT_EQ(object->GetTransform()->LocalPosition().y, 1);

    auto* ps = object->GetComponent<ParticleSystem>();
    EXPECT_FALSE(ps->main.loop);
    EXPECT_FLOAT_EQ(ps->main.startLifetime.max, 2);
    EXPECT_EQ(ps->emission.bursts.at(0).count, 4);
    EXPECT_TRUE(ps->colorOverLifetime.enabled);
    EXPECT_FLOAT_EQ(ps->colorOverLifetime.color.Evaluate(1).b, 1);
    player.Frame();  // plays on awake
    player.Frame();
    // The rate over time is 0, so these particles can come only from the burst of 4 at time 0.
    EXPECT_EQ(ps->particleCount(), 4);

    auto* trail = object->GetComponent<TrailRenderer>();
    EXPECT_FLOAT_EQ(trail->time, 2);
    // The end width and end colour come from the last keys of the width curve and the gradient:
    // width 0 and alpha 0.
    EXPECT_FLOAT_EQ(trail->endWidth(), 0);
    EXPECT_FLOAT_EQ(trail->endColor().a, 0);
    // Open bundles are kept in a list shared by the whole process, so this one is closed, together
    // with its assets, once the checks no longer need them.
    AssetBundle::UnloadAllAssetBundles(true);
}

}  // namespace
}  // namespace Engine
