/*
 * Copies the stored bytes into a string, minus a leading UTF-8 byte-order mark.
 */
#include "engine/assets/text_asset.h"

namespace Engine {

std::string TextAsset::text() const {
    std::string_view view = AsText(bytes_);
    if (view.starts_with("\xEF\xBB\xBF")) view.remove_prefix(3);
    return std::string(view);
}

}  // namespace Engine
