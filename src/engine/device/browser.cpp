#include "engine/device/browser.h"

#include <SDL.h>

#include "engine/scene/log.h"

namespace Engine {

namespace {

std::function<bool(const std::string&)>& Opener() {
    static std::function<bool(const std::string&)> opener;
    return opener;
}

bool IsWebAddress(const std::string& url) {
    const auto scheme = url.substr(0, url.find(':'));
    std::string lower;
    for (char c : scheme)
        lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return (lower == "http" || lower == "https") && url.size() > scheme.size() + 3 &&
           url.compare(scheme.size(), 3, "://") == 0;
}

}  // namespace

bool Browser::Open(const std::string& url) {
    if (!IsWebAddress(url)) {
        Debug::LogWarning("Browser: only http and https addresses are opened");
        return false;
    }
    if (Opener()) return Opener()(url);
    return SDL_OpenURL(url.c_str()) == 0;
}

void Browser::SetOpener(std::function<bool(const std::string& url)> opener) { Opener() = std::move(opener); }

}  // namespace Engine
