#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "orvik_store/stock/replenishment.hpp"
#include "orvik_store/stock/replenishment_settings.hpp"
#include "orvik_store/store/store.hpp"
#include "support/store_rows.hpp"

namespace {

using nlohmann::json;
namespace stock = orvik_store::stock;
namespace test_support = orvik_store::test_support;

json settings_row(const std::string& id, const json& payload, const std::string& key = "desktop") {
    return json{{"id", id},
                {"company_id", test_support::kCompany},
                {"created_at", test_support::kStamp},
                {"updated_at", test_support::kStamp},
                {"version", 1},
                {"key", key},
                {"company_name", "Shop"},
                {"payload", payload.is_string() ? payload.get<std::string>() : payload.dump()}};
}

class Replenishment : public ::testing::Test {
  protected:
    void settle(const json& row) { store->entity("company_settings").save(row); }
    std::unique_ptr<orvik_store::store::Store> store = orvik_store::store::Store::open_memory(test_support::kCompany);
};

TEST_F(Replenishment, ProtectedTablesAreTheFiveWorkflowTables) {
    for (const char* table : {"shift_stock_reports", "shift_stock_report_lines", "purchase_requisitions",
                              "purchase_requisition_lines", "replenishment_command_receipts"}) {
        EXPECT_TRUE(stock::protected_table(table)) << table;
    }
    for (const char* table : {"pos_shifts", "purchase_orders", "Shift_stock_reports", ""}) {
        EXPECT_FALSE(stock::protected_table(table)) << table;
    }
}

TEST_F(Replenishment, SettingsComeFromTheFirstDesktopRow) {
    EXPECT_EQ(stock::settings_document(*store), json::object());
    settle(settings_row("other", json{{"pos", {{"requireStockReportBeforeClose", true}}}}, "mobile"));
    EXPECT_FALSE(stock::replenishment_policy(*store));
    settle(settings_row("first", "[1,2]"));
    settle(settings_row("second", json{{"pos", {{"requireStockReportBeforeClose", true}}}}));
    EXPECT_EQ(stock::settings_document(*store), json::array({1, 2}));
    EXPECT_FALSE(stock::replenishment_policy(*store));
    settle(settings_row("first", "{"));
    EXPECT_EQ(stock::settings_document(*store), json::object());
}

TEST_F(Replenishment, AuthoringWaitsForAConfiguredServersSupport) {
    struct Case {
        const char* name;
        json sync;
        bool supported;
    };
    const Case cases[] = {
        {"no sync section", nullptr, true},
        {"blank endpoints", json{{"uploadEndpoint", "  "}, {"pullEndpoint", ""}}, true},
        {"non-text endpoint", json{{"statusEndpoint", 7}}, true},
        {"upload endpoint", json{{"uploadEndpoint", "https://cloud.test/up"}}, false},
        {"status endpoint", json{{"statusEndpoint", " https://cloud.test/s "}}, false},
    };
    for (const auto& c : cases) {
        json payload = json::object();
        if (!c.sync.is_null()) payload["sync"] = c.sync;
        settle(settings_row("settings", payload));
        EXPECT_EQ(stock::replenishment_authoring_supported(*store), c.supported) << c.name;
    }
    EXPECT_FALSE(stock::replenishment_supported(*store));
    EXPECT_FALSE(store->connection().table_exists("sync_replenishment_capability"));
    stock::set_replenishment_supported(*store, true);
    EXPECT_TRUE(stock::replenishment_authoring_supported(*store));
    stock::set_replenishment_supported(*store, false);
    EXPECT_FALSE(stock::replenishment_authoring_supported(*store));
}

}  // namespace
