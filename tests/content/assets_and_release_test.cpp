/*
 * Checks two layers of counting in the resource manager, then the timed release of idle bundles,
 * against a package really written to disk. An asset record counts the gets of one path and type,
 * and while that count is above zero the record keeps its bundle in use. The release tests add a
 * clock that moves only when told, so idle times are exact. Tables and settings are static members
 * of ResMgr, so they carry over from one step of a test to the next unless a step empties or
 * resets them.
 */
#include "content_fixture.h"
#include "engine/assets/object_template.h"
#include "engine/assets/text_asset.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "framework/fixed_clock.h"
#include "framework/lua_module.h"

namespace Korvane::Testing {
namespace {

using Engine::TextAsset;

class Assets : public Content {
protected:
    // The base constructor has already written the source, so it can be packed here. A test that
    // puts more files must call Pack again.
    Assets() { Pack(); }
};

TEST_F(Assets, RecordsCountGetsAndGiveTheBundleReferenceBackAtZero) {
    auto sword = Mgr().GetTextAsset("ui/icons/sword");
    ASSERT_TRUE(sword);
    auto bundle = Record("ui/icons");
    auto record = ResMgr::GetAssetInfo<TextAsset>("ui/icons/sword");
    EXPECT_EQ(Mgr().GetTextAsset("ui/icons/sword"), sword);
    // Two gets count 2 on the asset but 1 on the bundle: the second get found the asset loaded and
    // took no further bundle reference.
    EXPECT_EQ(record->refCount, 2u);
    EXPECT_EQ(bundle->refCount, 1);
    Mgr().ReleaseTextAsset("ui/icons/sword");
    Mgr().ReleaseTextAsset("ui/icons/sword");
    EXPECT_EQ(bundle->refCount, 0);
    // Releasing more than was taken stops at zero: the bundle reference comes back once only.
    Mgr().ReleaseTextAsset("ui/icons/sword", 5);
    EXPECT_EQ(record->refCount, 0u);
    EXPECT_EQ(bundle->refCount, 0);
    // The bundle record stayed in the table at count zero, so this get raises the same record from
    // 0 to 1.
    Mgr().GetTextAsset("ui/icons/sword");
    EXPECT_EQ(bundle->refCount, 1);
    // The case of a path matters to the table, not to the bundle.
    EXPECT_TRUE(Mgr().GetTextAsset("UI/Icons/sword"));
    EXPECT_NE(ResMgr::GetAssetInfo<TextAsset>("UI/Icons/sword"), record);
}

TEST_F(Assets, AMissingAssetIsOneErrorAndARecordThatCountsOn) {
    EXPECT_FALSE(Mgr().GetTextAsset("ui/icons/axe"));
    EXPECT_FALSE(Mgr().GetTextAsset("ui/icons/axe"));
    auto record = ResMgr::GetAssetInfo<TextAsset>("ui/icons/axe");
    EXPECT_EQ(record->state, AssetState::Error);
    // Both failed gets count, so a caller can release once per get whether or not it received an
    // asset.
    EXPECT_EQ(record->refCount, 2u);
    // The axe is missing from a bundle that exists; this path belongs to no packed folder at all.
    EXPECT_FALSE(Mgr().GetTextAsset("nowhere/at/all"));
    EXPECT_TRUE(log.Has({"尝试加载不存在的资源:nowhere/at/all"}));
}

TEST_F(Assets, ClearAssetCacheEmptiesTheTableOfEveryType) {
    Mgr().GetTextAsset("ui/icons/sword");
    Mgr().GetPrefab("ui/prefabs/camp");
    // LoadObject is given no asset type, and its record is found below under the base type,
    // Engine::Asset.
    Mgr().LoadObject("many/m1");
    ResMgr::ClearAssetCache();
    EXPECT_FALSE(ResMgr::GetAssetInfo<TextAsset>("ui/icons/sword"));
    EXPECT_FALSE(ResMgr::GetAssetInfo<Engine::ObjectTemplate>("ui/prefabs/camp"));
    EXPECT_FALSE(ResMgr::GetAssetInfo<Engine::Asset>("many/m1"));
}

TEST_F(Assets, AsynchronousGetsOfOnePathShareTheLoad) {
    auto a = Mgr().GetTextAssetAsync("ui/icons/sub/shield");
    auto b = Mgr().GetTextAssetAsync("ui/icons/sub/shield");
    ASSERT_TRUE(FramesUntil([&] { return a.IsDone() && b.IsDone(); }));
    ASSERT_TRUE(a.Result());
    EXPECT_EQ(a.Result()->text(), "shield");
    EXPECT_EQ(a.Result(), b.Result());
    EXPECT_EQ(ResMgr::GetAssetInfo<TextAsset>("ui/icons/sub/shield")->refCount, 2u);
    // Two overlapping gets leave 2 on the bundle, where two synchronous gets in a row leave 1.
    EXPECT_EQ(Record("ui/icons")->refCount, 2);
}

TEST_F(Assets, ASynchronousGetWhileAnAsynchronousOneWaitsForTheBundleGetsTheAssetAndCountsOnce) {
    auto pending = Mgr().GetTextAssetAsync("ui/icons/sword");
    auto sword = Mgr().GetTextAsset("ui/icons/sword");
    ASSERT_TRUE(sword);
    ASSERT_TRUE(FramesUntil([&] { return pending.IsDone(); }));
    EXPECT_EQ(pending.Result(), sword);
    EXPECT_EQ(ResMgr::GetAssetInfo<TextAsset>("ui/icons/sword")->refCount, 2u);
    // The overtaken load must not keep a bundle reference of its own. If it did, releasing the two
    // gets below would leave the bundle in use for good.
    EXPECT_EQ(Record("ui/icons")->refCount, 1);
    Mgr().ReleaseTextAsset("ui/icons/sword", 2);
    EXPECT_FALSE(Record("ui/icons")->IsInUse());
}

TEST_F(Assets, AtlasSpritesComeBothWaysAndCountOnTheAtlas) {
    // The sheet is 8 by 4 pixels, hence 32 colours, and holds two 4 by 4 sprites side by side, at
    // x = 0 and x = 4.
    folder.Put("source/BundleResources/UI/sheets/battle.png",
               Engine::EncodePng(std::vector<Engine::Color32>(32, Engine::Color32(0, 0, 255, 255)), 8, 4));
    folder.Put("source/BundleResources/UI/atlas/battle.atlas", R"({"texture": {"asset": "ui/sheets/battle"},
        "sprites": [{"name": "axe", "rect": [0, 0, 4, 4]}, {"name": "bow", "rect": [4, 0, 4, 4]}]})");
    // The fixture's package was built before these two files were put, so the source is packed
    // again.
    Pack();
    auto env = LuaModule::Instance()->_luaEnv;
    // The callback stores its sprite in the global bow, which the test can poll from C++; the
    // synchronous results are simply returned.
    const auto names = env->DoString(R"(
        local res = Korvane.ResMgr.Instance
        local axe = res:GetAtlasSprite("ui/atlas/battle", "axe")
        res:GetAtlasSpriteAsync("ui/atlas/battle", "bow"):Then(function(s) bow = s end)
        local none = res:GetAtlasSprite("ui/atlas/battle", "sling")
        return axe.name, axe.rect.x, tostring(none))");
    EXPECT_EQ(names[0].AsString(), "axe");
    EXPECT_EQ(names[1].AsNumber(), 0);
    EXPECT_EQ(names[2].AsString(), "nil");
    ASSERT_TRUE(FramesUntil([&] { return !env->Global("bow").IsNil(); }));
    EXPECT_EQ(env->DoString("return bow.name, bow.rect.x")[1].AsNumber(), 4);
    auto atlas = ResMgr::GetAssetInfo<Engine::SpriteAtlas>("ui/atlas/battle");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->refCount, 3u);  // a missing sprite still took its reference on the atlas
    // The texture lies in another folder than the atlas, so this shows that the bundle the atlas
    // depends on is held too.
    EXPECT_TRUE(Record("ui/sheets")->IsInUse());
    // Gives back 2 and then the default of 1, which matches the three gets of axe, bow and sling.
    env->DoString(
        "Korvane.ResMgr.Instance:ReleaseSpriteAtlas('ui/atlas/battle', 2) "
        "Korvane.ResMgr.Instance:ReleaseSpriteAtlas('ui/atlas/battle')");
    EXPECT_EQ(atlas->refCount, 0u);
    EXPECT_FALSE(Record("ui/atlas")->IsInUse());
}

TEST_F(Assets, AnAudioClipLoadsDecodedOnceAndABrokenOneIsNone) {
    // 4000 samples on one channel at 8000 per second last 4000 / 8000 = 0.5 s, the length expected
    // below.
    Engine::DecodedSound tone{1, 8000, std::vector<float>(4000, 0.25f)};
    const Engine::Bytes wav = Engine::EncodeWav(tone);
    folder.Put("source/BundleResources/UI/clips/tone.wav",
               std::string_view(reinterpret_cast<const char*>(wav.data()), wav.size()));
    folder.Put("source/BundleResources/UI/clips/broken.ogg", "not a sound");
    Pack();
    Engine::Testing::ErrorLog errors;
    auto env = LuaModule::Instance()->_luaEnv;
    const auto result = env->DoString(R"(
        local res = Korvane.ResMgr.Instance
        local clip = res:GetAudioClip("ui/clips/tone")
        return clip.name, clip.length, clip.channels, clip.frequency, clip.samples,
               clip == res:GetAudioClip("ui/clips/tone"), tostring(res:GetAudioClip("ui/clips/broken")))");
    EXPECT_EQ(result[0].AsString(), "tone");
    EXPECT_DOUBLE_EQ(result[1].AsNumber(), 0.5);
    EXPECT_EQ(result[2].AsInteger(), 1);
    EXPECT_EQ(result[3].AsInteger(), 8000);
    EXPECT_EQ(result[4].AsInteger(), 4000);
    EXPECT_TRUE(result[5].AsBool());
    EXPECT_EQ(result[6].AsString(), "nil");
    EXPECT_TRUE(errors.Has({"broken"}));
}

class Release : public Assets {
protected:
    Release() : clock(Engine::DateTime::Local(2026, 1, 1)) {}
    // Loads and releases each bundle at once, so twelve records stay in the table at count 0, all
    // idle since the clock's present time.
    void LoadTwelve() {
        for (int i = 1; i <= 12; ++i) {
            const std::string path = "many/m" + std::to_string(i);
            Mgr().LoadBundle(path);
            Mgr().ReleaseBundle(path);
        }
    }
    // Seconds count from the fixed start, not from the last call: After(40) following After(30)
    // moves the clock on by ten.
    void After(double seconds) { FixedClock::Set(Engine::DateTime::Local(2026, 1, 1).AddSeconds(seconds)); }
    FixedClock clock;
};

TEST_F(Release, IdleBundlesGoFirstThenTheCapacityRule) {
    struct Case {
        double idle;
        float expire;
        size_t left;
    };
    // Idle for 11 s with a limit of 10 s, all twelve go. Idle for 5 s none has expired, and the
    // capacity rule trims twelve to ten. The last limit is far beyond any idle time and must give
    // the same ten.
    for (const Case c : {Case{11, 10, 0}, Case{5, 10, 10}, Case{5, 3.4028235e38f, 10}}) {
        // The table is emptied before the clock goes back, so no record keeps a release time from
        // the case before.
        ResMgr::DisposeAll();
        After(0);
        LoadTwelve();
        After(c.idle);
        ResMgr::s_expireTime = c.expire;
        Mgr().TriggerRelease();
        EXPECT_EQ(ResMgr::bundleInfoCaches().size(), c.left) << c.idle;
        if (c.left == 10) {
            EXPECT_FALSE(Record("many/many/m1.txt")) << "the first in table order go";
        }
    }
}

TEST_F(Release, IdleTimeCountsFromTheLastRelease) {
    After(0);
    Mgr().LoadBundle("ui/icons/sword");
    Mgr().LoadBundle("ui/icons/sword");
    After(30);
    Mgr().ReleaseBundle("ui/icons/sword");
    After(40);
    Mgr().ReleaseBundle("ui/icons/sword");
    // Counted from the first release at 30 s the bundle would be idle for 19 s by now and would
    // go; counted from the last it is 9 s. At 50 s it reaches 10 s and goes.
    After(49);
    Mgr().TriggerRelease();
    EXPECT_TRUE(Record("ui/icons")) << "held until 40 s, so idle for 9 s only";
    After(50);
    Mgr().TriggerRelease();
    EXPECT_FALSE(Record("ui/icons"));
}

/// The boot's per-frame call of the manager.
class ReleasePump : public Engine::Component {
public:
    void Update() override { ResMgr::Instance()->Update(); }
};

TEST_F(Release, BundlesInUseStayAndTheTimerRunsOnUnscaledTime) {
    Engine::SceneObject::Create("boot")->AddComponent<ReleasePump>();
    Mgr().GetTextAsset("ui/icons/sword");
    LoadTwelve();
    After(20);
    // The fixed clock stands still while the frames run, so the timer behind this interval must
    // get its time elsewhere. The twelve idle bundles go and the sword's, still held by its asset,
    // stays.
    ResMgr::s_autoReleaseInterval = 0.001f;
    FramesUntil([] { return ResMgr::bundleInfoCaches().size() == 1; }, 5);
    EXPECT_TRUE(Record("ui/icons"));
    EXPECT_EQ(ResMgr::bundleInfoCaches().size(), 1u);
    ResMgr::DisableAutoReleaseAb = true;
    const float stored = ResMgr::s_autoReleaseTime;
    player.Frame();
    EXPECT_EQ(ResMgr::s_autoReleaseTime, stored);
    // The flag is static and outlives this test's objects, so it is put back here.
    ResMgr::DisableAutoReleaseAb = false;
    EXPECT_THROW(Mgr().TryRelease(0, {}), Engine::ArgumentError);
}

}  // namespace
}  // namespace Korvane::Testing
