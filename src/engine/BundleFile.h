#pragma once
// The bundle file format: a versioned container of named assets.
//
//   header   "FWAB", u16 version, u16 entry count, u32 body length
//   body     the entries, each:
//              u8 kind, u8 extension length, u16 name length, u32 data length,
//              u16 child count, extension, name, data, then the child entries
//   trailer  u32 CRC-32 of header and body
//
// All numbers little-endian. Only a sprite atlas has children (its sprites).
// A reader refuses any file it cannot read whole (wrong magic, other version,
// truncated, bad checksum, out-of-range lengths) instead of misreading it.
// On disk the first bytes are scrambled (BundleScramble); these functions see
// plain bytes.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/BundleObjects.h"

namespace engine {

struct BundleEntry {
    AssetKind kind = AssetKind::Text;
    std::string name;       // the object name: the source file's name without extension
    std::string extension;  // the source file's extension, lower case, without the dot
    std::vector<std::uint8_t> data;
    std::vector<BundleEntry> children;  // the sprites of a sprite atlas
};

class BundleFile {
  public:
    static constexpr std::uint16_t kVersion = 1;
    static constexpr size_t kHeaderSize = 12;
    static constexpr size_t kTrailerSize = 4;

    // Plain bytes of a bundle; nullopt (reason in `error`) when an entry does
    // not fit the format's limits or breaks its rules.
    static std::optional<std::vector<std::uint8_t>> Encode(const std::vector<BundleEntry>& entries,
                                                           std::string& error);
    // The entries of plain bundle bytes; nullopt (reason in `error`) when the
    // bytes are not a whole, readable bundle of this version.
    static std::optional<std::vector<BundleEntry>> Decode(std::span<const std::uint8_t> bytes,
                                                          std::string& error);
};

}  // namespace engine
