/*
 * Answers questions about a finished layout for carets, selections, hit tests and links. The
 * methods only read what Build left in lines_, chars_, text_ and links_, and before any Build they
 * fall back to fixed results. Positions are character indices from 0 to the character count, the
 * last being the place after the text.
 */
#include <algorithm>

#include "engine/ui/text/line_breaking.h"
#include "engine/ui/text/text_layout.h"

namespace Engine::UI {

int32_t TextLayout::LineOf(int32_t charIndex) const {
    if (lines_.empty()) return 0;
    if (charIndex >= 0 && charIndex < static_cast<int32_t>(chars_.size())) {
        return chars_[static_cast<size_t>(charIndex)].line;
    }
    return charIndex < 0 ? 0 : static_cast<int32_t>(lines_.size()) - 1;
}

Rect TextLayout::CaretRect(int32_t charIndex) const {
    if (lines_.empty()) return Rect(kGutter, kGutter, 1, 0);
    const int32_t count = static_cast<int32_t>(chars_.size());
    charIndex = std::clamp(charIndex, 0, count);
    const TextLine& line = lines_[static_cast<size_t>(LineOf(charIndex))];
    float x = line.x;
    if (charIndex < count) {
        // After the last character the caret stands at that character's right edge, unless the
        // last line is empty. For "ab" and a line break, index 3 lies on the second line and keeps
        // that line's x, as the last character belongs to the line above.
        x = chars_[static_cast<size_t>(charIndex)].x;
    } else if (line.charCount > 0) {
        const TextChar& last = chars_.back();
        x = last.x + last.width;
    }
    return Rect(x, line.y, 1, line.height);
}

std::vector<Rect> TextLayout::SelectionRects(int32_t start, int32_t end) const {
    std::vector<Rect> rects;
    if (start > end) std::swap(start, end);
    for (const TextLine& line : lines_) {
        // Cutting the range to each line also keeps the indices valid when `start` or `end` lies
        // outside the text.
        const int32_t from = std::max(start, line.firstChar);
        const int32_t to = std::min(end, line.firstChar + line.charCount);
        if (from >= to) continue;
        const TextChar& a = chars_[static_cast<size_t>(from)];
        const TextChar& b = chars_[static_cast<size_t>(to - 1)];
        rects.emplace_back(a.x, line.y, b.x + b.width - a.x, line.height);
    }
    return rects;
}

int32_t TextLayout::HitTest(const Vector2& point) const {
    if (lines_.empty()) return 0;
    size_t l = 0;
    // Spacing between two lines counts towards the upper one, and a point above the text stays on
    // the first line.
    while (l + 1 < lines_.size() && point.y >= lines_[l + 1].y) {
        ++l;
    }
    const TextLine& line = lines_[l];
    int32_t end = line.firstChar + line.charCount;
    // The caret stays on this line: before its line break, or before the space a wrap ended it with.
    if (l + 1 < lines_.size() && end > line.firstChar) {
        const char32_t last = text_[static_cast<size_t>(end - 1)];
        if (last == U'\n' || LineBreaking::IsSpace(last)) --end;
    }
    for (int32_t i = line.firstChar; i < end; ++i) {
        const TextChar& c = chars_[static_cast<size_t>(i)];
        // The middle of the character decides: with x = 10 and width 8, a point at 13 gives the
        // place before it and 15 the place after.
        if (point.x < c.x + c.width / 2) return i;
    }
    return end;
}

const TextLink* TextLayout::LinkAt(const Vector2& point) const {
    for (const TextLink& link : links_) {
        // The pointer leads into links_ and is valid only until the next Build.
        if (link.rect.Contains(point)) return &link;
    }
    return nullptr;
}

}  // namespace Engine::UI
