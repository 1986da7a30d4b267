#include "orvik_store/quotes/originals.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "orvik_common/json/json_writer.hpp"

namespace orvik_store::quotes {
namespace {

using nlohmann::json;
using outbox::PendingMutation;

PendingMutation item(const std::string& table, const std::string& operation, const std::optional<json>& payload) {
    PendingMutation made;
    made.id = "m-1";
    made.table = table;
    made.operation = operation;
    made.record_id = "r-1";
    made.created_at = "2026-01-05T10:00:00Z";
    if (payload) made.payload = std::make_shared<const json>(*payload);
    return made;
}

TEST(QuoteOriginalsWire, CamelCaseFollowsTheUnderscoreRules) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"recorded_by_user_id", "recordedByUserId"},
        {"line_2", "line2"},
        {"__origin", "_Origin"},
        {"a__b", "a_B"},
        {"a_B", "a_B"},
        {"end_", "end_"},
        {"caf\xc3\xa9_\xc3\xa9t\xc3\xa9", "caf\xc3\xa9_\xc3\xa9t\xc3\xa9"},
        {"plain", "plain"},
    };
    for (const auto& [key, camel] : cases) EXPECT_EQ(camel_case(key), camel) << key;
}

TEST(QuoteOriginalsWire, InternalMarkersMoveToTheTopAndNamesBecomeCamelCase) {
    const json payload = {{"__terminal_sale_dependency", {{"id", "r-1"}}},
                          {"__origin_protocol_version", 1},
                          {"__quote_conversion", {{"version", 1}}},
                          {"__review_protocol_version", nullptr},
                          {"__restore_from_record_id", "old-1"},
                          {"company_id", "co-1"},
                          {"id", "r-1"}};
    const json wire = wire_form(item("sales_quotes", "update", payload));
    EXPECT_EQ(wire, (json{{"createdAt", "2026-01-05T10:00:00Z"},
                          {"id", "m-1"},
                          {"operation", "update"},
                          {"originProtocolVersion", 1},
                          {"payload", {{"_RestoreFromRecordId", "old-1"}, {"companyId", "co-1"}, {"id", "r-1"}}},
                          {"quoteConversion", {{"version", 1}}},
                          {"recordId", "r-1"},
                          {"reviewProtocolVersion", nullptr},
                          {"table", "sales_quotes"}}));
    const json restore = wire_form(item("sales_quotes", "restore", payload));
    EXPECT_EQ(restore["restoreFromRecordId"], "old-1");
    EXPECT_FALSE(restore["payload"].contains("_RestoreFromRecordId"));
}

TEST(QuoteOriginalsWire, PayloadsAreRebuiltPerTable) {
    struct Case {
        const char* table;
        json payload;
        json sent;
    };
    const std::vector<Case> cases = {
        {"cash_movements", {{"recorded_by_user_id", "u-1"}}, {{"userId", "u-1"}}},
        {"purchase_order_lines",
         {{"unit_price", 2}, {"unitCost", 3}, {"received_quantity", 1}},
         {{"received", 1}, {"unitCost", 3}}},
        {"products", {{"unitPrice", 1}, {"unit_price", 2}}, {{"unitPrice", 1}}},
        {"sales_quotes", {{"lines", {{{"unit_price", 4}}, "kept"}}}, {{"lines", {{{"unitPrice", 4}}, "kept"}}}},
        {"sales_orders", {{"lines", {{{"unit_price", 4}}}}}, {{"lines", {{{"unit_price", 4}}}}}},
    };
    for (const auto& c : cases) EXPECT_EQ(cloud_payload(c.table, &c.payload), c.sent) << c.table;
    EXPECT_TRUE(cloud_payload("products", nullptr).is_null());
    const json text = "not an object";
    EXPECT_EQ(cloud_payload("products", &text), text);
    EXPECT_TRUE(wire_form(item("products", "update", std::nullopt))["payload"].is_null());
}

TEST(QuoteOriginalsWire, CommandOutcomesKeepTheirStoredPayload) {
    const json payload = {{"cloudCommandId", "c-1"}, {"some_key", 1}};
    EXPECT_EQ(
        wire_form(item("cloud_command_outcomes", "insert", payload)),
        (json{{"createdAt", "2026-01-05T10:00:00Z"}, {"id", "m-1"}, {"payload", payload}, {"type", "commandOutcome"}}));
}

TEST(QuoteOriginalsIdentity, UuidsAreVersionFourAndDistinct) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string id = new_uuid();
        ASSERT_EQ(id.size(), 36u);
        for (std::size_t at : {8u, 13u, 18u, 23u}) EXPECT_EQ(id[at], '-');
        EXPECT_EQ(id[14], '4');
        EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos) << id;
        EXPECT_EQ(id.find_first_not_of("0123456789abcdef-"), std::string::npos) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 200u);
}

}  // namespace
}  // namespace orvik_store::quotes
