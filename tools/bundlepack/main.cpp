// bundlepack: packs the bundle sources under assets/bundles into the bundle
// folder the game and the tests load. Run by the build; see assets/README.md.
//
//   bundlepack --sources DIR --settings FILE --out DIR

#include <cstdio>
#include <string>
#include <vector>

#include "engine/BundlePacker.h"
#include "engine/BundleSettings.h"
#include "engine/Files.h"

// Exits with 2 for a wrong command line, 1 when the settings cannot be read or parsed or the
// packing fails, and 0 on success, so the calling build can tell by the status. Messages about
// failures go to stderr.
int main(int argc, char** argv) {
    std::string sources, settingsFile, out;
    // Arguments are taken in pairs, and the bound keeps argv[i + 1] in range. With "--sources a
    // --out", argc is 4 and the loop stops at i = 3, so `out` stays empty and the check below
    // prints the usage.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string arg = argv[i];
        if (arg == "--sources")
            sources = argv[i + 1];
        else if (arg == "--settings")
            settingsFile = argv[i + 1];
        else if (arg == "--out")
            out = argv[i + 1];
        else {
            std::fprintf(stderr, "bundlepack: unknown argument %s\n", arg.c_str());
            return 2;
        }
    }
    if (sources.empty() || settingsFile.empty() || out.empty()) {
        std::fprintf(stderr, "usage: bundlepack --sources DIR --settings FILE --out DIR\n");
        return 2;
    }

    auto text = engine::Files::ReadText(settingsFile);
    if (!text) {
        std::fprintf(stderr, "bundlepack: cannot read the settings file %s\n",
                     settingsFile.c_str());
        return 1;
    }
    std::string error;
    auto settings = engine::BundleSettings::Parse(*text, error);
    if (!settings) {
        std::fprintf(stderr, "bundlepack: %s (%s)\n", error.c_str(), settingsFile.c_str());
        return 1;
    }

    std::vector<std::string> keys;
    // The keys are collected just for the count printed at the end.
    if (!engine::BundlePacker::Pack({sources, out, settings->xorKey}, error, &keys)) {
        std::fprintf(stderr, "bundlepack: %s\n", error.c_str());
        return 1;
    }
    std::printf("bundlepack: %zu bundles in %s\n", keys.size(), out.c_str());
    return 0;
}
