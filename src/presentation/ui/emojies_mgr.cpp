/*
 * Links emoji code points to package images and to text. AddEmojie and EmojieTo16String share one
 * hexadecimal form, so the string made from an emoji matches the item name looked up for its key.
 */
#include "presentation/ui/emojies_mgr.h"

#include <charconv>

#include "core/error.h"
#include "core/text.h"
#include "engine/ui/package.h"
#include "engine/ui/text_input.h"

namespace Korvane {

namespace {

// Writes no prefix and no leading zeros; 32 bits need at most 8 of the 16 characters.
std::string Hex(uint32_t value) {
    char digits[16];
    auto end = std::to_chars(digits, digits + sizeof digits, value, 16).ptr;
    return std::string(digits, end);
}

}  // namespace

const std::shared_ptr<EmojiesMgr>& EmojiesMgr::getInstance() {
    static const auto instance = std::make_shared<EmojiesMgr>();
    return instance;
}

void EmojiesMgr::AddEmojie(uint32_t key, const std::string& pkgName, const std::string&) {
    if (_emojies.contains(key)) return;
    const std::string url = Engine::UI::UIPackage::GetItemURL(pkgName, Hex(key));
    // A missing item leaves the key free, so a later call with another package can still add it.
    if (url.empty()) return;
    _emojies.emplace(key, Engine::UI::Emoji(url));
}

void EmojiesMgr::TextInputAddEmojie(Engine::UI::TextInput& input, const std::string& resName) {
    uint32_t code = 0;
    const char* end = resName.data() + resName.size();
    auto [at, error] = std::from_chars(resName.data(), end, code, 16);
    // The whole text must parse: "0x1f600" stops at the x and is refused. Values above U+10FFFF
    // and the surrogates D800 to DFFF are not characters either.
    const bool valid = !resName.empty() && error == std::errc() && at == end && code <= 0x10FFFF &&
                       !(code >= 0xD800 && code <= 0xDFFF);
    if (!valid) throw Engine::ArgumentError("TextInputAddEmojie: '" + resName + "' is no code point in hexadecimal");
    std::string character;
    Engine::Text::AppendUtf8(character, static_cast<char32_t>(code));
    input.ReplaceSelection(character);
}

std::string EmojiesMgr::EmojieTo16String(const std::string& emojie) {
    if (emojie.empty()) return "";
    size_t pos = 0;
    return Hex(static_cast<uint32_t>(Engine::Text::DecodeUtf8(emojie, pos)));
}

}  // namespace Korvane
