/*
 * Derives from a file name a run of bytes whose length serves as that name's offset. The name
 * loses its folders and extension, becomes ASCII, passes through the native "escape" entry and is
 * cut to a length computed from its hash. Escape and Strip share the lazily resolved entry slots
 * with their raw pointer counterparts.
 */
#include <atomic>

#include "core/error.h"
#include "core/text.h"
#include "framework/name_offset.h"
#include "framework/native_payload.h"
#include "framework/util.h"
#include "script/native_entries.h"

namespace Korvane {
namespace {

using Engine::Script::PayloadFunction;

// Resolved on first use and kept for the process. Threads that race on the first call store the
// same address, so no lock is needed.
constinit std::atomic<PayloadFunction> escapeEntry{nullptr};
constinit std::atomic<PayloadFunction> stripEntry{nullptr};

PayloadFunction Resolve(std::atomic<PayloadFunction>& slot, const char* name) {
    // The slot stays null when the lookup throws, so a later call tries again.
    PayloadFunction function = slot.load(std::memory_order_acquire);
    if (function) return function;
    const Engine::Script::NativeEntry entry = Engine::Script::FindNativeEntry(name);
    if (!entry) throw Engine::Error(std::string("The scripting library has no native entry \"") + name + "\"");
    function = reinterpret_cast<PayloadFunction>(entry);
    slot.store(function, std::memory_order_release);
    return function;
}

// The final path component without its last extension; a backslash is an ordinary character.
std::string_view BundleFileName(std::string_view name) {
    // "ui/main.panel.ab" becomes "main.panel". Folders go first, so a dot in a folder name is not
    // taken for the extension.
    const size_t slash = name.rfind('/');
    if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
    const size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? name : name.substr(0, dot);
}

Engine::Bytes AsciiBytes(std::string_view text) {
    Engine::Bytes bytes;
    bytes.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        // DecodeUtf8 moves pos past the whole character, so a two-byte "é" yields a single '?',
        // not two.
        const char32_t cp = Engine::Text::DecodeUtf8(text, pos);
        bytes.push_back(cp < 0x80 ? static_cast<uint8_t>(cp) : uint8_t{'?'});
    }
    return bytes;
}

Engine::Bytes EscapedFileName(std::string_view name) { return Util::Escape(AsciiBytes(BundleFileName(name))); }

}  // namespace

// Measured on NameBytes itself, so the offset and the bytes cannot disagree in length.
int32_t Util::Offset(std::string_view name) { return static_cast<int32_t>(NameBytes(name).size()); }

Engine::Bytes Util::NameBytes(std::string_view name) {
    Engine::Bytes escaped = EscapedFileName(name);
    // The hash covers the full escaped bytes, since the argument is computed before resize changes
    // them. A length beyond the current size would append zero bytes; a negative one would turn
    // into a huge size_t.
    escaped.resize(static_cast<size_t>(NameOffset::FromHash(ComputeHash(escaped), escaped.size())));
    return escaped;
}

int32_t Util::ComputeHash(Engine::ByteSpan data) { return NameOffset::Hash(data); }

Engine::Bytes Util::Escape(Engine::Bytes content) {
    return RunPayload(Resolve(escapeEntry, "escape"), std::move(content));
}

Engine::Bytes Util::Strip(Engine::Bytes content) {
    return RunPayload(Resolve(stripEntry, "strip"), std::move(content));
}

unsigned char* Util::escape(const unsigned char* content, int32_t len, int32_t* outlen) {
    return Resolve(escapeEntry, "escape")(content, len, outlen);
}

unsigned char* Util::strip(const unsigned char* content, int32_t len, int32_t* outlen) {
    return Resolve(stripEntry, "strip")(content, len, outlen);
}

}  // namespace Korvane
