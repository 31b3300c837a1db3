#pragma once
/// A KV log run in a fresh persistent folder on a fixed day (7 March 2024, 12:30:45), with the
/// engine log recorded, and the blocks of its text file read back.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/device/device.h"
#include "framework/fixed_clock.h"
#include "framework/kv_log.h"
#include "support/log_record.h"
#include "support/temp_folder.h"

namespace Korvane::Testing {

/// One entry block of the text file, split at its lines.
struct KVBlock {
    std::string header;  // up to and with the "[custom]: " or "[native]: " mark
    std::string message;
    std::string hostTrace;
    std::string luaTrace;
};

class KVLogFixture : public ::testing::Test {
protected:
    KVLogFixture() : clock(Engine::DateTime::Local(2024, 3, 7, 12, 30, 45)) {
        Engine::Device::Info().persistentDataPath = folder.Path().string();
        Engine::Device::Info().deviceName = "test-phone";
        KVDebug::KVLog::SetLogLevel(KVDebug::KVLogLevel::All);
    }
    ~KVLogFixture() override {
        KVDebug::KVLog::DeInit();
        KVDebug::KVLog::SetLuaTraceProvider(nullptr);
        KVDebug::KVLog::SetLogLevel(KVDebug::KVLogLevel::All);
    }

    std::string FilePath(const std::string& day = "20240307") const { return folder / ("log/log_" + day + ".txt"); }
    /// The file after the run has shut down.
    std::string FileText(const std::string& day = "20240307") const {
        KVDebug::KVLog::Shutdown();
        std::ifstream in(FilePath(day), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    /// The blocks of the file, in file order; a message takes one line.
    std::vector<KVBlock> Blocks() const {
        const std::string begin = "begin " + std::string(54, '-');
        const std::string end = "end " + std::string(54, '-');
        std::istringstream in(FileText());
        std::vector<KVBlock> blocks;
        std::vector<std::string> lines;
        bool inside = false;
        for (std::string line; std::getline(in, line);) {
            if (line == begin) {
                EXPECT_FALSE(inside) << "a block began inside another";
                inside = true;
                lines.clear();
            } else if (line == end) {
                EXPECT_TRUE(inside) << "a block ended that never began";
                inside = false;
                blocks.push_back(Split(lines));
            } else if (inside) {
                lines.push_back(line);
            }
        }
        EXPECT_FALSE(inside) << "the last block never ended";
        return blocks;
    }
    static const KVBlock* Find(const std::vector<KVBlock>& blocks, const std::string& message) {
        for (const auto& block : blocks) {
            if (block.message == message) return &block;
        }
        return nullptr;
    }

    TempFolder folder;
    FixedClock clock;
    Engine::Testing::LogRecord engineLog{Engine::Testing::LogThreads::All};

private:
    static KVBlock Split(const std::vector<std::string>& lines) {
        KVBlock block;
        if (lines.size() < 3) {
            ADD_FAILURE() << "a block of " << lines.size() << " lines";
            return block;
        }
        size_t mark = lines[0].find("]: [custom]: ");
        if (mark == std::string::npos) mark = lines[0].find("]: [native]: ");
        if (mark == std::string::npos) {
            ADD_FAILURE() << "a block without its mark: " << lines[0];
            return block;
        }
        block.header = lines[0].substr(0, mark + 13);
        block.message = lines[0].substr(mark + 13);
        for (size_t i = 1; i + 1 < lines.size(); ++i)
            block.hostTrace += (i > 1 ? "\n" : "") + lines[i];
        block.luaTrace = lines.back();
        return block;
    }
};

}  // namespace Korvane::Testing
