#pragma once
// The scramble of bundle files on disk: the first bytes are XORed with a fixed
// 10-character key, so a bundle cannot be opened as-is. The key is a setting
// (BundleSettings), never a constant of the code.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace engine::BundleScramble {

inline constexpr size_t kScrambledLength = 50;
inline constexpr size_t kKeyLength = 10;

// XORs byte i of the first min(size, 50) bytes with the low byte of key
// character i mod key length, in place. Its own inverse. An empty key or
// empty bytes leave the bytes as they are.
void Apply(std::span<std::uint8_t> bytes, std::string_view key);

}  // namespace engine::BundleScramble
