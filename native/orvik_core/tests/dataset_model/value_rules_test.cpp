#include "orvik_core/dataset_model/value_rules.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "orvik_common/json/json_writer.hpp"
#include "orvik_core/dataset_model/company_records.hpp"

namespace orvik_core::dataset_model {
namespace {

using nlohmann::json;

// One of every kind, read from "v".
struct KindsProbe {
    std::string text;
    std::optional<std::string> optionalText;
    double number = 0;
    std::optional<double> optionalNumber;
    bool flag = false;
    std::optional<bool> optionalFlag;
    std::vector<std::string> textList;
    std::optional<std::vector<std::string>> optionalTextList;
    JsonObject object;
    std::optional<JsonObject> optionalObject;
    Location record;
    std::optional<Location> optionalRecord;
    std::vector<Location> recordList;
    std::optional<std::vector<Location>> optionalRecordList;
};

template <class T>
T read_as(const json& value) {
    T out{};
    read_value(value, out);
    return out;
}

std::string text_of(const json& value) { return orvik_common::json::write_json(value); }

TEST(DatasetValueRulesTest, NumbersReadFromNumbersAndFromDecimalText) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        json value;
        std::optional<double> optional;  // the optional kind; the plain kind reads absent as 0
    } cases[] = {
        {12, 12.0},
        {12.5, 12.5},
        {" 12.5 ", 12.5},
        {"\t\u00a012.5\u3000\u2028", 12.5},
        {"1e3", 1000.0},
        {"+.5", 0.5},
        {"5.", 5.0},
        {"-0", -0.0},
        {"1e400", inf},
        {"-Infinity", -inf},
        {"INF", inf},
        {"12abc", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"1,5", std::nullopt},
        {"1 000", std::nullopt},
        {"0x10", std::nullopt},
        {"$5", std::nullopt},
        {"5%", std::nullopt},
        {"\ufeff5", std::nullopt},
        {"e5", std::nullopt},
        {".", std::nullopt},
        {true, std::nullopt},
        {nullptr, std::nullopt},
        {json::array({1}), std::nullopt},
        {json::object({{"a", 1}}), std::nullopt},
        {9007199254740993u, 9007199254740992.0},
    };
    for (const auto& c : cases) {
        const auto optional = read_as<std::optional<double>>(c.value);
        const double plain = read_as<double>(c.value);
        ASSERT_EQ(optional.has_value(), c.optional.has_value()) << text_of(c.value);
        if (c.optional) {
            EXPECT_EQ(*optional, *c.optional) << text_of(c.value);
            EXPECT_EQ(std::signbit(*optional), std::signbit(*c.optional)) << text_of(c.value);
            EXPECT_EQ(plain, *c.optional) << text_of(c.value);
        } else {
            EXPECT_EQ(plain, 0.0) << text_of(c.value);
        }
    }
    for (const char* nan : {"nan", "-NaN", " NAN "}) {
        EXPECT_TRUE(std::isnan(*read_as<std::optional<double>>(json(nan)))) << nan;
    }
}

TEST(DatasetValueRulesTest, EveryKindFallsBackToItsDefault) {
    json all_wrong = json::object();
    for (const char* key :
         {"text", "optionalText", "number", "optionalNumber", "flag", "optionalFlag", "textList", "optionalTextList",
          "object", "optionalObject", "record", "optionalRecord", "recordList", "optionalRecordList"}) {
        all_wrong[key] = 12;
    }
    const KindsProbe probe{.text = read_as<std::string>(12),
                           .optionalText = read_as<std::optional<std::string>>(12),
                           .number = read_as<double>("twelve"),
                           .optionalNumber = read_as<std::optional<double>>("twelve"),
                           .flag = read_as<bool>("true"),
                           .optionalFlag = read_as<std::optional<bool>>(1),
                           .textList = read_as<std::vector<std::string>>("a"),
                           .optionalTextList = read_as<std::optional<std::vector<std::string>>>("a"),
                           .object = read_as<JsonObject>(json::array()),
                           .optionalObject = read_as<std::optional<JsonObject>>(json::array()),
                           .record = read_as<Location>(5),
                           .optionalRecord = read_as<std::optional<Location>>(json::array()),
                           .recordList = read_as<std::vector<Location>>(json::object()),
                           .optionalRecordList = read_as<std::optional<std::vector<Location>>>("x")};
    EXPECT_EQ(probe.text, "");
    EXPECT_FALSE(probe.optionalText);
    EXPECT_EQ(probe.number, 0.0);
    EXPECT_FALSE(probe.optionalNumber);
    EXPECT_FALSE(probe.flag);
    EXPECT_FALSE(probe.optionalFlag);
    EXPECT_TRUE(probe.textList.empty());
    ASSERT_TRUE(probe.optionalTextList) << "a non-array, non-null value gives a present, empty list";
    EXPECT_TRUE(probe.optionalTextList->empty());
    EXPECT_EQ(probe.object.value, json::object());
    EXPECT_FALSE(probe.optionalObject);
    EXPECT_EQ(probe.record, Location{});
    EXPECT_FALSE(probe.optionalRecord);
    EXPECT_TRUE(probe.recordList.empty());
    ASSERT_TRUE(probe.optionalRecordList);
    EXPECT_TRUE(probe.optionalRecordList->empty());

    // Null and a missing key read alike: absent for every optional kind.
    EXPECT_FALSE(read_as<std::optional<std::vector<std::string>>>(nullptr));
    EXPECT_FALSE(read_as<std::optional<std::vector<Location>>>(nullptr));
    EXPECT_FALSE(read_as<std::optional<Location>>(nullptr));
}

TEST(DatasetValueRulesTest, ListsKeepEveryElementInPlace) {
    EXPECT_EQ(read_as<std::vector<std::string>>(json::array({"a", 1, nullptr, "b"})),
              (std::vector<std::string>{"a", "", "", "b"}));
    const auto locations = read_as<std::vector<Location>>(json::array({{{"name", "Main"}}, 5, nullptr}));
    ASSERT_EQ(locations.size(), 3u);
    EXPECT_EQ(locations[0].name, "Main");
    EXPECT_EQ(locations[1], Location{});
    EXPECT_EQ(locations[2], Location{});
    EXPECT_TRUE(read_as<std::optional<Location>>(json::object())) << "an empty object is a present record";
    EXPECT_TRUE(read_as<std::optional<JsonObject>>(json::object()));
}

TEST(DatasetValueRulesTest, WritingLeavesAbsentValuesOutAndNonFiniteNumbersNull) {
    Location location;
    location.version = std::numeric_limits<double>::infinity();
    EXPECT_EQ(text_of(location.to_json()),
              "{\"code\":\"\",\"companyId\":\"\",\"createdAt\":\"\",\"id\":\"\",\"isActive\":false,\"name\":\"\","
              "\"updatedAt\":\"\",\"version\":null}");
    location.deletedAt = "";
    location.version = 3;
    const json written = location.to_json();
    EXPECT_EQ(written.at("deletedAt"), "") << "an empty optional text is present";
    EXPECT_EQ(text_of(written.at("version")), "3.0") << "every number is a real";
    // Reading the null back gives the kind's default.
    EXPECT_EQ(Location::from_json(json{{"version", nullptr}}).version, 0.0);
}

}  // namespace
}  // namespace orvik_core::dataset_model
