#include "orvik_domain/dataset/pos_shift.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "orvik_core/dataset_model/till_records.hpp"

namespace orvik_domain::dataset {
namespace {

using nlohmann::json;

TEST(AppReadNumTest, NumbersKeepTheirFormAndTextIsRead) {
    const struct {
        json value;
        const char* written;  // "null" for readNumOrNull's null
    } cases[] = {
        {3, "3"},
        {2.5, "2.5"},
        {-7, "-7"},
        {" 1500 ", "1500"},
        {"+12", "12"},
        {"-0012", "-12"},
        {"1e3", "1000.0"},
        {"12.50", "12.5"},
        {"abc", "null"},
        {"", "null"},
        {"1,5", "null"},
        {true, "null"},
        {nullptr, "null"},
        {json::array(), "null"},
        {json::object(), "null"},
        {"99999999999999999999", "1e+20"},
        {18446744073709551615u, "1.8446744073709552e+19"},
    };
    for (const auto& c : cases) {
        const auto read = readNumOrNull(c.value);
        EXPECT_EQ(read ? numJson(*read).dump() : "null", c.written) << c.value.dump();
        EXPECT_EQ(numJson(readNum(c.value)).dump(), read ? numJson(*read).dump() : "0") << c.value.dump();
    }
}

TEST(AppPosShiftTest, KeysKeepTheTableOrderAndOptionalKeysTheirPresence) {
    const json open = {{"status", "open"},     {"version", 3},  {"number", 7},    {"openingFloat", 2.5},
                       {"countedCash", "abc"}, {"closedAt", 5}, {"difference", 0}};
    const nlohmann::ordered_json written = PosShift::fromJson(open).toJson();
    std::vector<std::string> keys;
    for (const auto& [key, value] : written.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "companyId", "createdAt", "updatedAt", "version", "number",
                                              "locationId", "deviceId", "openedByUserId", "openedAt", "openingFloat",
                                              "expectedCash", "difference", "note", "status"}));
    EXPECT_EQ(written.dump(),
              "{\"id\":\"\",\"companyId\":\"\",\"createdAt\":\"\",\"updatedAt\":\"\",\"version\":3,\"number\":\"\","
              "\"locationId\":\"\",\"deviceId\":\"\",\"openedByUserId\":\"\",\"openedAt\":\"\",\"openingFloat\":2.5,"
              "\"expectedCash\":0,\"difference\":0,\"note\":\"\",\"status\":\"open\"}");
    const json closed = {
        {"deletedAt", "d"}, {"closedByUserId", "u"}, {"closedAt", "c"}, {"countedCash", "1500"}, {"difference", -1.5}};
    EXPECT_EQ(PosShift::fromJson(closed).toJson().size(), 19u);
    EXPECT_EQ(PosShift::fromJson(closed).toJson().at("countedCash").dump(), "1500");
    EXPECT_EQ(PosShift::fromJson(json::object()).toJson().size(), 14u);
    EXPECT_EQ(PosShift::fromJson("not a map").toJson().size(), 14u);
}

TEST(AppPosShiftTest, TheCoreAndTheAppReadEachOthersShifts) {
    const json shift = {{"id", "s1"},          {"companyId", "c"},     {"version", 4},
                        {"number", "12"},      {"openingFloat", 1000}, {"expectedCash", 1250.5},
                        {"countedCash", 1250}, {"closedAt", "t"},      {"status", "closed"}};
    const auto core = orvik_core::dataset_model::PosShift::from_json(shift);
    const PosShift app = PosShift::fromJson(core.to_json());
    // Same keys and the same values as numbers, each side in its own form.
    const json from_app = app.toJson();
    const json from_core = core.to_json();
    ASSERT_EQ(from_app.size(), from_core.size());
    for (const auto& [key, value] : from_core.items()) {
        ASSERT_TRUE(from_app.contains(key)) << key;
        if (value.is_number()) {
            EXPECT_EQ(from_app[key].get<double>(), value.get<double>()) << key;
        } else {
            EXPECT_EQ(from_app[key], value) << key;
        }
    }
}

}  // namespace
}  // namespace orvik_domain::dataset
