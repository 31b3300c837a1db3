#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "core/error.h"
#include "engine/scene/player.h"
#include "framework/debugger_flags.h"
#include "framework/kv_log_fixture.h"
#include "framework/kv_log_output_echo.h"
#include "framework/kv_log_output_txt.h"

namespace Korvane {
namespace {

using KVDebug::KVLog;
using KVDebug::KVLogLevel;
using KVDebug::KVLogNode;
using KVDebug::KVLogType;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

using KVLogTest = Testing::KVLogFixture;

std::string Banner(const std::string& when) {
    const std::string stars(61, '*');
    return stars + "\n[KorvGame]\n" + when + "\ntest-phone\n" + stars + "\n\n";
}

std::string Block(const std::string& header, const std::string& message) {
    return "\nbegin " + std::string(54, '-') + "\n" + header + message + "\n\n\nend " + std::string(54, '-') + "\n\n";
}

TEST_F(KVLogTest, WritesTheBannerThenOneBlockPerRecordAndSkipsItsOwnEcho) {
    Engine::Player player(Engine::PlayerOptions{true});
    player.Frame();
    KVLog::Init();
    KVLog::SetLogLevel(KVLogLevel::Log);
    KVLog::Log("hello {0}");      // no list: the braces stand
    KVLog::Log("empty {1}", {});  // an empty list does not format either
    KVLog::Log("two lines\n");    // ends in a line break already: it gets no second one
    KVLog::Log("{0} of {1}", {3, 4});
    Engine::Debug::Log("said by the engine");
    const std::string custom = "2024-03-07 12:30:45[frameCount:0]: [Log]: [custom]: ";
    // At level Log an ordinary record carries no traces and frame 0, even on the main thread.
    EXPECT_EQ(FileText(), Banner("2024-03-07-12:30:45") + Block(custom, "hello {0}") + Block(custom, "empty {1}") +
                              Block(custom, "two lines") + Block(custom, "3 of 4") +
                              Block("2024-03-07 12:30:45[frameCount:1]: [Log]: [native]: ", "said by the engine"));
}

TEST_F(KVLogTest, TheLevelChoosesWhichRecordsAreWrittenAndWhichCarryTraces) {
    Engine::Player player(Engine::PlayerOptions{true});
    player.Frame();
    KVLog::SetLuaTraceProvider([] { return std::string("lua: in main chunk"); });
    KVLog::Init();
    struct Case {
        KVLogLevel level;
        void (*write)(const Engine::FormatArg&);
        const char* message;
        bool written;
        bool traced;
    };
    const Case cases[] = {
        {KVLogLevel::WarningWithTrace, &KVLog::Log, "log at 3", false, false},
        {KVLogLevel::WarningWithTrace, &KVLog::Warning, "warning at 3", true, true},
        {KVLogLevel::Log, &KVLog::Log, "log at 2", true, false},
        {KVLogLevel::Log, &KVLog::Warning, "warning at 2", true, true},
        {KVLogLevel::Warning, &KVLog::Warning, "warning at 4", true, false},
        {KVLogLevel::Warning, &KVLog::Error, "error at 4", true, true},
        {KVLogLevel::All, &KVLog::Log, "log at 0", true, true},
        {KVLogLevel::Max, &KVLog::Error, "error at 6", false, false},
    };
    for (const Case& c : cases) {
        KVLog::SetLogLevel(c.level);
        c.write(c.message);
    }
    const auto blocks = Blocks();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const Testing::KVBlock* block = Find(blocks, c.message);
        ASSERT_EQ(block != nullptr, c.written);
        if (!block) continue;
        EXPECT_THAT(block->header, HasSubstr(c.traced ? "[frameCount:1]" : "[frameCount:0]"));
        EXPECT_EQ(block->luaTrace, c.traced ? "lua: in main chunk" : "");
        EXPECT_EQ(block->hostTrace.empty(), !c.traced);
    }
}

TEST_F(KVLogTest, TheEchoGoesToTheEngineLogByKindWithTheLuaTraceButNotTheHostTrace) {
    struct Case {
        KVLogType type;
        bool native;
        std::optional<Engine::LogType> entry;
    };
    const Case cases[] = {
        {KVLogType::Log, false, Engine::LogType::Log},
        {KVLogType::Warning, false, Engine::LogType::Warning},
        {KVLogType::Assert, false, Engine::LogType::Warning},
        {KVLogType::Error, false, Engine::LogType::Error},
        {KVLogType::Exception, false, Engine::LogType::Error},
        {KVLogType::Default, false, std::nullopt},
        {KVLogType::Error, true, std::nullopt},
    };
    KVDebug::KVLogOutput2Unity echo;
    for (const Case& c : cases) {
        SCOPED_TRACE(Engine::EnumName(c.type));
        engineLog.Clear();
        KVLogNode node(17);
        node.SetKVLogType(c.type);
        node.SetMessage("text");
        node.SetIsNative(c.native);
        node.AddStackTrace("host frames", "lua frames");
        echo.Output(node);
        const auto entries = engineLog.Entries();
        ASSERT_EQ(entries.size(), c.entry ? 1u : 0u);
        if (!c.entry) continue;
        EXPECT_EQ(entries[0].type, *c.entry);
        EXPECT_EQ(entries[0].message, "outputer2Unity:[12:30:45][frameCount=17]text\nlua frames");
    }
}

TEST_F(KVLogTest, EveryEngineKindMapsToARecordKindThatTheBlockNames) {
    const std::pair<Engine::LogType, const char*> cases[] = {
        {Engine::LogType::Log, "[Log]: "},
        {Engine::LogType::Warning, "[Warning]: "},
        {Engine::LogType::Assert, "[Assert]: "},
        {Engine::LogType::Error, "[Error]: "},
        {Engine::LogType::Exception, "[Exception]: "},
    };
    for (const auto& [kind, name] : cases) {
        KVLogNode node;
        node.SetLogType(kind);
        EXPECT_THAT(KVDebug::KVLogOutput2Txt::EntryBlock(node), HasSubstr(name));
    }
    KVLogNode none;
    EXPECT_EQ(none.Type(), KVLogType::Default);
    EXPECT_THAT(KVDebug::KVLogOutput2Txt::EntryBlock(none), HasSubstr("[Default]: "));
}

TEST_F(KVLogTest, TwoStartsOnOneDayShareTheFileAndASecondInitChangesNothing) {
    KVLog::Init();
    const auto first = KVLog::Instance();
    KVLog::Init();
    EXPECT_EQ(KVLog::Instance(), first);
    KVLog::SetLogLevel(KVLogLevel::Log);
    KVLog::Log("first run");
    KVLog::Shutdown();
    EXPECT_EQ(KVLog::Instance(), nullptr);
    Testing::FixedClock::Set(Engine::DateTime::Local(2024, 3, 7, 18, 0, 0));
    KVLog::Init();
    KVLog::Log("second run");
    EXPECT_EQ(FileText(), Banner("2024-03-07-12:30:45") +
                              Block("2024-03-07 12:30:45[frameCount:0]: [Log]: [custom]: ", "first run") +
                              Banner("2024-03-07-18:00:00") +
                              Block("2024-03-07 18:00:00[frameCount:0]: [Log]: [custom]: ", "second run"));
}

TEST_F(KVLogTest, ARunThatPassesMidnightKeepsTheFileOfItsStartDay) {
    Testing::FixedClock::Set(Engine::DateTime::Local(2024, 3, 7, 23, 59, 59));
    KVLog::Init();
    KVLog::SetLogLevel(KVLogLevel::Log);
    Testing::FixedClock::Set(Engine::DateTime::Local(2024, 3, 8, 0, 0, 1));
    KVLog::Log("after midnight");
    EXPECT_THAT(FileText(), HasSubstr("2024-03-08 00:00:01[frameCount:0]: [Log]: [custom]: after midnight\n"));
    EXPECT_FALSE(std::filesystem::exists(FilePath("20240308")));
}

TEST_F(KVLogTest, RecordsOutsideARunAreDroppedAndBadMessagesRaiseWithoutWriting) {
    KVLog::Log("before the start");
    EXPECT_THAT(engineLog.Entries(), IsEmpty());
    EXPECT_FALSE(std::filesystem::exists(FilePath()));

    KVLog::Init();
    EXPECT_THROW(KVLog::Log(nullptr), Engine::NullValueError);
    EXPECT_THROW(KVLog::Warning("{0} and {1}", {1}), Engine::FormatError);
    EXPECT_THROW(KVLog::Error("{0", {1}), Engine::FormatError);
    KVLog::SetLogLevel(KVLogLevel::Max);
    EXPECT_NO_THROW(KVLog::Log(nullptr));  // the level is checked first
    KVLog::SetLogLevel(KVLogLevel::All);
    KVLog::DeInit();
    KVLog::Error("after the end");

    EXPECT_THAT(engineLog.Entries(), IsEmpty());
    std::ifstream in(FilePath(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_THAT(text, Not(HasSubstr("begin")));
}

TEST_F(KVLogTest, AFileThatCannotBeOpenedIsReportedOnceAndTheRunGoesOn) {
    std::filesystem::create_directories(FilePath());  // a folder where the file should be
    KVLog::Init();
    const auto entries = engineLog.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].type, Engine::LogType::Error);
    EXPECT_THAT(entries[0].message, HasSubstr("log_20240307.txt"));

    KVLog::Warning("still running");
    EXPECT_EQ(engineLog.Entries().size(), 2u);  // the echo
    EXPECT_NO_THROW(KVLog::Shutdown());
}

TEST(DebuggerFlags, ReadTrueUntilTheScriptsSetThem) {
    using Flags = Debugger::Debugger;
    EXPECT_TRUE(Flags::LuaDebugEnable());
    EXPECT_TRUE(Flags::SimulateNotchScreen());
    Flags::SetLuaDebugEnable(false);
    Flags::SetSimulateNotchScreen(false);
    EXPECT_FALSE(Flags::LuaDebugEnable());
    EXPECT_FALSE(Flags::SimulateNotchScreen());
    Flags::SetLuaDebugEnable(true);
    EXPECT_TRUE(Flags::LuaDebugEnable());
    EXPECT_FALSE(Flags::SimulateNotchScreen());
}

}  // namespace
}  // namespace Korvane
