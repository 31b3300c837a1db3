#pragma once
/// The emoji table that scripts hand to text fields: code points to image items of a UI package,
/// and the typing of an emoji into a text input.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/ui/text/emoji.h"
#include "engine/ui/text/ubb_parser.h"

namespace Engine::UI {
class TextInput;
}

namespace Korvane {

class EmojiesMgr {
public:
    static const std::shared_ptr<EmojiesMgr>& getInstance();

    /// Adds the item of `pkgName` named by the code point in lower-case hexadecimal (U+1F600:
    /// "1f600"); nothing when the key is there or the package has no such item.
    void AddEmojie(uint32_t key, const std::string& pkgName, const std::string& resName);
    Engine::UI::EmojiTable& GetEmojies() { return _emojies; }
    /// Replaces the input's selection by the character whose code point `resName` gives in
    /// hexadecimal; throws ArgumentError for text that is no code point.
    void TextInputAddEmojie(Engine::UI::TextInput& input, const std::string& resName);
    /// The code point of the first character, in lower-case hexadecimal; "" for empty text.
    std::string EmojieTo16String(const std::string& emojie);

    /// Made with the manager for the scripts; the manager does not use it.
    std::shared_ptr<Engine::UI::UBBParser> UbbParser = std::make_shared<Engine::UI::UBBParser>();

private:
    Engine::UI::EmojiTable _emojies;
};

}  // namespace Korvane
