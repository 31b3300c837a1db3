#pragma once
/// Collects the engine log's errors and exceptions while it lives, and keeps standard error quiet.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/log.h"

namespace Engine::Testing {

class ErrorLog {
public:
    ErrorLog() {
        Debug::SetConsole(false);
        Debug::AddListener(listener_);
    }
    ~ErrorLog() {
        Debug::RemoveListener(listener_);
        Debug::SetConsole(true);
    }
    ErrorLog(const ErrorLog&) = delete;
    ErrorLog& operator=(const ErrorLog&) = delete;

    std::vector<std::string> errors;
    /// Whether one error mentions every one of `parts`.
    bool Has(std::initializer_list<std::string_view> parts) const {
        for (const std::string& e : errors) {
            bool all = true;
            for (std::string_view p : parts)
                all = all && e.find(p) != std::string::npos;
            if (all) return true;
        }
        return false;
    }

private:
    Debug::Listener listener_ =
        Debug::Listener::From([this](const std::string& message, const std::string&, LogType type) {
            if (type == LogType::Error || type == LogType::Exception) errors.push_back(message);
        });
};

}  // namespace Engine::Testing
