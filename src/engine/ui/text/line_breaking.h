#pragma once
/// Where a line may break between two characters: after spaces, on either side of a Chinese,
/// Japanese or Korean character, but never before closing punctuation nor after opening
/// punctuation, so "，" and "）" stay with the character before them and "（" with the one after.
namespace Engine::UI::LineBreaking {

bool IsSpace(char32_t c);
bool IsIdeographic(char32_t c);
bool IsClosingPunctuation(char32_t c);
bool IsOpeningPunctuation(char32_t c);
/// Whether a line may end between `before` and `after`; U+FFFC (an inline image) breaks like an
/// ideograph.
bool CanBreakBetween(char32_t before, char32_t after);
/// Whether a character makes words with its neighbours (letters, digits, marks, underscore).
bool IsWordChar(char32_t c);

}  // namespace Engine::UI::LineBreaking
