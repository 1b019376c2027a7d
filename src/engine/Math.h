/*
 * Defines small float structs that can be built and compared in constant expressions, and a parser
 * that turns hexadecimal colour text into a Color with channels from 0 to 1.
 */
#pragma once
// Small value types of the scene and the UI: vectors, rectangles, colours.

#include <cmath>
#include <optional>
#include <string_view>

namespace engine {

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // Compares floats exactly, so two results that differ by one rounding step are unequal.
    constexpr bool operator==(const Vector2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vector3&) const = default;
    static constexpr Vector3 One() { return {1, 1, 1}; }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool Contains(Vector2 p) const {
        // The left and top edges (the lower x and y) belong to the rectangle and the far ones do
        // not: with x 0 and width 10, 0 is inside and 10 is outside. Two rectangles side by side
        // thus never both claim a point on their shared edge, and one of zero width contains
        // nothing.
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
};

struct Color {
    // The default is opaque white.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
};

// The value of one hexadecimal digit, or -1.
constexpr int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RRGGBB" or "#RRGGBBAA" (alpha 1 when left out); nothing for any other text.
constexpr std::optional<Color> ParseHexColor(std::string_view s) {
    // With the length fixed at 7 or 9, the loop below always finds both digits of a pair.
    if (s.empty() || s[0] != '#' || (s.size() != 7 && s.size() != 9)) return std::nullopt;
    float parts[4] = {1, 1, 1, 1};
    // Seven characters give i = 0 to 2 and leave parts[3] at 1; nine also fill the alpha.
    // "#FF8000" becomes 1, 128/255 (about 0.502), 0 and alpha 1.
    for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        const int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        parts[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{parts[0], parts[1], parts[2], parts[3]};
}

}  // namespace engine
