// korvane-pack SOURCE OUTPUT [--platform NAME]: a content source folder into a package and a
// content-server tree. Exits 1 with one line naming the file and member at fault.
#include <CLI/CLI.hpp>
#include <iostream>

#include "packer.h"

int main(int argc, char** argv) {
    CLI::App app("Packs a content source folder into a package and a content-server tree", "korvane-pack");
    Korvane::Pack::Options options;
    app.add_option("source", options.source, "the content source folder")->required();
    app.add_option("output", options.output, "where package/ and server/ are written")->required();
    app.add_option("--platform", options.platform, "the platform folder of the bundles")->capture_default_str();
    CLI11_PARSE(app, argc, argv);
    try {
        Korvane::Pack::PackContent(options);
    } catch (const std::exception& error) {
        std::cerr << "korvane-pack: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
