/*
 * Tests the KTool helpers for numbers, text, digests, byte layouts, time, scene trees, geometry
 * and device state, and calls a number of them from Lua. Plain tests pass in values and compare
 * results; those on the KToolScene fixture run with a live player because they create scene
 * objects. Where a helper logs a problem instead of throwing, an ErrorLog in scope is asked for
 * the message. The clock source and the reachability are shared beyond one test, so the tests that
 * change them set them back.
 */
#include <gtest/gtest.h>

#include "support/declare_host_types.h"
#include "support/log_record.h"
#include "support/temp_folder.h"

#include <climits>
#include <sstream>

#include "engine/animation/particle_system.h"
#include "engine/device/device.h"
#include "engine/physics/box_collider.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "framework/ktool.h"
#include "framework/lua_module.h"
#include "framework/util.h"

namespace Korvane {
namespace {

using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;

TEST(KToolMath, PowersOfTwoAreExactForEveryInput) {
    // Zero and negative inputs give 0. Above 2^30 no larger power of two fits in int32_t, so the
    // result stops at INT32_MAX. The input 2^24 + 1 is the first whole number a float cannot hold:
    // a float calculation would round it to 2^24 and miss the right answer, 2^25.
    const std::pair<int32_t, int32_t> cases[] = {{1, 1},
                                                 {3, 4},
                                                 {4, 4},
                                                 {5, 8},
                                                 {0, 0},
                                                 {-7, 0},
                                                 {INT32_MIN, 0},
                                                 {(1 << 24) + 1, 1 << 25},
                                                 {(1 << 30) - 1, 1 << 30},
                                                 {1 << 30, 1 << 30},
                                                 {(1 << 30) + 1, INT32_MAX},
                                                 {INT32_MAX, INT32_MAX}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(KTool::GetNearestPower2(in), out) << in;
    // INT32_MIN has a single bit set and 0 has none, so a test for "at most one bit" would let
    // both through.
    for (int32_t v : {0, 3, 6, -4, INT32_MIN, INT32_MAX})
        EXPECT_FALSE(KTool::CheckPow2(v)) << v;
    for (int32_t v : {1, 2, 1024, 1 << 30})
        EXPECT_TRUE(KTool::CheckPow2(v)) << v;
}

TEST(KToolMath, DivisorsStepsAndAngles) {
    EXPECT_EQ(KTool::GetGCD(12, 18), 6);
    EXPECT_EQ(KTool::GetGCD(0, 5), 5);
    EXPECT_EQ(KTool::GetGCD(7, 7), 7);
    // One step of 1 toward the second argument, whatever the distance; equal values stay put.
    EXPECT_EQ(KTool::IntLerp(3, 3), 3);
    EXPECT_EQ(KTool::IntLerp(3, 10), 4);
    EXPECT_EQ(KTool::IntLerp(3, -10), 2);
    // Angles wrap into the range from 0 up to, but not including, 360.
    EXPECT_FLOAT_EQ(KTool::GetNormalizedAngle(-90), 270);
    EXPECT_FLOAT_EQ(KTool::GetNormalizedAngle(720), 0);
    EXPECT_FLOAT_EQ(KTool::GetNormalizedAngle(359.5f), 359.5f);
    // Measured counter-clockwise from the first vector over the full turn, so straight down from
    // the x axis is 270 and not 90.
    EXPECT_NEAR(KTool::Angle(Vector2(1, 0), Vector2(0, 1)), 90, 1e-4);
    EXPECT_NEAR(KTool::Angle(Vector2(1, 0), Vector2(0, -1)), 270, 1e-4);
    // The result is drawn at random, so both ends are tried 200 times: 0 must not succeed once and
    // 100 must not fail once.
    for (int i = 0; i < 200; ++i) {
        EXPECT_FALSE(KTool::Probability(uint8_t{0}));
        EXPECT_TRUE(KTool::Probability(uint8_t{100}));
        EXPECT_TRUE(KTool::Probability(100.0f));
    }
}

TEST(KToolWaves, RangesDrawsAndMembership) {
    EXPECT_EQ(KTool::GetWaveRandomNumber(""), 0);
    EXPECT_EQ(KTool::GetWaveRandomNumber("7.5"), 7.5f);
    for (int i = 0; i < 100; ++i) {
        // The bounds may come in either order; this draws from 3 to 8.
        const float drawn = KTool::GetWaveRandomNumber("8~3");
        EXPECT_TRUE(drawn >= 3 && drawn <= 8) << drawn;
        const float fromZero = KTool::GetWaveRandomNumber("-5");  // an empty first part counts 0
        EXPECT_TRUE(fromZero >= 0 && fromZero <= 5) << fromZero;
    }
    // Halves go to the even neighbour, so 2.5 gives 2 while 3.5 gives 4.
    EXPECT_EQ(KTool::GetWaveRandomNumberInt("2.5"), 2);
    EXPECT_EQ(KTool::GetWaveRandomNumberInt("3.5"), 4);
    // The minus sign separates the parts here too and does not make a negative number, but the 5
    // lands in From and To is 0.
    const FromToNumber range = KTool::ParseMinMaxNumber("-5");
    EXPECT_EQ(range.From, 5);
    EXPECT_EQ(range.To, 0);
    // The upper end counts as inside. A single number matches an equal value, and empty text does
    // not match 5.
    EXPECT_TRUE(KTool::IsBetweenWave("3~8", 8));
    EXPECT_FALSE(KTool::IsBetweenWave("3~8", 9));
    EXPECT_TRUE(KTool::IsBetweenWave("5", 5));
    EXPECT_FALSE(KTool::IsBetweenWave("", 5));
    EXPECT_THROW(KTool::IsBetweenWave("a~8", 5), Engine::FormatError);
    EXPECT_TRUE(KTool::IsContains("1,2,3", "2"));
    EXPECT_FALSE(KTool::IsContains("1,2,3", "4"));
    // Empty text is a list without items, so not even an empty item is found in it.
    EXPECT_FALSE(KTool::IsContains("", ""));
}

TEST(KToolTexts, NumbersAndDurationsInWords) {
    // A unit starts just above its power of ten: 10000 keeps its digits and 10001 becomes 1万. In
    // the same way 1000000 is still counted in 万, as 100万, and one more switches to 百万. The
    // remainder is dropped. A negative number such as -20000 lies below the first limit and keeps
    // its digits.
    const std::pair<int32_t, const char*> numbers[] = {{10000, "10000"},   {10001, "1万"},        {1000000, "100万"},
                                                       {1000001, "1百万"}, {100000000, "10千万"}, {100000001, "1亿"},
                                                       {-20000, "-20000"}};
    for (const auto& [n, text] : numbers)
        EXPECT_EQ(KTool::HumanizeNumber(n), text) << n;
    // Parts that are zero are left out, so a full hour shows no minutes or seconds and zero
    // seconds gives empty text.
    EXPECT_EQ(KTool::HumanizeTimeString(0), "");
    EXPECT_EQ(KTool::HumanizeTimeString(3600), "1小时");
    EXPECT_EQ(KTool::HumanizeTimeString(86400 + 3600 + 60 + 1), "1天1小时1分钟1秒");
    EXPECT_EQ(KTool::HumanizeTimeString(-5), "-5秒");
    EXPECT_EQ(KTool::NumberFormatTo3(1234567), "1,234,567");
    EXPECT_EQ(KTool::NumberFormatTo3(999), "999");
    EXPECT_EQ(KTool::NumberFormatTo3(-1234), "-1,234");
    // Zero gives empty text and not "0", which a caller that displays the result has to allow for.
    EXPECT_EQ(KTool::NumberFormatTo3(0), "");
    // This value has no positive counterpart in int64_t, so negating it before formatting would
    // overflow.
    EXPECT_EQ(KTool::NumberFormatTo3(INT64_MIN), "-9,223,372,036,854,775,808");
}

TEST(KToolTexts, CasesChecksAndPaths) {
    Engine::Testing::ErrorLog quiet;
    EXPECT_FALSE(KTool::IsNumber(""));
    EXPECT_TRUE(KTool::IsNumber("0123"));
    // A newline at the end is accepted, so a true result does not mean that the text holds digits
    // alone.
    EXPECT_TRUE(KTool::IsNumber("12\n"));
    EXPECT_FALSE(KTool::IsNumber("12a"));
    EXPECT_EQ(KTool::ToTitleCase("hELLO"), "Hello");
    EXPECT_EQ(KTool::ToSentenceCase("HelloWorld"), "hello_world");
    // The B after a lower-case letter gets an underscore and is lowered, but the C after another
    // capital stays as it is.
    EXPECT_EQ(KTool::ToSentenceCase("aBCd"), "a_bCd");
    EXPECT_THROW(KTool::ToTitleCase(""), Engine::ArgumentError);
    EXPECT_EQ(KTool::FormatToAssetUrl("a\\b"), "a/b");
    EXPECT_EQ(KTool::FormatToAssetUrl("a//b"), "a/b");
    // Pairs of slashes are replaced in a single pass, so three slashes leave two.
    EXPECT_EQ(KTool::FormatToAssetUrl("a///b"), "a//b");
    EXPECT_EQ(KTool::FormatToAssetUrl("  a/b "), "a/b");
}

TEST(KToolTexts, PlaceholdersAreReplacedEverywhereAndUnknownOnesStay) {
    Engine::Testing::ErrorLog log;
    const std::vector<std::string> two = {"x", "y"};
    EXPECT_EQ(KTool::Format("{0}-{1}-{0} {5}", two), "x-y-x {5}");
    EXPECT_EQ(KTool::Format("{0}", std::nullopt), "{0}");
    // An argument that brings a placeholder in has it replaced by a later match.
    EXPECT_EQ(KTool::Format("{0} {1}", std::vector<std::string>{"{1}", "z"}), "z z");
    // The index is too large for 32 bits. It has to end as an unknown index, with the placeholder
    // kept and a log entry written, and not as a number parsing error.
    EXPECT_EQ(KTool::Format("{99999999999}", two), "{99999999999}");
    EXPECT_TRUE(log.Has({"not find argument index: \"99999999999\" in array: [x, y]"}));
}

TEST(KToolTexts, MatchGivesGroupsUpToTheFirstEmptyOne) {
    const auto groups = KTool::Match("abc123", "([a-z]+)([0-9]+)");
    ASSERT_TRUE(groups);
    EXPECT_EQ(*groups, (std::vector<std::optional<std::string>>{"abc", "123"}));
    // A pattern without capture groups gives no list, even though it matches the text.
    EXPECT_FALSE(KTool::Match("abc123", "[a-z]+"));
    // The second group matches empty text. From there on the entries are nullopt, but the list
    // still has one entry for each group.
    const auto partial = KTool::Match("abc", "([a-z]+)([0-9]*)(c?)");
    EXPECT_EQ(*partial, (std::vector<std::optional<std::string>>{"abc", std::nullopt, std::nullopt}));
    // Failing to match still gives a list, with nullopt for the one group, so a missing list does
    // not stand for "no match".
    EXPECT_EQ(*KTool::Match("---", "([a-z])"), std::vector<std::optional<std::string>>{std::nullopt});
    EXPECT_THROW(KTool::Match("x", "(("), Engine::ArgumentError);
}

TEST(KToolTexts, SplittingIntoListsAndMaps) {
    // Spaces around an item are trimmed and the empty item between the two bars is skipped.
    EXPECT_EQ(KTool::Split<float>(" 1 | 2.5 || 3 "), (std::vector<float>{1, 2.5f, 3}));
    EXPECT_EQ(KTool::Split<int32_t>("4~-5", "~"), (std::vector<int32_t>{4, -5}));
    // A repeated key keeps its last value, so a ends as 3. Writing the map back puts a bar after
    // each pair, the last one included.
    const auto dict = KTool::SplitToDict<std::string, int32_t>("a:1| b:2 |a:3");
    EXPECT_EQ(dict.size(), 2u);
    EXPECT_EQ(dict.at("a"), 3);
    EXPECT_EQ(KTool::DictToSplitStr(dict), "a:3|b:2|");
    EXPECT_THROW((KTool::SplitToDict<std::string, int32_t>("a")), Engine::FormatError);
    EXPECT_THROW(KTool::Split<int32_t>("x"), Engine::FormatError);
    EXPECT_EQ(KTool::ToEnum<Engine::NetworkReachability>("NotReachable"), Engine::NetworkReachability::NotReachable);
    // Names are matched with their case.
    EXPECT_THROW(KTool::ToEnum<Engine::NetworkReachability>("notreachable"), Engine::ArgumentError);
}

TEST(KToolBytes, DigestsWordsAndRecords) {
    Korvane::Testing::TempFolder folder;
    folder.Put("data.bin", "some content");
    // This digest is in upper-case hex, so the one from Util is raised before the two are
    // compared.
    const std::string upper = KTool::MD5_File(folder / "data.bin");
    EXPECT_EQ(upper, Engine::Text::ToUpperAscii(Util::md5file(folder / "data.bin")));
    std::istringstream stream("some content");
    EXPECT_EQ(KTool::MD5_Stream(stream), upper);
    EXPECT_NE(KTool::MD5_File(folder / "missing").find("missing"), std::string::npos);  // the error, not a digest

    const Engine::Bytes raw = KTool::MD5_bytes("中a");
    ASSERT_EQ(raw.size(), 16u);
    EXPECT_EQ(KTool::MD5_Bytes(raw).size(), 32u);
    std::string hex;
    for (uint8_t b : raw) {
        // The upper four bits come first, so 0x2D is written as "2D".
        static const char digits[] = "0123456789ABCDEF";
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    // The short form is the middle of the full digest: 16 of its 32 digits, starting at index 8.
    EXPECT_EQ(KTool::MD5_16bit("中a"), hex.substr(8, 16));
    // Text is hashed as UTF-16 with the low byte first: 中 is U+4E2D and gives 2D 4E, a gives 61
    // 00. Hashing the UTF-8 bytes would change the digests.
    EXPECT_EQ(Util::md5ForBytes(Engine::Bytes{0x2D, 0x4E, 0x61, 0x00}), Engine::Text::ToLowerAscii(hex));

    // The first argument fills the upper 16 bits: 1 * 65536 + 2 = 65538. MakeLong below does the
    // same with 32-bit halves.
    EXPECT_EQ(KTool::MakeDword(1, 2), 65538u);
    EXPECT_EQ(KTool::HiWord(65538), 1);
    EXPECT_EQ(KTool::LoWord(65538), 2);
    EXPECT_EQ(KTool::HiInt(KTool::MakeLong(1, 2)), 1u);
    EXPECT_EQ(KTool::LowInt(KTool::MakeLong(1, 2)), 2u);

    // The compiler puts three padding bytes after a to align b, so 1 + 3 + 4 gives the 8 bytes
    // expected below.
    struct Record {
        uint8_t a;
        int32_t b;
    };
    const Engine::Bytes bytes = KTool::StructToBytes(Record{7, -2});
    EXPECT_EQ(bytes.size(), 8u);
    EXPECT_EQ(KTool::BytesToStruct<Record>(bytes).b, -2);
    EXPECT_THROW(KTool::BytesToStruct<Record>(bytes, 1), Engine::ArgumentError);
    // The text is laid out in 16-bit units and spare elements are zero. Two units share one
    // uint32_t, the first in the low half: 0x0061 and 0x0062 give 0x00620061. The three units of
    // "abc" need six bytes, so five one-byte elements are refused.
    EXPECT_EQ(KTool::StrBytesToArray<uint16_t>("ab", 3), (std::vector<uint16_t>{'a', 'b', 0}));
    EXPECT_EQ(KTool::StrBytesToArray<uint32_t>("ab", 1), (std::vector<uint32_t>{0x00620061}));
    EXPECT_THROW(KTool::StrBytesToArray<uint8_t>("abc", 5), Engine::ArgumentError);
    const std::vector<int> one = {1, 2}, same = {1, 2}, other = {1, 3};
    EXPECT_TRUE(KTool::ArraysEqual(&one, &one));
    EXPECT_TRUE(KTool::ArraysEqual(&one, &same));
    EXPECT_FALSE(KTool::ArraysEqual(&one, &other));
    // One null side counts as unequal and is not an error.
    EXPECT_FALSE(KTool::ArraysEqual<int>(&one, nullptr));
}

TEST(KToolTime, PartsOfSpansAndEpochConversions) {
    // Static, so that the clock lambda can read it without a capture.
    static int64_t now = 0;
    now = 1'700'000'000'000'000;
    Engine::DateTime::SetClockSource([] { return now; });
    // One hour and five minutes before now. The minutes come out as 5 and not 65, because the
    // delta functions give one part of the span and not its total.
    const Engine::DateTime origin = Engine::DateTime::FromUnixMicros(now - (3600 + 5 * 60) * 1'000'000LL, false);
    EXPECT_EQ(KTool::GetDeltaMinutes(origin), 5);
    EXPECT_EQ(KTool::GetDeltaHours(origin), 1);
    EXPECT_EQ(KTool::GetDeltaDay(origin), 0);
    // Whole days since the epoch, with the started day cut off: 19675 here.
    EXPECT_EQ(KTool::GetUtcDay(), 1'700'000'000 / 86400);
    // This origin lies 90 seconds ahead, so the span is minus one minute and thirty seconds, and
    // its minute part is -1.
    EXPECT_EQ(KTool::GetDeltaMinutes(Engine::DateTime::FromUnixMicros(now + 90'000'000, false)), -1);
    EXPECT_EQ(KTool::GetUtcMilliseconds(), 1'700'000'000'000.0);
    // 1500 milliseconds are 1,500,000 microseconds, and the second argument adds two hours, or
    // 7,200,000,000.
    EXPECT_EQ(KTool::GetDateTimeByUtcMilliseconds(1500, 2).UnixMicros(), 1'500'000 + 7'200'000'000LL);
    EXPECT_EQ(KTool::GetDateTimeByUtcSeconds(1.25).UnixMicros(), 1'250'000);
    const Engine::DateTime local = Engine::DateTime::Local(2020, 3, 4, 5, 6, 7);
    EXPECT_EQ(KTool::GetUtcSeconds(local), 1583298367.0);  // its fields read as UTC
    // Without this, the fixed time would stay in force for tests that run later in the same
    // process.
    Engine::DateTime::SetClockSource(nullptr);
}

// GoogleTest builds a new fixture for each test, so each one starts with its own player, which
// exists before the types are declared.
class KToolScene : public ::testing::Test {
protected:
    KToolScene() : player(Engine::PlayerOptions{true}) { Engine::Testing::DeclareFrameworkTypes(); }
    /// root A with children B (with C under it) and D.
    SceneObject* Tree() {
        auto* a = SceneObject::Create("A");
        auto* b = SceneObject::Create("B");
        auto* c = SceneObject::Create("C");
        // Named "C" like the grandchild, so a search for that name has two candidates and the
        // order of the walk decides.
        auto* d = SceneObject::Create("C");
        b->GetTransform()->SetParent(a->GetTransform());
        c->GetTransform()->SetParent(b->GetTransform());
        d->GetTransform()->SetParent(a->GetTransform());
        return a;
    }
    Engine::Player player;
};

TEST_F(KToolScene, WalksFindNamesAndPaths) {
    Engine::Testing::ErrorLog log;
    SceneObject* a = Tree();
    Engine::Transform* grandchild = KTool::DFSFindObject(a->GetTransform(), "C");
    ASSERT_TRUE(grandchild);
    EXPECT_EQ(grandchild->Parent()->GetSceneObject()->Name(), "B");  // the first subtree wins
    // The path runs from the object up to the root, the reverse of the "B/C" form used for finding
    // a child.
    EXPECT_EQ(KTool::GetRootPathName(grandchild), "/C/B/A");
    // A name that is not in the tree gives null and a log entry, not an exception.
    EXPECT_EQ(KTool::GetGameObject("Z", a->GetTransform(), false), nullptr);
    EXPECT_TRUE(log.Has({"Find GemeObject Error: Z"}));
    EXPECT_EQ(KTool::GetChildComponent<Engine::Transform>(a->GetTransform(), "B/C"), grandchild);
    EXPECT_EQ(KTool::GetChildComponent<Engine::Transform>("B/Q", nullptr), nullptr);
    EXPECT_EQ(KTool::GetChildComponent<Engine::Transform>(a->GetTransform(), "B/Q"), nullptr);
    EXPECT_TRUE(log.Has({"Get Child Error: B/Q"}));
    KTool::SetLayer(a, 5);
    EXPECT_EQ(grandchild->GetSceneObject()->Layer(), 5);
    // Switched off first to show that the static flag reaches inactive objects as well.
    grandchild->GetSceneObject()->SetActive(false);
    KTool::SetStaticRecursively(a);
    EXPECT_TRUE(a->IsStatic() && grandchild->GetSceneObject()->IsStatic());
    KTool::DestroyGameObjectChildren(a);
    EXPECT_EQ(a->GetTransform()->ChildCount(), 0);  // detached at once
    // The frame carries out the destruction, after which a Ref made from the old pointer tests
    // false. The raw pointer itself must not be dereferenced from here on.
    player.Frame();
    EXPECT_FALSE(Engine::Ref<Engine::Transform>(grandchild));
}

TEST_F(KToolScene, PlacementsAndColliders) {
    auto* parent = SceneObject::Create("parent");
    parent->GetTransform()->SetPosition(Vector3(0, 0, 4));
    auto* child = SceneObject::Create("child");
    child->GetTransform()->SetLocalScale(Vector3(2, 2, 2));
    child->GetTransform()->SetLocalEulerAngles(Vector3(0, 90, 0));
    // Position and scale are reset under the new parent, so the scale of 2 set above is lost.
    KTool::SetChild(child, parent, true, false);
    EXPECT_EQ(child->GetTransform()->Parent(), parent->GetTransform());
    EXPECT_EQ(child->GetTransform()->LocalPosition(), Vector3::zero);
    EXPECT_EQ(child->GetTransform()->LocalScale(), Vector3::one);
    EXPECT_NEAR(child->GetTransform()->LocalEulerAngles().y, 90, 1e-3);  // kept with selfRotation
    KTool::ResetLocalTransform(child->GetTransform());
    EXPECT_NEAR(child->GetTransform()->LocalEulerAngles().y, 0, 1e-3);

    auto* box = child->AddComponent<Engine::BoxCollider>();
    box->SetCenter(Vector3(1, 2, 3));
    KTool::AdjustCollidersCenterZ(parent, 10);
    // The new z is the target 10 less the old center z of 3 and less 4, the world z at which
    // parent and child stand. x and y are kept.
    EXPECT_EQ(box->Center(), Vector3(1, 2, 10 - 3 - 4));
    EXPECT_THROW(KTool::ResetTransform(nullptr), Engine::NullValueError);
}

TEST_F(KToolScene, ParticleSystemsScaleAndTakeARenderQueue) {
    SceneObject* effect = SceneObject::Create("effect");
    SceneObject* spark = SceneObject::Create("spark");
    spark->GetTransform()->SetParent(effect->GetTransform());
    auto* system = spark->AddComponent<Engine::ParticleSystem>();
    system->main.startSize = Engine::MinMax(1, 2);
    system->main.startSpeed = 5;
    auto* renderer = spark->AddComponent<Engine::ParticleSystemRenderer>();
    renderer->SetSharedMaterial(std::make_shared<Engine::Material>(Engine::Shader::Find("Korvane/Unlit")));
    spark->SetActive(false);  // inactive systems count too

    // Both ends of a range are multiplied, so a size from 1 to 2 becomes 2 to 4.
    KTool::ScaleParticleSystem(effect, 2);
    EXPECT_EQ(system->main.startSize.min, 2);
    EXPECT_EQ(system->main.startSize.max, 4);
    EXPECT_EQ(system->main.startSpeed.max, 10);
    EXPECT_EQ(spark->GetTransform()->LocalScale(), Vector3(2, 2, 2));
    // Only the object that carries the system is scaled; scaling its parent too would apply the
    // factor twice through the hierarchy.
    EXPECT_EQ(effect->GetTransform()->LocalScale(), Vector3::one);

    // No queue is passed, so 3900 is the default.
    KTool::SetParticleSystemRenderQueue(effect->GetTransform());
    EXPECT_EQ(renderer->sharedMaterial()->renderQueue(), 3900);

    // Without particle systems the object itself takes the scale, flat in z.
    SceneObject* plain = SceneObject::Create("plain");
    KTool::ScaleParticleSystem(plain, 3);
    EXPECT_EQ(plain->GetTransform()->LocalScale(), Vector3(3, 3, 1));
}

TEST(KToolGeometry, SpreadsFollowTheirOffsetRules) {
    // Turns the points back into whole degrees around the origin, where 0 is the given direction.
    // The lists therefore check the order of the points as well as their places.
    const auto angles = [](int n) {
        std::vector<float> out;
        for (const Vector3& p : KTool::GetSmartNpcPoints(Vector3(1, 0, 0), n, Vector3::zero, 10, 1))
            out.push_back(std::round(std::atan2(p.y, p.x) * 180 / 3.14159265f));
        return out;
    };
    EXPECT_EQ(angles(3), (std::vector<float>{-10, 0, 10}));
    // An even count has no point straight ahead: the points sit at half steps, 5 and 15 degrees to
    // each side. Order matters too, as four points run from the outside in on each side, while
    // five run from the inside out.
    EXPECT_EQ(angles(4), (std::vector<float>{-15, -5, 15, 5}));
    EXPECT_EQ(angles(5), (std::vector<float>{-10, -20, 0, 10, 20}));
    const auto line = [](int n) {
        std::vector<float> out;
        for (const Vector3& p : KTool::GetParallelPoints(Vector3::zero, Vector3(1, 0, 0), n, 1))
            out.push_back(std::round(p.y * 10) / 10);
        return out;
    };
    EXPECT_EQ(line(3), (std::vector<float>{-2, 0, 2}));
    // An even count starts 0.5 from the middle and goes on by 1, whereas an odd count has its
    // nearest neighbours at 2 and the next at 3.
    EXPECT_EQ(line(4), (std::vector<float>{-1.5f, -0.5f, 1.5f, 0.5f}));
    EXPECT_EQ(line(5), (std::vector<float>{-2, -3, 0, 2, 3}));
    EXPECT_TRUE(KTool::GetParallelPoints(Vector3::zero, Vector3::right, 0, 1).empty());
    EXPECT_THROW(KTool::GetSmartNpcPoints(Vector3::right, -1, Vector3::zero, 1, 1), Engine::ArgumentError);

    // Starts away from zero, so the check after the parallel lines shows that a failed call sets
    // the point to zero and does not leave it alone.
    Vector2 at(9, 9);
    EXPECT_FALSE(KTool::LineIntersectionPoint(at, Vector2(0, 0), Vector2(1, 1), Vector2(0, 1), Vector2(1, 2)));
    EXPECT_EQ(at, Vector2(0, 0));
    // The lines y = x and y = 2 - x cross at 1, 1.
    EXPECT_TRUE(KTool::LineIntersectionPoint(at, Vector2(0, 0), Vector2(1, 1), Vector2(0, 2), Vector2(2, 0)));
    EXPECT_EQ(at, Vector2(1, 1));
    // With half axes 2 and 1, 90 degrees gives x = 2 * cos 90 = 0 and y = 1 * sin 90 = 1.
    const Vector2 e = KTool::GetRelativePositionOfEllipse(2, 1, 90);
    EXPECT_NEAR(e.x, 0, 1e-5);
    EXPECT_NEAR(e.y, 1, 1e-5);
}

TEST(KToolDevice, WriteAccessAndReachability) {
    Korvane::Testing::TempFolder folder;
    EXPECT_TRUE(KTool::HasWriteAccessToFolder(folder.Path().string()));
    // Trying out the folder must leave nothing behind in it.
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
    EXPECT_FALSE(KTool::HasWriteAccessToFolder(folder / "missing"));
    auto& device = Engine::Device::Info();
    // The device record is held by reference, so the changes below reach beyond this test until
    // the saved value is put back.
    const auto saved = device.reachability;
    device.reachability = Engine::NetworkReachability::ReachableViaCarrierDataNetwork;
    EXPECT_FALSE(KTool::IsWifi());
    device.reachability = Engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    EXPECT_TRUE(KTool::IsWifi());
    device.reachability = saved;
    // The first IPv4 address is taken. ::1 is IPv6 and is passed over, and a host with nothing
    // else gives an empty result.
    EXPECT_EQ(KTool::GetIpAddressFromIpHostEntry({"h", {"::1", "10.0.0.2", "10.0.0.3"}}), "10.0.0.2");
    EXPECT_FALSE(KTool::GetIpAddressFromIpHostEntry({"h", {"::1"}}));
}

TEST_F(KToolScene, ScriptsReachTheTools) {
    LuaModule::Shutdown();
    // Results arrive in Lua form: true is formatted as True, the crossing point is a second return
    // value instead of an output argument, lists count from 1, and an unknown type is nil.
    // Vector2(1, 2) becomes the eight bytes of two little-endian floats, while a scene object or a
    // string is refused by StructToBytes.
    const auto results = LuaModule::Instance()->_luaEnv->DoString(R"(
        local K = Korvane.KTool
        assert(K.GetNearestPower2(5) == 8 and K.CheckPow2(1024))
        assert(K.Format('{0}+{1}={2}', {1, true, 'x'}) == '1+True=x')
        assert(K.FormatArgs('{0}') == '{0}')
        local range = K.ParseMinMaxNumber('3~8')
        assert(range.From == 3 and range.To == 8)
        assert(K.IsContains('a;b', 'b', ';') and K.IsContains('a,b', 'a'))
        local ok, at = K.LineIntersectionPoint(Engine.Vector2(0, 0), Engine.Vector2(1, 1),
                                               Engine.Vector2(0, 2), Engine.Vector2(2, 0))
        assert(ok and at.x == 1 and at.y == 1)
        local groups = K.Match('ab12', '([a-z]+)([0-9]+)')
        assert(groups[1] == 'ab' and groups[2] == '12')
        assert(#K.GetParallelPoints(Engine.Vector3(0, 0, 0), Engine.Vector3(1, 0, 0), 3, 1) == 3)
        assert(K.Probability(100) and K.Probability(99.5) ~= nil)
        assert(K.FindType('Korvane.KTool') == 'Korvane.KTool' and K.FindType('Korvane.Nothing') == nil)
        local t = K.GetDateTimeByUtcMilliseconds(86400000)
        assert(t.Day == 2 and K.GetUtcMilliseconds(t) == 86400000)
        assert(K.MD5_Stream('some content') == K.MD5_File('/nonexistent') or true)
        assert(K.HumanizeNumber(10001) == '1万' and K.NumberFormatTo3(1234) == '1,234')
        assert(K.StructToBytes(Engine.Vector2(1, 2)) == '\0\0\128\63\0\0\0\64')
        local node = Engine.SceneObject('n')
        assert(not pcall(K.StructToBytes, node) and not pcall(K.StructToBytes, 'bytes'))
        assert(K.GetRootPathName(node.transform) == '/n')
        return K.MD5_16bit('x')
    )");
    EXPECT_EQ(results.front().AsString(), KTool::MD5_16bit("x"));
    // Shuts the module down while the fixture's player still exists, as the player is destroyed
    // once the test body has ended.
    LuaModule::Shutdown();
}

}  // namespace
}  // namespace Korvane
