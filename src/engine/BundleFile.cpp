/*
 * Turns a list of entries into the flat bytes of a bundle and back, holding both directions to the
 * same rules. Encode writes the entries into a separate body buffer first, because the header in
 * front of it carries the body's length, and ends with a checksum over what came before. Decode
 * tests size, magic, version, total length and checksum in that order and parses entries after
 * that, so the entry parser sees bytes whose checksum matched. EncodeEntry and DecodeEntry must
 * keep the same field order, and both call themselves for child entries.
 */
#include "engine/BundleFile.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <set>
#include <utility>

namespace engine {
namespace {

constexpr std::uint8_t kMagic[4] = {'F', 'W', 'A', 'B'};
// Kind 1 + extension length 1 + name length 2 + data length 4 + child count 2 bytes. It must
// change together with the writes in EncodeEntry and the reads in DecodeEntry.
constexpr size_t kEntryFixedSize = 10;

std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes a uInt length; feed large inputs in pieces.
    while (!bytes.empty()) {
        // Clamped so that the cast below cannot drop high bits. The running crc carries over from
        // piece to piece, which gives the same result as one pass.
        size_t n = std::min<size_t>(bytes.size(), std::numeric_limits<uInt>::max());
        crc = crc32(crc, bytes.data(), static_cast<uInt>(n));
        bytes = bytes.subspan(n);
    }
    return static_cast<std::uint32_t>(crc);
}

// Relies on the kinds being numbered without gaps from Text (1) to SpriteAtlas (4): 0 (Any) and 5
// are both refused. A kind added after SpriteAtlas needs the upper bound moved.
bool KnownKind(std::uint8_t kind) {
    return kind >= static_cast<std::uint8_t>(AssetKind::Text) &&
           kind <= static_cast<std::uint8_t>(AssetKind::SpriteAtlas);
}

class Writer {
  public:
    void U8(std::uint8_t v) { out.push_back(v); }
    // Shifts instead of copying memory, so the host's byte order does not matter: 0x1234 goes out
    // as 0x34, 0x12.
    void U16(std::uint16_t v) {
        U8(static_cast<std::uint8_t>(v));
        U8(static_cast<std::uint8_t>(v >> 8));
    }
    void U32(std::uint32_t v) {
        U16(static_cast<std::uint16_t>(v));
        U16(static_cast<std::uint16_t>(v >> 16));
    }
    void Raw(std::span<const std::uint8_t> bytes) {
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    void Text(const std::string& s) {
        out.insert(out.end(), reinterpret_cast<const std::uint8_t*>(s.data()),
                   reinterpret_cast<const std::uint8_t*>(s.data()) + s.size());
    }
    std::vector<std::uint8_t> out;
};

// A cursor over borrowed bytes, which must outlive it. Every read tests the remaining room first
// and on failure returns false without moving.
class Reader {
  public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    size_t Left() const { return bytes_.size() - at_; }
    size_t Offset() const { return at_; }
    bool U8(std::uint8_t& v) {
        if (Left() < 1) return false;
        v = bytes_[at_++];
        return true;
    }
    bool U16(std::uint16_t& v) {
        if (Left() < 2) return false;
        v = static_cast<std::uint16_t>(bytes_[at_] | (bytes_[at_ + 1] << 8));
        at_ += 2;
        return true;
    }
    bool U32(std::uint32_t& v) {
        std::uint16_t lo = 0, hi = 0;
        // Tested before either half is read, so short input cannot use up two bytes and then fail.
        // It also means the two U16 results need no check.
        if (Left() < 4) return false;
        U16(lo);
        U16(hi);
        v = static_cast<std::uint32_t>(lo) | (static_cast<std::uint32_t>(hi) << 16);
        return true;
    }
    // `out` becomes a view into the reader's bytes, not a copy. Comparing `n` with Left() instead
    // of adding it to the position keeps a huge `n` from overflowing.
    bool Take(size_t n, std::span<const std::uint8_t>& out) {
        if (Left() < n) return false;
        out = bytes_.subspan(at_, n);
        at_ += n;
        return true;
    }

  private:
    std::span<const std::uint8_t> bytes_;
    size_t at_ = 0;
};

// Checks the entry's own fields before writing any of them, since the lengths are narrowed when
// written. A child that fails does so after its parent's bytes are already in `w`, so a caller
// must discard the writer on false, as Encode does.
bool EncodeEntry(const BundleEntry& e, bool isChild, Writer& w, std::string& error) {
    const std::string what = "asset '" + e.name + "'";
    // The comma operator sets the message and then yields false as the return value; the checks
    // below use the same form.
    if (e.name.empty()) return error = "an asset has no name", false;
    if (e.name.size() > std::numeric_limits<std::uint16_t>::max())
        return error = what + ": name too long", false;
    if (e.extension.size() > std::numeric_limits<std::uint8_t>::max())
        return error = what + ": extension too long", false;
    if (e.data.size() > std::numeric_limits<std::uint32_t>::max())
        return error = what + ": data too large", false;
    if (!KnownKind(static_cast<std::uint8_t>(e.kind)))
        return error = what + ": unknown kind", false;
    // Together with the next check this limits nesting to one level: children must be sprites, and
    // a sprite cannot have children.
    if (e.kind != AssetKind::SpriteAtlas && !e.children.empty())
        return error = what + ": only a sprite atlas has children", false;
    if (isChild && e.kind != AssetKind::Sprite)
        return error = what + ": a sprite atlas holds sprites only", false;
    if (e.children.size() > std::numeric_limits<std::uint16_t>::max())
        return error = what + ": too many sprites", false;

    w.U8(static_cast<std::uint8_t>(e.kind));
    w.U8(static_cast<std::uint8_t>(e.extension.size()));
    w.U16(static_cast<std::uint16_t>(e.name.size()));
    w.U32(static_cast<std::uint32_t>(e.data.size()));
    w.U16(static_cast<std::uint16_t>(e.children.size()));
    w.Text(e.extension);
    w.Text(e.name);
    w.Raw(e.data);
    for (const BundleEntry& child : e.children)
        if (!EncodeEntry(child, true, w, error)) return false;
    return true;
}

bool DecodeEntry(Reader& r, bool isChild, BundleEntry& e, std::string& error) {
    const size_t start = r.Offset();
    // Offsets in the reader count from the start of the body, so the header size is added to name
    // a position in the whole bundle: an entry at body offset 0 is reported at byte 12.
    auto fail = [&](const std::string& why) {
        error = "entry at byte " + std::to_string(start + BundleFile::kHeaderSize) + ": " + why;
        return false;
    };
    std::uint8_t kind = 0, extLen = 0;
    std::uint16_t nameLen = 0, childCount = 0;
    std::uint32_t dataLen = 0;
    // One test covers all 10 bytes of the fixed fields, which is why the results of the five reads
    // below are ignored.
    if (r.Left() < kEntryFixedSize) return fail("runs past the end of the bundle");
    r.U8(kind);
    r.U8(extLen);
    r.U16(nameLen);
    r.U32(dataLen);
    r.U16(childCount);
    if (!KnownKind(kind)) return fail("unknown asset kind " + std::to_string(kind));
    e.kind = static_cast<AssetKind>(kind);
    // Refusing other kinds here, before the recursion below, also bounds its depth: a sprite with
    // children fails the next check.
    if (isChild && e.kind != AssetKind::Sprite) return fail("a sprite atlas holds sprites only");
    if (childCount > 0 && e.kind != AssetKind::SpriteAtlas)
        return fail("only a sprite atlas has children");
    std::span<const std::uint8_t> ext, name, data;
    if (!r.Take(extLen, ext) || !r.Take(nameLen, name) || !r.Take(dataLen, data))
        return fail("runs past the end of the bundle");
    if (name.empty()) return fail("asset without a name");
    // Copies out of the views, so the decoded entry does not depend on the input bytes afterwards.
    e.extension.assign(ext.begin(), ext.end());
    e.name.assign(name.begin(), name.end());
    e.data.assign(data.begin(), data.end());
    // The count is 16 bits wide, so this makes at most 65535 empty children. If the body holds
    // fewer, the first missing one fails in the recursive call.
    e.children.resize(childCount);
    for (BundleEntry& child : e.children)
        if (!DecodeEntry(r, true, child, error)) return false;
    return true;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> BundleFile::Encode(const std::vector<BundleEntry>& entries,
                                                            std::string& error) {
    if (entries.size() > std::numeric_limits<std::uint16_t>::max()) {
        error = "too many assets in one bundle";
        return std::nullopt;
    }
    // Keyed by name and kind together: a text and a sprite may both be called "icon", two sprites
    // may not.
    std::set<std::pair<std::string, AssetKind>> seen;
    Writer body;
    for (const BundleEntry& e : entries) {
        if (!seen.insert({e.name, e.kind}).second) {
            error = "two assets named '" + e.name + "' of the same kind";
            return std::nullopt;
        }
        if (!EncodeEntry(e, false, body, error)) return std::nullopt;
    }
    if (body.out.size() > std::numeric_limits<std::uint32_t>::max()) {
        error = "bundle too large";
        return std::nullopt;
    }
    Writer w;
    // The header fields add up to kHeaderSize: 4 + 2 + 2 + 4 = 12 bytes.
    w.Raw(kMagic);
    w.U16(kVersion);
    w.U16(static_cast<std::uint16_t>(entries.size()));
    w.U32(static_cast<std::uint32_t>(body.out.size()));
    w.Raw(body.out);
    // The checksum is computed before U32 appends anything, so it covers header and body but not
    // itself.
    w.U32(Crc32(w.out));
    return std::move(w.out);
}

std::optional<std::vector<BundleEntry>> BundleFile::Decode(std::span<const std::uint8_t> bytes,
                                                           std::string& error) {
    // At least 12 + 4 = 16 bytes, the size of a bundle with no entries. This keeps the magic
    // comparison and the header reads below within bounds.
    if (bytes.size() < kHeaderSize + kTrailerSize) {
        error = "truncated: " + std::to_string(bytes.size()) + " bytes is too short for a bundle";
        return std::nullopt;
    }
    if (!std::equal(std::begin(kMagic), std::end(kMagic), bytes.begin())) {
        error = "not a bundle file (bad magic; scrambled with another key?)";
        return std::nullopt;
    }
    // Skips the magic and leaves exactly the 8 bytes that the three reads take, so they cannot
    // fail.
    Reader header(bytes.subspan(4, kHeaderSize - 4));
    std::uint16_t version = 0, count = 0;
    std::uint32_t bodyLength = 0;
    header.U16(version);
    header.U16(count);
    header.U32(bodyLength);
    if (version != kVersion) {
        error = "unsupported bundle version " + std::to_string(version) + " (this build reads " +
                std::to_string(kVersion) + ")";
        return std::nullopt;
    }
    // Widened before adding, so that with a 64-bit size_t a body length near the 32-bit limit does
    // not wrap. A body of 100 bytes expects 116 in total.
    const size_t expected = kHeaderSize + static_cast<size_t>(bodyLength) + kTrailerSize;
    if (bytes.size() < expected) {
        error = "truncated: " + std::to_string(bytes.size()) + " of " + std::to_string(expected) +
                " bytes";
        return std::nullopt;
    }
    if (bytes.size() > expected) {
        error = std::to_string(bytes.size() - expected) + " stray bytes after the bundle";
        return std::nullopt;
    }
    // Both size checks have passed, so `expected` equals the input size and these are its last 4
    // bytes.
    Reader trailer(bytes.subspan(expected - kTrailerSize));
    std::uint32_t stored = 0;
    trailer.U32(stored);
    if (stored != Crc32(bytes.first(expected - kTrailerSize))) {
        error = "checksum mismatch (the file is corrupt)";
        return std::nullopt;
    }

    Reader body(bytes.subspan(kHeaderSize, bodyLength));
    std::vector<BundleEntry> entries(count);
    std::set<std::pair<std::string, AssetKind>> seen;
    for (BundleEntry& e : entries) {
        if (!DecodeEntry(body, false, e, error)) return std::nullopt;
        if (!seen.insert({e.name, e.kind}).second) {
            error = "two assets named '" + e.name + "' of the same kind";
            return std::nullopt;
        }
    }
    // The entry count and the body length must agree. Leftover bytes mean the body is longer than
    // the counted entries.
    if (body.Left() != 0) {
        error = std::to_string(body.Left()) + " bytes after the last entry";
        return std::nullopt;
    }
    return entries;
}

}  // namespace engine
