#include "framework/kv_log_output_txt.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "core/format.h"
#include "core/time.h"
#include "engine/device/device.h"
#include "framework/kv_log_output_echo.h"

namespace Korvane::KVDebug {

namespace {

std::string Stars() { return std::string(61, '*'); }
std::string Dashes() { return std::string(54, '-'); }

}  // namespace

KVLogOutput2Txt::KVLogOutput2Txt()
    : logPath_(Engine::Device::Info().persistentDataPath + "/log/"),
      fileName_(Engine::Format("log_{0}.txt", Engine::DateTime::Now().ToString("yyyyMMdd"))),
      filePath_(logPath_ + fileName_) {
    std::error_code error;
    std::filesystem::create_directories(logPath_, error);
    if (error) {
        Engine::Debug::LogError("KVLog: cannot create the log folder " + logPath_ + ": " + error.message());
        return;
    }
    fileStream_ = std::fopen(filePath_.c_str(), "ab");
    if (!fileStream_) {
        Engine::Debug::LogError("KVLog: cannot open the log file " + filePath_ + ": " + std::strerror(errno));
        return;
    }
    logWriterAction_ = std::make_unique<WriteQueue>([this](const std::string& text) { Write(text); });
    logWriterAction_->Push(Banner());
}

KVLogOutput2Txt::~KVLogOutput2Txt() {
    logWriterAction_.reset();  // writes what is queued, then joins
    OnDispose();
}

std::string KVLogOutput2Txt::Banner() {
    std::string banner;
    banner += Stars() + "\n";
    banner += "[KorvGame]\n";
    banner += Engine::DateTime::Now().ToString("yyyy-MM-dd-HH:mm:ss") + "\n";
    banner += Engine::Device::Info().deviceName + "\n";
    banner += Stars() + "\n";
    return banner;
}

std::string KVLogOutput2Txt::EntryBlock(const KVLogNode& node) {
    std::string block = "\n";
    block += "begin " + Dashes() + "\n";
    block += node.Time().ToString("yyyy-MM-dd HH:mm:ss");
    block += "[frameCount:" + std::to_string(node.FrameCount()) + "]: ";
    block += "[" + Engine::EnumName(node.Type()) + "]: ";
    block += node.IsNative() ? "[native]: " : "[custom]: ";
    block += node.Message();
    if (node.Message().empty() || node.Message().back() != '\n') block += "\n";
    block += node.StackTrace().CSStackTrace + "\n";
    block += node.StackTrace().LuaStackTrace + "\n";
    block += "end " + Dashes() + "\n";
    return block;
}

void KVLogOutput2Txt::Output(const KVLogNode& node) {
    if (node.Message().starts_with(KVLogOutput2Unity::kPrefix)) return;
    if (!logWriterAction_) return;
    logWriterAction_->Push(EntryBlock(node));
}

void KVLogOutput2Txt::Write(const std::string& text) {
    std::lock_guard lock(locker_);
    if (!fileStream_) return;
    std::fwrite(text.data(), 1, text.size(), fileStream_);
    std::fputc('\n', fileStream_);
    std::fflush(fileStream_);
}

void KVLogOutput2Txt::OnDispose() {
    std::lock_guard lock(locker_);
    if (!fileStream_) return;
    std::fclose(fileStream_);
    fileStream_ = nullptr;
}

void KVLogOutput2Txt::Flush() {
    if (logWriterAction_) logWriterAction_->Drain();
}

}  // namespace Korvane::KVDebug
