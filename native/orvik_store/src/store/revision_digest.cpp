#include "orvik_store/store/revision_digest.hpp"

#include <cstdio>

namespace orvik_store::store {

namespace {

std::uint64_t revision_rotl(std::uint64_t x, int b) { return (x << b) | (x >> (64 - b)); }

void revision_round(std::uint64_t& v0, std::uint64_t& v1, std::uint64_t& v2, std::uint64_t& v3) {
    v0 += v1;
    v1 = revision_rotl(v1, 13);
    v1 ^= v0;
    v0 = revision_rotl(v0, 32);
    v2 += v3;
    v3 = revision_rotl(v3, 16);
    v3 ^= v2;
    v0 += v3;
    v3 = revision_rotl(v3, 21);
    v3 ^= v0;
    v2 += v1;
    v1 = revision_rotl(v1, 17);
    v1 ^= v2;
    v2 = revision_rotl(v2, 32);
}

}  // namespace

RevisionDigest::RevisionDigest()
    : v0_(0x736f6d6570736575ULL), v1_(0x646f72616e646f6dULL), v2_(0x6c7967656e657261ULL), v3_(0x7465646279746573ULL) {}

void RevisionDigest::compress(std::uint64_t word) {
    v3_ ^= word;
    revision_round(v0_, v1_, v2_, v3_);
    v0_ ^= word;
}

void RevisionDigest::bytes(std::string_view value) {
    for (const char c : value) {
        tail_ |= static_cast<std::uint64_t>(static_cast<unsigned char>(c)) << (8 * tail_length_);
        ++total_;
        if (++tail_length_ == 8) {
            compress(tail_);
            tail_ = 0;
            tail_length_ = 0;
        }
    }
}

void RevisionDigest::text(std::string_view value) {
    bytes(value);
    bytes(std::string_view("\xff", 1));
}

void RevisionDigest::flag(bool value) { bytes(value ? std::string_view("\x01", 1) : std::string_view("\x00", 1)); }

void RevisionDigest::optional_text(const std::optional<std::string>& value) {
    if (value) {
        bytes(std::string_view("\x01\x00\x00\x00\x00\x00\x00\x00", 8));
        bytes(*value);
    } else {
        bytes(std::string_view("\x00\x00\x00\x00\x00\x00\x00\x00", 8));
    }
}

std::uint64_t RevisionDigest::finish() const {
    std::uint64_t v0 = v0_, v1 = v1_, v2 = v2_, v3 = v3_;
    const std::uint64_t last = tail_ | (total_ << 56);
    v3 ^= last;
    revision_round(v0, v1, v2, v3);
    v0 ^= last;
    v2 ^= 0xff;
    for (int i = 0; i < 3; ++i) revision_round(v0, v1, v2, v3);
    return v0 ^ v1 ^ v2 ^ v3;
}

std::uint64_t siphash13(std::string_view bytes) {
    RevisionDigest digest;
    digest.bytes(bytes);
    return digest.finish();
}

std::string short_hex(std::uint64_t value) {
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%llx", static_cast<unsigned long long>(value));
    return buffer;
}

}  // namespace orvik_store::store
