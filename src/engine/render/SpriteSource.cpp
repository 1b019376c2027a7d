/*
 * Keeps encoded sprite images by name and checks PNG bytes before run-time ones are registered.
 * SpriteRegistry holds images and sheet regions added up front. FromPng passes its bytes through
 * IsWholePng, stores a copy in one process-wide RuntimeRegistry and returns a RuntimeSprite whose
 * destructor takes the entry out again. Names map to sheet keys, and the key tells one
 * registration of a name from the next.
 */
#include "engine/render/SpriteSource.h"

#include <zlib.h>

#include <array>
#include <cstring>

#include "engine/Log.h"

namespace engine::render {

// The name doubles as the sheet key. Adding a name again replaces its entry, while a SpriteImage
// handed out earlier keeps the old bytes alive through its shared pointer.
void SpriteRegistry::Add(const std::string& name, std::vector<unsigned char> bytes) {
    auto shared = std::make_shared<const std::vector<unsigned char>>(std::move(bytes));
    sprites_[name] = SpriteImage{name, shared, false, {}};
}

void SpriteRegistry::AddSheet(const std::string& sheet, std::vector<unsigned char> bytes) {
    sheets_[sheet] = std::make_shared<const std::vector<unsigned char>>(std::move(bytes));
}

// The sheet must be added first: its bytes are looked up here, once. With an unknown sheet the
// entry holds null bytes and Find reports it as not found, even if the sheet is added later; the
// region must then be added again.
void SpriteRegistry::AddRegion(const std::string& name, const std::string& sheet, Rect region) {
    auto it = sheets_.find(sheet);
    sprites_[name] = SpriteImage{sheet, it == sheets_.end() ? nullptr : it->second, true, region};
}

bool SpriteRegistry::Find(std::string_view name, SpriteImage& out) {
    auto it = sprites_.find(name);
    if (it == sprites_.end() || !it->second.bytes) return false;
    out = it->second;
    return true;
}

}  // namespace engine::render

// ---------------------------------------------------------------- run-time sprites

namespace engine::render {

namespace {

// The one table behind all RuntimeSprite objects. `revision_` moves on each add and on each
// removal that takes effect, so a user of the table can tell that its contents changed.
class RuntimeRegistry final : public SpriteSource {
  public:
    static RuntimeRegistry& Get() {
        static RuntimeRegistry registry;
        return registry;
    }
    bool Find(std::string_view name, SpriteImage& out) override {
        auto it = sprites_.find(name);
        if (it == sprites_.end()) return false;
        out = it->second;
        return true;
    }
    std::uint64_t Revision() const override { return revision_; }

    std::string Add(const std::string& name, std::span<const std::uint8_t> png) {
        // The serial only grows, so registering one name twice gives two keys, such as runtime#1
        // and runtime#2, and a texture cached for the first is not mistaken for the second.
        std::string sheet = "runtime#" + std::to_string(++serial_);
        sprites_[name] =
            SpriteImage{sheet,
                        std::make_shared<const std::vector<unsigned char>>(png.begin(), png.end()),
                        false,
                        {}};
        ++revision_;
        return sheet;
    }
    void Remove(const std::string& name, const std::string& sheet) {
        auto it = sprites_.find(name);
        // The key must match as well as the name. If runtime#2 has replaced runtime#1 under a
        // name, the end of the older RuntimeSprite leaves the newer entry in place.
        if (it == sprites_.end() || it->second.sheet != sheet) return;
        sprites_.erase(it);
        ++revision_;
    }
    // Scans the whole table because entries are keyed by name, not by sheet.
    bool HoldsSheet(std::string_view sheet) const {
        for (const auto& [name, image] : sprites_)
            if (image.sheet == sheet) return true;
        return false;
    }

  private:
    std::map<std::string, SpriteImage, std::less<>> sprites_;
    std::uint64_t revision_ = 0;
    std::uint64_t serial_ = 0;
};

// Reads a big-endian number, the byte order of PNG: 00 00 01 02 gives 258. The caller makes sure
// four bytes are there.
std::uint32_t Be32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 |
           std::uint32_t{p[3]};
}

}  // namespace

// Walks the chunks from the signature to IEND, checking each length and checksum, and inflates the
// image data only to count its bytes. The count is compared at the end with the size worked out
// from the header. Bytes after IEND are not looked at.
bool IsWholePng(std::span<const std::uint8_t> bytes, std::string& why) {
    static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) {
        why = "no PNG signature";
        return false;
    }
    z_stream z{};
    if (inflateInit(&z) != Z_OK) {
        why = "no inflater";
        return false;
    }
    // Frees the inflater on each return below; it is declared after inflateInit has succeeded, so
    // there is always something to end.
    struct End {
        z_stream& z;
        ~End() { inflateEnd(&z); }
    } end{z};
    std::array<Bytef, 16384> scratch;
    std::uint64_t expected = 0, inflated = 0;
    bool header = false, interlaced = false, streamEnded = false;
    size_t at = 8;
    while (true) {
        // A chunk takes 12 bytes besides its data: length, type and checksum, 4 each. The
        // subtraction cannot wrap, because the length test below keeps `at` within the bytes.
        if (bytes.size() - at < 12) {
            why = "cut short before its end chunk";
            return false;
        }
        const std::uint32_t length = Be32(bytes.data() + at);
        const std::uint8_t* type = bytes.data() + at + 4;
        // Compared by subtraction, so a huge length cannot overflow a sum. With 20 bytes left, at
        // most 8 can be data.
        if (length > bytes.size() - at - 12) {
            why = "cut short inside a chunk";
            return false;
        }
        const std::uint8_t* data = type + 4;
        // The checksum covers the type and the data but not the length field, hence `length + 4`
        // from `type`.
        const auto crc = static_cast<std::uint32_t>(crc32(0, type, length + 4));
        if (crc != Be32(data + length)) {
            why = "a damaged chunk " + std::string(reinterpret_cast<const char*>(type), 4);
            return false;
        }
        const std::string_view kind(reinterpret_cast<const char*>(type), 4);
        if (!header && kind != "IHDR") {
            why = "no header chunk first";
            return false;
        }
        if (kind == "IHDR") {
            // The length of exactly 13 is what lets the reads up to data[12] below stay inside the
            // chunk.
            if (header || length != 13) {
                why = "a bad header chunk";
                return false;
            }
            header = true;
            const std::uint64_t width = Be32(data), height = Be32(data + 4);
            const int depth = data[8], colour = data[9];
            // Samples per pixel for the PNG colour type; a palette image (3) stores one index. An
            // unknown type gives 0 and is refused below.
            const int channels = colour == 0 || colour == 3 ? 1
                                 : colour == 2              ? 3
                                 : colour == 4              ? 2
                                 : colour == 6              ? 4
                                                            : 0;
            if (width == 0 || height == 0 || width > 16384 || height > 16384 || channels == 0 ||
                (depth != 1 && depth != 2 && depth != 4 && depth != 8 && depth != 16)) {
                why = "a header it cannot draw";
                return false;
            }
            interlaced = data[12] != 0;
            // Each row is one filter byte plus its pixels rounded up to whole bytes. Ten pixels of
            // 8-bit RGB take 1 + 30 = 31 bytes; ten 1-bit grey pixels take 1 + 2 = 3.
            expected =
                height * (1 + (width * static_cast<std::uint64_t>(channels * depth) + 7) / 8);
        } else if (kind == "IDAT" && !streamEnded) {
            // Successive IDAT chunks continue one zlib stream, so `z` keeps its state between
            // them. Once the stream has ended, further IDAT chunks only have their checksum
            // tested.
            z.next_in = const_cast<Bytef*>(data);
            z.avail_in = length;
            while (z.avail_in > 0 && !streamEnded) {
                // The output is thrown away, so the same buffer is refilled on each pass and
                // memory use does not grow with the picture.
                z.next_out = scratch.data();
                z.avail_out = static_cast<uInt>(scratch.size());
                const int rc = inflate(&z, Z_NO_FLUSH);
                inflated += scratch.size() - z.avail_out;
                if (rc == Z_STREAM_END) {
                    streamEnded = true;
                } else if (rc != Z_OK) {
                    why = "image data that does not inflate";
                    return false;
                }
            }
        } else if (kind == "IEND") {
            break;
        }
        at += 12 + length;
    }
    // IEND can come while the stream is still open, or with no IDAT at all.
    if (!streamEnded) {
        why = "image data cut short";
        return false;
    }
    // An interlaced image's passes carry more filter bytes than its rows.
    if (interlaced ? inflated < expected : inflated != expected) {
        why = "image data of the wrong size";
        return false;
    }
    return true;
}

std::shared_ptr<RuntimeSprite> RuntimeSprite::FromPng(std::string name,
                                                      std::span<const std::uint8_t> png) {
    std::string why;
    // Checked before the registry is touched, so bad bytes leave an earlier sprite of this name as
    // it was.
    if (!IsWholePng(png, why)) {
        Log::Error("sprite \"" + name + "\" is not drawn: not a whole PNG (" + why + ")");
        return nullptr;
    }
    std::string sheet = RuntimeRegistry::Get().Add(name, png);
    // make_shared needs a public constructor; the private Key keeps other code from calling it.
    return std::make_shared<RuntimeSprite>(Key{}, std::move(name), std::move(sheet));
}

RuntimeSprite::~RuntimeSprite() {
    RuntimeRegistry::Get().Remove(name_, sheet_);
}

SpriteSource& RuntimeSprite::Registry() {
    return RuntimeRegistry::Get();
}

bool RuntimeSprite::HoldsSheet(std::string_view sheet) {
    return RuntimeRegistry::Get().HoldsSheet(sheet);
}

}  // namespace engine::render
