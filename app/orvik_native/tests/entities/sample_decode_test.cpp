// The rules every generated class follows, on the generator's own sample
// classes: decoding by kind, defaults, the errors a bad row raises.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "orvik_native/codec/conversions.hpp"
#include "orvik_native_sample/entities.hpp"

namespace {

using nlohmann::json;
using orvik_native::codec::DecodeError;
using orvik_native::sample_entities::SampleOrderEntity;

// Only the fields that have no default and are not nullable.
json sampleDecodeRequiredRow() {
    return {{"id", "so-1"},
            {"company_id", "co-1"},
            {"created_at", "2024-05-01T08:00:00.000Z"},
            {"updated_at", "2024-05-01T08:00:00.000Z"},
            {"version", 1},
            {"status", "draft"},
            {"total", 10.5},
            {"paid", false},
            {"payload", "{}"}};
}

TEST(SampleDecodeTest, MissingNullablesAreNullAndDefaultsApply) {
    auto order = SampleOrderEntity::fromJson(sampleDecodeRequiredRow());
    EXPECT_EQ(order.deletedAt(), std::nullopt);
    EXPECT_EQ(order.customerId(), std::nullopt);
    EXPECT_EQ(order.discount(), std::nullopt);
    EXPECT_EQ(order.express(), std::nullopt);
    EXPECT_EQ(order.lineCount(), std::nullopt);
    EXPECT_EQ(order.unitFactor(), 1.0);
    EXPECT_FALSE(order.priceOverridden());
    EXPECT_EQ(order.reasonCode(), "");
    EXPECT_EQ(order.priority(), 3);
    EXPECT_EQ(order.label(), "a # b");

    auto row = order.toJson();
    ASSERT_TRUE(row.contains("deleted_at"));
    EXPECT_TRUE(row["deleted_at"].is_null());
    EXPECT_TRUE(row["express"].is_null());
    EXPECT_EQ(row["unit_factor"], 1.0);
    EXPECT_EQ(row.size(), 20u);
}

TEST(SampleDecodeTest, ConstructorAppliesTheSameDefaults) {
    SampleOrderEntity order({.id = "so-1",
                             .companyId = "co-1",
                             .createdAt = "c",
                             .updatedAt = "u",
                             .version = 1,
                             .status = "draft",
                             .total = 2,
                             .paid = true,
                             .payload = "[]"});
    EXPECT_EQ(order.unitFactor(), 1.0);
    EXPECT_EQ(order.priority(), 3);
    EXPECT_EQ(order.label(), "a # b");
    EXPECT_EQ(order.deletedAt(), std::nullopt);
    EXPECT_EQ(order.total(), 2.0);
    EXPECT_EQ(order, SampleOrderEntity::fromJson(order.toJson()));
}

// Leaving out a required field must not compile; a nullable or defaulted one may be left out.
template <class F>
concept SampleDecodeBuildsWithoutId = requires {
    F{.companyId = std::string()};
};
template <class F>
concept SampleDecodeBuildsWithoutDeletedAt = requires {
    F{.id = "i",
      .companyId = "c",
      .createdAt = "c",
      .updatedAt = "u",
      .version = 1,
      .status = "s",
      .total = 1.0,
      .paid = false,
      .payload = ""};
};
static_assert(!SampleDecodeBuildsWithoutId<SampleOrderEntity::Fields>);
static_assert(SampleDecodeBuildsWithoutDeletedAt<SampleOrderEntity::Fields>);

struct SampleDecodeCase {
    const char* label;
    const char* key;
    json value;  // a discarded value removes the key
    // Set when the decode must succeed: checks the decoded row.
    std::function<void(const SampleOrderEntity&, const nlohmann::ordered_json&)> check;
};

TEST(SampleDecodeTest, EdgeValuesOfEveryKindDecodeOrFailNamingTheField) {
    const json removed(json::value_t::discarded);
    std::vector<SampleDecodeCase> cases{
        {"integer written as a real", "version", 3.0,
         [](const auto& o, const auto& row) {
             EXPECT_EQ(o.version(), 3);
             EXPECT_TRUE(row["version"].is_number_integer());
         }},
        {"real truncated toward zero", "version", -2.9, [](const auto& o, const auto&) { EXPECT_EQ(o.version(), -2); }},
        {"numeric text for an integer", "version", "3", nullptr},
        {"boolean for an integer", "version", true, nullptr},
        {"null integer", "version", nullptr, nullptr},
        {"missing integer", "version", removed, nullptr},
        {"array for an integer", "version", json::array({3}), nullptr},
        {"integer past 64 bits", "version", 1e300, nullptr},
        {"real written as an integer", "total", 5,
         [](const auto& o, const auto& row) {
             EXPECT_EQ(o.total(), 5.0);
             EXPECT_TRUE(row["total"].is_number_float());
         }},
        {"numeric text for a real", "total", "5", nullptr},
        {"boolean for a real", "total", false, nullptr},
        {"object for a real", "total", json::object(), nullptr},
        {"missing real", "total", removed, nullptr},
        {"boolean from one", "paid", 1,
         [](const auto& o, const auto& row) {
             EXPECT_TRUE(o.paid());
             EXPECT_TRUE(row["paid"].is_boolean());
         }},
        {"boolean from zero", "paid", 0.0, [](const auto& o, const auto&) { EXPECT_FALSE(o.paid()); }},
        {"boolean from minus one", "paid", -1, [](const auto& o, const auto&) { EXPECT_TRUE(o.paid()); }},
        {"text for a boolean", "paid", "true", nullptr},
        {"null boolean", "paid", nullptr, nullptr},
        {"nullable boolean null", "express", nullptr,
         [](const auto& o, const auto&) { EXPECT_EQ(o.express(), std::nullopt); }},
        {"nullable boolean from zero", "express", 0, [](const auto& o, const auto&) { EXPECT_EQ(o.express(), false); }},
        {"text for a nullable boolean", "express", "no", nullptr},
        {"nullable integer from a real", "line_count", 2.9,
         [](const auto& o, const auto&) { EXPECT_EQ(o.lineCount(), 2); }},
        {"text for a nullable integer", "line_count", "2", nullptr},
        {"nullable real from an integer", "discount", 1,
         [](const auto& o, const auto& row) {
             EXPECT_EQ(o.discount(), 1.0);
             EXPECT_TRUE(row["discount"].is_number_float());
         }},
        {"array for a nullable real", "discount", json::array(), nullptr},
        {"number for a text", "status", 5, nullptr},
        {"boolean for a text", "status", true, nullptr},
        {"array for a text", "status", json::array({"a"}), nullptr},
        {"null text", "status", nullptr, nullptr},
        {"missing text", "id", removed, nullptr},
        {"number for a nullable text", "deleted_at", 5, nullptr},
        {"object for a JSON text", "options", json::object({{"a", 1}}), nullptr},
        {"JSON text kept verbatim", "options", R"({ "b":1,"a" :2 })",
         [](const auto& o, const auto& row) {
             EXPECT_EQ(o.options(), R"({ "b":1,"a" :2 })");
             EXPECT_EQ(row["options"], R"({ "b":1,"a" :2 })");
         }},
        {"default for null", "unit_factor", nullptr,
         [](const auto& o, const auto&) { EXPECT_EQ(o.unitFactor(), 1.0); }},
        {"present value beats the default", "unit_factor", 0,
         [](const auto& o, const auto&) { EXPECT_EQ(o.unitFactor(), 0.0); }},
        {"wrong type with a default", "unit_factor", "1", nullptr},
        {"text default replaced by a present text", "reason_code", "damaged",
         [](const auto& o, const auto&) { EXPECT_EQ(o.reasonCode(), "damaged"); }},
        {"boolean default from a number", "price_overridden", 2,
         [](const auto& o, const auto&) { EXPECT_TRUE(o.priceOverridden()); }},
        {"integer default with a wrong type", "priority", false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        json row = sampleDecodeRequiredRow();
        if (c.value.is_discarded()) {
            row.erase(c.key);
        } else {
            row[c.key] = c.value;
        }
        if (c.check) {
            auto order = SampleOrderEntity::fromJson(row);
            c.check(order, order.toJson());
            continue;
        }
        try {
            SampleOrderEntity::fromJson(row);
            ADD_FAILURE() << "decoded " << row.dump();
        } catch (const DecodeError& e) {
            std::string field = std::string("sample_orders.") + c.key;
            EXPECT_EQ(e.field(), field);
            EXPECT_EQ(std::string(e.what()).rfind(field + " must be ", 0), 0u) << e.what();
        }
    }
}

TEST(SampleDecodeTest, TheFirstFailingFieldInFieldOrderIsReported) {
    json row = sampleDecodeRequiredRow();
    row["paid"] = "yes";     // field 11
    row["version"] = "one";  // field 5
    row.erase("payload");    // field 20
    try {
        SampleOrderEntity::fromJson(row);
        FAIL() << "decoded a bad row";
    } catch (const DecodeError& e) {
        EXPECT_EQ(e.field(), "sample_orders.version");
    }
}

TEST(SampleDecodeTest, UnknownKeysAreIgnoredAndNotWrittenBack) {
    json row = sampleDecodeRequiredRow();
    row["extra"] = json::array({1, 2});
    row["Status"] = 5;
    auto order = SampleOrderEntity::fromJson(row);
    EXPECT_EQ(order, SampleOrderEntity::fromJson(sampleDecodeRequiredRow()));
    auto back = order.toJson();
    EXPECT_FALSE(back.contains("extra"));
    EXPECT_FALSE(back.contains("Status"));
}

TEST(SampleDecodeTest, ARowThatIsNotAnObjectIsRefused) {
    for (const json& row : {json::array(), json(nullptr), json("so-1")}) {
        EXPECT_THROW(SampleOrderEntity::fromJson(row), DecodeError) << row.dump();
    }
}

TEST(SampleDecodeTest, EncodingWritesEveryKeyInFieldOrderWithItsKind) {
    json row = sampleDecodeRequiredRow();
    row["deleted_at"] = "2024-06-01T00:00:00.000Z";
    row["line_count"] = 4;
    row["express"] = true;
    auto encoded = SampleOrderEntity::fromJson(row).toJson();
    std::vector<std::string> keys;
    for (auto it = encoded.begin(); it != encoded.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys,
              (std::vector<std::string>{"id",          "company_id", "created_at",  "updated_at",  "version",
                                        "deleted_at",  "status",     "customer_id", "total",       "discount",
                                        "paid",        "express",    "line_count",  "unit_factor", "price_overridden",
                                        "reason_code", "priority",   "label",       "options",     "payload"}));
    EXPECT_TRUE(encoded["version"].is_number_integer());
    EXPECT_TRUE(encoded["line_count"].is_number_integer());
    EXPECT_TRUE(encoded["unit_factor"].is_number_float());
    EXPECT_TRUE(encoded["express"].is_boolean());
    EXPECT_TRUE(encoded["payload"].is_string());
    EXPECT_EQ(encoded["deleted_at"], "2024-06-01T00:00:00.000Z");
}

}  // namespace
