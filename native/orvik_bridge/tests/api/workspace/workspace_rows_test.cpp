#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "support/bridge_test_support.hpp"
#include "orvik_bridge/api/documents/documents.hpp"
#include "orvik_bridge/api/restores/restores.hpp"
#include "orvik_bridge/api/workspace/row_writes.hpp"
#include "orvik_bridge/api/workspace/workspace.hpp"
#include "orvik_bridge/api/workspace/write_refusals.hpp"
#include "orvik_bridge/error/bridge_error.hpp"
#include "orvik_bridge/registry/registry.hpp"
#include "orvik_store/document_snapshots/document_snapshots.hpp"
#include "orvik_store/store/entity_repository.hpp"
#include "orvik_store/stock/movement_write_steps.hpp"
#include "orvik_store/stock/replenishment.hpp"
#include "orvik_store/store/store.hpp"
#include "orvik_store/outbox/sync_retirements.hpp"
#include "support/row_test_support.hpp"

namespace {

namespace ws = orvik_bridge::api::workspace;
using bridge_test::category_row;
using bridge_test::failure_of;
using bridge_test::kCompany;
using nlohmann::json;

class RowsTest : public ::testing::Test {
  protected:
    void SetUp() override { handle = ws::open_memory_workspace_store(kCompany); }
    void TearDown() override { ws::close_workspace_store(handle); }
    json stored(const std::string& id) {
        auto text = ws::read_by_id(handle, "product_categories", id);
        return text ? json::parse(*text) : json();
    }
    long long queued() { return bridge_test::queued_count(handle); }

    ws::Handle handle = 0;
};

TEST(RowParsing, RefusesWhatIsNotARowBeforeAnyJob) {
    struct Case {
        const char* text;
        bool list;
        const char* expected;  // null: the JSON reader's own message
    };
    const Case cases[] = {
        {"[]", false, ws::kRowNotObject},
        {"3", false, ws::kRowNotObject},
        {"", false, nullptr},
        {"{\"id\":", false, nullptr},
        {"{}", true, ws::kRowsNotArray},
        {"[{\"id\":\"a\"},3]", true, ws::kRowNotObject},
        {"not json", true, nullptr},
    };
    for (const auto& c : cases) {
        // Handle 0 is never open: a posted job would answer "not open" instead.
        std::string failure = failure_of([&] {
            if (c.list)
                ws::save_rows(0, "product_categories", c.text, ws::kBusinessData);
            else
                ws::save_row(0, "product_categories", c.text, ws::kBusinessData);
        });
        if (c.expected)
            EXPECT_EQ(failure, c.expected) << c.text;
        else
            EXPECT_NE(failure.find("parse error"), std::string::npos) << c.text << ": " << failure;
    }
    EXPECT_TRUE(ws::parse_rows("[]").empty());
}

// A number past a double's range is the reader's refusal like any other text
// that does not read: a bridge error, never the JSON library's own exception.
TEST_F(RowsTest, ANumberPastADoubleIsRefusedByEveryRowWrite) {
    namespace documents = orvik_bridge::api::documents;
    namespace restores = orvik_bridge::api::restores;
    const std::string row = R"({"id":"a","sort_order":1e999})";
    const std::string rows = "[" + row + "]";
    struct Case {
        const char* write;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"row", [&] { ws::save_row(handle, "product_categories", row, ws::kBusinessData); }},
        {"rows", [&] { ws::save_rows(handle, "product_categories", rows, ws::kBusinessData); }},
        {"document header",
         [&] { documents::save_document(handle, documents::DocumentKind::SalesOrder, row, "[]", ws::kBusinessData); }},
        {"document lines",
         [&] {
             documents::save_document(handle, documents::DocumentKind::SalesOrder, R"({"id":"so-1"})", rows,
                                      ws::kBusinessData);
         }},
        {"restore", [&] { restores::restore_rows(handle, "product_categories", rows, ws::kBusinessData); }},
        {"replicated rows", [&] { restores::apply_replicated_rows(handle, "product_categories", rows); }},
    };
    for (const auto& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.write << ": answered";
        } catch (const orvik_bridge::error::BridgeError& e) {
            EXPECT_STREQ(e.what(), "[json.exception.out_of_range.406] number overflow parsing '1e999'") << c.write;
        } catch (const std::exception& e) {
            ADD_FAILURE() << c.write << ": escaped as " << e.what();
        }
    }
    EXPECT_TRUE(stored("a").is_null());
}

TEST_F(RowsTest, SaveRowsIsAllOrNothing) {
    ws::save_rows(handle, "product_categories", "[]", ws::kBusinessData);
    EXPECT_EQ(ws::read_all(handle, "product_categories"), "[]");

    EXPECT_EQ(failure_of([&] {
                  ws::save_rows(handle, "product_categories", "[" + category_row("a", "A") + ",7]", ws::kBusinessData);
              }),
              ws::kRowNotObject);
    EXPECT_TRUE(stored("a").is_null());

    // The second row lacks NOT NULL columns: the store refuses it and the first goes too.
    auto failing = "[" + category_row("a", "A") + R"(,{"id":"b","company_id":"co-1"}])";
    EXPECT_NE(failure_of([&] { ws::save_rows(handle, "product_categories", failing, ws::kBusinessData); }),
              "(answered)");
    EXPECT_TRUE(stored("a").is_null());
    EXPECT_EQ(queued(), 0);

    ws::save_rows(handle, "product_categories", "[" + category_row("a", "A") + "," + category_row("b", "B") + "]",
                  ws::kBusinessData);
    EXPECT_EQ(json::parse(ws::read_all(handle, "product_categories")).size(), 2u);
}

TEST_F(RowsTest, UnknownTableNamesTheTable) {
    EXPECT_EQ(failure_of([&] { ws::read_all(handle, "nope"); }), "no table named nope in the workspace schema");
    EXPECT_EQ(failure_of([&] { ws::save_row(handle, "nope", category_row("a", "A"), ws::kBusinessData); }),
              "no table named nope in the workspace schema");
}

TEST_F(RowsTest, DeleteTombstonesWithARaisedVersion) {
    struct Case {
        json version;
        long long expected;
    };
    // A fraction stays a REAL in SQLite, so the stored version is no integer.
    const Case cases[] = {{4, 5}, {1.5, 1}, {json(9223372036854775806LL), 9223372036854775807LL}};
    int n = 0;
    for (const auto& c : cases) {
        std::string id = "d" + std::to_string(n++);
        json row = json::parse(category_row(id, "X"));
        row["version"] = c.version;
        ws::save_row(handle, "product_categories", row.dump(), ws::kLocalCredential);
        EXPECT_TRUE(ws::delete_row(handle, "product_categories", id, "2026-02-02T10:00:00.000Z", ws::kBusinessData));
        json after = stored(id);
        EXPECT_EQ(after["deleted_at"], "2026-02-02T10:00:00.000Z");
        EXPECT_EQ(after["updated_at"], "2026-02-02T10:00:00.000Z");
        EXPECT_EQ(after["version"], c.expected) << c.version.dump();
    }
    EXPECT_FALSE(
        ws::delete_row(handle, "product_categories", "missing", "2026-02-02T10:00:00.000Z", ws::kBusinessData));
    // Tombstoned rows are found by id but are not live.
    EXPECT_FALSE(stored("d0").is_null());
    EXPECT_EQ(ws::read_all(handle, "product_categories"), "[]");
}

TEST_F(RowsTest, AccessDecidesTheOutboxHook) {
    ws::save_row(handle, "product_categories", category_row("local", "L"), ws::kLocalCredential);
    EXPECT_EQ(queued(), 0);
    ws::save_row(handle, "product_categories", category_row("business", "B"), ws::kBusinessData);
    EXPECT_EQ(queued(), 1);
    ws::save_row(handle, "product_categories", category_row("audit", "A"), ws::kAppAudit);
    EXPECT_EQ(queued(), 2);
    EXPECT_EQ(stored("business")["name"], "B");
}

TEST_F(RowsTest, LanSeatRefusesHubManagedTablesForBusinessWritesOnly) {
    ws::set_write_wiring(handle, true);
    json location = {{"id", "l1"},
                     {"company_id", kCompany},
                     {"name", "Shop"},
                     {"version", 1},
                     {"created_at", "2026-01-01T00:00:00.000Z"},
                     {"updated_at", "2026-01-01T00:00:00.000Z"}};
    EXPECT_EQ(failure_of([&] { ws::save_row(handle, "locations", location.dump(), ws::kBusinessData); }),
              "LAN_HUB_MANAGED: locations is managed on the main device.");
    EXPECT_EQ(
        failure_of([&] { ws::save_row(handle, "product_categories", category_row("c", "C"), ws::kBusinessData); }),
        "(answered)");
    EXPECT_EQ(ws::lan_seat_refusal(true, "locations", ws::kLocalCredential), std::nullopt);
    EXPECT_EQ(ws::lan_seat_refusal(false, "locations", ws::kBusinessData), std::nullopt);
}

TEST_F(RowsTest, LanSeatInvoicesAreOnlyTheTillsOwnCreditSales) {
    ws::set_write_wiring(handle, true);
    auto check = [&](const json& row, bool deleting) {
        return orvik_bridge::registry::with_open(handle, [&](orvik_bridge::registry::Open& open) {
            return ws::lan_invoice_refusal(open, "invoices", row, ws::kBusinessData, deleting);
        });
    };
    orvik_bridge::registry::with_open(handle, [](orvik_bridge::registry::Open& open) {
        auto& store = *open.store;
        store.connection().exec(
            "INSERT INTO sales_orders (id, company_id, created_at, updated_at, version, number, date, customer_id, "
            "customer, terms) VALUES "
            "('so1','co-1','t','t',1,'1','d','c','C','  pos CREDIT 30 days'), "
            "('so2','co-1','t','t',1,'2','d','c','C','Net 30')");
    });
    const std::optional<std::string> refused = std::string(ws::kLanInvoiceRefusal);
    EXPECT_EQ(check(json{{"id", "so1-inv"}}, false), std::nullopt);
    EXPECT_EQ(check(json{{"id", "so1-inv"}, {"sales_order_id", "so1"}}, false), std::nullopt);
    EXPECT_EQ(check(json{{"id", "so1-inv"}}, true), refused);
    EXPECT_EQ(check(json{{"id", "so1-inv"}, {"deleted_at", "x"}}, false), refused);
    EXPECT_EQ(check(json{{"id", "so1-inv"}, {"sales_order_id", "so2"}}, false), refused);
    EXPECT_EQ(check(json{{"id", "so2-inv"}}, false), refused);
    EXPECT_EQ(check(json{{"id", "-inv"}}, false), refused);
    EXPECT_EQ(check(json{{"id", "nope-inv"}}, false), refused);
}

json base_row(const std::string& id, json values) {
    json row = {{"id", id},
                {"company_id", kCompany},
                {"created_at", "2026-01-01T00:00:00.000Z"},
                {"updated_at", "2026-01-01T00:00:00.000Z"},
                {"version", 1}};
    row.update(values);
    return row;
}

TEST_F(RowsTest, ReplenishmentRowsAreWrittenOnlyByTheirCommands) {
    auto put = [&](const std::string& table, const json& row) {
        orvik_bridge::registry::with_store(handle, [&](orvik_store::store::Store& store) {
            store.with_replication([&](orvik_store::store::Store& inside) { inside.entity(table).save(row); });
        });
    };
    const json shift = base_row("sh-1", {{"number", "S-1"}, {"device_id", "dev-1"}, {"opened_at", "2026-01-01"}});
    const json report = base_row("stock-sh-1", {{"shift_id", "sh-1"},
                                                {"location_id", "loc-1"},
                                                {"status", "counting"},
                                                {"policy_version", 1},
                                                {"required_products_json", "[]"},
                                                {"recorded_by_user_id", "u-1"},
                                                {"device_id", "dev-1"},
                                                {"note", ""}});
    json changed = shift;
    changed["note"] = "closing early";
    struct Case {
        const char* name;
        std::string table;
        json row;
        ws::WriteAccess access;
        const char* expected;  // null: not refused by the guard
    };
    const Case protected_cases[] = {
        {"report, business", "shift_stock_reports", report, ws::kBusinessData, orvik_store::stock::kUseCommand},
        {"report, audit", "shift_stock_reports", report, ws::kAppAudit, orvik_store::stock::kUseCommand},
        {"receipt", "replenishment_command_receipts", base_row("r", json::object()), ws::kBusinessData,
         orvik_store::stock::kUseCommand},
        {"report, local credential", "shift_stock_reports", report, ws::kLocalCredential, nullptr},
    };
    for (const auto& c : protected_cases) {
        std::string failure = failure_of([&] { ws::save_row(handle, c.table, c.row.dump(), c.access); });
        if (c.expected)
            EXPECT_EQ(failure, c.expected) << c.name;
        else
            EXPECT_NE(failure, orvik_store::stock::kUseCommand) << c.name;
    }

    // A shift with a guided stock report only takes its own row back unchanged.
    put("pos_shifts", shift);
    put("shift_stock_reports", report);
    EXPECT_EQ(failure_of([&] { ws::save_row(handle, "pos_shifts", changed.dump(), ws::kBusinessData); }),
              orvik_store::stock::kCompleteReportFirst);
    ws::save_row(handle, "pos_shifts", shift.dump(), ws::kBusinessData);

    // A new shift needs the guided flow once the policy asks for a report before closing.
    json other = base_row("sh-2", {{"number", "S-2"}, {"device_id", "dev-1"}, {"opened_at", "2026-01-02"}});
    ws::save_row(handle, "pos_shifts", other.dump(), ws::kBusinessData);
    put("company_settings", base_row("settings", {{"company_name", "Shop"},
                                                  {"payload", R"({"pos":{"requireStockReportBeforeClose":true}})"}}));
    other["id"] = "sh-3";
    EXPECT_EQ(failure_of([&] { ws::save_row(handle, "pos_shifts", other.dump(), ws::kBusinessData); }),
              orvik_store::stock::kOpenThroughFlow);
    ws::save_row(handle, "pos_shifts", other.dump(), ws::kLocalCredential);
}

TEST_F(RowsTest, PartialSaveOfAnUnenrolledDocumentLineKeepsStoredColumns) {
    const json line = base_row("l-1", {{"sales_order_id", "so-1"},
                                       {"line_number", 1},
                                       {"product_id", "p-1"},
                                       {"sku", "SKU-1"},
                                       {"description", "Soap"},
                                       {"quantity", 2},
                                       {"unit_price", 3.5},
                                       {"line_total", 7}});
    ws::save_row(handle, "sales_order_lines", line.dump(), ws::kBusinessData);
    const json partial = {{"id", "l-1"},
                          {"company_id", kCompany},
                          {"description", "Soap 2"},
                          {"version", 2},
                          {"updated_at", "2026-01-02T00:00:00.000Z"}};
    ws::save_row(handle, "sales_order_lines", partial.dump(), ws::kBusinessData);
    json after = json::parse(*ws::read_by_id(handle, "sales_order_lines", "l-1"));
    EXPECT_EQ(after["description"], "Soap 2");
    EXPECT_EQ(after["version"], 2);
    EXPECT_EQ(after["sku"], "SKU-1");
    EXPECT_EQ(after["line_total"], 7);
    // A partial row of a line not stored yet has nothing to merge with.
    json fresh = partial;
    fresh["id"] = "l-2";
    EXPECT_NE(failure_of([&] { ws::save_row(handle, "sales_order_lines", fresh.dump(), ws::kBusinessData); }),
              "(answered)");
}

TEST_F(RowsTest, RowsOfDocumentsWithSnapshotHistoryAreLeftToTheirDocument) {
    const json order =
        base_row("so-1", {{"number", "SO-1"}, {"date", "2026-01-05"}, {"customer_id", "c-1"}, {"customer", "Ada"}});
    const json line = base_row("l-1", {{"sales_order_id", "so-1"},
                                       {"line_number", 1},
                                       {"product_id", "p-1"},
                                       {"sku", "SKU-1"},
                                       {"description", "Soap"},
                                       {"quantity", 2},
                                       {"unit_price", 3.5},
                                       {"line_total", 7}});
    ws::save_row(handle, "sales_orders", order.dump(), ws::kBusinessData);
    ws::save_row(handle, "sales_order_lines", line.dump(), ws::kBusinessData);
    orvik_bridge::registry::with_store(handle, [](orvik_store::store::Store& store) {
        orvik_store::document_snapshots::insert(
            store, "sales_orders", "so-1",
            orvik_store::document_snapshots::Event{"op-1", std::nullopt, "{}", true, true}, "cmd-1", "u-1",
            std::nullopt);
    });
    const std::string stamp = "2026-02-02T10:00:00.000Z";
    for (auto access : {ws::kBusinessData, ws::kAppAudit}) {
        EXPECT_EQ(failure_of([&] { ws::delete_row(handle, "sales_order_lines", "l-1", stamp, access); }),
                  orvik_store::document_snapshots::kMembershipThroughDocument);
    }
    EXPECT_TRUE(json::parse(*ws::read_by_id(handle, "sales_order_lines", "l-1"))["deleted_at"].is_null());
    // Local credential writes skip the document guards.
    EXPECT_TRUE(ws::delete_row(handle, "sales_order_lines", "l-1", stamp, ws::kLocalCredential));
}

TEST_F(RowsTest, SearchOfOnlySpacesFindsNothing) {
    EXPECT_TRUE(ws::search_workspace(handle, "product", "   ").empty());
    EXPECT_EQ(ws::sellable_products(handle), "[]");
}

TEST_F(RowsTest, RetiredRecordsByTable) {
    EXPECT_EQ(ws::retired_records(handle), "{}");
    orvik_bridge::registry::with_store(handle, [](orvik_store::store::Store& store) {
        namespace retirements = orvik_store::outbox;
        retirements::record_retirement(store, "products", "p2");
        retirements::record_retirement(store, "customers", "c1");
        retirements::record_retirement(store, "products", "p1");
    });
    EXPECT_EQ(ws::retired_records(handle), R"({"customers":["c1"],"products":["p1","p2"]})");
}

TEST_F(RowsTest, AccessDecidesRefusalsAndStockChecks) {
    struct Case {
        const char* table;
        json row;
        ws::WriteAccess access;
        bool closed;          // the write refusal cell holds the closed sentence
        const char* refusal;  // null: written
    };
    const Case cases[] = {
        {"product_categories", json::parse(category_row("local", "L")), ws::kLocalCredential, true, nullptr},
        {"product_categories", json::parse(category_row("business", "B")), ws::kBusinessData, true,
         orvik_bridge::error::kWorkspaceClosed},
        {"stock_movements", bridge_test::adjustment_row("m-business", 3), ws::kBusinessData, false,
         orvik_store::stock::kMissingReason},
        {"stock_movements", bridge_test::adjustment_row("m-local", 3), ws::kLocalCredential, false, nullptr},
    };
    for (const auto& c : cases) {
        const ws::Handle own = ws::open_memory_workspace_store(kCompany);
        if (c.closed) bridge_test::set_write_refusal(own, orvik_bridge::error::kWorkspaceClosed);
        const std::string id = c.row["id"];
        std::string failure = failure_of([&] { ws::save_row(own, c.table, c.row.dump(), c.access); });
        auto saved = ws::read_by_id(own, c.table, id);
        if (!c.refusal) {
            EXPECT_EQ(failure, "(answered)") << id;
            ASSERT_TRUE(saved.has_value()) << id;
            // Written as given: no quantities filled in for an unchecked movement.
            for (auto it = c.row.begin(); it != c.row.end(); ++it)
                EXPECT_EQ(json::parse(*saved)[it.key()], it.value()) << id << " " << it.key();
        } else {
            EXPECT_EQ(failure, c.refusal) << id;
            EXPECT_FALSE(saved.has_value()) << id;
        }
        EXPECT_EQ(bridge_test::queued_count(own), 0) << id;
        ws::close_workspace_store(own);
    }
}

}  // namespace
