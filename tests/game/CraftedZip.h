#pragma once
// Zip archives written byte by byte, for the cases a zip library refuses to
// make: an entry of a huge size held in little space (a deflate stream of
// zeros built from one repeated block) and a declared size that lies.
// Entries are deflated and protected with the zip format's traditional
// password encryption.

#include <zlib.h>

#include <cstdint>
#include <string>

namespace gametest {

class CraftedZip {
  public:
    // A deflate stream of `mebibytes` MiB of zeros: one fully flushed block
    // repeated (each stands alone), then an empty final block.
    static std::string DeflatedZeros(std::uint32_t mebibytes) {
        std::string zeros(1 << 20, '\0'), block(4096, '\0');
        z_stream z{};
        deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
        z.next_in = reinterpret_cast<Bytef*>(zeros.data());
        z.avail_in = static_cast<uInt>(zeros.size());
        z.next_out = reinterpret_cast<Bytef*>(block.data());
        z.avail_out = static_cast<uInt>(block.size());
        deflate(&z, Z_FULL_FLUSH);
        block.resize(block.size() - z.avail_out);
        deflateEnd(&z);
        std::string stream;
        stream.reserve(block.size() * mebibytes + 5);
        for (std::uint32_t i = 0; i < mebibytes; ++i) stream += block;
        stream += std::string("\x01\x00\x00\xff\xff", 5);
        return stream;
    }
    static std::uint32_t CrcOfZeros(std::uint32_t mebibytes) {
        std::string zeros(1 << 20, '\0');
        uLong one =
            crc32(0, reinterpret_cast<const Bytef*>(zeros.data()), static_cast<uInt>(zeros.size()));
        uLong crc = 0;
        for (std::uint32_t i = 0; i < mebibytes; ++i) crc = crc32_combine(crc, one, 1 << 20);
        return static_cast<std::uint32_t>(crc);
    }

    // One encrypted, deflated entry; `declaredSize` is written as its size, true or not.
    static std::string OneEntry(const std::string& name, const std::string& deflated,
                                std::uint32_t crc, std::uint32_t declaredSize,
                                const std::string& password) {
        Keys keys(password);
        std::string body(12, '\x2a');
        body[11] = static_cast<char>(crc >> 24);  // the password check byte
        body += deflated;
        for (char& c : body) c = static_cast<char>(keys.Encrypt(static_cast<std::uint8_t>(c)));
        const auto compressed = static_cast<std::uint32_t>(body.size());

        std::string zip;
        auto header = [&](bool central) {
            Put32(zip, central ? 0x02014b50 : 0x04034b50);
            if (central) Put16(zip, 20);
            Put16(zip, 20);  // version needed
            Put16(zip, 1);   // encrypted
            Put16(zip, 8);   // deflate
            Put16(zip, 0);   // time
            Put16(zip, 33);  // date: 1980-01-01
            Put32(zip, crc);
            Put32(zip, compressed);
            Put32(zip, declaredSize);
            Put16(zip, static_cast<std::uint16_t>(name.size()));
            Put16(zip, 0);  // extra
            if (central) {
                Put16(zip, 0);  // comment
                Put16(zip, 0);  // disk
                Put16(zip, 0);  // internal attributes
                Put32(zip, 0);  // external attributes
                Put32(zip, 0);  // offset of the local header
            }
            zip += name;
        };
        header(false);
        zip += body;
        const auto centralAt = static_cast<std::uint32_t>(zip.size());
        header(true);
        const auto centralSize = static_cast<std::uint32_t>(zip.size()) - centralAt;
        Put32(zip, 0x06054b50);
        Put16(zip, 0);
        Put16(zip, 0);
        Put16(zip, 1);
        Put16(zip, 1);
        Put32(zip, centralSize);
        Put32(zip, centralAt);
        Put16(zip, 0);
        return zip;
    }

  private:
    static void Put16(std::string& s, std::uint16_t v) {
        s += static_cast<char>(v & 0xff);
        s += static_cast<char>(v >> 8);
    }
    static void Put32(std::string& s, std::uint32_t v) {
        Put16(s, static_cast<std::uint16_t>(v & 0xffff));
        Put16(s, static_cast<std::uint16_t>(v >> 16));
    }
    // The three keys of the traditional zip encryption.
    struct Keys {
        std::uint32_t k0 = 0x12345678, k1 = 0x23456789, k2 = 0x34567890;
        explicit Keys(const std::string& password) {
            for (char c : password) Update(static_cast<std::uint8_t>(c));
        }
        static std::uint32_t Crc(std::uint32_t crc, std::uint8_t b) {
            Bytef byte = b;
            return ~static_cast<std::uint32_t>(crc32(~crc & 0xffffffffu, &byte, 1));
        }
        void Update(std::uint8_t plain) {
            k0 = Crc(k0, plain);
            k1 = (k1 + (k0 & 0xff)) * 134775813u + 1;
            k2 = Crc(k2, static_cast<std::uint8_t>(k1 >> 24));
        }
        std::uint8_t Encrypt(std::uint8_t plain) {
            const unsigned t = static_cast<std::uint16_t>(k2 | 2u);
            auto cipher = static_cast<std::uint8_t>(plain ^ ((t * (t ^ 1u)) >> 8));
            Update(plain);
            return cipher;
        }
    };
};

}  // namespace gametest
