#include "layout.h"

#include <cmath>
#include <cstring>
#include <random>

namespace MapGen {

const std::vector<Kind>& Kinds() {
    static const std::vector<Kind> kinds{{1, 1, 1}, {2, 1, 1}, {3, 1, 1}, {4, 2, 2}, {5, 3, 3}};
    return kinds;
}

namespace {

/// Smooth value noise on a lattice of `cell` cells, in [0, 1); the lattice comes from the seed.
class Noise {
public:
    Noise(std::mt19937& random, int cell) : cell_(cell), side_(kMapSize / cell + 2), values_(side_ * side_) {
        for (float& v : values_)
            v = static_cast<float>(random() >> 8) / 16777216.0f;
    }
    float At(int x, int y) const {
        const float fx = static_cast<float>(x) / cell_, fy = static_cast<float>(y) / cell_;
        const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
        const float tx = Smooth(fx - ix), ty = Smooth(fy - iy);
        const float a = Lerp(V(ix, iy), V(ix + 1, iy), tx);
        const float b = Lerp(V(ix, iy + 1), V(ix + 1, iy + 1), tx);
        return Lerp(a, b, ty);
    }

private:
    static float Smooth(float t) { return t * t * (3 - 2 * t); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
    float V(int x, int y) const { return values_[static_cast<size_t>(y * side_ + x)]; }

    int cell_;
    int side_;
    std::vector<float> values_;
};

/// The kind a spot takes, or 0: forests where the forest noise is high, mountains along the
/// ridges of the mountain noise, stones in between.
uint8_t KindAt(const Noise& forest, const Noise& ridge, int x, int y, uint32_t roll) {
    const float r = std::abs(ridge.At(x, y) - 0.5f);
    const float f = forest.At(x, y);
    const uint32_t pick = roll % 1000;
    if (r < 0.03f) return pick < 700 ? 5 : 4;
    if (r < 0.06f) return pick < 500 ? 4 : 3;
    if (f > 0.62f) return pick < 600 ? 1 : 2;
    if (f > 0.5f) return pick < 300 ? 1 : (pick < 330 ? 3 : 0);
    return pick < 40 ? 3 : (pick < 60 ? 1 : 0);
}

bool Free(const Layout& layout, int x, int y, const Kind& kind) {
    if (x + kind.sizeX > kMapSize || y + kind.sizeY > kMapSize) return false;
    for (int j = 0; j < kind.sizeY; ++j) {
        for (int i = 0; i < kind.sizeX; ++i) {
            if (layout.covered[static_cast<size_t>((y + j) * kMapSize + x + i)]) return false;
        }
    }
    return true;
}

}  // namespace

Layout Generate(uint32_t seed, int count) {
    std::mt19937 random(seed);
    const Noise forest(random, 60);
    const Noise ridge(random, 150);
    Layout layout;
    // Spots are drawn until the count is reached; a spot that takes no kind or has no room is passed over.
    for (long tries = 0; layout.placed < count && tries < 200L * count; ++tries) {
        const int x = static_cast<int>(random() % kMapSize);
        const int y = static_cast<int>(random() % kMapSize);
        const uint8_t id = KindAt(forest, ridge, x, y, random());
        if (id == 0) continue;
        const Kind& kind = Kinds()[id - 1];
        if (!Free(layout, x, y, kind)) continue;
        layout.origins[static_cast<size_t>(y * kMapSize + x)] = id;
        for (int j = 0; j < kind.sizeY; ++j) {
            for (int i = 0; i < kind.sizeX; ++i)
                layout.covered[static_cast<size_t>((y + j) * kMapSize + x + i)] = id;
        }
        ++layout.placed;
    }
    return layout;
}

std::string LayoutBytes(const Layout& layout) {
    std::string bytes(8 + layout.origins.size(), '\0');
    const int32_t side = kMapSize;  // rows, then columns; little-endian on every machine we build on
    std::memcpy(bytes.data(), &side, 4);
    std::memcpy(bytes.data() + 4, &side, 4);
    std::memcpy(bytes.data() + 8, layout.origins.data(), layout.origins.size());
    return bytes;
}

}  // namespace MapGen
