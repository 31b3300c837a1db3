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

}  // namespace

KVLogOutput2Txt::KVLogOutput2Txt()
    : _logPath(Engine::Device::Info().persistentDataPath + "/log/"),
      _fileName(Engine::Format("log_{0}.txt", Engine::DateTime::Now().ToString("yyyyMMdd"))),
      _filePath(_logPath + _fileName) {
    std::error_code error;
    std::filesystem::create_directories(_logPath, error);
    if (error) {
        Engine::Debug::LogError("KVLog: cannot create the log folder " + _logPath + ": " + error.message());
        return;
    }
    _fileStream = std::fopen(_filePath.c_str(), "ab");
    if (!_fileStream) {
        Engine::Debug::LogError("KVLog: cannot open the log file " + _filePath + ": " + std::strerror(errno));
        return;
    }
    _logWriterAction = std::make_unique<WriteQueue>([this](const std::string& text) { Write(text); });
    _logWriterAction->Push(Banner());
}

KVLogOutput2Txt::~KVLogOutput2Txt() {
    _logWriterAction.reset();  // writes what is queued, then joins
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
    block += "begin ------------------------------------------------------\n";
    block += node.Time().ToString("yyyy-MM-dd HH:mm:ss");
    block += "[frameCount:" + std::to_string(node.FrameCount()) + "]: ";
    block += "[" + Engine::EnumName(node.Type()) + "]: ";
    block += node.IsNative() ? "[native]: " : "[custom]: ";
    block += node.Message();
    if (node.Message().empty() || node.Message().back() != '\n') block += "\n";
    block += node.StackTrace().CSStackTrace + "\n";
    block += node.StackTrace().LuaStackTrace + "\n";
    block += "end ------------------------------------------------------\n";
    return block;
}

void KVLogOutput2Txt::Output(const KVLogNode& node) {
    if (node.Message().starts_with(KVLogOutput2Unity::kPrefix)) return;
    if (!_logWriterAction) return;
    _logWriterAction->Push(EntryBlock(node));
}

void KVLogOutput2Txt::Write(const std::string& text) {
    std::lock_guard lock(_locker);
    if (!_fileStream) return;
    std::fwrite(text.data(), 1, text.size(), _fileStream);
    std::fputc('\n', _fileStream);
    std::fflush(_fileStream);
}

void KVLogOutput2Txt::OnDispose() {
    std::lock_guard lock(_locker);
    if (!_fileStream) return;
    std::fclose(_fileStream);
    _fileStream = nullptr;
}

void KVLogOutput2Txt::Flush() {
    if (_logWriterAction) _logWriterAction->Drain();
}

}  // namespace Korvane::KVDebug
