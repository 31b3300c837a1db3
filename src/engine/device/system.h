#pragma once
/// What the host asks of the operating system: opening an address in the system browser and the
/// advertising identifier.
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

class System {
public:
    /// Whether an address may be handed to the browser: http, https or mailto, with no spaces or
    /// control characters, and not looking like an option.
    static bool IsOpenableUrl(std::string_view url);
    /// Starts the system's opener ("xdg-open", or the `opener` a test sets) on the address, as a
    /// program of its own and never through a shell. False for an address that is refused or when
    /// the opener cannot start.
    static bool OpenURL(const std::string& url);
    static void SetOpener(std::string program);

    using AdvertisingIdAnswer =
        std::function<void(const std::string& id, bool trackingEnabled, const std::string& error)>;
    /// Answers in a later frame. A desktop has no advertising identifier, so the answer is an empty
    /// one, with tracking off and the reason.
    static bool RequestAdvertisingIdentifierAsync(AdvertisingIdAnswer answer);
};

}  // namespace Engine
