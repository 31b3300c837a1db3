/*
 * Checks a collector that records messages and writes them as a Lua table named GuideMsg, sends
 * under Send and the others under Req. AddInfo fills a static list while recording is on, and
 * SaveMsg turns that list into a file at a path relative to the working directory. The fixture
 * therefore gives each test its own working folder and an empty list with recording on, and puts
 * the folder back and switches recording off afterwards. The output is compared byte for byte or
 * run in a Lua environment.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/error.h"
#include "devtools/debug/msg_save_window.h"
#include "script/env.h"
#include "support/temp_folder.h"

namespace Korvane::Testing {
namespace {

namespace fs = std::filesystem;

/// A working folder of its own, as the file's path is relative, and an empty collector.
class GuideMessages : public ::testing::Test {
protected:
    // The old directory is stored before the body changes it. The destructor returns there before
    // the folder member is destroyed, so the process does not stand in a folder that is going
    // away.
    GuideMessages() : previous_(fs::current_path()) {
        fs::current_path(folder.Path());
        MsgSaveWindow::m_msgInfo().clear();
        MsgSaveWindow::m_record = true;
    }
    ~GuideMessages() override {
        fs::current_path(previous_);
        MsgSaveWindow::m_msgInfo().clear();
        MsgSaveWindow::m_record = false;
    }
    static std::string Saved() {
        // Binary mode keeps a carriage return as it was written; a file that does not exist reads
        // as an empty string.
        std::ifstream in(MsgSaveWindow::kFilePath, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    TempFolder folder;

private:
    fs::path previous_;
};

TEST_F(GuideMessages, WithRecordingOffNothingIsKeptAndTheFileHoldsEmptyTables) {
    MsgSaveWindow::m_record = false;
    MsgSaveWindow::AddInfo(0, 1, "Login", "{}");
    MsgSaveWindow::AddInfo(2, 7, "Hello", "{}");
    EXPECT_TRUE(MsgSaveWindow::m_msgInfo().empty());
    fs::create_directories("Product/Lua/gen");
    MsgSaveWindow::SaveMsg();
    // Group 0 is written even when no message was kept, while Send stays empty.
    EXPECT_EQ(Saved(), "GuideMsg = {\n\tSend = {\n\t},\n\tReq = {\n\t\t[0] = {\n\t\t},\n\t},\n}\n");
}

// Kind 0 is a send and opens a new group; the other kinds used here join the current one. Early
// comes before any send and lands in group 0, Login opens 1, Enter opens 2, and Reply joins 2.
TEST_F(GuideMessages, RequestsAreGroupedByTheSendThatCameBeforeThem) {
    MsgSaveWindow::AddInfo(3, 9, "Early", "1");  // before any send: group 0
    MsgSaveWindow::AddInfo(0, 1, "Login", "{\n\tname = 'a',\n}");
    MsgSaveWindow::AddInfo(0, 2, "Enter", "\t{x = 1}\r\n");  // right after a send: group 1 stays empty
    MsgSaveWindow::AddInfo(5, 4, "Reply", "{ok = true}");
    ASSERT_EQ(MsgSaveWindow::m_msgInfo().size(), 4u);
    EXPECT_EQ(MsgSaveWindow::m_msgInfo()[1].Value, "{\n\tname = 'a',\n}");
    // Value keeps the text as given, while ShowValue, the form that reaches the file, drops tabs
    // and line feeds but keeps spaces.
    EXPECT_EQ(MsgSaveWindow::m_msgInfo()[1].ShowValue, "{name = 'a',}");
    fs::create_directories("Product/Lua/gen");
    MsgSaveWindow::SaveMsg();
    // A carriage return is neither a tab nor a line feed: it stays in the value.
    EXPECT_EQ(Saved(),
              "GuideMsg = {\n"
              "\tSend = {\n"
              "\t\t[1] = {\n\t\t\tname=\"Login\",\n\t\t\tvalue={name = 'a',},\n\t\t},\n"
              "\t\t[2] = {\n\t\t\tname=\"Enter\",\n\t\t\tvalue={x = 1}\r,\n\t\t},\n"
              "\t},\n"
              "\tReq = {\n"
              "\t\t[0] = {\n\t\t\t{\n\t\t\t\tname=\"Early\",\n\t\t\t\tid=9,\n\t\t\t\tvalue=1,\n\t\t\t},\n"
              "\t\t},\n"
              "\t\t[1] = {\n"
              "\t\t},\n"
              "\t\t[2] = {\n\t\t\t{\n\t\t\t\tname=\"Reply\",\n\t\t\t\tid=4,\n\t\t\t\tvalue={ok = true},\n\t\t\t},\n"
              "\t\t},\n"
              "\t},\n"
              "}\n");
    // Saving again writes the same file over the old one: the list lives on.
    MsgSaveWindow::SaveMsg();
    EXPECT_EQ(MsgSaveWindow::m_msgInfo().size(), 4u);
    EXPECT_NE(Saved().find("name=\"Reply\""), std::string::npos);
}

TEST_F(GuideMessages, NamesComeBackFromLuaAsTheyWentInAndCannotAddCode) {
    // Each of these would break or change a quoted Lua string if written raw. The last closes the
    // quotes and would call os.exit, ending the test program when the file is run.
    const std::string names[] = {"say \"hi\"", "back\\slash\\", "two\nlines", "\xE4\xB8\xAD\xE6\x96\x87",
                                 "\"..os.exit(3)..\""};
    for (const std::string& name : names) {
        MsgSaveWindow::AddInfo(0, 1, name, "0");
        MsgSaveWindow::AddInfo(1, 2, name, "0");
    }
    fs::create_directories("Product/Lua/gen");
    MsgSaveWindow::SaveMsg();
    auto env = Engine::Script::LuaEnv::Create();
    env->DoString(Saved());
    for (size_t i = 0; i < std::size(names); ++i) {
        // Lua counts from 1, so names[i] is the send at i + 1, and its request is the first entry
        // of the group with the same number.
        const auto sent = env->DoString("return GuideMsg.Send[" + std::to_string(i + 1) + "].name");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].AsString(), names[i]);
        // Each request follows its send: group 0 stays empty.
        const auto asked = env->DoString("return GuideMsg.Req[" + std::to_string(i + 1) + "][1].name");
        EXPECT_EQ(asked[0].AsString(), names[i]);
    }
    env->Dispose();
}

TEST_F(GuideMessages, AMissingFolderIsAnErrorAndWritesNothing) {
    MsgSaveWindow::AddInfo(0, 1, "Login", "{}");
    // SaveMsg does not create the folder. The collected message survives the failure, so the same
    // call can be repeated once the folder is there.
    EXPECT_THROW(MsgSaveWindow::SaveMsg(), Engine::IoError);
    EXPECT_FALSE(fs::exists("Product"));
    // Nothing but the file is left behind once the folder exists.
    fs::create_directories("Product/Lua/gen");
    MsgSaveWindow::SaveMsg();
    EXPECT_EQ(std::distance(fs::directory_iterator("Product/Lua/gen"), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace Korvane::Testing
