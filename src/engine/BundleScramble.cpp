/*
 * XORs the start of a buffer in place with a repeating key; with 10 characters, byte 12 meets
 * key[2].
 */
#include "engine/BundleScramble.h"

#include <algorithm>

namespace engine::BundleScramble {

void Apply(std::span<std::uint8_t> bytes, std::string_view key) {
    if (key.empty()) return;
    const size_t n = std::min(bytes.size(), kScrambledLength);
    for (size_t i = 0; i < n; ++i)
        bytes[i] ^= static_cast<std::uint8_t>(static_cast<unsigned char>(key[i % key.size()]));
}

}  // namespace engine::BundleScramble
