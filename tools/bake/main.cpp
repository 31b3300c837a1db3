// Bakes the sample's GPU-skinned model into a content folder: korvane-bake OUTPUT_FOLDER
#include <exception>
#include <iostream>

#include "baker.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: korvane-bake OUTPUT_FOLDER\n";
        return 2;
    }
    try {
        Korvane::Bake::WriteFiles(Korvane::Bake::BakeSoldier(), argv[1]);
    } catch (const std::exception& e) {
        std::cerr << "korvane-bake: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
