#pragma once
/// Reads the bracket markup of rich texts into runs: [b] [i] [u] [s] [color=#rrggbb] (or
/// #aarrggbb) [size=n] [font=name] [url=target]...[/url] (or [url]target[/url]) and
/// [img]address[/img], nested in any order. A closing tag ends the latest open tag of its name,
/// even when others were opened after it. A tag it does not know, or one whose value does not
/// read, stays in the text as it was written; nothing it is given makes it throw.
#include <string>
#include <string_view>

#include "engine/ui/text/text_format.h"

namespace Engine::UI {

class UBBParser {
public:
    /// Runs of the text, in the base format where no tag says otherwise; neighbouring runs of one
    /// format are joined.
    RichText Parse(std::string_view text, const TextFormat& base = {}) const;
    /// The text with the tags it knows taken out; an image leaves nothing.
    std::string PlainText(std::string_view text) const;

    /// The size of [img] images in pixels; 0 leaves it to the layout.
    float defaultImageWidth = 0;
    float defaultImageHeight = 0;
};

}  // namespace Engine::UI
