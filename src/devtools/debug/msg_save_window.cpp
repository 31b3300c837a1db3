/*
 * Keeps recorded messages in one process-wide list and turns them into a Lua table file on demand.
 * AddInfo fills the list, GuideMsgText builds the text without touching the disk, and SaveMsg puts
 * that text in place of the old file. Saving does not empty the list, so a later save writes the
 * earlier messages again.
 */
#include "devtools/debug/msg_save_window.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "core/error.h"
#include "core/format.h"
#include "core/text.h"

namespace Korvane {

namespace {

void Line(std::string& out, int tabs, std::string_view text) {
    out.append(static_cast<size_t>(tabs), '\t');
    out += text;
    out += '\n';
}

}  // namespace

std::vector<MsgSaveWindow::MsgInfo>& MsgSaveWindow::m_msgInfo() {
    static std::vector<MsgInfo> messages;
    return messages;
}

void MsgSaveWindow::AddInfo(int32_t type, int32_t id, const std::string& name, const std::string& value) {
    if (!m_record) return;
    // Keeps each value on one line of the file: "{", line feed, tab, "id=1", line feed, "}"
    // becomes "{id=1}".
    const std::string showValue = Engine::Text::Replace(Engine::Text::Replace(value, "\t", ""), "\n", "");
    m_msgInfo().push_back({type, id, name, value, showValue});
}

std::string MsgSaveWindow::GuideMsgText(const std::vector<MsgInfo>& messages) {
    // Names are quoted so that no text of a name can end the string or add code; values are Lua
    // expressions and go in as they are.
    std::string out;
    Line(out, 0, "GuideMsg = {");
    Line(out, 1, "Send = {");
    int32_t sent = 0;
    for (const MsgInfo& message : messages) {
        if (message.Type != 0) continue;
        Line(out, 2, Engine::Format("[{0}] = {{", ++sent));
        Line(out, 3, "name=" + Engine::Text::LuaQuoted(message.Name) + ",");
        Line(out, 3, "value=" + message.ShowValue + ",");
        Line(out, 2, "},");
    }
    Line(out, 1, "},");
    Line(out, 1, "Req = {");
    // Group 0 takes the messages that came before the first one of type 0, and is written even
    // when empty. Types 5, 0, 7, 7 give one entry in Req[0] and two in Req[1]. Both counters step
    // on type 0, so Req[n] holds what followed Send[n].
    int32_t group = 0;
    Line(out, 2, Engine::Format("[{0}] = {{", group));
    for (const MsgInfo& message : messages) {
        if (message.Type == 0) {
            // Closes the current group before opening the next; the last group is closed after the
            // loop.
            Line(out, 2, "},");
            Line(out, 2, Engine::Format("[{0}] = {{", ++group));
            continue;
        }
        Line(out, 3, "{");
        Line(out, 4, "name=" + Engine::Text::LuaQuoted(message.Name) + ",");
        Line(out, 4, Engine::Format("id={0},", message.ID));
        Line(out, 4, "value=" + message.ShowValue + ",");
        Line(out, 3, "},");
    }
    Line(out, 2, "},");
    Line(out, 1, "},");
    Line(out, 0, "}");
    return out;
}

void MsgSaveWindow::SaveMsg() {
    namespace fs = std::filesystem;
    const fs::path path = kFilePath;
    // In the same folder as the target, so the rename stays within one file system.
    const fs::path part = fs::path(kFilePath).concat(".part");
    const std::string text = GuideMsgText(m_msgInfo());
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (!out) throw Engine::IoError("Could not write " + path.string() + ": " + std::strerror(errno));
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Closed by hand so that an error in flushing the last bytes shows up before the rename.
        out.close();
        if (!out) {
            std::error_code ignored;
            fs::remove(part, ignored);
            throw Engine::IoError("Could not write " + path.string());
        }
    }
    // Written beside its place and renamed over it: a kill leaves the old file or the new one.
    std::error_code error;
    fs::rename(part, path, error);
    if (error) {
        std::error_code ignored;
        fs::remove(part, ignored);
        throw Engine::IoError("Could not write " + path.string() + ": " + error.message());
    }
}

}  // namespace Korvane
