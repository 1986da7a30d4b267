#include "orvik_core/sales/document_numbering.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

namespace {

using orvik_core::sales::DocumentNumberRecord;
using orvik_core::sales::next_document_number;
using orvik_core::sales::sequence_state;

DocumentNumberRecord numbered(const char* number) { return {std::string(number), std::nullopt}; }
DocumentNumberRecord id_only(const char* id) { return {std::nullopt, std::string(id)}; }

struct NumberCase {
    const char* name;
    std::vector<DocumentNumberRecord> records;
    const char* expected;
};

TEST(DocumentNumbering, NextNumberTable) {
    const std::vector<NumberCase> cases = {
        {"no records", {}, "INV-0001"},
        {"continues the highest", {numbered("INV-0010"), numbered("INV-0009")}, "INV-0011"},
        {"minimum width four", {numbered("INV-9")}, "INV-0010"},
        {"learns a wider padding", {numbered("INV-000123")}, "INV-000124"},
        {"fourteen digits count with width twelve", {numbered("INV-00000000000042")}, "INV-000000000043"},
        {"counter at 2^53 is ignored", {numbered("INV-9007199254740992"), numbered("INV-7")}, "INV-0008"},
        {"just below 2^53 counts", {numbered("INV-9007199254740991")}, "INV-9007199254740992"},
        {"overflowing run is ignored", {numbered("INV-99999999999999999999999"), numbered("INV-2")}, "INV-0003"},
        {"id counts but never widens", {id_only("pos-1734567890123456")}, "INV-1734567890123457"},
        {"id only when number absent", {DocumentNumberRecord{std::nullopt, std::string("x-0000005")}}, "INV-0006"},
        {"empty number hides the id", {DocumentNumberRecord{std::string(), std::string("x-77")}}, "INV-0001"},
        {"no trailing digits skipped", {numbered("INV-12A"), numbered("draft")}, "INV-0001"},
        {"other prefixes still count", {numbered("SO-0041")}, "INV-0042"},
        {"nothing at all", {DocumentNumberRecord{}}, "INV-0001"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(next_document_number("INV", c.records), c.expected) << c.name;
    }
}

TEST(DocumentNumbering, SequenceStateKeepsMinimumAndHighest) {
    std::vector<DocumentNumberRecord> records = {numbered("A-12"), id_only("b-900")};
    auto state = sequence_state(records, 3);
    EXPECT_EQ(state.highest, 900u);
    EXPECT_EQ(state.width, 3u);
}

TEST(DocumentNumbering, PrefixIsUsedAsGiven) { EXPECT_EQ(next_document_number("so x", {}), "so x-0001"); }

TEST(DocumentNumbering, NormalizePrefix) {
    using nlohmann::json;
    using orvik_core::sales::normalize_doc_prefix;
    const struct {
        json value;
        const char* expected;
    } cases[] = {
        {42, "SO"},
        {json(), "SO"},
        {"w-sales", "SO"},
        {"w", "SO"},
        {" W ", "SO"},
        {"wx", "WX"},
        {"w_x", "SO"},
        {"abcdefghijklmnopq", "ABCDEFGHIJKL"},
        {"inv / north", "INV-NORTH"},
        {"--a  b--", "A-B"},
        {"  \u00a0so\t", "SO"},
        {"\u00e9t\u00e9", "T"},
        {"stra\u00dfe", "STRASSE"},
        {"\ufb01n", "FIN"},
        {"abcdefghijk-mn", "ABCDEFGHIJK-"},
        {"***", "SO"},
    };
    for (const auto& c : cases) EXPECT_EQ(normalize_doc_prefix(c.value, "SO"), c.expected) << c.value.dump();
}

TEST(DocumentNumbering, ConfiguredNumberPaddingAndPrefix) {
    using nlohmann::json;
    using orvik_core::sales::next_configured_document_number;
    const std::vector<DocumentNumberRecord> none;
    const struct {
        json prefix;
        json padding;
        const char* expected;
    } cases[] = {
        {"inv", 0, "INV-1"},     {"inv", 20, "INV-00000001"}, {"inv", "3.5", "INV-0001"}, {"inv", json(), "INV-0001"},
        {"inv", "abc", "INV-1"},  // a text without digits reads 0
        {"inv", 2.49, "INV-01"}, {"inv", -7, "INV-1"},        {json(), 3, "DOC-001"},     {"w", 3, "DOC-001"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(next_configured_document_number(c.prefix, c.padding, none), c.expected) << c.padding.dump();
    // The counter continues across a change of prefix.
    const std::vector<DocumentNumberRecord> old = {numbered("OLD-0041"), numbered("INV-7")};
    EXPECT_EQ(next_configured_document_number("inv", 4, old), "INV-0042");
}

TEST(DocumentNumbering, LocationSeries) {
    using orvik_core::sales::location_series_prefix;
    using orvik_core::sales::next_series_document_number;
    EXPECT_EQ(location_series_prefix("INV", std::string("dar es salaam"), true), "INV-DAR-ES-S");
    EXPECT_EQ(location_series_prefix("INV", std::string("Main-2"), true), "INV-MAIN-2");
    EXPECT_EQ(location_series_prefix("INV", std::string("ab cdefg-h"), true), "INV-AB-CDEFG");
    EXPECT_EQ(location_series_prefix("INV", std::string("--//--"), true), "INV");
    EXPECT_EQ(location_series_prefix("INV", std::nullopt, true), "INV");
    EXPECT_EQ(location_series_prefix("INV", std::string("dar"), false), "INV");

    const std::vector<DocumentNumberRecord> records = {
        numbered("INV-DAR-0007"),  numbered("INV-DAR-7A"),
        numbered("INV-DAR-"),      numbered("INV-0100"),
        numbered("INV-DARX-0300"), DocumentNumberRecord{std::string(), std::string("INV-DAR-000012")},
        numbered("INV-ARU-00005"),
    };
    EXPECT_EQ(next_series_document_number("INV-DAR", records, 4), "INV-DAR-0013");
    EXPECT_EQ(next_series_document_number("INV-ARU", records, 4), "INV-ARU-00006");
    EXPECT_EQ(next_series_document_number("INV-MOS", records, 3), "INV-MOS-001");
}

}  // namespace
