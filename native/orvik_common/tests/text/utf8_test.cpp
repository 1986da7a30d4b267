#include "orvik_common/text/utf8.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using orvik_common::text::utf8_sequence_at;

TEST(Utf8SequenceTest, WellFormedAndIllFormedSequences) {
    struct Case {
        std::string bytes;
        std::size_t length;
        bool valid;
    };
    const std::vector<Case> cases = {
        {"A", 1, true},
        {"\xC3\xA9", 2, true},           // é
        {"\xE2\x98\x95", 3, true},       // ☕
        {"\xF0\x9F\x8D\xB5", 4, true},   // 🍵
        {"\xF4\x8F\xBF\xBF", 4, true},   // U+10FFFF
        {"\xC3", 1, false},              // cut short
        {"\xE2\x98", 2, false},          // cut short after a valid prefix
        {"\xC0\xAF", 1, false},          // overlong lead
        {"\xE0\x80\xAF", 1, false},      // overlong three-byte form
        {"\xED\xA0\x80", 1, false},      // surrogate
        {"\xF4\x90\x80\x80", 1, false},  // past U+10FFFF
        {"\xF5\x80\x80\x80", 1, false},  // no such lead
        {"\x80", 1, false},              // lone continuation
        {"\xE2\x28\xA1", 1, false},      // second byte not a continuation
        {"\xF0\x9F\x8D\x41", 3, false},  // last byte not a continuation
    };
    for (const auto& c : cases) {
        const auto sequence = utf8_sequence_at(c.bytes, 0);
        EXPECT_EQ(sequence.length, c.length) << c.bytes;
        EXPECT_EQ(sequence.valid, c.valid) << c.bytes;
    }
}

}  // namespace
