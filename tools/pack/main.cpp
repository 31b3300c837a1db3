// korvane-pack SOURCE OUTPUT [--platform NAME]: a content source folder into a package and a
// content-server tree. Exits 1 with one line naming the file and member at fault.
#include <iostream>

#include "core/command_line.h"
#include "packer.h"

int main(int argc, char** argv) {
    Engine::CommandLine line("Packs a content source folder into a package and a content-server tree", "korvane-pack");
    Korvane::Pack::Options options;
    line.Add("source", options.source, "the content source folder").Required();
    line.Add("output", options.output, "where package/ and server/ are written").Required();
    line.Add("--platform", options.platform, "the platform folder of the bundles").ShowDefault();
    if (const auto status = line.Parse(argc, argv)) return *status;
    try {
        Korvane::Pack::PackContent(options);
    } catch (const std::exception& error) {
        std::cerr << "korvane-pack: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
