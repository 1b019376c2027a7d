#include "engine/BundlePacker.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/BundleFile.h"
#include "engine/BundleManifest.h"
#include "engine/BundleScramble.h"
#include "engine/BundleSettings.h"
#include "engine/Files.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBundleJson = "bundle.json";
constexpr const char* kAtlasSuffix = ".spriteatlas";

// One bundle held in memory between the scan and the write. `folder` serves error messages; `key`
// names the bundle in the manifest and in the output folder.
struct Source {
    std::string key;  // "file/bundle.ab"
    fs::path folder;
    std::vector<std::string> dependencies;
    std::vector<BundleEntry> entries;
};

// Applied at every folder level of the scan, so dot files and a README.md can sit anywhere among
// the sources without becoming assets.
bool Ignored(const fs::path& p) {
    std::string name = p.filename().string();
    return name.empty() || name.front() == '.' || name == "README.md";
}

// Upper case is refused, so two bundle keys cannot differ by case alone.
bool ValidFolderName(const std::string& name) {
    if (name.empty() || name.front() == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
    });
}

// Directory iteration has no defined order. Sorting gives entries the same order on each run,
// which WriteIfChanged needs in order to recognise an unchanged bundle.
std::vector<fs::path> SortedChildren(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Compares as unsigned char because plain char may be signed, and a byte such as 0x89 would then
// not match. Data that ends before the prefix does is no match.
bool StartsWith(const std::vector<std::uint8_t>& data, std::string_view prefix, size_t at = 0) {
    if (data.size() < at + prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (data[at + i] != static_cast<unsigned char>(prefix[i])) return false;
    return true;
}

// The kind of a source file by extension, with a sniff of its content so a
// mislabelled file fails the build rather than the renderer or the mixer.
bool Classify(const fs::path& file, const std::vector<std::uint8_t>& data, BundleEntry& entry,
              std::string& error) {
    static const std::set<std::string> text = {"csv", "json", "txt", "xml", "bytes"};
    std::string ext = Lower(file.extension().string());
    // The path's extension includes the dot: ".PNG" is lowered to ".png" and stored as "png".
    if (!ext.empty()) ext.erase(0, 1);
    entry.extension = ext;
    // Only the last extension is cut off: "a.b.csv" is named "a.b".
    entry.name = file.stem().string();
    // Text is accepted by extension alone, without a look at its content.
    if (text.count(ext)) {
        entry.kind = AssetKind::Text;
    } else if (ext == "png") {
        entry.kind = AssetKind::Sprite;
        if (!StartsWith(data, "\x89PNG\r\n\x1a\n"))
            return error = file.string() + ": not a PNG file", false;
    } else if (ext == "wav") {
        entry.kind = AssetKind::Audio;
        // A WAV file starts with "RIFF" and a 4-byte size, which puts "WAVE" at offset 8.
        if (!StartsWith(data, "RIFF") || !StartsWith(data, "WAVE", 8))
            return error = file.string() + ": not a WAV file", false;
    } else if (ext == "ogg") {
        entry.kind = AssetKind::Audio;
        if (!StartsWith(data, "OggS")) return error = file.string() + ": not an OGG file", false;
    } else {
        return error = file.string() +
                       ": unsupported asset type (text: csv json txt xml bytes; png; wav ogg)",
               false;
    }
    entry.data = data;
    return true;
}

bool ReadFile(const fs::path& file, std::vector<std::uint8_t>& out, std::string& error) {
    auto bytes = Files::ReadBytes(file.string());
    if (!bytes) return error = "cannot read " + file.string(), false;
    out = std::move(*bytes);
    return true;
}

bool ReadAtlas(const fs::path& dir, BundleEntry& atlas, std::string& error) {
    std::string name = dir.filename().string();
    atlas.kind = AssetKind::SpriteAtlas;
    // The folder name must be longer than the suffix, or the subtraction would wrap;
    // ReadBundleFolder checks that before calling. "icons.spriteatlas" gives "icons".
    atlas.name = name.substr(0, name.size() - std::string_view(kAtlasSuffix).size());
    atlas.extension = "spriteatlas";
    for (const fs::path& p : SortedChildren(dir)) {
        if (Ignored(p)) continue;
        BundleEntry sprite;
        std::vector<std::uint8_t> data;
        // Classify would accept text and sound files too, so the extension is tested first; what
        // passes here can become nothing but a sprite.
        if (!fs::is_regular_file(p) || Lower(p.extension().string()) != ".png")
            return error = p.string() + ": a sprite atlas holds PNG files only", false;
        if (!ReadFile(p, data, error) || !Classify(p, data, sprite, error)) return false;
        for (const BundleEntry& other : atlas.children)
            if (other.name == sprite.name)
                return error = p.string() + ": two sprites named '" + sprite.name + "'", false;
        atlas.children.push_back(std::move(sprite));
    }
    if (atlas.children.empty()) return error = dir.string() + ": empty sprite atlas", false;
    return true;
}

// Makes "ui/common" and "ui/common.ab" the same key, in the form ScanSources builds. The size test
// keeps the subtraction from wrapping on short names.
std::string ToKey(std::string name) {
    if (name.size() < 3 || name.compare(name.size() - 3, 3, ".ab") != 0) name += ".ab";
    return name;
}

bool ReadBundleJson(const fs::path& file, Source& source, std::string& error) {
    auto text = Files::ReadText(file.string());
    if (!text) return error = "cannot read " + file.string(), false;
    nlohmann::json root = nlohmann::json::parse(*text, nullptr, false);
    if (root.is_discarded() || !root.is_object())
        return error = file.string() + ": not a JSON object", false;
    for (const auto& [name, value] : root.items()) {
        // Unknown members are errors, so a misspelt "dependencies" cannot silently leave a bundle
        // without them.
        if (name != "dependencies")
            return error = file.string() + ": unknown setting '" + name + "'", false;
        if (!value.is_array())
            return error = file.string() + ": dependencies must be a list", false;
        for (const auto& d : value) {
            // The type is tested first because get<std::string>() throws on any other type.
            if (!d.is_string() || d.get<std::string>().find('/') == std::string::npos)
                return error = file.string() + ": a dependency is written \"file/bundle\"", false;
            // Whether the bundle exists is not known yet; the manifest's Validate decides that
            // once all sources are scanned.
            source.dependencies.push_back(ToKey(d.get<std::string>()));
        }
    }
    return true;
}

// Ordinary subfolders are walked recursively and flattened into the same bundle, without keeping
// the folder name. `seen` is passed down, so a clash between two subfolders is found as well.
bool ReadBundleFolder(const fs::path& dir, bool isRoot, Source& source,
                      std::map<std::pair<std::string, AssetKind>, fs::path>& seen,
                      std::string& error) {
    for (const fs::path& p : SortedChildren(dir)) {
        if (Ignored(p)) continue;
        // Special only at the top of the bundle folder. Deeper down, a bundle.json is an ordinary
        // text asset.
        if (isRoot && p.filename() == kBundleJson) {
            if (!ReadBundleJson(p, source, error)) return false;
            continue;
        }
        BundleEntry entry;
        if (fs::is_directory(p)) {
            std::string name = p.filename().string();
            // The length test comes first, so the subtraction cannot wrap and an atlas is left
            // with a non-empty name.
            if (name.size() <= std::string_view(kAtlasSuffix).size() ||
                name.compare(name.size() - std::string_view(kAtlasSuffix).size(), std::string::npos,
                             kAtlasSuffix) != 0) {
                if (!ReadBundleFolder(p, false, source, seen, error)) return false;
                continue;
            }
            if (!ReadAtlas(p, entry, error)) return false;
        } else {
            std::vector<std::uint8_t> data;
            if (!ReadFile(p, data, error) || !Classify(p, data, entry, error)) return false;
        }
        // On a clash, emplace keeps the earlier path, which the message then names. "table.csv"
        // and "table.json" clash because both are text named "table"; "icon.png" and "icon.csv" do
        // not.
        auto [it, fresh] = seen.emplace(std::make_pair(entry.name, entry.kind), p);
        if (!fresh)
            return error = p.string() + ": same asset name and type as " + it->second.string(),
                   false;
        source.entries.push_back(std::move(entry));
    }
    return true;
}

bool ScanSources(const fs::path& root, std::vector<Source>& out, std::string& error) {
    if (!fs::is_directory(root)) return error = "no source folder " + root.string(), false;
    for (const fs::path& fileDir : SortedChildren(root)) {
        if (Ignored(fileDir)) continue;
        if (!fs::is_directory(fileDir))
            return error = fileDir.string() + ": assets belong in <file>/<bundle>/ folders", false;
        if (!ValidFolderName(fileDir.filename().string()))
            return error = fileDir.string() + ": folder names use a-z 0-9 _ - .", false;
        // The manifest is written under this name directly in the output folder, where a folder of
        // the same name would collide with it.
        if (fileDir.filename() == BundlePacker::kManifestFileName)
            return error = fileDir.string() + ": the name is the manifest's", false;
        for (const fs::path& bundleDir : SortedChildren(fileDir)) {
            if (Ignored(bundleDir)) continue;
            if (!fs::is_directory(bundleDir))
                return error = bundleDir.string() + ": assets belong in <file>/<bundle>/ folders",
                       false;
            if (!ValidFolderName(bundleDir.filename().string()))
                return error = bundleDir.string() + ": folder names use a-z 0-9 _ - .", false;
            Source s;
            // Folder ui/common gives "ui/common.ab", which Pack also uses as the path below the
            // output folder.
            s.key = fileDir.filename().string() + "/" + bundleDir.filename().string() + ".ab";
            s.folder = bundleDir;
            // New for each bundle, so different bundles may hold assets of the same name and kind.
            std::map<std::pair<std::string, AssetKind>, fs::path> seen;
            if (!ReadBundleFolder(bundleDir, true, s, seen, error)) return false;
            out.push_back(std::move(s));
        }
    }
    return true;
}

// Writes only when the content changed, so unchanged bundles keep their dates.
bool WriteIfChanged(const std::string& path, std::span<const std::uint8_t> bytes,
                    std::string& error) {
    std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // If the old file cannot be read, for instance on a first build, the content is written.
    if (auto old = Files::ReadText(path); old && *old == content) return true;
    if (!Files::WriteAtomic(path, content)) return error = "cannot write " + path, false;
    return true;
}

// Collects the paths first and deletes afterwards, so the tree does not change while it is being
// walked. A file that cannot be removed does not fail the pack.
void RemoveStale(const fs::path& out, const std::set<std::string>& keep) {
    std::error_code ec;
    std::vector<fs::path> stale;
    for (auto it = fs::recursive_directory_iterator(out, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".ab") continue;
        // The generic form uses "/" on every platform, as the keys in `keep` do.
        std::string rel = fs::relative(it->path(), out, ec).generic_string();
        if (!keep.count(rel)) stale.push_back(it->path());
    }
    for (const fs::path& p : stale) {
        fs::remove(p, ec);
        fs::path dir = p.parent_path();
        // Removes a folder once its last file is gone, but not the output folder itself.
        if (dir != out && fs::is_empty(dir, ec)) fs::remove(dir, ec);
    }
}

}  // namespace

bool BundlePacker::Pack(const BundlePackDef& def, std::string& error,
                        std::vector<std::string>* keysWritten) {
    std::string settingsError;
    // Formats the key as settings text and parses it back, so a key that Parse refuses stops the
    // pack before any source is read.
    if (!BundleSettings::Parse(BundleSettings::Format({def.xorKey}), settingsError)) {
        error = settingsError;
        return false;
    }
    std::vector<Source> sources;
    // Walking directories can throw, for example on a folder without read permission.
    try {
        if (!ScanSources(def.sourceFolder, sources, error)) return false;
    } catch (const fs::filesystem_error& e) {
        error = e.what();
        return false;
    }

    BundleManifest manifest;
    // The result can be ignored: each key comes from a different pair of folders, so none repeats.
    for (const Source& s : sources) manifest.Add(s.key, s.dependencies);
    if (!manifest.Validate(error)) return false;

    const fs::path out = def.outputFolder;
    if (!Files::CreateDirectories(out.string())) {
        error = "cannot create " + out.string();
        return false;
    }
    std::set<std::string> keep;
    for (const Source& s : sources) {
        auto bytes = BundleFile::Encode(s.entries, error);
        if (!bytes) {
            error = s.folder.string() + ": " + error;
            return false;
        }
        // Scrambled after encoding, so the stored checksum is that of the plain bytes and a reader
        // has to unscramble before decoding.
        BundleScramble::Apply(*bytes, def.xorKey);
        if (!WriteIfChanged((out / s.key).string(), *bytes, error)) return false;
        keep.insert(s.key);
        // Reported for unchanged bundles too, since WriteIfChanged also returns true when it skips
        // the write.
        if (keysWritten) keysWritten->push_back(s.key);
    }
    // Runs after every bundle is written, so a failure in the loop above deletes nothing.
    RemoveStale(out, keep);

    std::string settings = BundleSettings::Format({def.xorKey});
    if (!WriteIfChanged((out / std::string(BundleSettings::kFileName)).string(),
                        {reinterpret_cast<const std::uint8_t*>(settings.data()), settings.size()},
                        error))
        return false;

    // The manifest goes last and is always rewritten: it is the build's stamp.
    std::string json = manifest.ToJson();
    // The manifest travels as a bundle with a single text asset, so it can be read with the same
    // format code as the others.
    BundleEntry manifestEntry{AssetKind::Text,
                              std::string(BundleManifest::kObjectName),
                              "json",
                              std::vector<std::uint8_t>(json.begin(), json.end()),
                              {}};
    auto manifestBytes = BundleFile::Encode({manifestEntry}, error);
    if (!manifestBytes) return false;
    const std::string manifestPath = (out / kManifestFileName).string();
    std::string_view content(reinterpret_cast<const char*>(manifestBytes->data()),
                             manifestBytes->size());
    if (!Files::WriteAtomic(manifestPath, content)) {
        error = "cannot write " + manifestPath;
        return false;
    }
    return true;
}

}  // namespace engine
