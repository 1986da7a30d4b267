#include "orvik_native/codec/flat_rows.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "entities/entity_probe.hpp"
#include "orvik_common/json/json_writer.hpp"
#include "orvik_native/entities/entity_catalogue.hpp"

namespace orvik_native::codec {
namespace {

using nlohmann::json;

TEST(FlatRowsTest, TheSimpleFormIsReadAndEverythingElseIsLeftToTheGeneralParser) {
    struct Case {
        const char* text;
        bool flat;
    };
    const std::vector<Case> cases = {
        {"[]", true},
        {" [ { } , {\"a\" : 1} ] ", true},
        {R"([{"a":-0,"b":1.5e3,"c":"x\"y\\z\/\n","d":true,"e":false,"f":null}])", true},
        {"[{\"a\":\"caf\xC3\xA9 \xE2\x98\x95 \xF0\x9F\x8D\xB5\"}]", true},
        {R"([{"b":1,"a":2}])", false},               // keys out of order
        {R"([{"a":1,"a":2}])", false},               // repeated key
        {R"([{"a":"\u0041"}])", false},              // \u escapes
        {R"([{"a":[1]}])", false},                   // nested values
        {R"([{"a":{}}])", false},                    //
        {R"([{"a":1},])", false},                    // trailing comma
        {R"([{"a":01}])", false},                    // leading zero
        {R"([{"a":1.}])", false},                    //
        {R"([{"a":1e999}])", false},                 // out of range real
        {R"([{"a":99999999999999999999}])", false},  // past the signed range
        {"[{\"a\":\"bad \xC3 utf8\"}]", false},      //
        {"[{\"a\":\"lone \xED\xA0\x80\"}]", false},  // surrogate
        {"[{\"a\":\"tab\tinside\"}]", false},        // raw control character
        {R"([{"a":1}] x)", false},                   // trailing text
        {R"({"a":1})", false},                       // not a list
        {R"([1])", false},                           // not an object
        {R"([{"a":tru}])", false},                   //
        {"", false},
    };
    for (const auto& c : cases) {
        auto rows = parseFlatRows(c.text);
        EXPECT_EQ(rows.has_value(), c.flat) << c.text;
        if (!rows || !c.flat) continue;
        // What it read is what the general parser reads.
        const json parsed = json::parse(c.text);
        ASSERT_EQ(rows->rows.size(), parsed.size()) << c.text;
        for (std::size_t r = 0; r < parsed.size(); ++r) {
            ASSERT_EQ(rows->rows[r].fields.size(), parsed[r].size()) << c.text;
            for (const auto& [key, value] : rows->rows[r].fields) {
                const json& expected = parsed[r].at(std::string(key));
                EXPECT_EQ(value.scalar(), expected) << c.text << " " << key;
                EXPECT_EQ(value.scalar().is_number_float(), expected.is_number_float()) << c.text << " " << key;
            }
        }
    }
}

TEST(FlatRowsTest, EscapedTextsKeepTheirOwnBytesWhileLaterTextsAreRead) {
    auto rows = parseFlatRows(R"([{"a":"one\ntwo","b":"x","c":"three\tfour"},{"a":"\"q\""}])");
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->rows[0].find("a")->text, "one\ntwo");
    EXPECT_EQ(rows->rows[0].find("b")->text, "x");
    EXPECT_EQ(rows->rows[0].find("c")->text, "three\tfour");
    EXPECT_EQ(rows->rows[1].find("a")->text, "\"q\"");
    EXPECT_EQ(rows->rows[1].find("b"), nullptr);
}

// A value of any kind for a field, mostly its own: the fast road must answer
// and refuse exactly as the general one.
json randomValue(const entities::FieldInfo& field, std::mt19937& random) {
    switch (random() % 12) {
        case 0:
            return nullptr;
        case 1:
            return "text \"quoted\" / line\nnext caf\xC3\xA9";
        case 2:
            return static_cast<std::int64_t>(random() % 2000) - 1000;
        case 3:
            return (static_cast<double>(random() % 20000) - 10000.0) / 8.0;
        case 4:
            return random() % 2 == 0;
        case 5:
            return 0.0;
        case 6:
            return 3.9;
        default:
            break;
    }
    switch (field.kind) {
        case entities::FieldKind::Text:
        case entities::FieldKind::Json:
            return "v" + std::to_string(random() % 100);
        case entities::FieldKind::Integer:
            return static_cast<std::int64_t>(random() % 100000);
        case entities::FieldKind::Real:
            return static_cast<double>(random() % 1000) / 4.0;
        case entities::FieldKind::Boolean:
            return random() % 2 == 0;
    }
    return nullptr;
}

TEST(FlatRowsTest, EveryClassDecodesAndRefusesAsThroughJson) {
    std::mt19937 random(1217);
    int flatRows = 0;
    for (const auto& info : entities::entityClasses()) {
        const auto& probe = entities::probe::entityProbe(info.name);
        for (int round = 0; round < 30; ++round) {
            json row = json::object();
            for (const auto& field : info.fields) {
                // Most rows are whole and right, so both roads also agree on success.
                const bool plain = round % 3 == 0 || random() % 8 != 0;
                if (!plain && random() % 3 == 0) continue;  // key left out
                row[std::string(field.key)] =
                    plain ? entities::probe::fullRow(info)[std::string(field.key)] : randomValue(field, random);
            }
            row["extra_key"] = "ignored";
            const std::string text = orvik_common::json::write_json(json::array({row}));
            std::string expected;
            std::string actual;
            try {
                expected = probe.decodeEncode(row).dump();
            } catch (const std::exception& error) {
                expected = std::string("error: ") + error.what();
            }
            try {
                actual = probe.flatDecodeEncode(text).dump();
                ++flatRows;
            } catch (const std::logic_error& error) {
                ADD_FAILURE() << "not read by the fast road: " << text;
                continue;
            } catch (const std::exception& error) {
                ++flatRows;
                actual = std::string("error: ") + error.what();
            }
            EXPECT_EQ(actual, expected) << info.name << " " << text;
        }
    }
    EXPECT_GT(flatRows, 1000);
}

}  // namespace
}  // namespace orvik_native::codec
