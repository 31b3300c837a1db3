/*
 * Packs a small demo UI package, loads it back and checks what is built, drawn and clicked. The
 * fixture writes a JSON description and two solid images to a temporary source folder; the tests
 * then pack that folder and add its bundles, read the folder directly, or replace the description
 * with a faulty one. Packages, open bundles, the object factory and the current strings are static
 * state, so a test that changes the factory or the strings puts them back. The pixel checks use
 * positions and colours from the description, so a layout change there must be carried into the
 * numbers below.
 */
#include <gtest/gtest.h>

#include "engine/assets/asset_bundle.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/list.h"
#include "engine/ui/loader.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/text/strings_source.h"
#include "engine/ui/text_field.h"
#include "engine/ui/texture_wrapper.h"
#include "engine/ui_fixture.h"
#include "framework/util.h"
#include "packer.h"
#include "script/env.h"
#include "support/declare_types.h"
#include "support/log_record.h"
#include "support/temp_folder.h"

namespace Engine::Testing {
namespace {

using Korvane::Pack::Options;
using Korvane::Pack::PackContent;
using Korvane::Pack::PackError;

// One colour fills the whole image, so a sampled pixel reads the same however the image is
// stretched, as long as it lies inside.
std::string SolidPng(int32_t w, int32_t h, Color32 colour) {
    return EncodePng(std::vector<Color32>(static_cast<size_t>(w * h), colour), w, h);
}

// The tests depend on details here. "blue" has no id, so its name has to serve as one. Children
// refer to items by name ("Btn") or by id ("p1"). In "Panel" the children do not overlap: the
// button covers x 20 to 30 and y 0 to 10, the list starts at x 40, and the loader, bar and graph
// sit lower down, so one pixel or tap picks out one child.
constexpr const char* kDemo = R"({"id": "demopkg1", "name": "Demo", "items": [
  {"id": "r1", "name": "red", "type": "image", "file": "red.png"},
  {"name": "blue", "type": "image", "file": "blue.png", "scale9": [2, 2, 2, 2]},
  {"id": "b1", "name": "Btn", "type": "component", "object": "button", "width": 10, "height": 10,
   "controllers": [{"name": "button", "pages": ["up", "down"]}],
   "button": {"sound": "ui_click"},
   "children": [
     {"type": "image", "src": "red", "width": 10, "height": 10, "gear": {"controller": "button", "pages": ["up"]}},
     {"type": "image", "src": "blue", "width": 10, "height": 10, "gear": {"controller": "button", "pages": ["down"]}}]},
  {"id": "p1", "name": "Bar", "type": "component", "object": "progressBar", "width": 20, "height": 4,
   "progressBar": {"max": 100, "value": 25},
   "children": [{"type": "image", "src": "red", "name": "bar", "width": 20, "height": 4}]},
  {"id": "l1", "name": "Label", "type": "component", "width": 64, "height": 20, "children": [
     {"type": "text", "id": "n3", "name": "title", "text": "Hello", "fontSize": 12, "color": "#ffffff"},
     {"type": "richtext", "id": "n4", "name": "rich", "y": 10, "text": "[img]ui://Demo/red[/img]"}]},
  {"id": "m1", "name": "Panel", "type": "component", "width": 64, "height": 48,
   "controllers": [{"name": "c1", "pages": ["a", "b"], "selected": 1}],
   "children": [
     {"type": "button", "src": "Btn", "name": "ok", "x": 20, "y": 0},
     {"type": "loader", "name": "icon", "x": 0, "y": 20, "width": 8, "height": 8, "url": "ui://Demo/red", "fill": "scale"},
     {"type": "progressBar", "src": "p1", "name": "bar", "x": 0, "y": 40},
     {"type": "graph", "name": "dot", "x": 50, "y": 40, "width": 4, "height": 4, "shape": "rect", "fillColor": "#00ff00",
      "relations": [{"target": "", "type": "rightRight"}, {"target": "", "type": "bottomBottom"}]},
     {"type": "list", "name": "list", "x": 40, "y": 0, "width": 10, "height": 30, "defaultItem": "ui://Demo/Btn",
      "lineGap": 2, "opaque": false, "items": [{"name": "first"}, {"name": "second"}]}]}]})";

// Construction only writes the source files. Packing is left to the tests, because some read the
// source folder as it stands and others replace the description before they pack.
class UIPackages : public UITest {
protected:
    UIPackages() {
        // Black is what shows where no child draws, so the unfilled part of the progress bar can
        // be told from the red part.
        MakeCamera(Color(0, 0, 0, 1));
        folder.Put("source/BundleResources/UI/Demo.ui/package.json", kDemo);
        folder.Put("source/BundleResources/UI/Demo.ui/red.png", SolidPng(4, 4, Color32(255, 0, 0, 255)));
        folder.Put("source/BundleResources/UI/Demo.ui/blue.png", SolidPng(6, 6, Color32(0, 0, 255, 255)));
    }
    // Runs before the folder member is destroyed, so the bundles are closed while their files
    // still exist. It also keeps them from staying loaded into the next test.
    ~UIPackages() override { AssetBundle::UnloadAllAssetBundles(true); }

    // The content of a packed bundle starts at an offset computed from the bundle's name, so the
    // name passed here must be the one the packer used, including the "ui/" part; a different
    // spelling gives a different offset.
    std::shared_ptr<AssetBundle> Open(const std::string& name) const {
        return AssetBundle::LoadFromFile(folder / ("out/package/Bundles/Android/" + name), 0,
                                         static_cast<uint64_t>(Korvane::Util::Offset(name)));
    }
    // Packs the source as it is at the time of the call, then adds the description bundle together
    // with the atlas bundle that holds its images. Changes to the source folder after this do not
    // reach the bundles.
    std::shared_ptr<UI::UIPackage> PackAndAdd() {
        PackContent(Options{folder.Path() / "source", folder.Path() / "out", "Android"});
        return UI::UIPackage::AddPackage(Open("ui/demo_fui"), Open("ui/demo_atlas"));
    }

    Korvane::Testing::TempFolder folder;
};

TEST_F(UIPackages, APackedPackageBuildsItsComponentsAndDraws) {
    auto package = PackAndAdd();
    ASSERT_NE(package, nullptr);
    EXPECT_EQ(UI::UIPackage::GetByName("Demo"), package);
    // Looked up by name, but the URL comes back in id form: package id "demopkg1" followed by item
    // id "b1".
    EXPECT_EQ(UI::UIPackage::GetItemURL("Demo", "Btn"), "ui://demopkg1b1");
    EXPECT_EQ(UI::UIPackage::GetItemURL("Demo", "nothing"), "");
    // The name form and the id form must lead to the same item object, not to two equal ones.
    EXPECT_EQ(UI::UIPackage::GetItemByURL("ui://Demo/Panel"), UI::UIPackage::GetItemByURL("ui://demopkg1m1"));

    auto panel = std::dynamic_pointer_cast<UI::Component>(UI::UIPackage::CreateObject("Demo", "Panel"));
    ASSERT_NE(panel, nullptr);
    // ASSERT is used where later lines index or dereference the result, so a failed build ends the
    // test instead of crashing it.
    ASSERT_EQ(panel->numChildren(), 5);
    // "selected" counts from 0, so 1 picks the second page, "b".
    EXPECT_EQ(panel->GetControllerAt(0)->selectedPage(), "b");
    auto ok = std::dynamic_pointer_cast<UI::Button>(panel->GetChild("ok"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->sound, "ui_click");
    auto bar = std::dynamic_pointer_cast<UI::ProgressBar>(panel->GetChild("bar"));
    ASSERT_NE(bar, nullptr);
    // Two objects are called "bar": the progress bar in the panel, and the image inside it whose
    // width shows the value. With value 25 of max 100 the image is 20 * 25 / 100 = 5 wide.
    EXPECT_FLOAT_EQ(bar->GetChild("bar")->width(), 5);  // a quarter of 20
    auto list = std::dynamic_pointer_cast<UI::List>(panel->GetChild("list"));
    ASSERT_EQ(list->numItems(), 2);
    EXPECT_FALSE(list->opaque);  // a list takes touches in its empty area unless it says otherwise
    // The first item is 10 high and the line gap is 2, so the second starts at 12.
    EXPECT_FLOAT_EQ(list->GetChildAt(1)->y(), 12);
    auto loader = std::dynamic_pointer_cast<UI::Loader>(panel->GetChild("icon"));
    ASSERT_NE(loader->texture(), nullptr);

    // Nothing is drawn until the panel is under the root and a frame has run; the pixels below
    // come from that frame.
    root()->AddChild(panel);
    player.Frame();
    EXPECT_TRUE(Near(At(25, 5), Color32(255, 0, 0, 255)));  // the button's up image
    EXPECT_TRUE(Near(At(4, 24), Color32(255, 0, 0, 255)));  // the loader's image scaled to 8x8
    EXPECT_TRUE(Near(At(2, 41), Color32(255, 0, 0, 255)));  // the bar's filled quarter
    EXPECT_TRUE(Near(At(10, 41), Color32(0, 0, 0, 255)));
    EXPECT_TRUE(Near(At(51, 41), Color32(0, 255, 0, 255)));  // the graph

    // Relations keep the dot at the panel's bottom right corner as the panel grows.
    panel->SetSize(74, 58);
    EXPECT_EQ(Vector2(panel->GetChild("dot")->x(), panel->GetChild("dot")->y()), Vector2(60, 50));
    // Back to the described size, so the rest of the test runs on the original layout.
    panel->SetSize(64, 48);

    // Pressing the button shows its "down" page, the nine-sliced blue image.
    Press(0, 25, 5);
    EXPECT_EQ(ok->GetController("button")->selectedPage(), "down");
    // The blue image is 6x6 with 2-pixel borders. Drawn at 10x10 its middle stretches from 2 to 6
    // pixels, and (25, 5) falls in that stretched part.
    EXPECT_TRUE(Near(At(25, 5), Color32(0, 0, 255, 255)));
    Release(0, 25, 5);
    EXPECT_TRUE(Near(At(25, 5), Color32(255, 0, 0, 255)));

    // Removing the package forgets its items.
    UI::UIPackage::RemovePackage("Demo");
    EXPECT_EQ(UI::UIPackage::GetItemByURL("ui://demopkg1m1"), nullptr);
}

TEST_F(UIPackages, ASourceFolderReadsAsItStands) {
    // The path leaves out the folder's ".ui" ending; the folder on disk is "Demo.ui". No packing
    // has happened here, so the images come straight from the PNG files.
    auto package = UI::UIPackage::AddPackage(folder / "source/BundleResources/UI/Demo");
    ASSERT_NE(package, nullptr);
    EXPECT_EQ(UI::UIPackage::GetItemURL("Demo", "blue"), "ui://demopkg1blue");  // the name is the id
    auto panel = std::dynamic_pointer_cast<UI::Component>(UI::UIPackage::CreateObject("Demo", "Panel"));
    ASSERT_NE(panel, nullptr);
    root()->AddChild(panel);
    player.Frame();
    // The same pixel as in the packed test: both ways of loading must draw the button alike.
    EXPECT_TRUE(Near(At(25, 5), Color32(255, 0, 0, 255)));

    // Created after the good package has loaded, so it records the broken one alone. The broken
    // description is valid JSON; the unreadable image is enough to refuse the whole package, and
    // the log must name both the folder and the image.
    ErrorLog log;
    folder.Put("broken.ui/package.json",
               R"({"id": "b", "name": "B", "items": [{"name": "x", "type": "image", "file": "x.png"}]})");
    folder.Put("broken.ui/x.png", "not a png");
    EXPECT_EQ(UI::UIPackage::AddPackage(folder / "broken"), nullptr);
    EXPECT_TRUE(log.Has({"broken.ui", "x.png"}));
}

TEST_F(UIPackages, TextsComeFromTheCurrentStringsAndRichTextShowsPackageImages) {
    ASSERT_NE(PackAndAdd(), nullptr);
    auto label = std::dynamic_pointer_cast<UI::Component>(UI::UIPackage::CreateObject("Demo", "Label"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetChild("title")->text(), "Hello");
    auto rich = std::dynamic_pointer_cast<UI::RichTextField>(label->GetChild("rich"));
    ASSERT_NE(rich, nullptr);
    // The [img] tag has to become one image in the layout, not text.
    ASSERT_EQ(rich->layout().images().size(), 1u);
    root()->AddChild(label);
    player.Frame();
    const Rect image = rich->layout().images()[0].rect;
    // The image's rectangle is relative to the text field, which sits at y 10 in the label, hence
    // the 10 added to the vertical position.
    EXPECT_TRUE(
        Near(At(static_cast<int>(image.center().x), 10 + static_cast<int>(image.center().y)), Color32(255, 0, 0, 255)));

    auto strings = std::make_shared<UI::StringsSource>();
    // A text is keyed by package name, item id and child id: "n3" is the id of the child named
    // "title".
    ASSERT_TRUE(strings->Load(R"(<strings><string package="Demo" item="l1" element="n3">你好</string></strings>)"));
    UI::StringsSource::SetCurrent(strings);
    // The label is built anew because strings are applied during the build. The source is cleared
    // right afterwards, before the check, so the text must already be stored in the label and
    // later tests get the described texts again.
    label = std::dynamic_pointer_cast<UI::Component>(UI::UIPackage::CreateObject("Demo", "Label"));
    UI::StringsSource::SetCurrent(nullptr);
    EXPECT_EQ(label->GetChild("title")->text(), "你好");
}

TEST_F(UIPackages, BadInputLogsThePackageAndItemAndGivesNone) {
    ErrorLog log;
    ASSERT_NE(PackAndAdd(), nullptr);
    EXPECT_EQ(UI::UIPackage::CreateObject("Demo", "Missing"), nullptr);
    EXPECT_TRUE(log.Has({"Demo", "Missing"}));
    // The package id is known and the item id "zz" is not, so the failure lies in the item lookup;
    // the log repeats the whole URL.
    EXPECT_EQ(UI::UIPackage::CreateObjectFromURL("ui://demopkg1zz"), nullptr);
    EXPECT_TRUE(log.Has({"ui://demopkg1zz"}));

    // A description that is not JSON, and one whose child names an unknown object type.
    for (const char* text : {"{\"id\": \"broken\", ", R"({"id": "x", "name": "X", "items": [
            {"id": "c", "name": "C", "type": "component", "children": [{"type": "sprocket"}]}]})"}) {
        BundleWriter writer;
        // A hand-made bundle with just a description asset. It lets faulty text reach AddPackage,
        // which the packer would refuse to write.
        writer.Add("package", "uipackage", ToBytes(text));
        const std::string path = folder / "broken_fui";
        folder.Put("broken_fui", AsText(writer.Finish()));
        // Drops the errors of the previous pass, so the check below cannot be met by an old entry.
        log.errors.clear();
        // No offset is given because the writer's bytes start at the beginning of the file. No
        // atlas is needed, since the description already fails.
        EXPECT_EQ(UI::UIPackage::AddPackage(AssetBundle::LoadFromFile(path), nullptr), nullptr);
        EXPECT_TRUE(log.Has({"broken_fui"})) << text;
        // The next pass writes and loads the same path, so the bundle must be gone by then. Demo's
        // own bundles are unloaded too, yet the package stays registered and its description is
        // still used below.
        AssetBundle::UnloadAllAssetBundles(true);
    }

    // A child whose item is gone at build time fails the whole build, named.
    auto package = UI::UIPackage::GetByName("Demo");
    auto panel = package->GetItemByName("Panel");
    // Edits the loaded description in place: child 0 is the "ok" button, whose "src" changes from
    // "Btn" to "gone". The description is read at each build, so the next CreateObject meets the
    // missing item.
    panel->description.At("children").Items()[0].Set("src", "gone");
    log.errors.clear();
    EXPECT_EQ(package->CreateObject("Panel"), nullptr);
    EXPECT_TRUE(log.Has({"Demo", "Panel", "gone"}));
}

TEST_F(UIPackages, ThePackerNamesTheFileAndMemberAtFault) {
    const auto pack = [&] { PackContent(Options{folder.Path() / "source", folder.Path() / "out", "Android"}); };
    // Replaces the description, packs, and expects a PackError whose text holds both the file name
    // and the path of the faulty member. A pack that succeeds is recorded as a failure. The
    // fixture's images stay in place, so "red.png" and "blue.png" can be used by the cases.
    const auto expectFault = [&](const std::string& json, const std::string& member) {
        folder.Put("source/BundleResources/UI/Demo.ui/package.json", json);
        try {
            pack();
            ADD_FAILURE() << "packed " << json;
        } catch (const PackError& error) {
            EXPECT_NE(std::string(error.what()).find("package.json"), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find(member), std::string::npos) << error.what();
        }
    };
    expectFault(R"({"id": "d", "name": "Demo", "items": [{"name": "x", "type": "image", "file": "none.png"}]})",
                "items[0].file");
    expectFault(R"({"id": "d", "name": "Demo", "items": [{"name": "c", "type": "component",
                  "children": [{"type": "image", "src": "nowhere"}]}]})",
                "items[0].children[0].src");
    expectFault(R"({"name": "Demo", "items": []})", "id");
    // Both images exist and neither item has an id, so the shared name is the one fault; the
    // second item, index 1, gets the blame.
    expectFault(R"({"id": "d", "name": "Demo", "items": [{"name": "a", "type": "image", "file": "red.png"},
                  {"name": "a", "type": "image", "file": "blue.png"}]})",
                "items[1]");
}

/// A class made for one item: it takes its members by position once it is built.
class DemoButton : public UI::Button {
public:
    std::shared_ptr<UI::Image> upImage, downImage;
    std::shared_ptr<UI::Controller> states;
    // Children and controllers exist by the time this is called. The positions follow "Btn" in the
    // description: child 0 is the "up" image and child 1 the "down" image, so reordering them
    // there would swap the two members without an error.
    void OnConstructed() override {
        // The base class does its own setup first, as the members below are taken from a finished
        // button.
        UI::Button::OnConstructed();
        states = GetControllerAt(0);
        upImage = std::dynamic_pointer_cast<UI::Image>(GetChildAt(0));
        downImage = std::dynamic_pointer_cast<UI::Image>(GetChildAt(1));
    }
};

class CountingLoader : public UI::Loader {
public:
    // Counts constructions across all instances and is not reset by itself, so a test sets it to 0
    // before measuring.
    static inline int made = 0;
    CountingLoader() { ++made; }
};

TEST_F(UIPackages, TheFactoryMakesItemsAndLoadersOfTheGamesClasses) {
    ASSERT_NE(PackAndAdd(), nullptr);
    // Must be registered before the panel is built, since the class is chosen when an object is
    // created.
    UI::UIObjectFactory::SetPackageItemExtension(
        "ui://Demo/Btn", UI::UIObjectFactory::ComponentCreator::From(
                             [] { return std::shared_ptr<UI::Component>(std::make_shared<DemoButton>()); }));
    UI::UIObjectFactory::SetLoaderExtension<CountingLoader>();
    CountingLoader::made = 0;
    auto panel = std::dynamic_pointer_cast<UI::Component>(UI::UIPackage::CreateObject("Demo", "Panel"));
    ASSERT_NE(panel, nullptr);
    auto ok = std::dynamic_pointer_cast<DemoButton>(panel->GetChild("ok"));
    ASSERT_NE(ok, nullptr);
    EXPECT_NE(ok->upImage, nullptr);
    EXPECT_NE(ok->downImage, nullptr);
    EXPECT_EQ(ok->states->name, "button");
    // The list's items are the same item, so they are the game's class too.
    auto list = std::dynamic_pointer_cast<UI::Component>(panel->GetChild("list"));
    EXPECT_NE(std::dynamic_pointer_cast<DemoButton>(list->GetChildAt(0)), nullptr);
    // The panel has a single loader, "icon", so exactly one is made.
    EXPECT_EQ(CountingLoader::made, 1);
    EXPECT_NE(std::dynamic_pointer_cast<CountingLoader>(panel->GetChild("icon")), nullptr);

    // Cleared, the factory makes the toolkit's own classes again.
    UI::UIObjectFactory::Clear();
    panel = std::dynamic_pointer_cast<UI::Component>(UI::UIPackage::CreateObject("Demo", "Panel"));
    EXPECT_EQ(std::dynamic_pointer_cast<DemoButton>(panel->GetChild("ok")), nullptr);
    // The second panel also has a loader, but of the plain class, so the count stays at 1.
    EXPECT_EQ(CountingLoader::made, 1);
}

TEST_F(UIPackages, AVirtualListMakesOnlyTheItemsInView) {
    ASSERT_NE(PackAndAdd(), nullptr);
    auto list = std::make_shared<UI::List>();
    list->defaultItem = "ui://Demo/Btn";  // 10 x 10
    list->SetSize(10, 30);
    list->SetLineGap(2);
    std::vector<int32_t> rendered;
    // Records which indices are filled and in what order, and writes the index into the item so
    // that its text tells which entry it stands for.
    list->itemRenderer = Delegate<void(int32_t, std::shared_ptr<UI::Object>)>::From(
        [&](int32_t index, std::shared_ptr<UI::Object> item) {
            rendered.push_back(index);
            item->SetText(std::to_string(index));
        });
    list->SetVirtual();
    // Setting the count fills the items in view. Lines start at 0, 12, 24 and 36; the view is 30
    // high, so the first three are made.
    list->SetNumItems(100);
    EXPECT_EQ(list->numItems(), 100);
    EXPECT_EQ(list->numChildren(), 3);  // 30 of 12-unit lines
    EXPECT_EQ(rendered, (std::vector<int32_t>{0, 1, 2}));
    // 100 items of 10 plus 99 gaps of 2: 1000 + 198.
    EXPECT_FLOAT_EQ(list->contentSize().y, 1198);

    rendered.clear();
    list->ScrollToView(99);
    // The scroll stops at content height minus view height, 1198 - 30. Item 97 covers 1164 to 1174
    // and is still partly in view; item 96 ends at 1162 and is not.
    EXPECT_FLOAT_EQ(list->scrollPosition().y, 1168);
    EXPECT_EQ(list->numChildren(), 3);
    EXPECT_EQ(rendered, (std::vector<int32_t>{97, 98, 99}));
    EXPECT_EQ(list->ChildIndexToItemIndex(2), 99);
    // Item 5 is out of view and has no child, which is reported as -1.
    EXPECT_EQ(list->ItemIndexToChildIndex(5), -1);
    EXPECT_EQ(list->GetChildAt(2)->text(), "99");
    // Child positions are relative to the view: item 99 starts at 99 * 12 = 1188, less the scroll
    // of 1168.
    EXPECT_FLOAT_EQ(list->GetChildAt(2)->y(), 20);
}

TEST_F(UIPackages, AScriptAddsThePackageBuildsItsPanelAndHearsAClick) {
    PackContent(Options{folder.Path() / "source", folder.Path() / "out", "Android"});
    // The script reaches the engine through these types, so they are declared before the
    // environment is created.
    DeclareEngineTypes();
    auto env = Script::LuaEnv::Create();
    // Ends with a slash because the script appends the bundle names directly.
    env->SetGlobal("bundles", folder / "out/package/Bundles/Android/");
    env->SetGlobal("fuiOffset", static_cast<int64_t>(Korvane::Util::Offset("ui/demo_fui")));
    env->SetGlobal("atlasOffset", static_cast<int64_t>(Korvane::Util::Offset("ui/demo_atlas")));
    // "panel", "clicks", "url" and "kind" are left global so that the second script can read them.
    // The creator marks its buttons through _peerTable, which later shows that the package used
    // it. The two listeners append to one list, so its order is the order of the taps.
    env->DoString(R"(
        local UI = Engine.UI
        local fui = Engine.AssetBundle.LoadFromFile(bundles .. "ui/demo_fui", 0, fuiOffset)
        local atlas = Engine.AssetBundle.LoadFromFile(bundles .. "ui/demo_atlas", 0, atlasOffset)
        local package = UI.UIPackage.AddPackage(fui, atlas)
        UI.UIObjectFactory.SetPackageItemExtension("ui://Demo/Btn", function()
            local button = UI.Button()
            button._peerTable = {extended = true}
            return button
        end)
        panel = UI.UIPackage.CreateObject("Demo", "Panel")
        UI.Root.inst:AddChild(panel)
        clicks = {}
        panel:GetChild("ok").onClick:Add(function(context) clicks[#clicks + 1] = context.sender.name end)
        panel:GetChild("list").onClickItem:Add(function(context) clicks[#clicks + 1] = context.initiator.name end)
        url = UI.UIPackage.GetItemURL("Demo", "Btn")
        kind = panel:GetChild("ok").mode == UI.ButtonMode.Common
    )");
    Tap(25, 5);
    // The list starts at x 40 and its second item covers y 12 to 22, so this tap lands on
    // "second".
    Tap(45, 15);
    const auto result = env->DoString(
        "return clicks[1], clicks[2], url, kind, panel:GetController('c1').selectedPage, "
        "panel:GetChild('ok')._peerTable.extended, panel:GetChild('ok'):GetController('button').pageCount");
    ASSERT_EQ(result.size(), 7u);
    EXPECT_EQ(result[0].AsString(), "ok");
    EXPECT_EQ(result[1].AsString(), "second");
    EXPECT_EQ(result[2].AsString(), "ui://demopkg1b1");
    EXPECT_TRUE(result[3].AsBool());
    EXPECT_EQ(result[4].AsString(), "b");
    EXPECT_TRUE(result[5].AsBool());  // the script's creator made the package's buttons
    EXPECT_EQ(result[6].AsInteger(), 2);
    // The panel's listeners and the factory's creator are Lua functions, so the stage and the
    // factory let go of them before the environment is disposed.
    UI::Stage::Dispose();
    UI::UIObjectFactory::Clear();
    env->Dispose();
}

TEST_F(UIPackages, ObjectsCanBeMadeInALaterFrame) {
    ASSERT_NE(PackAndAdd(), nullptr);
    std::shared_ptr<UI::Object> made;
    int calls = 0;
    // The callback writes to locals of this test by reference, so it has to run before the test
    // ends; the single frame below sees to that.
    UI::UIPackage::CreateObjectAsync(
        "Demo", "Btn",
        Delegate<void(std::shared_ptr<UI::Object>)>::From([&](std::shared_ptr<UI::Object> o) { made = o, ++calls; }));
    // Nothing may arrive during the call itself, even though the package is already loaded.
    EXPECT_EQ(calls, 0);
    player.Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_NE(std::dynamic_pointer_cast<UI::Button>(made), nullptr);
}

}  // namespace
}  // namespace Engine::Testing
