/*
 * Wraps an OpenSSL digest context: the constructor starts it, Add feeds it in order, and Finish
 * closes it, so pieces hash the same as their concatenation.
 */
#include "platform/util/Sha256.h"

#include <openssl/evp.h>

#include <new>

struct Sha256::Context {
    EVP_MD_CTX* md = EVP_MD_CTX_new();
    ~Context() { EVP_MD_CTX_free(md); }
};

Sha256::Sha256() : context_(std::make_unique<Context>()) {
    // If this throws, context_ is already a complete member, so its destructor still frees the
    // handle.
    if (!context_->md || EVP_DigestInit_ex(context_->md, EVP_sha256(), nullptr) != 1) throw std::bad_alloc();
}

// Defined here because unique_ptr needs the full Context type to delete it.
Sha256::~Sha256() = default;

Sha256& Sha256::Add(const void* bytes, size_t size) {
    if (size > 0) EVP_DigestUpdate(context_->md, bytes, size);
    return *this;
}

Sha256::Digest Sha256::Finish() {
    Digest out{};
    unsigned int length = 0;
    EVP_DigestFinal_ex(context_->md, out.data(), &length);
    return out;
}

Sha256::Digest Sha256::Of(std::string_view bytes) { return Sha256().Add(bytes).Finish(); }

std::string Sha256::Hex(const Digest& digest) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(digest.size() * 2);
    for (unsigned char byte : digest) {
        // High half first: byte 0xAF becomes "af".
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
    return text;
}
