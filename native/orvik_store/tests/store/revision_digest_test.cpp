#include "orvik_store/store/revision_digest.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using orvik_store::store::RevisionDigest;
using orvik_store::store::short_hex;
using orvik_store::store::siphash13;

// Reference values of SipHash-1-3 with a zero key (CPython's bytes hash with
// hash randomisation off).
TEST(RevisionDigestTest, MatchesReferenceDigests) {
    const struct {
        const char* bytes;
        std::uint64_t digest;
    } cases[] = {
        {"a", 0x407448d2b89b1813ULL},
        {"review:", 0x7fd964d1ae9c4a28ULL},
        {"abcdefghijklmnopq", 0x61c47e6da27eacccULL},
    };
    for (const auto& c : cases) EXPECT_EQ(siphash13(c.bytes), c.digest) << c.bytes;
}

TEST(RevisionDigestTest, EncodesTextsFlagsAndOptionalTexts) {
    RevisionDigest digest;
    digest.text("ab");
    digest.flag(true);
    digest.optional_text(std::nullopt);
    EXPECT_EQ(digest.finish(), 0xc03d9c89caef6e53ULL);
    EXPECT_EQ(digest.finish(), siphash13(std::string("ab\xff\x01", 4) + std::string(8, '\0')));

    RevisionDigest present;
    present.optional_text(std::string("x"));
    EXPECT_EQ(present.finish(), siphash13(std::string("\x01\0\0\0\0\0\0\0x", 9)));
}

TEST(RevisionDigestTest, PiecewiseFeedingEqualsOneFeed) {
    const std::string whole = "the quick brown fox jumps over the lazy dog";
    RevisionDigest digest;
    for (std::size_t at = 0; at < whole.size(); at += 3) digest.bytes(whole.substr(at, 3));
    EXPECT_EQ(digest.finish(), siphash13(whole));
}

TEST(RevisionDigestTest, ShortHexHasNoLeadingZeros) {
    EXPECT_EQ(short_hex(0), "0");
    EXPECT_EQ(short_hex(0x0abcULL), "abc");
    EXPECT_EQ(short_hex(0xffffffffffffffffULL), "ffffffffffffffff");
}

}  // namespace
