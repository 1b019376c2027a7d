/*
 * Tests the bundle format from the bytes upwards: encoding and decoding, serving objects,
 * scrambling, the dependency manifest, the settings file that carries the key, and the packer that
 * combines them all. Sample entries are encoded once per test and then read back, or damaged first
 * to see which check refuses them. A packed bundle has to be unscrambled before it can be decoded,
 * while the manifest bundle is stored plain. Errors are compared by fragment, and those concerning
 * the key must not contain its value.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <functional>
#include <string>
#include <vector>

#include "AssetTestSupport.h"
#include "engine/Bundle.h"
#include "engine/BundleFile.h"
#include "engine/BundleManifest.h"
#include "engine/BundlePacker.h"
#include "engine/BundleScramble.h"
#include "engine/BundleSettings.h"
#include "engine/Files.h"
#include "support/TestRuntime.h"

using engine::AssetKind;
using engine::BundleEntry;
using engine::BundleFile;
using engine::BundleManifest;
using Bytes = std::vector<std::uint8_t>;

namespace {

// A literal is converted up to its first zero byte, so sample data given this way must not contain
// one.
Bytes B(std::string_view s) {
    return Bytes(s.begin(), s.end());
}

// Order and repetition matter to the tests. The sprite "logo" stands before the text "logo", which
// decides what a lookup of any kind returns, and the atlas is entry 4 with "coin" as its second
// child. The atlas carries no data of its own, only children.
std::vector<BundleEntry> SampleEntries() {
    std::vector<BundleEntry> atlasSprites = {{AssetKind::Sprite, "star", "png", B("S"), {}},
                                             {AssetKind::Sprite, "coin", "png", B("C"), {}}};
    return {{AssetKind::Text, "Config", "csv", B("id,v\n1,x"), {}},
            {AssetKind::Sprite, "logo", "png", B("\x89PNG"), {}},
            {AssetKind::Text, "logo", "txt", B("same name, other kind"), {}},
            {AssetKind::Audio, "click", "ogg", B("OggS"), {}},
            {AssetKind::SpriteAtlas, "icons", "spriteatlas", {}, atlasSprites}};
}

// On failure this records the error and returns an empty vector, so callers do not read an empty
// optional.
Bytes Encoded() {
    std::string error;
    auto bytes = BundleFile::Encode(SampleEntries(), error);
    EXPECT_TRUE(bytes) << error;
    return bytes.value_or(Bytes{});
}

// Makes a deliberately changed file pass the checksum again, so that decoding reaches the checks
// behind it. The CRC-32 covers everything but the last four bytes and is stored there lowest byte
// first: 0x11223344 becomes 44 33 22 11. The buffer must hold at least four bytes, or the unsigned
// subtraction wraps.
void PutCrc(Bytes& bytes) {
    uLong crc = crc32(0L, bytes.data(), static_cast<uInt>(bytes.size() - 4));
    for (int i = 0; i < 4; ++i)
        bytes[bytes.size() - 4 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
}

// ---- Format -----------------------------------------------------------------

TEST(BundleFile, RoundTripsEveryKindOfAsset) {
    Bytes bytes = Encoded();
    std::string error;
    auto entries = BundleFile::Decode(bytes, error);
    ASSERT_TRUE(entries) << error;
    auto expected = SampleEntries();
    ASSERT_EQ(entries->size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ((*entries)[i].kind, expected[i].kind);
        EXPECT_EQ((*entries)[i].name, expected[i].name);
        EXPECT_EQ((*entries)[i].extension, expected[i].extension);
        EXPECT_EQ((*entries)[i].data, expected[i].data);
        EXPECT_EQ((*entries)[i].children.size(), expected[i].children.size());
    }
    // The loop compares just the number of children, so one child is looked at by name as well.
    EXPECT_EQ((*entries)[4].children[1].name, "coin");
}

TEST(BundleFile, EncodeRefusesWhatItCouldNotReadBack) {
    std::string error;
    // Same kind and same name collide even though the extensions differ, since an asset is looked
    // up by name and kind. The next two calls cover children on an asset that is not an atlas, and
    // an empty name.
    EXPECT_FALSE(BundleFile::Encode(
        {{AssetKind::Text, "a", "txt", {}, {}}, {AssetKind::Text, "a", "csv", {}, {}}}, error));
    EXPECT_NE(error.find("two assets named 'a'"), std::string::npos);
    EXPECT_FALSE(BundleFile::Encode(
        {{AssetKind::Text, "t", "txt", {}, {{AssetKind::Sprite, "s", "png", {}, {}}}}}, error));
    EXPECT_FALSE(BundleFile::Encode({{AssetKind::Text, "", "txt", {}, {}}}, error));
}

// One way to spoil a valid file: the change to make, and a fragment the resulting error must
// contain.
struct Damage {
    const char* what;
    std::function<void(Bytes&)> apply;
    const char* error;
};

class BundleFileDamage : public ::testing::TestWithParam<Damage> {};

// Checking the reason also fixes the order of the checks. A shortened file has a wrong checksum
// too, yet it must be reported as truncated, and a changed magic or version must be named before
// the checksum is.
TEST_P(BundleFileDamage, IsRefusedWithTheReason) {
    Bytes bytes = Encoded();
    GetParam().apply(bytes);
    std::string error;
    EXPECT_FALSE(BundleFile::Decode(bytes, error)) << GetParam().what;
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << GetParam().what << ": " << error;
}

// The cases before the last two leave the stored checksum as it was. The last two repair it with
// PutCrc(), as they would otherwise stop at the checksum and not reach the checks on the entries.
INSTANTIATE_TEST_SUITE_P(
    Table, BundleFileDamage,
    ::testing::Values(Damage{"empty", [](Bytes& b) { b.clear(); }, "too short"},
                      Damage{"cut inside the header", [](Bytes& b) { b.resize(9); }, "too short"},
                      Damage{"cut by one byte", [](Bytes& b) { b.pop_back(); }, "truncated"},
                      Damage{"cut in half", [](Bytes& b) { b.resize(b.size() / 2); }, "truncated"},
                      Damage{"a byte added", [](Bytes& b) { b.push_back(0); }, "stray bytes"},
                      Damage{"another magic", [](Bytes& b) { b[0] = 'X'; }, "not a bundle file"},
                      Damage{"a newer version", [](Bytes& b) { b[4] = 2; },
                             "unsupported bundle version 2"},
                      Damage{"a flipped payload bit", [](Bytes& b) { b[b.size() / 2] ^= 0x10; },
                             "checksum mismatch"},
                      Damage{"scrambled with another key",
                             [](Bytes& b) { engine::BundleScramble::Apply(b, "0123456789"); },
                             "not a bundle file"},
                      Damage{"an entry longer than the file (checksum fixed)",
                             [](Bytes& b) {
                                 // The header takes 12 bytes and the first entry starts with its
                                 // kind, so its length field begins at 16. Setting two of its
                                 // bytes to 0xff gives a length of at least 65535, far more than
                                 // the sample file holds.
                                 b[12 + 4] = 0xff;  // first entry's data length
                                 b[12 + 5] = 0xff;
                                 PutCrc(b);
                             },
                             "runs past the end"},
                      Damage{"an unknown kind (checksum fixed)",
                             [](Bytes& b) {
                                 // Overwrites the kind of the first entry, the first byte after
                                 // the header.
                                 b[12] = 9;
                                 PutCrc(b);
                             },
                             "unknown asset kind 9"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(Bundle, ServesNewObjectsAndDestroysThemOnUnloadWithObjects) {
    std::string error;
    auto bundle = engine::Bundle::LoadFromMemory(Encoded(), error);
    ASSERT_TRUE(bundle) << error;
    auto text =
        std::dynamic_pointer_cast<engine::TextAsset>(bundle->LoadAsset("Config", AssetKind::Text));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Text(), "id,v\n1,x");
    EXPECT_NE(bundle->LoadAsset("Config", AssetKind::Text), text);  // a new object each load
    EXPECT_EQ(bundle->LoadAsset("logo", AssetKind::Sprite)->Kind(), AssetKind::Sprite);
    EXPECT_EQ(bundle->LoadAsset("logo", AssetKind::Any)->Kind(), AssetKind::Sprite);  // first wins
    EXPECT_EQ(bundle->LoadAsset("Config", AssetKind::Sprite), nullptr);
    // The asset itself comes first and its children follow in order: "icons", "star", "coin". That
    // gives three objects, with "coin" at index 2.
    auto sub = bundle->LoadAssetWithSubAssets("icons");
    ASSERT_EQ(sub.size(), 3u);
    EXPECT_EQ(sub[2]->Name(), "coin");

    auto kept = bundle->LoadAsset("click", AssetKind::Audio);
    // Unloading without objects ends what the bundle can serve but leaves objects already handed
    // out readable.
    bundle->Unload(false);
    EXPECT_FALSE(text->IsDestroyed());
    EXPECT_EQ(text->Text(), "id,v\n1,x");
    EXPECT_EQ(bundle->LoadAsset("Config", AssetKind::Text), nullptr);

    auto again = engine::Bundle::LoadFromMemory(Encoded(), error);
    auto doomed =
        std::dynamic_pointer_cast<engine::TextAsset>(again->LoadAsset("Config", AssetKind::Text));
    // Holding a shared pointer does not protect an object here: it is marked destroyed and its
    // text is emptied while the pointer itself stays valid.
    again->Unload(true);
    EXPECT_TRUE(doomed->IsDestroyed());
    EXPECT_TRUE(doomed->Text().empty());
}

// ---- Scramble ---------------------------------------------------------------

TEST(BundleScramble, CoversTheFirstFiftyBytesAndIsItsOwnInverse) {
    const std::string key = assettest::kTestKey;
    // The sizes sit on and around the limit of 50 bytes, with the empty and one-byte buffers as
    // the short extremes.
    for (size_t size : {0u, 1u, 10u, 49u, 50u, 51u, 300u}) {
        Bytes plain(size);
        // The cast keeps the low byte, so the pattern wraps in the longest buffer: byte 299 is
        // 2096, stored as 48.
        for (size_t i = 0; i < size; ++i) plain[i] = static_cast<std::uint8_t>(i * 7 + 3);
        Bytes scrambled = plain;
        engine::BundleScramble::Apply(scrambled, key);
        for (size_t i = 0; i < size; ++i) {
            // The ten key characters repeat over the scrambled part, so byte 23 is combined with
            // key[3]. From byte 50 on the data must be unchanged.
            std::uint8_t expected =
                i < 50
                    ? static_cast<std::uint8_t>(plain[i] ^ static_cast<std::uint8_t>(key[i % 10]))
                    : plain[i];
            ASSERT_EQ(scrambled[i], expected) << "size " << size << " byte " << i;
        }
        // XOR with the same key bytes restores the input, so one function serves both packing and
        // loading.
        engine::BundleScramble::Apply(scrambled, key);
        EXPECT_EQ(scrambled, plain) << "size " << size;
    }
}

// ---- Manifest ---------------------------------------------------------------

BundleManifest Diamond() {
    // "deep" can be reached through both "left" and "right", which would list it twice if the walk
    // did not remember what it has visited.
    BundleManifest m;
    m.Add("deep/deep.ab", {});
    m.Add("left/left.ab", {"deep/deep.ab"});
    m.Add("right/right.ab", {"deep/deep.ab"});
    m.Add("top/top.ab", {"left/left.ab", "right/right.ab"});
    return m;
}

TEST(BundleManifest, AllDependenciesComeDeepestFirstAndOnce) {
    BundleManifest m = Diamond();
    // The walk goes to the bottom before it lists a bundle: top leads to left, left to deep, so
    // deep is listed, then left, then right, whose dependency is already there. The bundle asked
    // about is not part of its own list.
    EXPECT_EQ(m.GetAllDependencies("top/top.ab"),
              (std::vector<std::string>{"deep/deep.ab", "left/left.ab", "right/right.ab"}));
    EXPECT_EQ(m.GetDirectDependencies("top/top.ab"),
              (std::vector<std::string>{"left/left.ab", "right/right.ab"}));
    EXPECT_TRUE(m.GetAllDependencies("deep/deep.ab").empty());
    // An unknown bundle gives the same empty list as one without dependencies, so the result
    // cannot be used to test whether a bundle exists.
    EXPECT_TRUE(m.GetAllDependencies("unknown/unknown.ab").empty());
    std::string error;
    auto back = BundleManifest::Parse(m.ToJson(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->GetAllAssetBundles(), m.GetAllAssetBundles());
    EXPECT_EQ(back->GetAllDependencies("top/top.ab"), m.GetAllDependencies("top/top.ab"));
}

TEST(BundleManifest, RefusesUnknownDependenciesCyclesAndGarbage) {
    std::string error;
    BundleManifest missing;
    missing.Add("a/a.ab", {"b/b.ab"});
    // Add() takes names without checking them, so a manifest can be built in any order; Validate()
    // is what finds the missing one.
    EXPECT_FALSE(missing.Validate(error));
    EXPECT_NE(error.find("b/b.ab, which is not in the manifest"), std::string::npos);

    BundleManifest cycle;
    cycle.Add("a/a.ab", {"b/b.ab"});
    cycle.Add("b/b.ab", {"a/a.ab"});
    EXPECT_FALSE(cycle.Validate(error));
    EXPECT_NE(error.find("cycle"), std::string::npos);
    // Parse() validates as well, so a cycle is refused even in well-formed JSON.
    EXPECT_FALSE(BundleManifest::Parse(cycle.ToJson(), error));
    // Even an unchecked cycle does not hang the walk.
    EXPECT_EQ(cycle.GetAllDependencies("a/a.ab"), (std::vector<std::string>{"b/b.ab"}));

    EXPECT_FALSE(BundleManifest::Parse("{not json", error));
    // Both texts are valid JSON but not valid manifests: one has an unsupported version, the other
    // a number where a name belongs.
    EXPECT_FALSE(BundleManifest::Parse(R"({"version":2,"bundles":[]})", error));
    EXPECT_FALSE(BundleManifest::Parse(R"({"version":1,"bundles":[{"name":3}]})", error));
}

// ---- Settings ---------------------------------------------------------------

TEST(BundleSettings, ReadsTheKeyAndNeverEchoesIt) {
    std::string error;
    // Comment lines, blank lines and spaces around the name and value are all skipped.
    auto values = engine::BundleSettings::Parse("# comment\n\n xorKey = abcdefghij \n", error);
    ASSERT_TRUE(values) << error;
    EXPECT_EQ(values->xorKey, "abcdefghij");
    EXPECT_EQ(engine::BundleSettings::Parse(engine::BundleSettings::Format(*values), error)->xorKey,
              "abcdefghij");

    // The first key has nine characters instead of ten; the second has ten, but one is a blank.
    // Both values are then searched for in the error text, because a key must not end up in a log.
    for (const char* bad : {"xorKey=short#key", "xorKey=has blank!", "other=1", ""}) {
        EXPECT_FALSE(engine::BundleSettings::Parse(bad, error)) << bad;
        EXPECT_EQ(error.find("short#key"), std::string::npos);
        EXPECT_EQ(error.find("has blank"), std::string::npos);
    }
}

TEST(BundleSettings, AMissingSettingsFileGivesNoKeyAndAnError) {
    testsupport::TempDir dir;
    assettest::LogCapture log;
    // This call has no error parameter, so the log is where the failure shows.
    EXPECT_EQ(engine::BundleSettings::XorKeyOf(dir.Path()), "");
    EXPECT_TRUE(log.HasError("bundle settings: cannot read"));
}

// ---- Packer -----------------------------------------------------------------

TEST(BundlePacker, PacksFoldersIntoScrambledBundlesWithAManifest) {
    testsupport::TempDir out;
    std::string error;
    std::vector<std::string> keys;
    ASSERT_TRUE(engine::BundlePacker::Pack(
        {testsupport::Fixture("bundles"), out.Path(), assettest::kTestKey}, error, &keys))
        << error;
    // The keys come sorted by name, and the manifest bundle is not among them.
    EXPECT_EQ(keys, (std::vector<std::string>{"art/art.ab", "common/common.ab", "deep/deep.ab",
                                              "mid/mid.ab", "other/other.ab", "top/top.ab"}));
    // The packer writes the settings file next to the bundles, so whoever reads the folder finds
    // the key there.
    EXPECT_EQ(engine::BundleSettings::XorKeyOf(out.Path()), assettest::kTestKey);

    // The manifest bundle is plain.
    auto manifestBytes = engine::Files::ReadBytes(out.Path() + "/ab_local");
    ASSERT_TRUE(manifestBytes);
    // Loads straight from the file bytes, with no unscrambling step.
    auto manifestBundle = engine::Bundle::LoadFromMemory(*manifestBytes, error);
    ASSERT_TRUE(manifestBundle) << error;
    auto json = std::dynamic_pointer_cast<engine::TextAsset>(
        manifestBundle->LoadAsset("AssetBundleManifest", AssetKind::Text));
    auto manifest = BundleManifest::Parse(json->Text(), error);
    ASSERT_TRUE(manifest) << error;
    EXPECT_EQ(manifest->GetAllDependencies("top/top.ab"),
              (std::vector<std::string>{"deep/deep.ab", "mid/mid.ab", "common/common.ab"}));

    // A bundle file reads only once unscrambled.
    auto art = engine::Files::ReadBytes(out.Path() + "/art/art.ab");
    ASSERT_TRUE(art);
    // Scrambling covers the start of the file, where the magic stands, so the raw bytes are not
    // recognised. After one pass with the key the same buffer decodes.
    EXPECT_FALSE(engine::Bundle::LoadFromMemory(*art, error));
    engine::BundleScramble::Apply(*art, assettest::kTestKey);
    auto bundle = engine::Bundle::LoadFromMemory(*art, error);
    ASSERT_TRUE(bundle) << error;
    EXPECT_TRUE(bundle->Contains("TableTurnConfig", AssetKind::Text));  // from a sub-folder
    EXPECT_TRUE(bundle->Contains("logo", AssetKind::Sprite));
    EXPECT_TRUE(bundle->Contains("logo", AssetKind::Text));
    EXPECT_TRUE(bundle->Contains("click", AssetKind::Audio));
    auto atlas = std::dynamic_pointer_cast<engine::SpriteAtlas>(
        bundle->LoadAsset("icons", AssetKind::SpriteAtlas));
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->SpriteCount(), 2u);
    // The second byte of a PNG signature is 'P', so this shows that the sprite's bytes came
    // through packing and unscrambling intact.
    EXPECT_EQ(atlas->GetSprite("star")->PngBytes()[1], 'P');
}

TEST(BundlePacker, RemovesBundlesWhoseSourcesAreGone) {
    testsupport::TempDir out;
    // Plants a bundle that has no source folder. Its content does not have to be a valid bundle to
    // be cleared out, and its emptied folder goes with it.
    ASSERT_TRUE(engine::Files::WriteAtomic(out.Path() + "/gone/gone.ab", "old"));
    std::string error;
    ASSERT_TRUE(engine::BundlePacker::Pack(
        {testsupport::Fixture("bundles"), out.Path(), assettest::kTestKey}, error))
        << error;
    EXPECT_FALSE(engine::Files::Exists(out.Path() + "/gone/gone.ab"));
    EXPECT_FALSE(engine::Files::Exists(out.Path() + "/gone"));
    EXPECT_TRUE(engine::Files::Exists(out.Path() + "/top/top.ab"));
}

struct BadSource {
    const char* what;
    std::vector<std::pair<const char*, const char*>> files;  // path under the source, content
    const char* error;
};

class BundlePackerRefuses : public ::testing::TestWithParam<BadSource> {};

// Builds the tree in its own temporary folder and packs it into another. The error is also
// searched for the key, which must not appear in it.
TEST_P(BundlePackerRefuses, TheSources) {
    testsupport::TempDir src, out;
    for (const auto& [path, content] : GetParam().files)
        ASSERT_TRUE(engine::Files::WriteAtomic(src.Path() + "/" + path, content));
    std::string error;
    EXPECT_FALSE(engine::BundlePacker::Pack({src.Path(), out.Path(), assettest::kTestKey}, error))
        << GetParam().what;
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << GetParam().what << ": " << error;
    EXPECT_EQ(error.find(assettest::kTestKey), std::string::npos);
}

// Assets in sub-folders share one set of names with the bundle's own folder, and both .txt and
// .csv count as text, so a/a/x.txt and a/a/sub/x.csv collide. Dependencies are written as "b/b",
// without the .ab ending of the packed key. The missing dependency and the cycle are caught while
// packing, not left for the loader to find.
INSTANTIATE_TEST_SUITE_P(
    Table, BundlePackerRefuses,
    ::testing::Values(
        BadSource{"unknown type", {{"a/a/notes.doc", "x"}}, "unsupported asset type"},
        BadSource{"a PNG that is not one", {{"a/a/pic.png", "text"}}, "not a PNG file"},
        BadSource{"a file outside a bundle folder", {{"a/loose.txt", "x"}}, "<file>/<bundle>"},
        BadSource{"upper-case folder", {{"A/a/x.txt", "x"}}, "folder names"},
        BadSource{"two assets of one name",
                  {{"a/a/x.txt", "1"}, {"a/a/sub/x.csv", "2"}},
                  "same asset name and type"},
        BadSource{"a missing dependency",
                  {{"a/a/x.txt", "1"}, {"a/a/bundle.json", R"({"dependencies":["b/b"]})"}},
                  "not in the manifest"},
        BadSource{"a cycle",
                  {{"a/a/bundle.json", R"({"dependencies":["b/b"]})"},
                   {"b/b/bundle.json", R"({"dependencies":["a/a"]})"}},
                  "cycle"},
        BadSource{"a bad bundle.json",
                  {{"a/a/bundle.json", R"({"deps":[]})"}},
                  "unknown setting 'deps'"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// The sources are good here, so the five-character key is the sole reason to refuse.
TEST(BundlePacker, RefusesAMalformedKey) {
    testsupport::TempDir out;
    std::string error;
    EXPECT_FALSE(
        engine::BundlePacker::Pack({testsupport::Fixture("bundles"), out.Path(), "short"}, error));
    EXPECT_NE(error.find("xorKey must be 10"), std::string::npos);
}

}  // namespace
