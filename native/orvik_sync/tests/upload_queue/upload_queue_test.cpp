#include "orvik_sync/upload_queue/upload_queue.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "orvik_common/json/json_writer.hpp"

namespace {

using nlohmann::json;
using orvik_sync::upload_queue::PendingMutation;

PendingMutation mutation(const std::string& table, const std::string& operation, std::optional<json> payload) {
    PendingMutation item;
    item.id = "mutation-1";
    item.table = table;
    item.operation = operation;
    item.record_id = "r-1";
    item.created_at = "2026-01-05T10:00:00.000Z";
    if (payload) item.payload = std::make_shared<const json>(std::move(*payload));
    return item;
}

TEST(UploadQueueWire, MovesInternalKeysBesideTheCamelCasePayload) {
    json payload = {{"id", "r-1"},
                    {"company_id", "co-1"},
                    {"__document_operation", {{"id", "op"}}},
                    {"__terminal_sale_dependency", {{"id", "r-1"}}},
                    {"__restore_from_record_id", "old"}};
    EXPECT_EQ(
        orvik_common::json::write_json(orvik_sync::upload_queue::to_json(mutation("sales_orders", "update", payload))),
        R"({"createdAt":"2026-01-05T10:00:00.000Z","documentOperation":{"id":"op"},"id":"mutation-1",)"
        R"("operation":"update","payload":{"_RestoreFromRecordId":"old","companyId":"co-1","id":"r-1"},)"
        R"("recordId":"r-1","table":"sales_orders"})");
    json restored = orvik_sync::upload_queue::to_json(mutation("products", "restore", payload));
    EXPECT_EQ(restored["restoreFromRecordId"], "old");
}

TEST(UploadQueueWire, CloudPayloadConvertsKeysAndAppliesMoves) {
    struct Case {
        std::string table;
        json payload;
        json expected;
    };
    const Case cases[] = {
        {"products",
         {{"recorded_by_user_id", 1}, {"line_2", 2}, {"a__b", 3}, {"trail_", 4}},
         {{"recordedByUserId", 1}, {"line2", 2}, {"a_B", 3}, {"trail_", 4}}},
        {"products", {{"fooBar", "plain"}, {"foo_bar", "snake"}}, {{"fooBar", "plain"}}},
        {"cash_movements", {{"recorded_by_user_id", "u"}}, {{"userId", "u"}}},
        {"purchase_order_lines", {{"unit_price", 2}, {"received_quantity", 1}}, {{"unitCost", 2}, {"received", 1}}},
        {"sales_quotes", {{"lines", {{{"unit_price", 2}}, 5}}}, {{"lines", {{{"unitPrice", 2}}, 5}}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(orvik_sync::upload_queue::cloud_mutation_payload(c.table, &c.payload), c.expected) << c.payload;
    EXPECT_TRUE(orvik_sync::upload_queue::cloud_mutation_payload("products", nullptr).is_null());
}

TEST(UploadQueueWire, CommandOutcomeKeepsItsPayload) {
    json item = orvik_sync::upload_queue::to_json(
        mutation("cloud_command_outcomes", "insert", json{{"cloud_command_id", "c"}}));
    EXPECT_EQ(item, (json{{"id", "mutation-1"},
                          {"type", "commandOutcome"},
                          {"createdAt", "2026-01-05T10:00:00.000Z"},
                          {"payload", {{"cloud_command_id", "c"}}}}));
}

}  // namespace
