/*
 * Seals and opens short values with AES-256-GCM under a key taken as one SHA-256 digest of the
 * labelled crypt word. The constructor loads that key into two contexts; Seal and Open then set
 * just a nonce, feed the context as authenticated data and process the body. Seal throws on
 * failure, whereas Open answers nothing. Both are const yet change shared contexts, so calls on
 * one object must not overlap.
 */
#include "native/ValueCipher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <stdexcept>

namespace native {

namespace {

// The nonce is the 8-byte prefix plus the 4-byte counter. Together with the tag it makes a sealed
// value 28 bytes longer than its plain text, so 5 bytes become 33. Changing either size makes
// stored values unreadable.
constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;

const unsigned char* Bytes(std::string_view s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

}  // namespace

void ValueCipher::ContextFree::operator()(EVP_CIPHER_CTX* ctx) const {
    EVP_CIPHER_CTX_free(ctx);
}

ValueCipher::ValueCipher(std::string_view cryptWord)
    : seal_(EVP_CIPHER_CTX_new()), open_(EVP_CIPHER_CTX_new()) {
    // A label keeps this key apart from any other use of the same word.
    std::string material = "vnkv-value-key:";
    material += cryptWord;
    unsigned int length = 0;
    bool ok = EVP_Digest(material.data(), material.size(), key_.data(), &length, EVP_sha256(),
                         nullptr) == 1;
    // Wiped before ok is tested, so the failure path is covered too. A plain memset on a buffer
    // about to be freed could be optimised away.
    OPENSSL_cleanse(material.data(), material.size());
    ok = ok && seal_ && open_ &&
         EVP_EncryptInit_ex(seal_.get(), EVP_aes_256_gcm(), nullptr, key_.data(), nullptr) == 1 &&
         EVP_DecryptInit_ex(open_.get(), EVP_aes_256_gcm(), nullptr, key_.data(), nullptr) == 1;
    if (!ok) throw std::runtime_error("value key set-up failed");
}

ValueCipher::~ValueCipher() {
    OPENSSL_cleanse(key_.data(), key_.size());
}

void ValueCipher::NextNonce(unsigned char* nonce) const {
    const long pid = static_cast<long>(::getpid());
    // After a fork the child inherits prefix and counter and would repeat the parent's nonces,
    // which breaks GCM. Since pid_ starts at 0, the first seal also draws a prefix. If the draw
    // throws, pid_ and counter_ are unchanged and the next call tries again.
    if (pid != pid_ || counter_ == UINT32_MAX) {
        if (RAND_bytes(prefix_.data(), static_cast<int>(prefix_.size())) != 1)
            throw std::runtime_error("no random nonce");
        pid_ = pid;
        counter_ = 0;
    }
    ++counter_;
    std::copy(prefix_.begin(), prefix_.end(), nonce);
    // Lowest byte first: a counter of 258 is written as 2, 1, 0, 0.
    for (int i = 0; i < 4; ++i) nonce[8 + i] = static_cast<unsigned char>(counter_ >> (8 * i));
}

std::string ValueCipher::Seal(std::string_view plain, std::string_view context) const {
    std::string out(kNonceSize + plain.size() + kTagSize, '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(out.data());
    NextNonce(nonce);
    EVP_CIPHER_CTX* ctx = seal_.get();
    int len = 0;
    auto* body = nonce + kNonceSize;
    // An update with a null output only authenticates its input, so the context has to go in
    // before the body. The tag exists only after the final step.
    if (EVP_EncryptInit_ex(ctx, nullptr, nullptr, nullptr, nonce) != 1 ||
        EVP_EncryptUpdate(ctx, nullptr, &len, Bytes(context), static_cast<int>(context.size())) !=
            1 ||
        EVP_EncryptUpdate(ctx, body, &len, Bytes(plain), static_cast<int>(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx, body + len, &len) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, kTagSize, body + plain.size()) != 1)
        throw std::runtime_error("value encryption failed");
    return out;
}

std::optional<std::string> ValueCipher::Open(std::string_view sealed,
                                             std::string_view context) const {
    // Keeps the subtraction below from wrapping; exactly 28 bytes is a sealed empty value.
    if (sealed.size() < static_cast<size_t>(kNonceSize + kTagSize)) return std::nullopt;
    const size_t bodySize = sealed.size() - kNonceSize - kTagSize;
    std::string plain(bodySize, '\0');
    auto* nonce = Bytes(sealed);
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    // Copied because the control call takes a non-const pointer.
    std::array<unsigned char, kTagSize> tag{};
    std::copy_n(nonce + kNonceSize + bodySize, kTagSize, tag.begin());
    EVP_CIPHER_CTX* ctx = open_.get();
    int len = 0;
    // The body is decrypted before the tag is checked, so plain must not be used until the final
    // step succeeds.
    if (EVP_DecryptInit_ex(ctx, nullptr, nullptr, nullptr, nonce) != 1 ||
        EVP_DecryptUpdate(ctx, nullptr, &len, Bytes(context), static_cast<int>(context.size())) !=
            1 ||
        EVP_DecryptUpdate(ctx, out, &len, nonce + kNonceSize, static_cast<int>(bodySize)) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) != 1 ||
        EVP_DecryptFinal_ex(ctx, out + len, &len) != 1)
        return std::nullopt;
    return plain;
}

}  // namespace native
