#pragma once
/// The KV log's text file: one file a start day, "log_yyyyMMdd.txt" in the persistent data
/// folder's "log/", opened for appending when the output is made and kept for the whole run, also
/// past midnight. Each start appends its banner below what the day's earlier starts wrote.
///
/// Entries are formatted on the calling thread and written by one writer thread in the order they
/// were handed over, each write flushed at once; a log call never waits for the disk. A file that
/// cannot be opened is reported once as an engine-log error and the run goes on without it.
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>

#include "framework/kv_log_outputer.h"
#include "framework/kv_log_write_queue.h"

namespace Korvane::KVDebug {

class KVLogOutput2Txt final : public IKVLogOutputer {
public:
    KVLogOutput2Txt();
    ~KVLogOutput2Txt() override;
    KVLogOutput2Txt(const KVLogOutput2Txt&) = delete;
    KVLogOutput2Txt& operator=(const KVLogOutput2Txt&) = delete;

    void Output(const KVLogNode& node) override;
    /// Closes the file; texts that reach the writer afterwards are dropped.
    void OnDispose() override;
    void Flush() override;

    const std::string& FilePath() const { return _filePath; }

    /// The five lines that open every start.
    static std::string Banner();
    /// The block of one record, without the line break that each write adds.
    static std::string EntryBlock(const KVLogNode& node);

private:
    /// Runs on the writer thread. A failed write or flush loses that text and nothing else.
    void Write(const std::string& text);

    std::string _logPath;   // the persistent data folder + "/log/"
    std::string _fileName;  // "log_{0}.txt" with the start day
    std::string _filePath;
    std::FILE* _fileStream = nullptr;  // also the text writer: UTF-8 as given, "\n" line breaks
    std::mutex _locker;
    std::unique_ptr<WriteQueue> _logWriterAction;  // none when the file could not be opened
};

}  // namespace Korvane::KVDebug
