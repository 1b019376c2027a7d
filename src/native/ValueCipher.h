#pragma once
// AES-256-GCM for the stored values of the key-value helper. The key comes
// from the crypt word; every value gets a fresh nonce and is bound to its
// store and key, so a value moved under another key no longer opens.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace native {

class ValueCipher {
  public:
    explicit ValueCipher(std::string_view cryptWord);
    ~ValueCipher();
    ValueCipher(const ValueCipher&) = delete;
    ValueCipher& operator=(const ValueCipher&) = delete;

    // nonce | cipher text | tag; `context` is authenticated, not stored.
    std::string Seal(std::string_view plain, std::string_view context) const;
    // Nothing when the bytes were not sealed with this word and context.
    std::optional<std::string> Open(std::string_view sealed, std::string_view context) const;

  private:
    std::array<std::uint8_t, 32> key_{};
};

}  // namespace native
