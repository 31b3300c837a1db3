#pragma once
/// What the debug tools' tests share: the host's classes declared up to the developer tools, and
/// a record of the engine log's entries on the main thread.
#include <string>
#include <string_view>
#include <vector>

#include "devtools_types.h"
#include "engine/scene/log.h"

namespace Korvane::Testing {

inline void DeclareDebugToolTypes() { DeclareDevtoolsTypes(); }

/// Every entry the engine log writes on the main thread while it lives; standard error stays
/// quiet meanwhile.
class LogLines {
public:
    struct Entry {
        std::string message;
        Engine::LogType type;
    };

    LogLines() {
        Engine::Debug::SetConsole(false);
        Engine::Debug::AddListener(listener_);
    }
    ~LogLines() {
        Engine::Debug::RemoveListener(listener_);
        Engine::Debug::SetConsole(true);
    }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    std::vector<Entry> entries;

    /// The index of the first entry after `from` that contains `part`, or -1.
    int Find(std::string_view part, int from = -1) const {
        for (int i = from + 1; i < static_cast<int>(entries.size()); ++i) {
            if (entries[static_cast<size_t>(i)].message.find(part) != std::string::npos) return i;
        }
        return -1;
    }
    int Count(std::string_view part) const {
        int n = 0;
        for (int i = Find(part); i >= 0; i = Find(part, i))
            ++n;
        return n;
    }

private:
    Engine::Debug::Listener listener_ =
        Engine::Debug::Listener::From([this](const std::string& message, const std::string&, Engine::LogType type) {
            entries.push_back({message, type});
        });
};

}  // namespace Korvane::Testing
