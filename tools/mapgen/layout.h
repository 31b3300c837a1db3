#pragma once
// The sample's decoration layout: kinds placed by seeded noise (forests, rocky ground, mountain
// ranges) so that no two footprints share a cell.
#include <cstdint>
#include <string>
#include <vector>

namespace MapGen {

constexpr int kMapSize = 1300;

/// A decoration kind as the catalogue describes it.
struct Kind {
    uint8_t cfgID;
    int sizeX;
    int sizeY;
};

/// The kinds of the sample catalogue, by cfgID order: tree, pine, rock, boulder, mountain.
const std::vector<Kind>& Kinds();

struct Layout {
    std::vector<uint8_t> origins = std::vector<uint8_t>(kMapSize * kMapSize);  // cfgID at a footprint's origin
    std::vector<uint8_t> covered = std::vector<uint8_t>(kMapSize * kMapSize);  // cfgID over every covered cell
    int placed = 0;
};

Layout Generate(uint32_t seed, int count);
/// The asset form: int32 rows, int32 columns, then a byte a cell, y outer.
std::string LayoutBytes(const Layout& layout);

}  // namespace MapGen
