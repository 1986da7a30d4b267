#pragma once
// The change tokens that side tables add to a workspace's dataset revision:
// SipHash-1-3 with a zero key over a fixed encoding of what was read.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvik_store::store {

class RevisionDigest {
  public:
    RevisionDigest();
    // UTF-8 bytes, then the byte 0xFF.
    void text(std::string_view value);
    // One byte, 0 or 1.
    void flag(bool value);
    // Eight little-endian bytes 1 then the text, or eight bytes 0 for null.
    void optional_text(const std::optional<std::string>& value);
    void bytes(std::string_view value);
    std::uint64_t finish() const;

  private:
    void compress(std::uint64_t word);
    std::uint64_t v0_, v1_, v2_, v3_;
    std::uint64_t tail_ = 0;
    unsigned tail_length_ = 0;
    std::uint64_t total_ = 0;
};

// SipHash-1-3 with both keys zero.
std::uint64_t siphash13(std::string_view bytes);
// Lower-case hexadecimal without leading zeros ("0" for zero).
std::string short_hex(std::uint64_t value);

}  // namespace orvik_store::store
