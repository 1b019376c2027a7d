#pragma once
// AES-256-GCM for the stored values of the key-value helper. The key comes
// from the crypt word; every value gets a fresh nonce and is bound to its
// store and key, so a value moved under another key no longer opens.
//
// Nonces: a random 64-bit prefix, drawn at construction, in a new process and
// whenever the 32-bit counter after it runs out, then the counter; so no two
// seals under one word share a nonce, without a random draw per value.
//
// One user at a time: the cipher keeps its two contexts keyed between calls.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

typedef struct evp_cipher_ctx_st EVP_CIPHER_CTX;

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
    struct ContextFree {
        void operator()(EVP_CIPHER_CTX* ctx) const;
    };
    std::array<std::uint8_t, 32> key_{};
    // Keyed once; each call only sets its nonce, which saves the key schedule.
    std::unique_ptr<EVP_CIPHER_CTX, ContextFree> seal_;
    std::unique_ptr<EVP_CIPHER_CTX, ContextFree> open_;
    void NextNonce(unsigned char* nonce) const;
    mutable std::array<std::uint8_t, 8> prefix_{};
    mutable std::uint32_t counter_ = 0;
    mutable long pid_ = 0;  // the process the prefix was drawn in
};

}  // namespace native
