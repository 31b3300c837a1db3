#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "core/error.h"
#include "engine/device/device.h"
#include "framework/debuger.h"
#include "framework/fixed_clock.h"
#include "framework/log.h"
#include "support/log_record.h"
#include "support/temp_folder.h"

namespace Korvane {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;
using Entry = Engine::Testing::LogRecord::Entry;

/// A device run on 7 March 2024 at 09:05:03.123456, at level Info, with the file off.
class LogTest : public ::testing::Test {
protected:
    LogTest()
        : clock(Engine::DateTime::FromUnixMicros(Engine::DateTime::Local(2024, 3, 7, 9, 5, 3).UnixMicros() + 123456,
                                                 true)) {
        Engine::Device::Info().persistentDataPath = folder.Path().string();
        Log::SetIsUnityEditor(false);
        Log::SetLogLevel(LogLevel::Info);
    }
    ~LogTest() override {
        Log::SetIsLogFile(false);
        Log::SetLogLevel(LogLevel::Info);
        Log::SetIsUnityEditor(false);
    }

    std::vector<Entry> Entries() const { return engineLog.Entries(); }
    /// The one entry logged so far.
    Entry Only() const {
        const auto entries = Entries();
        EXPECT_EQ(entries.size(), 1u);
        return entries.empty() ? Entry{} : entries[0];
    }
    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    Testing::TempFolder folder;
    Testing::FixedClock clock;
    Engine::Testing::LogRecord engineLog{Engine::Testing::LogThreads::All};
};

/// Registers a handler of the error event for the life of the test.
class ErrorEvents {
public:
    ErrorEvents() { Log::AddLogErrorEvent(handler_); }
    ~ErrorEvents() { Log::RemoveLogErrorEvent(handler_); }
    std::vector<std::string> texts;

private:
    Log::ErrorHandler handler_ = Log::ErrorHandler::From([this](const std::string& err) { texts.push_back(err); });
};

[[gnu::noinline]] void ReportFromHere() {
    Log::Error("boom {0}", {7});
    asm volatile("");  // keeps this frame on the stack
}

[[gnu::noinline]] Engine::StackFrame FrameOfHere(int stack) {
    const Engine::StackFrame frame = Log::GetTopStack(stack);
    asm volatile("");
    return frame;
}

TEST_F(LogTest, TheLevelFiltersLinesAndChoosesTheirEntryKind) {
    using Write = void (*)(std::string_view);
    struct Case {
        LogLevel level;
        Write write;
        const char* text;
        std::optional<Engine::LogType> entry;
    };
    const Case cases[] = {
        {LogLevel::Warning, &Log::Trace, "trace at 4", std::nullopt},
        {LogLevel::Warning, &Log::Debug, "debug at 4", std::nullopt},
        {LogLevel::Warning, &Log::Info, "info at 4", std::nullopt},
        {LogLevel::Warning, &Log::Warning, "warning at 4", Engine::LogType::Warning},
        {LogLevel::Trace, &Log::Trace, "trace at 1", Engine::LogType::Warning},
        {LogLevel::Trace, &Log::Debug, "debug at 1", Engine::LogType::Log},
        {LogLevel::Trace, &Log::Info, "info at 1", Engine::LogType::Log},
        {LogLevel::Trace, &Log::LogWarning, "log warning at 1", Engine::LogType::Warning},
        {LogLevel::Info, &Log::Debug, "debug at 3", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engineLog.Clear();
        Log::SetLogLevel(c.level);
        c.write(c.text);
        const auto entries = Entries();
        ASSERT_EQ(entries.size(), c.entry ? 1u : 0u);
        if (!c.entry) continue;
        EXPECT_EQ(entries[0].type, *c.entry);
        EXPECT_EQ(entries[0].message, "[09:05:03.1234]" + std::string(c.text) + "\n\n");
    }
}

TEST_F(LogTest, AnArgumentListFormatsTheTextEvenWhenItIsEmpty) {
    Log::Info("kept {0} as it is");
    EXPECT_EQ(Only().message, "[09:05:03.1234]kept {0} as it is\n\n");
    engineLog.Clear();
    EXPECT_THROW(Log::Info("kept {0} as it is", {}), Engine::FormatError);
    EXPECT_THROW(Log::Warning("{0", {1}), Engine::FormatError);
    EXPECT_THAT(Entries(), IsEmpty());
    Log::Info("{0} of {1} {{done}}", {3, 4.5});
    EXPECT_EQ(Only().message, "[09:05:03.1234]3 of 4.5 {done}\n\n");
}

TEST_F(LogTest, AnErrorNamesItsCallersFrameAndTheEventGetsTheBareText) {
    ErrorEvents events;
    ReportFromHere();
    const Entry entry = Only();
    EXPECT_EQ(entry.type, Engine::LogType::Error);
    EXPECT_THAT(entry.message, StartsWith("[09:05:03.1234][ERROR]boom 7\n\n"));
    const std::string frameLine = entry.message.substr(entry.message.find("\n\n") + 2);
    EXPECT_THAT(frameLine, ::testing::MatchesRegex(".*log_test\\.cpp:[0-9]+\t.*ReportFromHere.*"));
    EXPECT_EQ(events.texts, std::vector<std::string>{"boom 7"});
}

TEST_F(LogTest, AboveTheErrorLevelNothingIsWrittenButTheEventStillRises) {
    ErrorEvents events;
    Log::SetLogLevel(static_cast<LogLevel>(6));
    Log::Error("quiet");
    Log::LogError("quiet {0}", {2});
    Log::LogErrorWithStack("quiet with stack");
    EXPECT_THAT(Entries(), IsEmpty());
    EXPECT_EQ(events.texts, (std::vector<std::string>{"quiet", "quiet 2", "quiet with stack"}));
}

TEST_F(LogTest, GetTopStackCountsFromItselfAndClampsToTheOutermostFrame) {
    EXPECT_THAT(FrameOfHere(0).method, HasSubstr("GetTopStack"));
    EXPECT_THAT(FrameOfHere(1).method, HasSubstr("FrameOfHere"));
    EXPECT_THAT(FrameOfHere(2).method, HasSubstr("TestBody"));
    const Engine::StackFrame outermost = FrameOfHere(100000);
    EXPECT_EQ(outermost.method, FrameOfHere(1000000).method);
    EXPECT_EQ(outermost.method, Engine::StackTrace::Capture(0, 1000).back().method);
}

TEST_F(LogTest, LogExceptionWritesTheMessageTheInnerMessageAndTheTrace) {
    try {
        try {
            throw std::runtime_error("disk gone");
        } catch (...) {
            std::throw_with_nested(Engine::IoError("save failed"));
        }
    } catch (const std::exception& e) {
        Log::LogException(e, "at save.lua:3");
    }
    EXPECT_THAT(
        Only().message,
        StartsWith("[09:05:03.1234][ERROR]Exception: save failed InnerException: disk gone , at save.lua:3\n\n"));
    engineLog.Clear();
    Log::LogException(std::runtime_error("plain"));
    EXPECT_THAT(Only().message, StartsWith("[09:05:03.1234][ERROR]Exception: plain , \n\n"));
}

TEST_F(LogTest, LogsWritesEachValueFollowedByACommaAndRefusesANone) {
    Log::Logs({1, "two"});
    EXPECT_EQ(Only().message, "[09:05:03.1234]1, two, \n\n");
    EXPECT_THROW(Log::Logs({1, nullptr}), Engine::NullValueError);
}

TEST_F(LogTest, ConsoleLinesGoToStandardOutputOnADeviceAndIntoTheLogInTheEditor) {
    ::testing::internal::CaptureStdout();
    Log::LogConsole_MultiThread("n={0}", {3});
    Log::LogConsole_MultiThread("plain {0}");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "n=3\nplain {0}\n");
    EXPECT_THAT(Entries(), IsEmpty());
    Log::SetIsUnityEditor(true);
    Log::LogConsole_MultiThread("n={0}", {3});
    EXPECT_EQ(Only().message, "[09:05:03.1234]n=3\n\n");
}

TEST_F(LogTest, CheckLogsTheDefaultOrTheFormattedTextAndGivesFalse) {
    const auto present = std::make_shared<int>(1);
    const std::shared_ptr<int> missing;
    EXPECT_TRUE(Log::Check(present));
    EXPECT_THAT(Entries(), IsEmpty());
    EXPECT_FALSE(Log::Check(missing));
    EXPECT_THAT(Only().message, StartsWith("[09:05:03.1234][ERROR][!!!][Check Null] Failed!\n\n"));
    engineLog.Clear();
    EXPECT_FALSE(Debuger::Check(static_cast<int*>(nullptr), "no {0} here", {"player"}));
    EXPECT_THAT(Only().message, StartsWith("[09:05:03.1234][ERROR][!!!]no player here\n\n"));
}

TEST_F(LogTest, FailedAssertionsLogFirstAndThenRaise) {
    const auto raised = [](auto assertion) -> std::string {
        try {
            assertion();
        } catch (const AssertionError& e) {
            return e.what();
        }
        return "nothing";
    };
    const int* none = nullptr;
    EXPECT_EQ(raised([] { Log::Assert(0); }), "Assert");
    EXPECT_EQ(raised([] { Log::Assert(int64_t{0}); }), "Assert");
    EXPECT_EQ(raised([&] { Log::Assert(none); }), "Assert");
    EXPECT_EQ(raised([] { Debuger::Assert(false, "bad {0}", {42}); }), "Assert Failed! bad 42");
    EXPECT_EQ(raised([] { Debuger::Assert(false); }), "Assert Failed! ");
    EXPECT_EQ(raised([] { Debuger::Assert(0); }), "Assert Failed! ");
    const auto entries = Entries();
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_THAT(entries[0].message, StartsWith("[09:05:03.1234][ERROR]Assertion Failed!\n\n"));
    EXPECT_THAT(entries[3].message, StartsWith("[09:05:03.1234][ERROR]Assert Failed! bad 42\n\n"));
    EXPECT_THAT(entries[4].message, StartsWith("[09:05:03.1234][ERROR]Assert Failed! \n\n"));

    engineLog.Clear();
    const int one = 1;
    EXPECT_EQ(raised([&] {
                  Log::Assert(true);
                  Log::Assert(7);
                  Log::Assert(&one);
                  Debuger::Assert(true, "{0", {});  // a passing assertion does not format
                  Debuger::Assert(int64_t{3});
              }),
              "nothing");
    EXPECT_THAT(Entries(), IsEmpty());
}

TEST_F(LogTest, CallbacksHearEveryEngineMessageWithItsLevelInRegistrationOrder) {
    std::vector<std::string> heard;
    const auto first = Log::LogCallback::From([&](const std::string& c, const std::string&, LogLevel level) {
        heard.push_back("first " + c + " " + Engine::EnumName(level));
    });
    const auto second = Log::LogCallback::From(
        [&](const std::string& c, const std::string&, LogLevel) { heard.push_back("second " + c); });
    Log::AddLogCallback(first);
    Log::AddLogCallback(second);
    Log::AddLogCallback(second);
    Log::RemoveLogCallback(second);  // the later registration goes
    Engine::Debug::LogError("e");
    Engine::Debug::LogWarning("w");
    Engine::Debug::Log("l");
    Engine::Debug::LogAssertion("a");
    Engine::Debug::LogException(std::runtime_error("x"));
    Log::RemoveLogCallback(first);
    Log::RemoveLogCallback(second);
    Engine::Debug::Log("after");
    EXPECT_EQ(heard,
              (std::vector<std::string>{"first e Error", "second e", "first w Warning", "second w", "first l Info",
                                        "second l", "first a Info", "second a", "first x Info", "second x"}));
}

TEST_F(LogTest, TheLogPathIsDatedAndFollowsTheDevice) {
    EXPECT_EQ(Log::GetLogPath(), (folder.Path() / "logs" / "game_2024_3_7.log").string());
    Log::SetIsUnityEditor(true);
    EXPECT_EQ(Log::GetLogPath(), "logs/game_2024_3_7.log");
}

TEST_F(LogTest, TheFileSwitchAddsItsHandlerOnceAndStopsTheFileWhenOff) {
    EXPECT_FALSE(Log::HasLogFile());
    Log::SetIsLogFile(true);
    Log::SetIsLogFile(true);
    EXPECT_TRUE(Log::IsLogFile());
    Log::Info("once");
    Log::SetIsLogFile(false);
    Log::Info("not in the file");
    // The line, its two breaks, the engine's (empty) stack trace of an ordinary entry, two more.
    EXPECT_EQ(ReadFile(Log::GetLogPath()), "[09:05:03.1234]once\n\n\n\n");
}

TEST_F(LogTest, TheFileTakesErrorsWithoutTheirStackTraceAndExceptionsWithIt) {
    Log::SetIsLogFile(true);
    Engine::Debug::LogError("engine error");
    Engine::Debug::LogException(std::runtime_error("engine exception"));
    const std::string text = ReadFile(Log::GetLogPath());
    EXPECT_THAT(text, StartsWith("engine error\n\nengine exception"));
    const std::string trace = text.substr(std::string("engine error\n\nengine exception").size());
    EXPECT_THAT(trace, EndsWith("\n\n"));
    EXPECT_GT(trace.size(), 2u) << "the exception's stack trace is missing";
}

TEST_F(LogTest, WritingMovesToANewFileAtLocalMidnight) {
    Testing::FixedClock::Set(Engine::DateTime::Local(2024, 3, 7, 23, 59, 59));
    Log::SetIsLogFile(true);
    Log::Info("late");
    Testing::FixedClock::Set(Engine::DateTime::Local(2024, 3, 8, 0, 0, 1));
    Log::Info("early");
    EXPECT_EQ(ReadFile(folder / "logs/game_2024_3_7.log"), "[23:59:59.0000]late\n\n\n\n");
    EXPECT_EQ(ReadFile(folder / "logs/game_2024_3_8.log"), "[00:00:01.0000]early\n\n\n\n");
}

TEST_F(LogTest, WritingANewFileFailsWhenTodaysFileExists) {
    Log::LogToFile("first", false);
    EXPECT_TRUE(Log::HasLogFile());
    EXPECT_THROW(Log::LogToFile("second", false), Engine::IoError);
    Log::LogToFile(" appended");
    EXPECT_EQ(ReadFile(Log::GetLogPath()), "first appended");
}

TEST_F(LogTest, RecordingsNestAndTheReturnedTextEndsWithAFullStop) {
    Debuger::BeginRecordTime("outer");
    Debuger::BeginRecordTime("inner");
    const std::string inner = Debuger::EndRecordTime(false);
    EXPECT_THAT(inner, ::testing::MatchesRegex("\\[RecordTime\\] inner use [0-9.E+-]+s\\."));
    EXPECT_THAT(Entries(), IsEmpty());
    const std::string outer = Debuger::EndRecordTime();
    EXPECT_THAT(outer, StartsWith("[RecordTime] outer use "));
    EXPECT_EQ(Only().message, "[09:05:03.1234]" + outer.substr(0, outer.size() - 1) + "\n\n");
    EXPECT_THROW(Debuger::EndRecordTime(), Engine::OutOfRangeError);

    for (int i = 0; i < Debuger::kMaxRecords; ++i)
        Debuger::BeginRecordTime("key " + std::to_string(i));
    EXPECT_THROW(Debuger::BeginRecordTime("one too many"), Engine::OutOfRangeError);
    EXPECT_THAT(Debuger::EndRecordTime(false), StartsWith("[RecordTime] key 9 use "));
    for (int i = 1; i < Debuger::kMaxRecords; ++i)
        Debuger::EndRecordTime(false);
}

TEST_F(LogTest, WatchPerformanceWritesTheSecondsWithSevenDecimalsAsAWarning) {
    Debuger::WatchPerformance([] { std::this_thread::sleep_for(std::chrono::milliseconds(30)); });
    const Entry entry = Only();
    EXPECT_EQ(entry.type, Engine::LogType::Warning);
    const std::string prefix = "[09:05:03.1234]执行耗费时间: ";
    ASSERT_THAT(entry.message, StartsWith(prefix));
    ASSERT_THAT(entry.message, EndsWith("s\n\n"));
    const std::string seconds = entry.message.substr(prefix.size(), entry.message.size() - prefix.size() - 3);
    EXPECT_THAT(seconds, ::testing::MatchesRegex("[0-9]+\\.[0-9]{7}"));
    EXPECT_GE(std::stod(seconds), 0.03);
    engineLog.Clear();
    Debuger::WatchPerformance("none took {0}", nullptr);
    EXPECT_THAT(Only().message, ::testing::MatchesRegex("\\[09:05:03\\.1234\\]none took 0\\.[0-9]{7}\n\n"));
}

}  // namespace
}  // namespace Korvane
