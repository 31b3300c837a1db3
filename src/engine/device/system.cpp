/*
 * Starts an external opener program on addresses that pass a check, and answers the advertising
 * identifier request through the main loop. Each started process id is kept, and the next OpenURL
 * call collects those that have ended, so nothing waits for an opener.
 */
#include "engine/device/system.h"

#include <spawn.h>
#include <sys/wait.h>

#include <vector>

#include "core/loop.h"

extern char** environ;

namespace Engine {

namespace {

std::string& Opener() {
    static std::string opener = "xdg-open";
    return opener;
}

std::vector<pid_t>& Children() {
    static std::vector<pid_t> children;
    return children;
}

/// Collects the openers that have finished, so that none lingers as a zombie.
void Reap() {
    // WNOHANG makes waitpid return 0 for a child still running, which stays listed; a collected
    // child or an error is dropped.
    std::erase_if(Children(), [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace

bool System::IsOpenableUrl(std::string_view url) {
    const bool scheme = url.starts_with("http://") || url.starts_with("https://") || url.starts_with("mailto:");
    if (!scheme || url.size() > 8192) return false;
    for (const char c : url) {
        // Where char is signed, bytes from 0x80 up would be negative and fail the test below;
        // unsigned, they pass.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) return false;
    }
    return true;
}

bool System::OpenURL(const std::string& url) {
    Reap();
    if (!IsOpenableUrl(url)) return false;
    std::string program = Opener();
    // The argument array needs writable char pointers, so both strings are copied.
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
    Children().push_back(pid);
    return true;
}

void System::SetOpener(std::string program) { Opener() = std::move(program); }

bool System::RequestAdvertisingIdentifierAsync(AdvertisingIdAnswer answer) {
    if (!answer) return false;
    Loop::Main().Post([answer = std::move(answer)] { answer("", false, "this device has no advertising identifier"); });
    return true;
}

}  // namespace Engine
