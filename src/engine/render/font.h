#pragma once
/// A font file as content: the bytes of a TrueType font and the name it is known by. Text
/// drawing rasterises it at the sizes it needs; this asset only keeps the file.
#include <string>

#include "core/bytes.h"
#include "engine/assets/asset.h"

namespace Engine {

class Font : public Asset {
public:
    explicit Font(Bytes bytes) : bytes_(std::move(bytes)) {}
    const Bytes& bytes() const { return bytes_; }

private:
    Bytes bytes_;
};

}  // namespace Engine
