#pragma once
/// Collects guide messages while recording is on and writes them as the Lua table file
/// "Product/Lua/gen/GuideMsg.lua" below the working folder: a table "Send" of the messages of
/// type 0 and a table "Req" of the others, grouped by the type-0 message that came before them.
/// The scripts fill it; the list lives as long as the process and nothing clears it. Main thread
/// only.
#include <cstdint>
#include <string>
#include <vector>

namespace Korvane {

class MsgSaveWindow {
public:
    MsgSaveWindow() = delete;

    /// One message; the scripts may read and write every field.
    struct MsgInfo {
        /// 0 for the send table, any other value for the request table.
        int32_t Type = 0;
        int32_t ID = 0;
        std::string Name;
        /// A Lua expression.
        std::string Value;
        /// Value without its tabs and line feeds, as the file holds it.
        std::string ShowValue;
    };

    /// The file, relative to the working folder.
    static constexpr const char* kFilePath = "Product/Lua/gen/GuideMsg.lua";

    static std::vector<MsgInfo>& m_msgInfo();
    /// Off at start; only a script turns it on.
    static inline bool m_record = false;

    /// Appends a message while recording; otherwise does nothing.
    static void AddInfo(int32_t type, int32_t id, const std::string& name, const std::string& value);
    /// Writes every message collected so far, replacing the file; throws Engine::IoError, leaving
    /// the file as it was, when it cannot be written (its folder is missing, say).
    static void SaveMsg();
    /// The file's text.
    static std::string GuideMsgText(const std::vector<MsgInfo>& messages);
};

}  // namespace Korvane
