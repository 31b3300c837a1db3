/*
 * Checks the UI helpers: the texture loader with its shared cache, the log console, the emoji
 * table and their use from scripts. Loaders asking for one url share a counted cache entry, and
 * that entry holds a single reference on the asset, so the tests follow both counts. Loads finish
 * over later frames, hence the waiting between asking and checking. The cache and the console list
 * are static and are emptied after each test.
 */
#include "content/content_fixture.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/text_input.h"
#include "engine/ui/texture_wrapper.h"
#include "framework/lua_module.h"
#include "presentation/ui/custom_gloader.h"
#include "presentation/ui/emojies_mgr.h"
#include "presentation/ui/fui_utils.h"

namespace Korvane::Testing {
namespace {

using Engine::Texture2D;
namespace UI = Engine::UI;

/// Two textures in a bundle, and a UI package "Emo" read from its source folder.
class UiHelpers : public Content {
protected:
    UiHelpers() {
        Engine::Testing::DeclarePresentationTypes();
        // A 4 by 4 image of one colour; 16 pixels match that size.
        const auto png = [](uint8_t red) {
            return Engine::EncodePng(std::vector<Engine::Color32>(16, Engine::Color32(red, 0, 0, 255)), 4, 4);
        };
        folder.Put("source/BundleResources/UI/tex/a.png", png(255));
        folder.Put("source/BundleResources/UI/tex/b.png", png(128));
        Pack();
        folder.Put("ui/Emo.ui/package.json", R"({"id": "emo1", "name": "Emo", "items": [
            {"id": "s1", "name": "1f600", "type": "image", "file": "smile.png"},
            {"id": "c1", "name": "card", "type": "component", "width": 10, "height": 10}]})");
        folder.Put("ui/Emo.ui/smile.png", png(9));
        UI::UIPackage::AddPackage(folder / "ui/Emo");
    }
    // Runs before the base fixture is torn down, so loaders and cache give up their textures while
    // the fixture still stands.
    ~UiHelpers() override {
        for (const auto& loader : loaders)
            loader->Dispose();
        CustomGLoader::ClearCache();
        FUIUtils::linkList.clear();
    }

    // The listener is added before the url is set, so no load can finish unheard. The loader is
    // also kept in the list, which keeps it alive when a test drops the result.
    std::shared_ptr<CustomGLoader> Loader(const std::string& url) {
        auto loader = std::make_shared<CustomGLoader>();
        loader->onTextureLoad.Add(Engine::Delegate<void()>::From([this] { shown += 1; }));
        loader->SetUrl(url);
        loaders.push_back(loader);
        return loader;
    }
    // References held on the asset at the resource manager, 0 when it has no record. This is a
    // different count from the cache entry's, which counts loaders.
    static uint32_t References(const std::string& path) {
        auto record = ResMgr::GetAssetInfo<Texture2D>(path);
        return record ? record->refCount : 0;
    }
    static std::shared_ptr<NTextureLoadInfo> Entry(const std::string& url) {
        auto it = CustomGLoader::cached.find(url);
        return it == CustomGLoader::cached.end() ? nullptr : it->second;
    }
    // Runs frames until the entry exists and has loaded; the result is false if that does not
    // happen in time.
    bool Loaded(const std::string& url) {
        return FramesUntil([&] { return Entry(url) && Entry(url)->isLoaded; });
    }

    std::vector<std::shared_ptr<CustomGLoader>> loaders;
    // Texture load signals from all loaders made by Loader, added together.
    int shown = 0;
};

TEST_F(UiHelpers, LoadersOfOneUrlShareOneLoadAndTheLastLetsItGo) {
    auto first = Loader("ui/tex/a");
    auto second = Loader("ui/tex/a");
    ASSERT_TRUE(Entry("ui/tex/a"));
    EXPECT_EQ(Entry("ui/tex/a")->refCount, 2u);
    ASSERT_TRUE(Loaded("ui/tex/a"));
    EXPECT_EQ(References("ui/tex/a"), 1u) << "one asset load for both";
    ASSERT_TRUE(first->texture());
    EXPECT_EQ(first->texture(), second->texture());
    EXPECT_EQ(shown, 2);
    const auto wrapper = first->texture();
    const auto native = wrapper->nativeTexture();

    // Moving to another url gives back one of the two uses; the entry and its wrapper stay for the
    // second loader.
    first->SetUrl("ui/tex/b");
    EXPECT_EQ(Entry("ui/tex/a")->refCount, 1u);
    EXPECT_FALSE(wrapper->disposed());
    EXPECT_EQ(second->texture(), wrapper);
    // An empty url gives back the last use, which removes the entry, disposes the wrapper and
    // returns the asset reference.
    second->SetUrl("");
    EXPECT_FALSE(Entry("ui/tex/a"));
    EXPECT_EQ(References("ui/tex/a"), 0u);
    EXPECT_TRUE(wrapper->disposed());
    EXPECT_FALSE(native->IsDestroyed()) << "the native texture is the resource manager's to unload";

    int changes = 0;
    first->onUrlChanged.Add(Engine::Delegate<void()>::From([&] { changes += 1; }));
    first->SetUrl("ui/tex/b");
    EXPECT_EQ(changes, 0) << "the same url changes nothing";
    EXPECT_EQ(Entry("ui/tex/b")->refCount, 1u);
}

TEST_F(UiHelpers, ALoaderThatMovesOnBeforeTheLoadEndsSeesNothingOfIt) {
    auto loader = Loader("ui/tex/a");
    loader->SetUrl("ui/tex/b");
    EXPECT_FALSE(Entry("ui/tex/a")) << "its only user left";
    ASSERT_TRUE(Loaded("ui/tex/b"));
    // A few more frames give the abandoned load of "a" time to finish, so a late result would show
    // up in the name or the count.
    for (int i = 0; i < 5; ++i)
        player.Frame();
    ASSERT_TRUE(loader->texture());
    EXPECT_EQ(loader->texture()->nativeTexture()->Name(), "b");
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(References("ui/tex/a"), 0u);
}

// Clearing drops the entries while loaders still point at them, so a loader's later release must
// go by the entry it took and not by the url.
TEST_F(UiHelpers, ClearingTheCacheReleasesEachTextureOnceAndOldLoadersKeepToThemselves) {
    auto a = Loader("ui/tex/a");
    Loader("ui/tex/a");
    auto b = Loader("ui/tex/b");
    ASSERT_TRUE(Loaded("ui/tex/a") && Loaded("ui/tex/b"));
    CustomGLoader::ClearCache();
    EXPECT_TRUE(CustomGLoader::cached.empty());
    // Two loaders used this texture, but the entry held one asset reference, so one release brings
    // it to 0.
    EXPECT_EQ(References("ui/tex/a"), 0u);
    EXPECT_EQ(References("ui/tex/b"), 0u);

    // A loader of after the clear makes a new entry; one of before must not give it back.
    auto fresh = Loader("ui/tex/a");
    ASSERT_TRUE(Loaded("ui/tex/a"));
    // This loader has the same url as the fresh entry. A release looked up by url would take that
    // entry's count from 1 to 0 and dispose a texture still shown.
    a->SetUrl("");
    b->Dispose();
    ASSERT_TRUE(Entry("ui/tex/a"));
    EXPECT_EQ(Entry("ui/tex/a")->refCount, 1u);
    EXPECT_EQ(References("ui/tex/a"), 1u);
    EXPECT_TRUE(fresh->texture() && !fresh->texture()->disposed());
}

TEST_F(UiHelpers, ATextureThatFailsToLoadShowsNothingAndIsAskedForAgain) {
    std::vector<std::string> messages;
    const auto hear = Engine::Debug::Listener::From(
        [&](const std::string& message, const std::string&, Engine::LogType) { messages.push_back(message); });
    Engine::Debug::AddListener(hear);
    auto loader = Loader("ui/tex/none");
    // A failed load removes its entry, which is what lets a later request try again.
    ASSERT_TRUE(FramesUntil([&] { return !Entry("ui/tex/none"); }));
    EXPECT_FALSE(loader->texture());
    EXPECT_EQ(loader->contentRect().width, 0);
    EXPECT_EQ(shown, 0);
    Loader("ui/tex/none");
    EXPECT_TRUE(Entry("ui/tex/none")) << "a later ask loads again";

    // The text "null" counts as no url: it is logged and makes no entry.
    Loader("null");
    EXPECT_FALSE(Entry("null"));
    // The listener refers to the local message list, so it is removed before the test ends.
    Engine::Debug::RemoveListener(hear);
    EXPECT_NE(std::find(messages.begin(), messages.end(), "url is null"), messages.end());
    EXPECT_NE(std::find(messages.begin(), messages.end(), "CustomGLoader: no texture at ui/tex/none"), messages.end());
}

TEST_F(UiHelpers, TheConsoleKeepsTheNewestHundredLines) {
    for (int i = 1; i <= 101; ++i)
        FUIUtils::HandleLog("line " + std::to_string(i), "", Engine::LogType::Log);
    const auto lines = FUIUtils::GetConsole();
    ASSERT_EQ(lines.size(), 100u);
    EXPECT_EQ(lines.front(), "line 101");
    EXPECT_EQ(lines.back(), "line 2");
    // Emptied first, so that the one line heard through the log listener is the whole content.
    FUIUtils::linkList.clear();
    FUIUtils::StartLogConsole();
    Engine::Debug::Log("heard");
    EXPECT_EQ(FUIUtils::GetConsole(), std::vector<std::string>{"heard"});
}

TEST_F(UiHelpers, EmojiItemsAreFoundByTheirCodePoint) {
    auto& emoji = *EmojiesMgr::getInstance();
    // The item is looked up by the code point in lower-case hex, here "1f600". The url is then the
    // package id "emo1" followed by the item id "s1".
    emoji.AddEmojie(0x1F600, "Emo", "unused");
    emoji.AddEmojie(0x1F601, "Emo", "unused");  // the package has no such item
    ASSERT_EQ(emoji.GetEmojies().count(0x1F600), 1u);
    EXPECT_EQ(emoji.GetEmojies().at(0x1F600).url, "ui://emo1s1");
    EXPECT_EQ(emoji.GetEmojies().count(0x1F601), 0u);
    // Only the first character is converted. Its four UTF-8 bytes decode to 0x1F600, and the text
    // after it is ignored.
    EXPECT_EQ(emoji.EmojieTo16String("\xF0\x9F\x98\x80 and more"), "1f600");

    UI::TextInput input;
    input.SetText("ab");
    input.SetSelection(1, 1);
    emoji.TextInputAddEmojie(input, "1f600");
    // The selection starts at 1 and covers one character, so the emoji replaces the "b".
    EXPECT_EQ(input.text(), "a\xF0\x9F\x98\x80");
    // In turn: not hex, empty, one above the largest code point 10FFFF, and a surrogate, which
    // stands for no character by itself.
    for (const char* wrong : {"zz", "", "110000", "d800"})
        EXPECT_THROW(emoji.TextInputAddEmojie(input, wrong), std::exception) << wrong;
}

// Setting the same url twice from the script must signal one change, as it does from C++.
TEST_F(UiHelpers, ScriptsExtendPackageItemsAndUseTheHelpers) {
    auto env = LuaModule::Instance()->_luaEnv;
    const auto results = env->DoString(R"(
        local url = Engine.UI.UIPackage.GetItemURL("Emo", "card")
        Korvane.FUIUtils.SetExtension(url, Engine.UI.Button, {Extend = function(obj, u)
            return {url = u, isButton = obj.title ~= nil}
        end})
        local card = Engine.UI.UIPackage.CreateObject("Emo", "card")
        local loader = Korvane.CustomGLoader()
        local changed = 0
        loader.onUrlChanged:Add(function() changed = changed + 1 end)
        loader.url = "ui/tex/a"
        loader.url = "ui/tex/a"
        local ok, err = pcall(function() Korvane.EmojiesMgr.getInstance():TextInputAddEmojie(Engine.UI.TextInput(), "zz") end)
        Korvane.CustomGLoader.ClearCache()
        return card._peerTable.url, card._peerTable.isButton, changed,
               Korvane.EmojiesMgr.getInstance():EmojieTo16String("A"), ok, tostring(err), url)");
    // The extension function receives the same url that the item was registered under.
    EXPECT_EQ(results[0].AsString(), results[6].AsString());
    EXPECT_TRUE(results[1].AsBool());
    EXPECT_EQ(results[2].AsInteger(), 1);
    // "A" is code point 0x41, written in hex without a prefix.
    EXPECT_EQ(results[3].AsString(), "41");
    // The C++ exception reaches the script as an ordinary error that pcall can catch, with the
    // method's name in its text.
    EXPECT_FALSE(results[4].AsBool());
    EXPECT_NE(results[5].AsString().find("TextInputAddEmojie"), std::string::npos) << results[5].AsString();
    EXPECT_TRUE(CustomGLoader::cached.empty());
}

}  // namespace
}  // namespace Korvane::Testing
