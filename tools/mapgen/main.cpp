// korvane-mapgen: writes the sample's world map from a seed: the 1300 x 1300 decoration layout,
// the meshes of the decoration kinds and the grounds of both levels of detail, below the
// BundleResources/ of a content source folder. The same seed gives the same bytes.
//
//     korvane-mapgen SOURCE SEED [DECORATIONS]
#include <cstdio>
#include <string>

#include "generate.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: korvane-mapgen SOURCE SEED [DECORATIONS]\n");
        return 2;
    }
    try {
        const auto seed = static_cast<uint32_t>(std::stoul(argv[2]));
        const int count = argc > 3 ? std::stoi(argv[3]) : 50000;
        const int placed = MapGen::WriteMap(argv[1], seed, count);
        std::printf("korvane-mapgen: %d decorations from seed %u\n", placed, seed);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "korvane-mapgen: %s\n", e.what());
        return 1;
    }
}
