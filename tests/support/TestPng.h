#pragma once
// PNGs written with zlib, for tests that draw pictures made at run time or
// measure what a sprite lays under a text.

#include <zlib.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

// A picture whose pixel (x, y), from the top-left, is rgba(x, y).
inline std::vector<std::uint8_t> Png(
    int width, int height, const std::function<std::array<std::uint8_t, 4>(int, int)>& rgba) {
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    auto be32 = [](std::vector<std::uint8_t>& to, std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            to.push_back(static_cast<std::uint8_t>(v >> shift));
    };
    auto chunk = [&](const char* type, const std::vector<std::uint8_t>& data) {
        be32(out, static_cast<std::uint32_t>(data.size()));
        std::vector<std::uint8_t> typed(type, type + 4);
        typed.insert(typed.end(), data.begin(), data.end());
        out.insert(out.end(), typed.begin(), typed.end());
        be32(out,
             static_cast<std::uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
    };
    std::vector<std::uint8_t> header;
    be32(header, static_cast<std::uint32_t>(width));
    be32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, not interlaced
    chunk("IHDR", header);
    std::vector<std::uint8_t> raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < width; ++x) {
            const auto pixel = rgba(x, y);
            raw.insert(raw.end(), pixel.begin(), pixel.end());
        }
    }
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(size);
    compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 9);
    packed.resize(size);
    chunk("IDAT", packed);
    chunk("IEND", {});
    return out;
}

// Rows `top` to `bottom` (exclusive, top row 0) of one colour, the others clear.
inline std::vector<std::uint8_t> BandPng(int width, int height, int top, int bottom, std::uint8_t r,
                                         std::uint8_t g, std::uint8_t b) {
    return Png(width, height, [=](int, int y) {
        return std::array<std::uint8_t, 4>{
            r, g, b, static_cast<std::uint8_t>(y >= top && y < bottom ? 255 : 0)};
    });
}

inline std::vector<std::uint8_t> SolidPng(int width, int height, std::uint8_t r, std::uint8_t g,
                                          std::uint8_t b) {
    return BandPng(width, height, 0, height, r, g, b);
}

}  // namespace testsupport
