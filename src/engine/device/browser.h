#pragma once
/// Opens addresses in the system browser. Only http and https addresses are opened: anything else
/// (a file, a program's own scheme) is refused, since addresses reach here from scripts and servers.
#include <functional>
#include <string>

namespace Engine {

class Browser {
public:
    /// False for an address that is not http or https, or that the system could not open.
    static bool Open(const std::string& url);
    /// Puts another opener in place of the system's (tests, headless runs); none restores it.
    static void SetOpener(std::function<bool(const std::string& url)> opener);
};

}  // namespace Engine
