/*
 * Packs small assets into bundle files in a temporary folder and loads them back, from C++ and
 * from Lua, checking both the values and the links between assets. Entries are given as a name, a
 * type and bytes; an entry refers to another by name, so a loaded sprite or material must point at
 * the very object a direct load returns. Broken entries must load as null with a logged error, and
 * a sprite whose atlas is absent must wait for a script to supply it. Open bundles and known
 * atlases are global state, so the fixture clears both around each test.
 */
#include <gtest/gtest.h>

#include "engine/assets/asset_bundle.h"
#include "engine/assets/object_template.h"
#include "engine/bundle_files.h"
#include "engine/render/cubemap.h"
#include "engine/render/font.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_assets.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/texture.h"
#include "render_fixture.h"
#include "script/env.h"
#include "support/declare_types.h"

namespace Engine::Testing {
namespace {

/// A PNG of one colour.
std::string Png(const Color32& colour, int32_t width = 4, int32_t height = 4) {
    // The product is taken in int32_t before the cast, so sizes must stay small and not negative.
    // The default is 4 * 4 = 16 equal pixels.
    return EncodePng(std::vector<Color32>(static_cast<size_t>(width * height), colour), width, height);
}

// Joins JSON import settings to a PNG. A texture entry may also be a bare PNG, which then takes
// default settings, so tests use this only where filter, wrap, mipmaps or readability matter.
std::string Imported(std::string_view settings, const std::string& png) {
    return std::string(AsText(PackTexture(settings, ToBytes(png))));
}

// A unit square with two submeshes: the first covers it with two triangles, the second holds one
// triangle. Vertices 1 and 2, at x = 1, follow bone 1 and the others bone 0. The second bind pose
// has its translation of -1 in the last four numbers, so matrices are stored column by column.
// Normals are left out on purpose of the test that counts them.
constexpr const char* kQuadMesh = R"({
    "vertices": [0,0,0, 1,0,0, 1,1,0, 0,1,0],
    "uv": [0,0, 1,0, 1,1, 0,1],
    "boneIndices": [0,0,0,0, 1,0,0,0, 1,0,0,0, 0,0,0,0],
    "boneWeights": [1,0,0,0, 1,0,0,0, 1,0,0,0, 1,0,0,0],
    "bindposes": [1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1,  1,0,0,0, 0,1,0,0, 0,0,1,0, -1,0,0,1],
    "submeshes": [[0,2,1, 0,3,2], [0,1,2]]})";

class RenderAssets : public RenderTest {
protected:
    // The atlas registry is reset before the test too, since an atlas left in it would bind
    // sprites at once and hide the request that one test waits for.
    RenderAssets() {
        DeclareEngineTypes();
        SpriteAtlasManager::Reset();
    }
    // This body runs before the members are destroyed, so the bundle files still exist while their
    // bundles are unloaded. Passing true takes the loaded assets down with the bundles.
    ~RenderAssets() override {
        AssetBundle::UnloadAllAssetBundles(true);
        SpriteAtlasManager::Reset();
    }
    // Writes the entries to a file called name and opens it. Names must differ within a test, or
    // the second call would overwrite the file of a bundle that is still open.
    std::shared_ptr<AssetBundle> Open(const std::string& name, std::initializer_list<EntrySpec> entries) {
        const std::string path = folder / name;
        WriteFile(path, MakeBundle(entries));
        return AssetBundle::LoadFromFile(path);
    }
    Korvane::Testing::TempFolder folder;
    // Collects logged errors for the whole test. A test that provokes errors more than once has to
    // clear it in between.
    ErrorLog log;
};

// One bundle holds every kind of asset, so that references can cross between kinds, and no error
// may be logged on the way.
TEST_F(RenderAssets, EveryTypeLoadsFromABundleAndFindsTheAssetsItNames) {
    const std::string face = Png(Color32(0, 0, 255, 255));
    // The cubemap stands before the face texture it names, so a reference must not depend on the
    // order of entries. A material names its shader either as an asset, as "red" does, or as a
    // plain string for a built-in one, as "builtin" does.
    auto bundle =
        Open("content",
             {{"plain", "texture", Png(Color32(255, 0, 0, 255), 8, 4)},
              {"icons", "texture",
               Imported(R"({"filterMode": "Point", "wrapMode": "Repeat", "mipmaps": true, "readable": false})",
                        Png(Color32(0, 255, 0, 255), 8, 8))},
              {"sword", "sprite",
               R"({"texture": {"asset": "plain"}, "rect": [0, 0, 4, 4], "pivot": [0, 1], "pixelsPerUnit": 4})"},
              {"ui", "spriteatlas",
               R"({"texture": {"asset": "plain"}, "pixelsPerUnit": 2, "sprites": [{"name": "a", "rect": [0, 0, 4, 4]},
              {"name": "b", "rect": [4, 0, 4, 4], "pixelsPerUnit": 1}]})"},
              {"quad", "mesh", kQuadMesh},
              {"flat", "shader",
               "#pragma queue Transparent\n#ifdef VERTEX\nvoid main() { gl_Position = vec4(k_Position, 1.0); "
               "}\n#endif\n#ifdef FRAGMENT\nuniform vec4 _Tint;\nvoid main() { k_Target = _Tint; }\n#endif\n"},
              {"red", "material",
               R"({"shader": {"asset": "flat", "type": "shader"}, "properties": {"_Tint": [1, 0, 0], "_Gloss": 0.5,
              "_MainTex": {"asset": "plain"}}, "keywords": ["GLOW"], "renderQueue": 3100, "enableInstancing": true})"},
              {"builtin", "material", R"({"shader": "Korvane/Lit"})"},
              {"sky", "cubemap", R"({"faces": [{"asset": "f"}, {"asset": "f"}, {"asset": "f"}, {"asset": "f"},
              {"asset": "f"}, {"asset": "f"}], "filterMode": "Point"})"},
              {"f", "texture", face},
              {"hei", "font", std::string("\0\1\0\0rest", 8)}});
    ASSERT_TRUE(bundle);

    auto plain = bundle->LoadAsset<Texture2D>("plain");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->width(), 8);
    EXPECT_EQ(plain->GetPixel(1, 1), Color(1, 0, 0, 1));
    // This entry is a bare PNG, so the value is the default and not an imported setting.
    EXPECT_EQ(plain->filterMode(), FilterMode::Bilinear);
    auto icons = bundle->LoadAsset<Texture2D>("icons");
    ASSERT_TRUE(icons);
    EXPECT_EQ(icons->filterMode(), FilterMode::Point);
    EXPECT_EQ(icons->wrapMode(), TextureWrapMode::Repeat);
    EXPECT_TRUE(icons->mipmaps());
    // Imported with readable set to false, so asking for pixels throws instead of returning a
    // made-up colour.
    EXPECT_THROW(icons->GetPixel(0, 0), InvalidOperationError);

    auto sword = bundle->LoadAsset<Sprite>("sword");
    ASSERT_TRUE(sword);
    EXPECT_EQ(sword->texture(), plain);  // one asset, however many refer to it
    // A rect of 4 by 4 pixels at 4 pixels per unit gives 1 by 1 unit.
    EXPECT_EQ(sword->bounds().size(), Vector3(1, 1, 0));
    // The file gives the pivot as a fraction of the rect, while the sprite reports pixels: (0 * 4,
    // 1 * 4) = (0, 4).
    EXPECT_EQ(sword->pivot(), Vector2(0, 4));
    auto atlas = bundle->LoadAsset<SpriteAtlas>("ui");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->spriteCount(), 2);
    // The lookup ignores a "(Clone)" ending. Sprite b has its own scale of 1, while a has none and
    // takes the atlas value of 2.
    EXPECT_EQ(atlas->GetSprite("b(Clone)")->pixelsPerUnit(), 1);
    EXPECT_EQ(atlas->GetSprite("a")->pixelsPerUnit(), 2);
    // Loading an atlas also registers it under its entry name, which is what later lets sprites
    // bind to it without asking.
    EXPECT_EQ(SpriteAtlasManager::Find("ui"), atlas);

    auto mesh = bundle->LoadAsset<Mesh>("quad");
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->vertexCount(), 4);
    EXPECT_EQ(mesh->subMeshCount(), 2);
    EXPECT_EQ(mesh->GetTriangles(1), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(mesh->boneWeights()[1].boneIndex0, 1);
    ASSERT_EQ(mesh->bindposes().size(), 2u);
    // The pose shifts x by -1, taking (1, 0, 0) to the origin. Read row by row, the -1 would land
    // in the bottom row, which this multiply leaves out, and the point would stay at (1, 0, 0).
    EXPECT_EQ(mesh->bindposes()[1].MultiplyPoint3x4(Vector3(1, 0, 0)), Vector3(0, 0, 0));
    EXPECT_EQ(mesh->normals().size(), 4u);  // made from the faces when the file has none

    auto red = bundle->LoadAsset<Material>("red");
    ASSERT_TRUE(red);
    // The reference, a direct load and a lookup by name must all give one shader object, so
    // loading a shader entry also registers it under the entry name.
    EXPECT_EQ(red->shader(), bundle->LoadAsset<Shader>("flat"));
    EXPECT_EQ(red->shader(), Shader::Find("flat"));
    // The file lists three numbers, and the missing fourth is filled with 0, not 1.
    EXPECT_EQ(red->GetVector("_Tint"), Vector4(1, 0, 0, 0));
    EXPECT_EQ(red->GetFloat("_Gloss"), 0.5f);
    EXPECT_EQ(red->mainTexture(), plain);
    EXPECT_TRUE(red->IsKeywordEnabled("GLOW"));
    EXPECT_EQ(red->renderQueue(), 3100);
    EXPECT_TRUE(red->enableInstancing);
    EXPECT_EQ(bundle->LoadAsset<Material>("builtin")->shader(), Shader::Find("Korvane/Lit"));

    auto sky = bundle->LoadAsset<Cubemap>("sky");
    ASSERT_TRUE(sky);
    EXPECT_EQ(sky->width(), 4);
    // Six references to one 4 by 4 blue image make up the faces, so the last face is as blue as
    // the first.
    EXPECT_EQ(sky->GetPixel(CubemapFace::NegativeZ, 1, 1), Color(0, 0, 1, 1));
    EXPECT_EQ(sky->filterMode(), FilterMode::Point);
    auto font = bundle->LoadAsset<Font>("hei");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->Name(), "hei");
    // The data starts with a zero byte, so the entry passes its length explicitly; without it the
    // string would end at once and be empty. All 8 bytes must arrive.
    EXPECT_EQ(font->bytes().size(), 8u);
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

// Each case breaks one entry in one way. The load must return null without throwing, and the error
// must hold both the entry name and a word that points to the fault.
TEST_F(RenderAssets, BadInputLogsAnErrorNamingTheAssetAndLoadsAsNone) {
    struct Case {
        const char* type;
        std::string bytes;
        // Text the logged error must contain, such as the path of the bad field.
        const char* fault;
    };
    const std::string png = Png(Color32(1, 2, 3, 255));
    // Some cases turn on counts. Three vertices with two uv pairs do not match, five numbers are
    // not whole vertices, and index 3 is past the last of three vertices. Bone 2 is named by a
    // mesh without bind poses, a rect of 8 from 2 ends at 10 on a texture 4 wide, and a cubemap
    // lists one face of six.
    const std::vector<Case> cases = {
        {"texture", png.substr(0, png.size() / 2), "image"},
        {"texture", "KVTX\xFF\xFF\xFF\x7F{}", "cut off"},
        {"texture", Imported(R"({"filterMode": "Sharp"})", png), "filterMode"},
        {"shader", "#ifdef VERTEX\nvoid main() { gl_Position = nonsense; }\n#endif\n", "does not compile"},
        {"shader", "#pragma blend sideways\n", "blend"},
        {"mesh", R"({"vertices": [0,0,0, 1,0,0, 1,1,0], "uv": [0,0, 1,0], "submeshes": [[0,1,2]]})", "uv"},
        {"mesh", R"({"vertices": [0,0,0, 1,0], "submeshes": [[0,1,2]]})", "vertices"},
        {"mesh", R"({"vertices": [0,0,0, 1,0,0, 1,1,0], "submeshes": [[0,1,3]]})", "submeshes[0]"},
        {"mesh", R"({"vertices": [0,0,0], "boneIndices": [2,0,0,0], "boneWeights": [1,0,0,0], "submeshes": [[]]})",
         "boneIndices"},
        {"material", R"({"shader": "No/Such"})", "shader"},
        {"material", R"({"shader": "Korvane/Unlit", "properties": {"_Color": "red"}})", "properties._Color"},
        {"sprite", R"({"texture": {"asset": "missing"}})", "texture"},
        {"sprite", R"({"texture": {"asset": "good"}, "rect": [2, 2, 8, 8]})", "outside"},
        {"spriteatlas", R"({"texture": {"asset": "good"}, "sprites": [{"rect": [0, 0, 1, 1]}]})", "sprites[0].name"},
        {"cubemap", R"({"faces": [{"asset": "good"}]})", "faces"},
        {"font", "<html>", "not a font"},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // Several cases share a type, so the index is needed to tell which one failed.
        SCOPED_TRACE(std::to_string(i) + " " + c.type);
        // The log lasts for the whole loop, and an error from an earlier case could otherwise
        // satisfy this one.
        log.errors.clear();
        // Each case has its own file, and the valid "good" texture lets references resolve, so the
        // error comes from the fault under test.
        auto bundle = Open("bad" + std::to_string(i), {{"good", "texture", png}, {"broken", c.type, c.bytes}});
        ASSERT_TRUE(bundle);
        // The type is known only at run time, so this uses the load that takes the type as text.
        EXPECT_EQ(bundle->LoadAsset("broken", c.type), nullptr);
        // The log may be empty when this fails, unlike in a check that it is empty, so the message
        // tests for that before calling front().
        EXPECT_TRUE(log.Has({"broken", c.fault})) << (log.errors.empty() ? "no error" : log.errors.front());
        bundle->Unload(true);
    }
}

// Follows a sprite from unbound to bound: loading it raises a request, a script keeps the
// callback, and calling that later with the atlas binds the sprite already in hand.
TEST_F(RenderAssets, ASpriteOfAnAtlasThatIsNotLoadedAsksScriptsForItAndBindsWhenAnswered) {
    auto env = Script::LuaEnv::Create();
    const std::string png = Png(Color32(255, 255, 255, 255), 8, 8);
    auto atlases =
        Open("atlases", {{"sheet", "texture", png},
                         {"icons", "spriteatlas",
                          R"({"texture": {"asset": "sheet"}, "sprites": [{"name": "sword", "rect": [0, 0, 4, 2]}]})"}});
    SpriteAtlasManager::Reset();  // the atlas bundle is open, but nothing has loaded the atlas yet
    // The handler stores the callback and returns without answering. Both asked and pending are
    // Lua globals, because later DoString calls read them.
    env->DoString(R"(
        asked = {}
        Engine.SpriteAtlasManager.atlasRequested:Add(function(tag, done)
            asked[#asked + 1] = tag
            pending = done
        end)
    )");
    auto ui = Open("ui", {{"sword", "sprite", R"({"atlas": "icons"})"}, {"shield", "sprite", R"({"atlas": "icons"})"}});
    auto sword = ui->LoadAsset<Sprite>("sword");
    auto shield = ui->LoadAsset<Sprite>("shield");
    ASSERT_TRUE(sword && shield);
    EXPECT_FALSE(sword->IsBound());
    // Asked once for both sprites; the answer comes a frame later.
    EXPECT_EQ(env->DoString("return #asked, asked[1]")[0].AsString(), "1");
    EXPECT_EQ(env->DoString("return asked[1]")[0].AsString(), "icons");
    player.Frame();
    // Bundles are searched by content, and "ui" holds no entry called icons, so the callback runs
    // once, with the atlas from the first bundle.
    env->DoString(R"(
        for _, bundle in ipairs(Engine.AssetBundle.GetAllLoadedAssetBundles()) do
            if bundle:Contains("icons") then pending(bundle:LoadAsset("icons", Engine.SpriteAtlas)) end
        end
    )");
    EXPECT_TRUE(sword->IsBound());
    // The rect comes from the atlas entry, as the sprite's own entry names nothing but the atlas.
    EXPECT_EQ(sword->rect(), Rect(0, 0, 4, 2));
    EXPECT_FALSE(shield->IsBound());  // the atlas holds no sprite of that name

    // Once known, an atlas binds new sprites at once.
    auto again = Open("again", {{"sword", "sprite", R"({"atlas": "icons"})"}});
    EXPECT_TRUE(again->LoadAsset<Sprite>("sword")->IsBound());
    // Still one request in total, so the third sprite was bound from the registry without running
    // the handler.
    EXPECT_EQ(env->DoString("return #asked")[0].AsString(), "1");
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(RenderAssets, ATemplateGetsEachOfTwoAssetsThatShareAName) {
    // The two entries differ only in type, so the type inside each reference has to decide which
    // one a component gets.
    auto bundle = Open("beacon", {{"beacon", "mesh", kQuadMesh},
                                  {"beacon", "material", R"({"shader": "Korvane/Unlit"})"},
                                  {"marker", "template", R"({"name": "marker", "components": [
        {"type": "Engine.MeshFilter", "settings": {"sharedMesh": {"asset": "beacon", "type": "mesh"}}},
        {"type": "Engine.MeshRenderer", "settings": {"sharedMaterials": [{"asset": "beacon", "type": "material"}]}}]})"}});
    ASSERT_TRUE(bundle);
    SceneObject* marker = Instantiate(*bundle->LoadAsset<ObjectTemplate>("marker"));
    // Comparing pointers shows that the component holds the bundle's own asset and not a second
    // copy.
    EXPECT_EQ(marker->GetComponent<MeshFilter>()->sharedMesh(), bundle->LoadAsset<Mesh>("beacon"));
    EXPECT_EQ(marker->GetComponent<MeshRenderer>()->sharedMaterial(), bundle->LoadAsset<Material>("beacon"));
}

TEST_F(RenderAssets, ScriptsSeeEveryAssetAsAnEngineAssetWithANameThatDiesWithItsBundle) {
    auto env = Script::LuaEnv::Create();
    const std::string path = folder / "b";
    WriteFile(path, MakeBundle({{"quad", "mesh", kQuadMesh}, {"plain", "texture", Png(Color32(9, 9, 9, 255))}}));
    env->SetGlobal("path", path);
    // The bundle and mesh are globals because the next DoString uses them again. The loads ask for
    // the base types Asset and Texture and still give the full object, as vertexCount shows. Lua
    // counts from 1, so boneWeights[2] is the second vertex, whose first bone is 1.
    const auto result = env->DoString(R"(
        bundle = Engine.AssetBundle.LoadFromFile(path)
        mesh = bundle:LoadAsset("quad", Engine.Asset)
        local texture = bundle:LoadAsset("plain", Engine.Texture)
        local material = Engine.Material(Engine.Shader.Find("Korvane/Unlit"))
        material.name = "renamed"
        return mesh.name, mesh.vertexCount, texture.name, material.name, mesh.boneWeights[2].boneIndex0
    )");
    ASSERT_EQ(result.size(), 5u);
    EXPECT_EQ(result[0].AsString(), "quad");
    EXPECT_EQ(result[1].AsString(), "4");
    EXPECT_EQ(result[2].AsString(), "plain");
    EXPECT_EQ(result[3].AsString(), "renamed");
    EXPECT_EQ(result[4].AsString(), "1");
    // The Lua value outlives the mesh. Printing it says it is destroyed, while reading a member
    // raises an error, which pcall turns into false as the second result.
    const auto after =
        env->DoString("bundle:Unload(true); return tostring(mesh), pcall(function() return mesh.name end)");
    EXPECT_NE(after[0].AsString().find("destroyed"), std::string::npos);
    EXPECT_FALSE(after[1].AsBool());
}

}  // namespace
}  // namespace Engine::Testing
