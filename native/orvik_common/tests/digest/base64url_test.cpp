#include "orvik_common/digest/base64url.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using orvik_common::digest::base64_url_decode_bytes;
using orvik_common::digest::base64_url_encode_bytes;

std::vector<std::uint8_t> bytes_of(std::string_view text) { return {text.begin(), text.end()}; }

TEST(Base64UrlTest, KnownTextsUseTheUrlAlphabetWithoutPadding) {
    const struct {
        std::vector<std::uint8_t> bytes;
        std::string text;
    } cases[] = {
        {{}, ""},
        {bytes_of("f"), "Zg"},
        {bytes_of("fo"), "Zm8"},
        {bytes_of("foo"), "Zm9v"},
        {bytes_of("foob"), "Zm9vYg"},
        {{0xFB, 0xFF}, "-_8"},
        {{0xFF, 0xFF, 0xFF}, "____"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(base64_url_encode_bytes(c.bytes), c.text);
        EXPECT_EQ(base64_url_decode_bytes(c.text), c.bytes) << c.text;
    }
}

TEST(Base64UrlTest, DecodingRefusesEveryNonCanonicalText) {
    for (const char* text : {"Zm8=", "Zg==", "Zm+v", "Zm/v", "Z", "Zm9vY", "Zh", "Zm9", "Zm 9v", "Zm9v\n"}) {
        // "Zh" and "Zm9" carry non-zero unused bits; the rest break the alphabet or the length.
        EXPECT_FALSE(base64_url_decode_bytes(text).has_value()) << text;
    }
    EXPECT_FALSE(base64_url_decode_bytes("Zm-").has_value());
}

TEST(Base64UrlTest, RandomBytesRoundTrip) {
    std::mt19937 random(7);
    for (int n = 0; n < 200; ++n) {
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(random() % 40));
        for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
        const std::string text = base64_url_encode_bytes(bytes);
        EXPECT_EQ(text.find('='), std::string::npos);
        EXPECT_EQ(base64_url_decode_bytes(text), bytes);
    }
}

}  // namespace
