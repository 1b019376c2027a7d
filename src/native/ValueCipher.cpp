#include "native/ValueCipher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace native {

namespace {

constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const unsigned char* Bytes(std::string_view s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

}  // namespace

ValueCipher::ValueCipher(std::string_view cryptWord) {
    // A label keeps this key apart from any other use of the same word.
    std::string material = "vnkv-value-key:";
    material += cryptWord;
    unsigned int length = 0;
    if (EVP_Digest(material.data(), material.size(), key_.data(), &length, EVP_sha256(), nullptr) !=
        1)
        throw std::runtime_error("value key derivation failed");
    OPENSSL_cleanse(material.data(), material.size());
}

ValueCipher::~ValueCipher() {
    OPENSSL_cleanse(key_.data(), key_.size());
}

std::string ValueCipher::Seal(std::string_view plain, std::string_view context) const {
    std::string out(kNonceSize + plain.size() + kTagSize, '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(out.data());
    if (RAND_bytes(nonce, kNonceSize) != 1) throw std::runtime_error("no random nonce");
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int len = 0;
    auto* body = nonce + kNonceSize;
    if (!ctx ||
        EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key_.data(), nonce) != 1 ||
        EVP_EncryptUpdate(ctx.get(), nullptr, &len, Bytes(context),
                          static_cast<int>(context.size())) != 1 ||
        EVP_EncryptUpdate(ctx.get(), body, &len, Bytes(plain), static_cast<int>(plain.size())) !=
            1 ||
        EVP_EncryptFinal_ex(ctx.get(), body + len, &len) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, body + plain.size()) != 1)
        throw std::runtime_error("value encryption failed");
    return out;
}

std::optional<std::string> ValueCipher::Open(std::string_view sealed,
                                             std::string_view context) const {
    if (sealed.size() < static_cast<size_t>(kNonceSize + kTagSize)) return std::nullopt;
    const size_t bodySize = sealed.size() - kNonceSize - kTagSize;
    std::string plain(bodySize, '\0');
    auto* nonce = Bytes(sealed);
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    std::array<unsigned char, kTagSize> tag{};
    std::copy_n(nonce + kNonceSize + bodySize, kTagSize, tag.begin());
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int len = 0;
    if (!ctx ||
        EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key_.data(), nonce) != 1 ||
        EVP_DecryptUpdate(ctx.get(), nullptr, &len, Bytes(context),
                          static_cast<int>(context.size())) != 1 ||
        EVP_DecryptUpdate(ctx.get(), out, &len, nonce + kNonceSize, static_cast<int>(bodySize)) !=
            1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), out + len, &len) != 1)
        return std::nullopt;
    return plain;
}

}  // namespace native
