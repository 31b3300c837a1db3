/*
 * Makes the UI helpers and the blur, sprite and scene-table classes available to scripts under
 * Korvane names. BindUiHelpers is the entry point: it describes some classes itself and passes the
 * same registry to two local functions for the rest. The quoted names are what scripts use, so
 * changing one breaks them even when the C++ name stays. The template at the top serves scene
 * settings instead, reading and copying entries that pair a name with a node.
 */
#include "presentation/bindings.h"

#include "engine/assets/setting_values.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/component.h"
#include "engine/ui/loader.h"
#include "engine/ui/text_input.h"
#include "engine/ui/window.h"
#include "presentation/ui/custom_gloader.h"
#include "presentation/ui/emojies_mgr.h"
#include "presentation/ui/fui_utils.h"
#include "presentation/ui/scene_registries.h"
#include "presentation/ui/sprite_util.h"
#include "presentation/ui/ui_blur.h"
#include "presentation/ui/ui_components.h"
#include "script/class_builder.h"
#include "script/container_view.h"
#include "script/install.h"

namespace Engine::Script {

/// An entry of a node table in a scene: {"name": text, "node": {"ref": id}}.
template <>
struct SettingValue<Korvane::FindNodeByName::Entry> {
    using Entry = Korvane::FindNodeByName::Entry;
    using Node = SettingValue<Ref<SceneObject>>;
    // Anything but an object is refused, with the expected shape in the message. The node is left
    // to the reader of object references, which gets the same context.
    static void Read(Entry& out, const Json& v, const SettingContext& context) {
        if (!v.IsObject()) throw FormatError("expects {\"name\": text, \"node\": reference}");
        out.name = v["name"].AsString();
        Node::Read(out.node, v["node"], context);
    }
    static void Copy(Entry& to, const Entry& from, const SettingContext& context) {
        to.name = from.name;
        // The reference goes through its own copier with the context instead of plain assignment,
        // so it is treated as object references in other settings are.
        Node::Copy(to.node, from.node, context);
    }
};

}  // namespace Engine::Script

namespace Korvane {

namespace {

void BindBlurAndSprites(Engine::Script::Types& types) {
    // BlurMaterial is given a getter and no setter, and its lambda returns by value whatever the
    // function's own return type.
    types.Class<UIBlur, Engine::Component>("Korvane.UIBlur")
        .Static("FGUIBlur", &UIBlur::FGUIBlur)
        .StaticField("Version", &UIBlur::Version)
        .StaticProperty("BlurMaterial", [] { return UIBlur::BlurMaterial(); })
        .Field("OwnerName", &UIBlur::OwnerName)
        .Field("downSample", &UIBlur::downSample)
        .Field("renderTextureWith", &UIBlur::renderTextureWith);
    using SetGrayOf = void (*)(Engine::SceneObject*, bool);
    using SetGrayOfSprite = void (*)(Engine::SpriteRenderer*, bool);
    // SetGray has two overloads, and the bare function name would not tell the template which is
    // meant, so each cast picks one. Both go under one script name, for a scene object or for a
    // sprite renderer.
    types.Class<SpriteUtil>("Korvane.SpriteUtil")
        .Static("SetGray", static_cast<SetGrayOf>(&SpriteUtil::SetGray))
        .Static("SetGray", static_cast<SetGrayOfSprite>(&SpriteUtil::SetGray));
    types.Class<UI::Image, Engine::UI::Controls::Image>("Korvane.UI.Image");
    types.Class<UguiColorText, Engine::Component>("Korvane.UguiColorText")
        .Setting("ktv", &UguiColorText::ktv)
        .Setting("mat", &UguiColorText::mat)
        .Field("play", &UguiColorText::play);
}

void BindSceneTables(Engine::Script::Types& types) {
    // The entry is registered as a value type of its own, apart from the component class it is
    // nested in, so that scripts can reach its two fields.
    types.Value<FindNodeByName::Entry>("Korvane.FindNodeByName.Entry")
        .Field("name", &FindNodeByName::Entry::name)
        .Field("node", &FindNodeByName::Entry::node);
    types.Class<FindNodeByName, Engine::Component>("Korvane.FindNodeByName")
        .Setting("nodeList", &FindNodeByName::nodeList)
        .Method("GetNode", &FindNodeByName::GetNode)
        .Method("Awake", &FindNodeByName::Awake);
    types.Class<SortingLayerModify, Engine::Component>("Korvane.SortingLayerModify")
        .Setting("mr", &SortingLayerModify::mr)
        .Setting("name", &SortingLayerModify::name)
        .Setting("layerOrder", &SortingLayerModify::layerOrder)
        .Method("ChangeOrder", &SortingLayerModify::ChangeOrder);
    types.Class<ChatObject, Engine::Component>("Korvane.ChatObject")
        .Setting("chatKey", &ChatObject::chatKey)
        .Setting("node", &ChatObject::node);
    // Only static functions are bound, so scripts need no manager object to add, remove or look up
    // a chat object.
    types.Class<ChatObjectManager>("Korvane.ChatObjectManager")
        .Static("AddChatObj", &ChatObjectManager::AddChatObj)
        .Static("RemoveChatObj", &ChatObjectManager::RemoveChatObj)
        .Static("GetChatObj", &ChatObjectManager::GetChatObj);
}

}  // namespace

void BindUiHelpers(Engine::Script::Types& types) {
    namespace Script = Engine::Script;
    using L = CustomGLoader;
    // Reading and assigning url are bound separately: an assignment in a script goes through
    // SetUrl and so runs the setter. Loaders made by scripts are owned by a shared pointer from
    // the start.
    types.Class<L, Engine::UI::Loader>("Korvane.CustomGLoader")
        .Constructor([] { return std::make_shared<L>(); })
        .Property("url", &L::url, &L::SetUrl)
        .Event("onTextureLoad", &L::onTextureLoad)
        .Event("onUrlChanged", &L::onUrlChanged)
        .Method("GetChild", &L::GetChild)
        .Method("Dispose", &L::Dispose)
        .Static("ClearCache", &L::ClearCache)
        .StaticField("LogVerbose", &L::LogVerbose)
        .StaticField("callbacks", &L::callbacks);

    using U = FUIUtils;
    types.Class<U>("Korvane.FUIUtils")
        .StaticField("logMaxCount", &U::logMaxCount)
        .StaticField("linkList", &U::linkList)
        .Static("SetExtension",
                [](const std::string& url, Script::Stack baseType, const Script::LuaTable& table) {
                    // The base type is taken as a stack position because it is a class table, not
                    // an instance. A table that is no class gives null here, and a class such as
                    // SpriteUtil, registered above without a base, fails the IsA test; both end in
                    // an argument failure that names what was expected.
                    const Script::ClassInfo* cls = Script::ClassOfTable(baseType.L, baseType.index);
                    if (!cls || !cls->IsA(Script::Types::Of<Engine::UI::Component>()))
                        Script::ArgumentFailure(baseType.L, baseType.index, "a class of UI component");
                    U::SetExtension(url, Script::LuaRef(Script::EnvOf(baseType.L), baseType.L, baseType.index), table);
                })
        .Static("StartLogConsole", &U::StartLogConsole)
        .Static("HandleLog", &U::HandleLog)
        .Static("GetConsole", &U::GetConsole)
        .Static("QuitGame", &U::QuitGame)
        .Static("SetFrameRate", &U::SetFrameRate)
        .Static("ReplaceFont", &U::ReplaceFont);

    using E = EmojiesMgr;
    // No constructor is registered, so getInstance is the way bound here for a script to get the
    // manager.
    types.Class<E>("Korvane.EmojiesMgr")
        .Static("getInstance", &E::getInstance)
        .Method("AddEmojie", &E::AddEmojie)
        .Method("GetEmojies", [](E& self) { return self.GetEmojies(); })
        .Method("TextInputAddEmojie", &E::TextInputAddEmojie)
        .Method("EmojieTo16String", &E::EmojieTo16String)
        .Field("UbbParser", &E::UbbParser);

    BindBlurAndSprites(types);
    BindSceneTables(types);
}

}  // namespace Korvane
