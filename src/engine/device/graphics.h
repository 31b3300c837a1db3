#pragma once
/// What the graphics device and the processor report, as values that a test can set. Until a
/// drawing context reports its own they describe a modest device that samples no ASTC texture.
#include <array>
#include <cstdint>
#include <set>
#include <string_view>

namespace Engine {

/// The engine's texture-format numbers of the six ASTC block sizes, smallest block first.
struct AstcFormat {
    int32_t number;
    std::string_view name;
};
inline constexpr std::array<AstcFormat, 6> kAstcFormats{
    {{48, "ASTC_4x4"}, {49, "ASTC_5x5"}, {50, "ASTC_6x6"}, {51, "ASTC_8x8"}, {52, "ASTC_10x10"}, {53, "ASTC_12x12"}}};

struct GraphicsInfo {
    int32_t deviceVendorId = 0;  // PCI vendor id; 0x8086 is Intel
    std::string_view deviceName = "Korvane GLES";
    std::string_view deviceVersion = "OpenGL ES 3.0";
    int32_t memorySizeMB = 2048;
    int32_t processorFrequencyMHz = 2000;
    bool supportsInstancing = true;
    /// Texture formats by engine number that the device samples.
    std::set<int32_t> textureFormats;

    bool SupportsTextureFormat(int32_t number) const { return textureFormats.contains(number); }
};

class Graphics {
public:
    /// The values of this process; tests may change them freely.
    static GraphicsInfo& Info() {
        static GraphicsInfo info;
        return info;
    }
};

}  // namespace Engine
