#pragma once
// SHA-256 of bytes, for content that must be recognised for certain (files that are trusted
// only when they hash to what they claim). Feed pieces with Add, then take Digest once.
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

class Sha256 {
public:
    using Digest = std::array<unsigned char, 32>;

    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    Sha256& Add(const void* bytes, size_t size);
    Sha256& Add(std::string_view bytes) { return Add(bytes.data(), bytes.size()); }
    // The digest of everything added; the object is spent afterwards.
    Digest Finish();

    static Digest Of(std::string_view bytes);
    static std::string Hex(const Digest& digest);

private:
    struct Context;
    std::unique_ptr<Context> context_;
};
