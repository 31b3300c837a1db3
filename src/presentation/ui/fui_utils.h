#pragma once
/// UI helpers for the scripts: a Lua table attached to every instance of a package item, a log
/// console of the newest lines, quitting and the frame rate.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/log.h"
#include "script/value.h"

namespace Korvane {

class FUIUtils {
public:
    static inline int32_t logMaxCount = 100;
    /// The console's lines, newest first.
    static inline std::vector<std::string> linkList;

    /// Wherever a package builds the item `url`, makes an instance of `baseType` (a class of UI
    /// component), calls `table.Extend(instance, url)` and keeps a table it returns as the
    /// instance's `_peerTable`.
    static void SetExtension(const std::string& url, const Engine::Script::LuaRef& baseType,
                             const Engine::Script::LuaTable& table);
    /// Each call subscribes once more.
    static void StartLogConsole();
    static void HandleLog(const std::string& logString, const std::string& stackTrace, Engine::LogType type);
    static std::vector<std::string> GetConsole() { return linkList; }
    /// Quits at once; nothing is saved or closed first.
    static void QuitGame();
    static void SetFrameRate(int32_t rate);
    static void ReplaceFont(const std::string& oldname, const std::string& newname);
};

}  // namespace Korvane
