#pragma once
// Packs a folder of bundle sources into a bundle folder: one bundle file per
// source folder, the manifest bundle and the settings copy the loader reads.
//
// Source layout (see assets/README.md):
//   <source>/<file>/<bundle>/...      becomes  <output>/<file>/<bundle>.ab
//   .../bundle.json                   {"dependencies": ["<file>/<bundle>", ...]}
//   *.csv *.json *.txt *.xml *.bytes  text assets
//   *.png                             sprites        *.wav *.ogg  sound clips
//   <name>.spriteatlas/*.png          the sprite atlas <name>
// An asset is named by its file name without extension. Folder names use
// a-z, 0-9, '_', '-' and '.'. Output files are scrambled with the key; the
// manifest bundle "ab_local" is stored plain.

#include <string>
#include <vector>

namespace engine {

struct BundlePackDef {
    std::string sourceFolder;
    std::string outputFolder;
    std::string xorKey;  // 10 characters; written to <output>/bundle.settings
};

class BundlePacker {
  public:
    static constexpr const char* kManifestFileName = "ab_local";

    // Writes the bundle folder; bundles no longer in the sources are removed.
    // False, reason in `error` (never the key), on the first problem.
    static bool Pack(const BundlePackDef& def, std::string& error,
                     std::vector<std::string>* keysWritten = nullptr);
};

}  // namespace engine
