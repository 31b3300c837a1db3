#include "script/native_entries.h"

#include <array>
#include <utility>

#include "script/payload.h"

namespace Engine::Script {
namespace {

// Typed and constant, so the table needs no initialisation at start-up; the cast to the untyped
// entry happens on the way out.
constexpr std::array<std::pair<std::string_view, PayloadFunction>, 2> kPayloadEntries{{
    {"escape", &::escape},
    {"strip", &::strip},
}};

}  // namespace

NativeEntry FindNativeEntry(std::string_view name) {
    for (const auto& [entryName, entry] : kPayloadEntries) {
        if (entryName == name) return reinterpret_cast<NativeEntry>(entry);
    }
    return nullptr;
}

}  // namespace Engine::Script
