#include "orvik_common/number/number_text.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using orvik_common::number::core_real_text;
using orvik_common::number::ecma_number_text;
using orvik_common::number::ecma_parse_number;
using orvik_common::number::ecma_to_fixed;

struct GoldenRow {
    int line = 0;
    std::string kind, input, digits, expected, ecmascript, note;
};

// The golden table was produced once with Node.js; see the file's header.
const std::vector<GoldenRow>& golden_rows() {
    static const std::vector<GoldenRow> rows = [] {
        std::vector<GoldenRow> out;
        std::ifstream file(std::string(ORVIK_TEST_DATA_DIR) + "/ecma_numbers.tsv");
        if (!file) throw std::runtime_error("ecma_numbers.tsv is missing");
        std::string line;
        int number = 0;
        while (std::getline(file, line)) {
            ++number;
            if (line.empty() || line[0] == '#') continue;
            std::vector<std::string> fields;
            std::stringstream stream(line);
            std::string field;
            while (std::getline(stream, field, '\t')) fields.push_back(field);
            fields.resize(6);
            out.push_back({number, fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]});
        }
        return out;
    }();
    return rows;
}

double from_bits(const std::string& hex) {
    return std::bit_cast<double>(static_cast<std::uint64_t>(std::stoull(hex, nullptr, 16)));
}

std::string bits_of(double value) {
    char buffer[20];
    std::snprintf(buffer, sizeof(buffer), "%016llx",
                  static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(value)));
    return buffer;
}

std::string trace(const GoldenRow& row) {
    return "ecma_numbers.tsv line " + std::to_string(row.line) + ": " + row.kind + " " + row.input + " " + row.digits +
           " (" + row.note + ")";
}

TEST(NumberTextGolden, TableCoversEveryKind) {
    std::map<std::string, int> counts;
    for (const auto& row : golden_rows()) ++counts[row.kind];
    EXPECT_GE(counts["to_string"], 40);
    EXPECT_GE(counts["core_real"], 40);
    EXPECT_GE(counts["to_fixed"], 40);
    EXPECT_GE(counts["parse"], 50);
    EXPECT_EQ(counts.size(), 4u);
}

TEST(NumberTextGolden, NumberToStringMatchesTable) {
    for (const auto& row : golden_rows()) {
        if (row.kind != "to_string") continue;
        SCOPED_TRACE(trace(row));
        EXPECT_EQ(ecma_number_text(from_bits(row.input)), row.expected);
    }
}

TEST(NumberTextGolden, CoreRealTextMatchesTable) {
    for (const auto& row : golden_rows()) {
        if (row.kind != "core_real") continue;
        SCOPED_TRACE(trace(row));
        EXPECT_EQ(core_real_text(from_bits(row.input)), row.expected);
    }
}

TEST(NumberTextGolden, ToFixedMatchesTable) {
    for (const auto& row : golden_rows()) {
        if (row.kind != "to_fixed") continue;
        SCOPED_TRACE(trace(row));
        EXPECT_EQ(ecma_to_fixed(from_bits(row.input), std::stoi(row.digits)), row.expected);
    }
}

TEST(NumberTextGolden, ParseMatchesTable) {
    for (const auto& row : golden_rows()) {
        if (row.kind != "parse") continue;
        SCOPED_TRACE(trace(row));
        const std::string text = nlohmann::json::parse(row.input).get<std::string>();
        const std::optional<double> parsed = ecma_parse_number(text);
        if (row.expected == "NaN") {
            EXPECT_FALSE(parsed.has_value()) << "read as " << bits_of(parsed.value_or(0));
        } else {
            ASSERT_TRUE(parsed.has_value());
            // Bit patterns, so that -0 and 0 are told apart.
            EXPECT_EQ(bits_of(*parsed), row.expected);
        }
    }
}

TEST(NumberText, NumberToStringNamedCases) {
    EXPECT_EQ(ecma_number_text(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(ecma_number_text(1e-6), "0.000001");
    EXPECT_EQ(ecma_number_text(1e-7), "1e-7");
    EXPECT_EQ(ecma_number_text(1e21), "1e+21");
    EXPECT_EQ(ecma_number_text(1e20), "100000000000000000000");
    EXPECT_EQ(ecma_number_text(-0.0), "0");
    EXPECT_EQ(ecma_number_text(std::nan("")), "NaN");
    EXPECT_EQ(ecma_number_text(-INFINITY), "-Infinity");
    EXPECT_EQ(ecma_number_text(-2.5e30), "-2.5e+30");
}

TEST(NumberText, ToFixedRefusesDigitsOutsideRange) {
    EXPECT_THROW(ecma_to_fixed(1.0, -1), std::invalid_argument);
    EXPECT_THROW(ecma_to_fixed(1.0, 101), std::invalid_argument);
    EXPECT_EQ(ecma_to_fixed(1.0, 100), "1." + std::string(100, '0'));
}

TEST(NumberText, ToFixedOfNonFiniteValuesDoesNotFail) {
    EXPECT_EQ(ecma_to_fixed(std::nan(""), 2), "NaN");
    EXPECT_EQ(ecma_to_fixed(INFINITY, 2), "Infinity");
    EXPECT_EQ(ecma_to_fixed(-INFINITY, 0), "-Infinity");
}

TEST(NumberText, ParseRefusesBrokenUtf8AroundNumber) {
    EXPECT_FALSE(ecma_parse_number("\xC2").has_value());
    EXPECT_FALSE(ecma_parse_number("5\xE2\x80").has_value());
    EXPECT_FALSE(ecma_parse_number("\x80 5").has_value());
    ASSERT_TRUE(ecma_parse_number("\xE3\x80\x80 5").has_value());  // U+3000 then a space
    EXPECT_EQ(*ecma_parse_number("\xE3\x80\x80 5"), 5.0);
}

TEST(NumberText, ParseRefusesOverlongUtf8White) {
    // Overlong encodings of white space are not white space: they are broken
    // UTF-8 and must not be trimmed as if they were.
    const std::vector<std::string> texts = {
        "\xC0\xA0"
        "5",          // space in two bytes
        "5\xC0\x89",  // tab in two bytes
        "\xE0\x80\xA0"
        "5",              // space in three bytes
        "5\xE0\x82\x85",  // U+0085 in three bytes
        "\xF0\x80\x80\xA0"
        "5",  // space in four bytes
        "\xF0\x82\x80\xA8"
        "5",  // U+2028 in four bytes
    };
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_FALSE(ecma_parse_number(texts[i]).has_value()) << "case " << i;
    }
    // The shortest forms still count as white space.
    for (const char* text : {"\xC2\xA0"
                             "5",
                             "5\xC2\x85",
                             "\xE2\x80\xA8"
                             "5\xE3\x80\x80"}) {
        ASSERT_TRUE(ecma_parse_number(text).has_value()) << text;
        EXPECT_EQ(*ecma_parse_number(text), 5.0);
    }
}

TEST(NumberText, RoundTripsEveryTableNumberThroughBothTexts) {
    // Shortest texts must read back to the very same double.
    for (const auto& row : golden_rows()) {
        if (row.kind != "to_string") continue;
        const double value = from_bits(row.input);
        if (!std::isfinite(value)) continue;
        SCOPED_TRACE(trace(row));
        const auto back = ecma_parse_number(ecma_number_text(value));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, value);
        const auto core_back = ecma_parse_number(core_real_text(value));
        ASSERT_TRUE(core_back.has_value());
        EXPECT_EQ(bits_of(*core_back), bits_of(value));
    }
}

}  // namespace
