#include "framework/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace Korvane {

std::string DottedTypeName(const std::type_info& type) {
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    const std::string_view full = status == 0 && demangled ? demangled.get() : type.name();
    std::string dotted;
    dotted.reserve(full.size());
    for (size_t at = 0; at < full.size(); ++at) {
        const bool separator = full.compare(at, 2, "::") == 0;
        dotted += separator ? '.' : full[at];
        at += separator ? 1 : 0;
    }
    return dotted;
}

}  // namespace Korvane
