#pragma once
/// A text or a block of bytes from a bundle or the package: configuration, catalogues, Lua sources.
#include <string>
#include <string_view>

#include "core/bytes.h"
#include "engine/assets/asset.h"

namespace Engine {

class TextAsset : public Asset {
public:
    explicit TextAsset(Bytes bytes) : bytes_(std::move(bytes)) {}
    explicit TextAsset(std::string_view text) : bytes_(ToBytes(text)) {}

    /// The bytes as UTF-8 text; a byte-order mark is left out.
    std::string text() const;
    const Bytes& bytes() const { return bytes_; }

private:
    Bytes bytes_;
};

}  // namespace Engine
