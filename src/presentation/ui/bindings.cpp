#include "presentation/bindings.h"

#include "engine/ui/component.h"
#include "engine/ui/text_input.h"
#include "presentation/ui/custom_gloader.h"
#include "presentation/ui/emojies_mgr.h"
#include "presentation/ui/fui_utils.h"
#include "script/class_builder.h"
#include "script/container_view.h"
#include "script/install.h"

namespace Korvane {

void BindUiHelpers(Engine::Script::Types& types) {
    namespace Script = Engine::Script;
    using L = CustomGLoader;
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
    types.Class<E>("Korvane.EmojiesMgr")
        .Static("getInstance", &E::getInstance)
        .Method("AddEmojie", &E::AddEmojie)
        .Method("GetEmojies", [](E& self) { return self.GetEmojies(); })
        .Method("TextInputAddEmojie", &E::TextInputAddEmojie)
        .Method("EmojieTo16String", &E::EmojieTo16String)
        .Field("UbbParser", &E::UbbParser);
}

}  // namespace Korvane
