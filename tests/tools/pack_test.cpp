/*
 * Packs a small source tree with PackContent and opens the result with the engine's own bundle
 * loader, so writer and reader are tested against each other. The package folder holds what ships
 * with the game, and the server folder holds the same bundles under names ending in their md5,
 * plus the on-demand ones under plain names. Tests follow the links between these outputs:
 * catalogues, manifest dependencies, version list and bundle bytes. Others cover repeatable
 * output, bad input and the naming rules alone.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/json.h"
#include "engine/assets/asset_bundle.h"
#include "engine/assets/bundle_manifest.h"
#include "engine/assets/text_asset.h"
#include "engine/render/render_assets.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/player.h"
#include "framework/util.h"
#include "packer.h"
#include "support/temp_folder.h"

namespace Korvane::Pack {
namespace {

namespace fs = std::filesystem;
using Engine::AssetBundle;
using Engine::Json;

/// A small red PNG.
std::string Png() { return Engine::EncodePng(std::vector<Engine::Color32>(4, Engine::Color32(255, 0, 0, 255)), 2, 2); }

class Packer : public ::testing::Test {
protected:
    // Lays out one source for the tests to extend before they pack. It mixes upper and lower case,
    // a loose file and a nested folder, because the bundle names depend on these.
    Packer() {
        // Strategy 1 makes a bundle of a subfolder and Strategy 2 one of a single file. What lies
        // under dynamicres is left to the server to deliver on demand.
        folder.Put("source/bundles.json", R"([
            {"Dir": "Assets/BundleResources/UI", "Strategy": 1, "MD5": false},
            {"Dir": "Assets/BundleResources/maps", "Strategy": 2},
            {"Dir": "Assets/BundleResources/dynamicres/skins", "Strategy": 1}])");
        folder.Put("source/BundleResources/UI/Icons/sword.txt", "sword");
        folder.Put("source/BundleResources/UI/Icons/sub/shield.txt", "shield");
        folder.Put("source/BundleResources/UI/readme.txt", "loose");
        // Names an asset of another bundle, which gives ui/prefabs its dependency on ui/icons.
        folder.Put(
            "source/BundleResources/UI/prefabs/camp.prefab",
            R"({"name": "camp", "components": [{"type": "Korvane.Icon", "settings": {"icon": {"asset": "ui/icons/sword"}}}]})");
        folder.Put("source/BundleResources/maps/world.scene", R"({"objects": [{"name": "ground"}]})");
        folder.Put("source/BundleResources/dynamicres/skins/gold/coat.txt", "gold");
        folder.Put("source/Lua/ui/main.lua", "return 1");
        folder.Put("source/Lua/common.lua", "return 2");
        folder.Put("source/package/version.txt", "1.0.0");
        folder.Put("source/Resources/loading.txt", "wait");
    }
    // Loaded bundles are registered outside the fixture and would stay open into the next test.
    // This body runs before the members go, so they are closed while their files still exist.
    ~Packer() override { AssetBundle::UnloadAllAssetBundles(true); }

    Options At(const std::string& output) const {
        return {folder.Path() / "source", folder.Path() / output, "Android"};
    }
    // Looks in "out" only, so a test has to pack to At("out") before it calls this or Open.
    std::string Bundle(const std::string& name) const { return folder / ("out/package/Bundles/Android/" + name); }
    // The data starts behind a number of leading bytes that follows from the bundle's name, so the
    // name must be the one it was packed under.
    std::shared_ptr<AssetBundle> Open(const std::string& name) const {
        return AssetBundle::LoadFromFile(Bundle(name), 0, static_cast<uint64_t>(Util::Offset(name)));
    }
    std::string Text(const std::shared_ptr<AssetBundle>& bundle, const std::string& name) const {
        auto text = bundle ? bundle->LoadAsset<Engine::TextAsset>(name) : nullptr;
        // A missing bundle or asset gives a text that fails the comparison instead of a null
        // access.
        return text ? text->text() : "<none>";
    }

    Korvane::Testing::TempFolder folder;
    Engine::Player player{Engine::PlayerOptions{true}};
};

TEST_F(Packer, TheCataloguesSayWhereEveryAssetAndLuaFileLies) {
    PackContent(At("out"));
    auto confs = Open("confs");
    ASSERT_TRUE(confs);
    // The catalogue leads from an asset's folder, or from a loose file's path without extension,
    // to its bundle.
    const Json names = Json::Parse(Text(confs, "bundlenamemap"));
    EXPECT_EQ(names["ui/icons"].AsString(), "ui/icons");
    EXPECT_EQ(names["ui/prefabs"].AsString(), "ui/prefabs");
    // A file directly in the rule's folder gets its own bundle, which keeps the extension while
    // the key drops it.
    EXPECT_EQ(names["ui/readme"].AsString(), "ui/readme.txt");
    // Strategy 2 puts the rule's folder in front of the full path, hence "maps" twice.
    EXPECT_EQ(names["maps/world"].AsString(), "maps/maps/world.scene");
    EXPECT_EQ(names["dynamicres/skins/gold"].AsString(), "dynamicres/skins/gold");
    const Json lua = Json::Parse(Text(confs, "filetobundle"));
    EXPECT_EQ(lua["ui/main.lua"].AsString(), "ui/main");
    EXPECT_EQ(lua["common.lua"].AsString(), "common");
    EXPECT_EQ(Json::Parse(Text(confs, "bundle")).Size(), 3u);

    EXPECT_EQ(Text(Open("ui/icons"), "shield"), "shield");  // subfolders are not part of asset names
    // Inside the bundle a Lua file goes by the MD5Path of its path, not by the path itself.
    EXPECT_EQ(Text(Open("lgame/ui"), Util::MD5Path("ui/main.lua")), "return 1");
    auto scenes = Open("maps/maps/world.scene");
    ASSERT_TRUE(scenes);
    EXPECT_TRUE(scenes->isStreamedSceneAssetBundle());

    // The bundle named after the platform carries the manifest.
    auto manifest = Open("Android")->LoadAsset<Engine::AssetBundleManifest>("AssetBundleManifest");
    ASSERT_TRUE(manifest);
    // Comes from the asset path inside camp.prefab; nothing in bundles.json declares it.
    EXPECT_EQ(manifest->GetAllDependencies("ui/prefabs"), std::vector<std::string>{"ui/icons"});
    // The manifest's checksum has to be that of the bundle as written, or the two have drifted
    // apart.
    EXPECT_EQ(manifest->GetAssetBundleCrc("ui/icons"), Open("ui/icons")->Crc());
    EXPECT_TRUE(fs::exists(folder / "out/package/version.txt"));
    EXPECT_TRUE(fs::exists(folder / "out/package/Resources/loading.txt"));
}

TEST_F(Packer, BundlesStartBehindTheirNameDerivedLeadingBytes) {
    PackContent(At("out"));
    // Ordinary, Lua, catalogue and manifest bundles, as they must share one rule for the offset.
    for (const char* name : {"confs", "ui/icons", "lgame/common", "Android"}) {
        SCOPED_TRACE(name);
        const auto offset = static_cast<uint64_t>(Util::Offset(name));
        const Engine::Bytes bytes = Korvane::Testing::ReadBytes(Bundle(name));
        // Keeps the iterators below inside the file.
        ASSERT_GT(bytes.size(), offset + 4);
        EXPECT_EQ(std::string(bytes.begin() + static_cast<long>(offset), bytes.begin() + static_cast<long>(offset) + 4),
                  "KVAB");
    }
}

TEST_F(Packer, TheVersionListNamesEveryPackagedBundleByMd5AndLeavesOnDemandOnesToTheServer) {
    PackContent(At("out"));
    const std::string list =
        Util::Unzip(Korvane::Testing::ReadBytes(folder / "out/package/Bundles/Android/version_list"));
    size_t lines = 0;
    // Works with or without a final newline: on an unterminated last line end becomes the size,
    // and start then lies one past it and ends the loop.
    for (size_t start = 0; start < list.size();) {
        size_t end = list.find('\n', start);
        if (end == std::string::npos) end = list.size();
        const std::string line = list.substr(start, end - start);
        start = end + 1;
        ++lines;
        // The md5 lies between the first and the last '=', the size behind the last.
        const size_t a = line.find('='), b = line.rfind('=');
        const std::string name = line.substr(0, a), md5 = line.substr(a + 1, b - a - 1);
        SCOPED_TRACE(name);
        EXPECT_TRUE(name.starts_with("Bundles/Android/"));
        EXPECT_EQ(name.find("dynamicres"), std::string::npos);
        // Computed again from the packaged file, so a list written before the bundles were
        // finished would fail.
        EXPECT_EQ(md5, Util::md5file(folder / ("out/package/" + name)));
        EXPECT_EQ(std::stoll(line.substr(b + 1)), fs::file_size(folder / ("out/package/" + name)));
        // A client builds this name from the list, so the server needs a copy under it.
        EXPECT_TRUE(fs::exists(folder / ("out/server/" + name + "." + md5)));
    }
    // The fixture's packaged bundles are confs, Android, ui/icons, ui/prefabs, ui/readme.txt, the
    // world scene, lgame/ui and lgame/common.
    EXPECT_GE(lines, 8u);
    EXPECT_TRUE(fs::exists(folder / "out/server/Bundles/Android/dynamicres/skins/gold"));
    EXPECT_FALSE(fs::exists(folder / "out/package/Bundles/Android/dynamicres"));
}

// The md5 of a bundle is part of its name on the server, so bytes that changed from run to run
// would make unchanged content look new. Packing to two folders also shows that the output path
// does not get into the bytes.
TEST_F(Packer, TheSameSourceGivesTheSameBytes) {
    PackContent(At("one"));
    PackContent(At("two"));
    size_t files = 0;
    for (const auto& item : fs::recursive_directory_iterator(folder.Path() / "one")) {
        if (!item.is_regular_file()) continue;
        ++files;
        const fs::path rel = fs::relative(item.path(), folder.Path() / "one");
        EXPECT_EQ(Korvane::Testing::ReadBytes(item.path()), Korvane::Testing::ReadBytes(folder.Path() / "two" / rel))
            << rel;
    }
    // Guards against a loop that compared nothing or next to nothing.
    EXPECT_GT(files, 10u);
}

TEST_F(Packer, TexturesTakeTheirImportSettingsAndAssetsDependOnTheBundlesOfWhatTheyName) {
    Engine::RegisterRenderAssets();
    // Shares its base name with sword.txt in the same bundle. That is allowed because the type
    // asked for tells the texture from the text.
    folder.Put("source/BundleResources/UI/Icons/sword.png", Png());
    // Belongs to the PNG with the same base name beside it; plain.png has none and shows the
    // defaults.
    folder.Put("source/BundleResources/UI/Icons/sword.import", R"({"filterMode": "Point", "wrapMode": "Repeat"})");
    folder.Put("source/BundleResources/UI/Icons/plain.png", Png());
    folder.Put("source/BundleResources/UI/hud/sword.sprite", R"({"texture": {"asset": "ui/icons/sword"}})");
    PackContent(At("out"));
    auto icons = Open("ui/icons");
    ASSERT_TRUE(icons);
    auto sword = icons->LoadAsset<Engine::Texture2D>("sword");
    ASSERT_TRUE(sword);
    EXPECT_EQ(sword->filterMode(), Engine::FilterMode::Point);
    EXPECT_EQ(sword->wrapMode(), Engine::TextureWrapMode::Repeat);
    EXPECT_EQ(sword->GetPixel(0, 0), Engine::Color(1, 0, 0, 1));
    EXPECT_EQ(icons->LoadAsset<Engine::Texture2D>("plain")->filterMode(), Engine::FilterMode::Bilinear);
    // The settings go into the texture and are not packed as an asset.
    EXPECT_FALSE(icons->Contains("sword.import"));
    auto manifest = Open("Android")->LoadAsset<Engine::AssetBundleManifest>("AssetBundleManifest");
    EXPECT_EQ(manifest->GetDirectDependencies("ui/hud"), (std::vector<std::string>{"ui/icons"}));
    // The same object, not merely an equal texture: the sprite must find its texture in the
    // ui/icons bundle that is already open.
    EXPECT_EQ(Open("ui/hud")->LoadAsset<Engine::Sprite>("sword")->texture(), sword);
}

// Runs one pack for each case on a fresh copy of the source with a single file added or replaced.
// The error must lead to the spot, so it has to contain the file's name and, inside JSON, the path
// of the member.
TEST_F(Packer, BadInputNamesTheFileAndMember) {
    struct Case {
        const char* file;
        const char* content;
        // Parts the message must contain; an empty list means that packing must succeed.
        std::vector<std::string> named;
    };
    // sub/sword.json clashes with sword.txt because subfolders drop out of asset names and both
    // would be the text "sword". Bare names are case-sensitive: "sword" is found in the fort
    // prefab's own bundle, "Sword" is not.
    const std::vector<Case> cases = {
        {"BundleResources/UI/odd.xyz", "?", {"UI/odd.xyz", "extension"}},
        {"bundles.json", R"([{"Dir": "elsewhere"}])", {"bundles.json", "[0].Dir"}},
        {"BundleResources/UI/prefabs/bad.prefab", R"({"components": []})", {"bad.prefab", ".name"}},
        {"BundleResources/UI/prefabs/bad.prefab",
         R"({"name": "x", "components": [{"type": 3}]})",
         {"bad.prefab", ".components[0].type"}},
        {"BundleResources/UI/prefabs/bad.prefab",
         R"({"name": "x", "s": {"asset": "nowhere/x"}})",
         {"bad.prefab", ".s.asset", "nowhere"}},
        {"BundleResources/UI/prefabs/bad.prefab", R"({"name": )", {"bad.prefab", "JSON"}},
        {"BundleResources/UI/Icons/sub/sword.json", "{}", {"sword.json", "sword.txt"}},
        {"BundleResources/UI/Icons/broken.png", "\x89PNG\r\n", {"broken.png", "image"}},
        {"BundleResources/UI/Icons/lonely.import", "{}", {"lonely.import", "no PNG"}},
        {"BundleResources/UI/Icons/sword.png", "", {}},  // replaced below by a good PNG
        {"BundleResources/UI/Icons/sword.import", "[1]", {"sword.import", "object"}},
        {"BundleResources/UI/Icons/red.mat", R"({"shader": "Korvane/Lit", "properties": [)", {"red.mat", "JSON"}},
        {"BundleResources/UI/Icons/red.mat",
         R"({"properties": {"_MainTex": {"asset": "ui/nowhere"}}})",
         {"red.mat", ".properties._MainTex.asset", "ui/nowhere"}},
        {"BundleResources/maps/other.txt", "x", {}},  // a valid file: no error
        // A bare name is an entry of the asset's own bundle, as the loader looks it up first.
        {"BundleResources/UI/Icons/fort.prefab", R"({"name": "fort", "s": {"asset": "sword"}})", {}},
        {"BundleResources/UI/Icons/fort.prefab", R"({"name": "fort", "s": {"asset": "Sword"}})", {"Sword"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // A folder of its own, so one case's broken file cannot spoil the next.
        const std::string scratch = "case" + std::to_string(n++);
        fs::create_directories(folder.Path() / scratch);
        fs::copy(folder.Path() / "source", folder.Path() / scratch / "source", fs::copy_options::recursive);
        folder.Put(scratch + "/source/" + c.file, c.content);
        // Gives sword.import its image, so that only the settings are wrong. lonely.import still
        // has no PNG of its own name.
        if (std::string(c.file).ends_with(".import"))
            folder.Put(scratch + "/source/BundleResources/UI/Icons/sword.png", Png());
        if (std::string(c.file).ends_with("sword.png")) folder.Put(scratch + "/source/" + c.file, Png());
        const Options options{folder.Path() / scratch / "source", folder.Path() / scratch / "out", "Android"};
        if (c.named.empty()) {
            EXPECT_NO_THROW(PackContent(options));
            continue;
        }
        try {
            PackContent(options);
            ADD_FAILURE() << "no error";
        } catch (const PackError& error) {
            // PackError is the only type caught, so a different exception fails the test.
            for (const std::string& part : c.named)
                EXPECT_NE(std::string(error.what()).find(part), std::string::npos) << error.what();
        }
    }
}

TEST(PackRules, NamesFollowTheRuleOfTheirFolder) {
    // bundle is the expected file name and key the catalogue entry; an empty bundle asks for the
    // hashed name, worked out below.
    struct Case {
        PackRule rule;
        const char* path;
        const char* bundle;
        const char* key;
    };
    // With {"ui", 1}, ui/Icons/a.png goes to the lower-cased folder ui/icons, while the loose
    // ui/a.png becomes its own bundle with key ui/a. Strategy 0 puts the rule's folder before the
    // asset's folder, giving ui/ui/icons, though the key stays ui/icons. An empty folder in the
    // rule adds no prefix.
    const std::vector<Case> cases = {
        {{"ui", 1}, "ui/Icons/a.png", "ui/icons", "ui/icons"},    {{"ui", 1}, "ui/a.png", "ui/a.png", "ui/a"},
        {{"ui", 0}, "ui/icons/a.png", "ui/ui/icons", "ui/icons"}, {{"", 2}, "ui/a.png", "ui/a.png", "ui/a"},
        {{"ui", 1, true}, "ui/icons/a.png", "", "ui/icons"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Only the part behind the rule's folder is hashed, so "ui/" stays readable. The key is
        // not hashed at all, which lets assets be looked up by their plain path.
        const std::string expected = *c.bundle ? c.bundle : "ui/" + Util::MD5Path("icons");
        EXPECT_EQ(BundleNameOf(c.rule, c.path), expected);
        EXPECT_EQ(CatalogueKeyOf(c.rule, c.path), c.key);
    }
}

}  // namespace
}  // namespace Korvane::Pack
