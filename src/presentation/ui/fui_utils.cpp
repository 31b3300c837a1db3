/*
 * Connects scripts with the UI toolkit and the engine. SetExtension registers a creator that the
 * toolkit calls later, and each such call runs Extended to build an instance and let the Lua table
 * extend it. Separately, StartLogConsole feeds log messages to HandleLog, which keeps a bounded
 * list.
 */
#include "presentation/ui/fui_utils.h"

#include "engine/scene/player.h"
#include "engine/ui/component.h"
#include "engine/ui/object_factory.h"
#include "script/convert.h"

namespace Korvane {

namespace {

namespace Script = Engine::Script;
using Engine::UI::Component;

/// Builds one instance: the class's own constructor, then the table's "Extend".
std::shared_ptr<Component> Extended(const Script::LuaFunction& make, const Script::LuaTable& table,
                                    const std::string& url) {
    auto instance = Script::CallLua<std::shared_ptr<Component>>(make);
    if (!instance) return nullptr;
    const Script::Value extend = table.GetPath("Extend");
    // A table without the function still yields a usable component, only without a peer table.
    if (extend.GetType() != Script::Value::Type::Function) {
        Engine::Debug::LogWarning("FUIUtils.SetExtension: no Extend for " + url);
        return instance;
    }
    const Script::Value peer =
        Script::CallLua<Script::Value, std::shared_ptr<Component>, std::string>(extend.AsFunction(), instance, url);
    // Any other result, such as nil, leaves the instance's peerTable as it was.
    if (peer.GetType() == Script::Value::Type::Table) instance->peerTable = peer;
    return instance;
}

}  // namespace

void FUIUtils::SetExtension(const std::string& url, const Script::LuaRef& baseType, const Script::LuaTable& table) {
    // A class table is called to make an instance, as a script would.
    Script::LuaFunction make(baseType);
    // The creator runs after this call has returned, so it captures the function, the table and
    // the url by value.
    Engine::UI::UIObjectFactory::SetPackageItemExtension(
        url,
        Engine::UI::UIObjectFactory::ComponentCreator::From([make, table, url] { return Extended(make, table, url); }));
}

void FUIUtils::StartLogConsole() {
    Engine::Debug::AddListener(
        Engine::Debug::Listener::From([](const std::string& message, const std::string& stackTrace,
                                         Engine::LogType type) { HandleLog(message, stackTrace, type); }));
}

void FUIUtils::HandleLog(const std::string& logString, const std::string&, Engine::LogType) {
    // One line goes in and at most one goes out, so the length holds at the limit: with 100, the
    // 101st line pushes out the oldest, at the back.
    linkList.insert(linkList.begin(), logString);
    if (static_cast<int32_t>(linkList.size()) > logMaxCount) linkList.pop_back();
}

void FUIUtils::QuitGame() { Engine::App::Quit(); }

void FUIUtils::SetFrameRate(int32_t rate) { Engine::App::SetTargetFrameRate(rate); }

void FUIUtils::ReplaceFont(const std::string&, const std::string&) {}

}  // namespace Korvane
