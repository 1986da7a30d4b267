#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "orvik_common/json/json_parse.hpp"
#include "orvik_store/backup/workspace_backup.hpp"
#include "orvik_store/store/store.hpp"
#include "workspace_fixture.hpp"

namespace {

using nlohmann::json;
using namespace orvik_store::backup;
using namespace orvik_store::backup_test;
using orvik_store::store::Store;

class WorkspaceDumpTest : public ::testing::Test {
  protected:
    std::unique_ptr<Store> store = Store::open_memory(kDumpCompany);
    WorkspaceBackup backup{*store};

    void put(std::string_view table, const std::string& id, const json& changes = json::object()) {
        json row = filled_row(schema_table(table), id);
        row.update(changes);
        store->entity(table).upsert(row);
    }

    static std::vector<std::string> ids(const json& rows) {
        std::vector<std::string> out;
        for (const json& row : rows) out.push_back(row.at("id"));
        return out;
    }
};

TEST_F(WorkspaceDumpTest, EmptyWorkspaceGivesEveryCollectionEmpty) {
    for (const bool full : {true, false}) {
        const json dump = backup.build_dataset_with_files(json::object(), full);
        for (const auto& entry : kDumpTables) EXPECT_EQ(dump.at(std::string(entry.key)), json::array()) << entry.key;
        for (const char* side : {"terminalGroupOriginals", "workspaceTerminals", "saleOrigins"}) {
            EXPECT_EQ(dump.at(side), json::array()) << side;
        }
        EXPECT_FALSE(dump.contains("settings"));
        EXPECT_EQ(dump.contains("nativePolicyProposals"), full);
        EXPECT_EQ(dump.size(), 49u + 3u + (full ? 1u : 0u));
    }
}

TEST_F(WorkspaceDumpTest, StartingObjectKeysPassThroughAndStoreKeysReplaceThem) {
    put("sales_orders", "so-1");
    const json start = {{"extra", {{"kept", true}}},
                        {"salesOrders", json::array({{{"id", "stale"}}})},
                        {"nativePolicyProposals", json::array()},
                        {"settings", "from start"}};
    const json full = backup.build_dataset(start);
    EXPECT_EQ(full.at("extra"), start.at("extra"));
    EXPECT_EQ(ids(full.at("salesOrders")), std::vector<std::string>{"so-1"});
    EXPECT_EQ(full.at("settings"), "from start");
    EXPECT_EQ(full.at("nativePolicyProposals"), json::array());

    const json lan = backup.build_dataset_with_files(start, false);
    EXPECT_FALSE(lan.contains("nativePolicyProposals"));
    EXPECT_EQ(lan.at("extra"), start.at("extra"));
}

TEST_F(WorkspaceDumpTest, EvidenceReceiptsStayOffLanDumps) {
    put("expense_command_receipts", "evidence", {{"result_json", R"({"action":"evidence"})"}});
    put("expense_command_receipts", "invalid", {{"result_json", "not json"}});
    put("expense_command_receipts", "other", {{"result_json", R"({"action":"record"})"}});
    EXPECT_EQ(ids(backup.build_dataset(json::object()).at("expenseCommandReceipts")),
              (std::vector<std::string>{"evidence", "invalid", "other"}));
    EXPECT_EQ(ids(backup.build_lan_dataset().at("expenseCommandReceipts")),
              (std::vector<std::string>{"invalid", "other"}));
}

TEST_F(WorkspaceDumpTest, DumpsEveryCompanyAndSoftDeletedRows) {
    put("products", "mine");
    put("products", "theirs", {{"company_id", "co-other"}});
    put("products", "gone", {{"deleted_at", kDumpStamp}});
    EXPECT_EQ(ids(backup.build_lan_dataset().at("products")), (std::vector<std::string>{"mine", "theirs", "gone"}));
}

TEST_F(WorkspaceDumpTest, PurchaseLinesUseTheDatasetNamesAndOtherLinesKeepTheirs) {
    put("purchase_orders", "po-1");
    put("purchase_order_lines", "pol-1",
        {{"purchase_order_id", "po-1"}, {"unit_price", 12.5}, {"received_quantity", 3.0}});
    put("sales_orders", "so-1");
    put("sales_order_lines", "sol-1", {{"sales_order_id", "so-1"}, {"unit_price", 4.0}});
    const json dump = backup.build_lan_dataset();
    const json& po_line = dump.at("purchaseOrders")[0].at("lines")[0];
    EXPECT_EQ(po_line.at("unitCost"), 12.5);
    EXPECT_EQ(po_line.at("received"), 3.0);
    EXPECT_FALSE(po_line.contains("unitPrice"));
    EXPECT_FALSE(po_line.contains("receivedQuantity"));
    EXPECT_EQ(po_line.at("purchaseOrderId"), "po-1");
    const json& so_line = dump.at("salesOrders")[0].at("lines")[0];
    EXPECT_EQ(so_line.at("unitPrice"), 4.0);
    EXPECT_FALSE(so_line.contains("unitCost"));
}

TEST_F(WorkspaceDumpTest, LinesAreSortedByNumberWithUnreadableNumbersAsZero) {
    put("sales_orders", "so-1");
    put("sales_orders", "so-empty");
    const struct {
        const char* id;
        json number;
    } lines[] = {{"three", 3}, {"one", 1}, {"text", "x"}, {"half", 2.5}, {"two-a", 2}, {"two-b", 2}};
    for (const auto& line : lines) {
        put("sales_order_lines", line.id, {{"sales_order_id", "so-1"}, {"line_number", line.number}});
    }
    put("sales_order_lines", "elsewhere", {{"sales_order_id", "so-missing"}});
    const json dump = backup.build_lan_dataset();
    EXPECT_EQ(ids(dump.at("salesOrders")[0].at("lines")),
              (std::vector<std::string>{"text", "half", "one", "two-a", "two-b", "three"}));
    EXPECT_EQ(dump.at("salesOrders")[1].at("lines"), json::array());
}

TEST_F(WorkspaceDumpTest, SettingsPayloadLosesCloudTokensOnlyWhenItIsAnObject) {
    const struct {
        const char* payload;
        json expected;  // the payload parsed, or the text itself when it stays
    } cases[] = {
        {R"({"sync":{"token":"t","refreshToken":"r","url":"u"},"currency":"EUR"})",
         json{{"sync", {{"url", "u"}}}, {"currency", "EUR"}}},
        {"[1,2]", "[1,2]"},
        {"", ""},
        {"{}", "{}"},
    };
    for (const auto& c : cases) {
        put("company_settings", "settings-1", {{"payload", c.payload}});
        const json payload = backup.build_lan_dataset().at("settings").at("payload");
        ASSERT_TRUE(payload.is_string());
        if (c.expected.is_object()) {
            EXPECT_EQ(orvik_common::json::parse(payload.get<std::string>()), c.expected) << c.payload;
        } else {
            EXPECT_EQ(payload, c.expected) << c.payload;
        }
    }
}

TEST_F(WorkspaceDumpTest, RevisionOfAnEmptyWorkspaceListsEveryTableEmpty) {
    const std::string revision = backup.dataset_revision();
    std::vector<std::string> pieces;
    std::size_t from = 0;
    for (std::size_t bar; (bar = revision.find('|', from)) != std::string::npos; from = bar + 1) {
        pieces.push_back(revision.substr(from, bar - from));
    }
    pieces.push_back(revision.substr(from));
    ASSERT_EQ(pieces.size(), 54u + 5u);
    EXPECT_EQ(pieces[0], "locations:0::0");
    EXPECT_EQ(pieces[48], "backoffice_operation_receipts:0::0");
    EXPECT_EQ(pieces[49], "sales_order_lines:0::0");
    EXPECT_EQ(pieces[53], "company_settings:0::0");
    EXPECT_EQ(pieces[54].rfind("retirements:", 0), 0u);
    EXPECT_EQ(pieces[55].rfind("causal:", 0), 0u);
    EXPECT_EQ(pieces[56].rfind("conversion:", 0), 0u);
    EXPECT_EQ(pieces[57].rfind("review:", 0), 0u);
    EXPECT_EQ(pieces[58].rfind("documents:", 0), 0u);
    EXPECT_EQ(pieces[58].size(), std::string("documents:").size() + 16);
    EXPECT_EQ(backup.dataset_revision(), revision);
}

TEST_F(WorkspaceDumpTest, RevisionMovesWithEveryRowChange) {
    std::vector<std::string> seen{backup.dataset_revision()};
    auto changed = [&] {
        const std::string now = backup.dataset_revision();
        for (const auto& before : seen) {
            if (before == now) return false;
        }
        seen.push_back(now);
        return true;
    };
    put("customers", "c-1");
    EXPECT_TRUE(changed()) << "insert";
    put("customers", "c-1", {{"updated_at", "2026-04-01T00:00:00.000Z"}});
    EXPECT_TRUE(changed()) << "updated_at";
    put("customers", "c-1", {{"updated_at", "2026-04-01T00:00:00.000Z"}, {"version", 5}});
    EXPECT_TRUE(changed()) << "version";
    put("sales_order_lines", "line-1");
    EXPECT_TRUE(changed()) << "line table";
    store->connection().exec("DELETE FROM customers");
    EXPECT_TRUE(changed()) << "delete";
}

}  // namespace
