#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/bridge_test_support.hpp"
#include "orvik_bridge/api/workspace/intent_rows.hpp"
#include "orvik_bridge/api/workspace/workspace.hpp"
#include "orvik_bridge/registry/registry.hpp"
#include "support/row_test_support.hpp"

namespace {

namespace ws = orvik_bridge::api::workspace;
using bridge_test::failure_of;
using bridge_test::kCompany;
using nlohmann::json;

constexpr const char* kHanded = "(handed to the plain save)";
constexpr const char* kSaved = "(saved by the step)";

class IntentRowsTest : public ::testing::Test {
  protected:
    void SetUp() override { handle = ws::open_memory_workspace_store(kCompany); }
    void TearDown() override { ws::close_workspace_store(handle); }

    // What the causal-field step made of the row: saved, handed on, or its failure.
    std::string step(const std::string& table, const json& row, ws::WriteAccess access) {
        std::string outcome;
        std::string failure = failure_of([&] {
            bool saved = orvik_bridge::registry::with_open(handle, [&](orvik_bridge::registry::Open& open) {
                return ws::save_causal_intent(open, table, row, access);
            });
            outcome = saved ? kSaved : kHanded;
        });
        return outcome.empty() ? failure : outcome;
    }
    // A stored row written as given, with no hooks.
    void seed(const std::string& table, const json& row) {
        ws::save_row(handle, table, row.dump(), ws::kLocalCredential);
    }
    json stored(const std::string& table, const std::string& id) {
        auto text = ws::read_by_id(handle, table, id);
        return text ? json::parse(*text) : json();
    }
    long long audit_entries() { return bridge_test::count_rows(handle, "SELECT COUNT(*) FROM audit_logs"); }
    long long causal_nodes() { return bridge_test::causal_node_count(handle, "1"); }

    ws::Handle handle = 0;
};

TEST_F(IntentRowsTest, PlainSaveMayNotMoveAnEnrolledFieldOffItsWinner) {
    seed("customers", bridge_test::customer_row("c-1", "Acme"));
    bridge_test::record_causal_value(handle, "customers", "c-1", "name", "Acme");
    bridge_test::record_causal_value(
        handle, "customers", "c-1", "contact",
        {{"billingAddress", ""}, {"contactName", ""}, {"email", ""}, {"phone", "555-0100"}});

    struct Case {
        json columns;
        const char* expected;
    };
    const Case cases[] = {
        {{{"name", "Acme"}, {"phone", "555-0199"}}, ws::kEnrolledFieldEdit},
        {{{"name", "Acme Ltd"}}, ws::kEnrolledFieldEdit},
        {{{"name", "Acme"}}, kHanded},  // the phone is not carried: not checked
        {{{"name", "Acme"}, {"phone", "555-0100"}, {"credit_limit", 50.0}}, kHanded},
    };
    for (bool enabled : {false, true}) {
        bridge_test::set_causal(handle, enabled, false);
        for (const auto& c : cases) {
            json row = bridge_test::stamped_row("c-1", c.columns);
            EXPECT_EQ(step("customers", row, ws::kBusinessData), c.expected) << enabled << " " << row.dump();
        }
    }
    EXPECT_TRUE(bridge_test::queued_items(handle).empty());
}

TEST_F(IntentRowsTest, RowWithoutTextIdIsRefusedWhateverTheSwitches) {
    json row = bridge_test::product_row("p-1", "Lamp", 3);
    row.erase("id");
    EXPECT_EQ(step("products", row, ws::kAppAudit), ws::kRecordIdMissing);
    row["id"] = 5;
    bridge_test::set_causal(handle, true, true);
    EXPECT_EQ(step("products", row, ws::kBusinessData), ws::kRecordIdMissing);
    EXPECT_EQ(causal_nodes(), 0);
}

TEST_F(IntentRowsTest, BusinessRefusalComesBeforeAnyRegister) {
    bridge_test::set_causal(handle, true, true);
    bridge_test::set_write_refusal(handle, orvik_bridge::error::kWorkspaceClosed);
    EXPECT_EQ(step("products", bridge_test::product_row("p-1", "Lamp", 3), ws::kBusinessData),
              orvik_bridge::error::kWorkspaceClosed);
    EXPECT_TRUE(stored("products", "p-1").is_null());
    // Audit records are not refused by the cell.
    EXPECT_EQ(step("products", bridge_test::product_row("p-1", "Lamp", 3), ws::kAppAudit), kSaved);
}

TEST_F(IntentRowsTest, TombstoneSkipsBothTheCheckAndTheIntent) {
    seed("products", bridge_test::product_row("p-1", "Lamp", 3));
    bridge_test::record_causal_value(handle, "products", "p-1", "name", "Lamp");
    json tombstone = bridge_test::product_row("p-1", "Something else", 3);
    tombstone["deleted_at"] = "2026-02-01T00:00:00.000Z";
    bridge_test::set_causal(handle, false, false);
    EXPECT_EQ(step("products", tombstone, ws::kBusinessData), kHanded);
    bridge_test::set_causal(handle, true, true);
    EXPECT_EQ(step("products", tombstone, ws::kBusinessData), kHanded);
    EXPECT_TRUE(bridge_test::queued_items(handle).empty());
}

TEST_F(IntentRowsTest, ProductsAdoptWithCausalFieldsWhileSuppliersNeedTheAdoptionSwitch) {
    seed("products", bridge_test::product_row("p-1", "Lamp", 3));
    seed("suppliers", bridge_test::supplier_row("s-1", "Supply Co"));
    bridge_test::set_causal(handle, true, false);

    EXPECT_EQ(step("products", bridge_test::product_row("p-1", "Lamp", 4), ws::kBusinessData), kSaved);
    EXPECT_EQ(step("suppliers", bridge_test::supplier_row("s-1", "Supply Co"), ws::kBusinessData), kHanded);

    auto items = bridge_test::queued_items(handle);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].table, "products");
    EXPECT_EQ(items[0].operation, "update");
    const json& marker = items[0].payload["__field_operations"];
    EXPECT_EQ(marker["version"], 1);
    ASSERT_EQ(marker["operations"].size(), 1u);
    EXPECT_EQ(marker["operations"][0]["field"], "unitPrice");
    EXPECT_EQ(marker["operations"][0]["value"], 4.0);
    // The edit command carries the new value only in its operations.
    EXPECT_FALSE(items[0].payload.contains("unit_price"));
    EXPECT_EQ(stored("products", "p-1")["unit_price"], 4.0);
}

TEST_F(IntentRowsTest, AdoptedSaveWithoutCausalChangeStillPassesTheEditCommand) {
    seed("products", bridge_test::product_row("p-1", "Lamp", 3));
    bridge_test::set_causal(handle, true, true);
    json same = bridge_test::product_row("p-1", "Lamp", 3);
    same["barcode"] = "4006381333931";
    EXPECT_EQ(step("products", same, ws::kBusinessData), kSaved);

    auto items = bridge_test::queued_items(handle);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].operation, "update");
    EXPECT_EQ(items[0].payload["__field_operations"]["operations"], json::array());
    EXPECT_EQ(items[0].payload["__field_operations"]["version"], 2);
    EXPECT_EQ(stored("products", "p-1")["barcode"], "4006381333931");
}

TEST_F(IntentRowsTest, AdoptedSaveOfANewRecordCreatesItThroughTheCommand) {
    bridge_test::set_causal(handle, true, true);
    ws::set_activity_context(handle, "u-1", "Ana", std::nullopt, std::nullopt, std::nullopt);

    EXPECT_EQ(step("products", bridge_test::product_row("p-audit", "Lamp", 3), ws::kAppAudit), kSaved);
    EXPECT_EQ(audit_entries(), 0);
    EXPECT_EQ(step("products", bridge_test::product_row("p-business", "Desk", 8), ws::kBusinessData), kSaved);
    EXPECT_EQ(bridge_test::count_rows(handle, "SELECT COUNT(*) FROM audit_logs WHERE entity_id = 'p-business'"), 1);

    auto items = bridge_test::queued_items(handle);
    // The audit entry travels too; the products' commands are the inserts.
    std::erase_if(items, [](const bridge_test::QueuedItem& item) { return item.table != "products"; });
    ASSERT_EQ(items.size(), 2u);
    for (const auto& item : items) {
        EXPECT_EQ(item.operation, "insert");
        EXPECT_EQ(item.payload["__field_operations"], json::parse(R"({"operations":[],"version":2})"));
        // One baseline per product field of version 2, under the command's id.
        EXPECT_EQ(
            bridge_test::causal_node_count(handle, "command_id = '" + item.id + "' AND operation_id LIKE 'baseline:%'"),
            7);
    }
    EXPECT_EQ(stored("products", "p-business")["name"], "Desk");
}

TEST_F(IntentRowsTest, FailedIntentLeavesNoTrace) {
    seed("products", bridge_test::product_row("p-1", "Lamp", 3));
    bridge_test::set_causal(handle, true, true);
    ws::set_activity_context(handle, "u-1", "Ana", std::nullopt, std::nullopt, std::nullopt);
    // A blank name is no valid value of the name field.
    EXPECT_NE(step("products", bridge_test::product_row("p-1", "  ", 3), ws::kBusinessData), kSaved);
    EXPECT_EQ(causal_nodes(), 0);
    EXPECT_EQ(audit_entries(), 0);
    EXPECT_TRUE(bridge_test::queued_items(handle).empty());
    EXPECT_EQ(stored("products", "p-1")["name"], "Lamp");
}

// The row save reaches the step for business and audit access only.
TEST_F(IntentRowsTest, RowSaveRunsTheStepForBusinessAndAuditAccess) {
    json row = bridge_test::product_row("p-1", "Lamp", 3);
    row.erase("id");
    EXPECT_EQ(failure_of([&] { ws::save_row(handle, "products", row.dump(), ws::kBusinessData); }),
              ws::kRecordIdMissing);
    EXPECT_EQ(failure_of([&] { ws::save_row(handle, "products", row.dump(), ws::kAppAudit); }), ws::kRecordIdMissing);

    bridge_test::set_causal(handle, true, true);
    ws::save_row(handle, "products", bridge_test::product_row("p-2", "Desk", 8).dump(), ws::kBusinessData);
    EXPECT_EQ(bridge_test::causal_node_count(handle, "operation_id LIKE 'baseline:%'"), 7);
    // Local credential writes keep the plain save: no command, no baselines.
    ws::save_row(handle, "products", bridge_test::product_row("p-3", "Chair", 2).dump(), ws::kLocalCredential);
    EXPECT_EQ(bridge_test::causal_node_count(handle, "operation_id LIKE 'baseline:%'"), 7);
    EXPECT_EQ(stored("products", "p-3")["name"], "Chair");
}

}  // namespace
