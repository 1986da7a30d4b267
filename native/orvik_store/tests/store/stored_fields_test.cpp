#include "orvik_store/store/stored_fields.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "orvik_store/store/entity_repository.hpp"
#include "orvik_store/store/error.hpp"
#include "orvik_store/store/store.hpp"
#include "support/store_rows.hpp"

namespace {

using nlohmann::json;
using orvik_store::store::Store;
using orvik_store::store::StoreError;
namespace store = orvik_store::store;
namespace test_support = orvik_store::test_support;

class StoredFields : public ::testing::Test {
  protected:
    void SetUp() override {
        store->entity("sales_orders").save(test_support::sales_order("so-1"));
        store->connection().exec(
            "UPDATE sales_orders SET paid = 500, invoiced = 200, status = 'draft', version = 3 "
            "WHERE id = 'so-1'");
        store->connection().exec(
            "INSERT INTO purchase_orders (id, company_id, created_at, updated_at, version, number, "
            "date, expected_date, supplier_id, supplier, status, remarks, subtotal, tax, freight, "
            "total, paid) VALUES ('po-1', 'co-1', 'x', 'x', 5, 'PO-1', '2026-01-01', '2026-01-09', "
            "'s-1', 'Shamba', 'ordered', '', 0, 0, 0, 10, 0)");
    }

    void set_order_status(const char* status) {
        auto statement = store->connection().prepare("UPDATE sales_orders SET status = ?1 WHERE id = 'so-1'");
        statement.bind(1, status);
        statement.execute();
    }

    static json order_edit(json control) {
        json row = {{"id", "so-1"}, {"paid", 0}, {"status", "open"}, {"version", 7}, {"total", 900}};
        if (!control.is_null()) row["__from_stored"] = std::move(control);
        return row;
    }

    std::unique_ptr<Store> store = Store::open_memory(test_support::kCompany);
};

TEST_F(StoredFields, RowWithoutControlMemberPassesUnchanged) {
    json row = order_edit(nullptr);
    const json before = row;
    store::apply_stored_fields(*store, "sales_orders", row);
    EXPECT_EQ(row, before);
}

TEST_F(StoredFields, NewDocumentOnlyLosesTheControlMember) {
    json row = {{"id", "so-new"},
                {"status", "complete"},
                {"version", 1},
                {"__from_stored", {{"fields", {"paid"}}, {"status", json::object()}}}};
    store::apply_stored_fields(*store, "sales_orders", row);
    EXPECT_EQ(row, (json{{"id", "so-new"}, {"status", "complete"}, {"version", 1}}));
}

TEST_F(StoredFields, RowWithoutTextIdOnlyLosesTheControlMember) {
    json row = {{"id", 42}, {"__from_stored", {{"fields", {"paid"}}}}};
    store::apply_stored_fields(*store, "no_such_table", row);  // stops before the table check
    EXPECT_EQ(row, (json{{"id", 42}}));
}

TEST_F(StoredFields, EditedOrderTakesStoredMoneyStatusMapAndNextVersion) {
    json row = order_edit({{"fields", {"paid", "invoiced"}}, {"status", {{"draft", "open"}}}});
    store::apply_stored_fields(*store, "sales_orders", row);
    EXPECT_EQ(
        row,
        (json{
            {"id", "so-1"}, {"paid", 500.0}, {"invoiced", 200.0}, {"status", "open"}, {"version", 4}, {"total", 900}}));
}

TEST_F(StoredFields, SalesOrderStatusTable) {
    struct Case {
        const char* stored;
        json control_status;  // null: no status map
        const char* sent;
        const char* saved;
    };
    const Case cases[] = {
        {"fulfilled", {{"draft", "open"}}, "open", "fulfilled"},
        {"fulfilled", nullptr, "complete", "fulfilled"},
        {"fulfilled", nullptr, "cancelled", "cancelled"},
        {"draft", json::object(), "open", "draft"},
        {"draft", {{"draft", 7}}, "open", "draft"},  // a non-text mapping keeps the stored status
        {"open", {{"open", "complete"}}, "open", "open"},
    };
    for (const auto& c : cases) {
        set_order_status(c.stored);
        json control = {{"fields", json::array()}};
        if (!c.control_status.is_null()) control["status"] = c.control_status;
        json row = order_edit(control);
        row["status"] = c.sent;
        store::apply_stored_fields(*store, "sales_orders", row);
        EXPECT_EQ(row["status"], c.saved) << c.stored << " / " << c.sent;
    }
}

TEST_F(StoredFields, OtherTablesTakeTheRequestedStatusAsIs) {
    json without_map = {{"id", "po-1"}, {"status", "complete"}, {"__from_stored", json::object()}};
    store::apply_stored_fields(*store, "purchase_orders", without_map);
    EXPECT_EQ(without_map["status"], "complete");
    EXPECT_EQ(without_map["version"], 6);

    json empty_map = {{"id", "po-1"}, {"status", "complete"}, {"__from_stored", {{"status", json::object()}}}};
    store::apply_stored_fields(*store, "purchase_orders", empty_map);
    EXPECT_EQ(empty_map["status"], "ordered");

    json no_status = {{"id", "po-1"}, {"__from_stored", json::object()}};
    store::apply_stored_fields(*store, "purchase_orders", no_status);
    EXPECT_EQ(no_status["status"], "ordered");
}

TEST_F(StoredFields, ControlMemberOfAnotherShapeStillTakesStatusAndVersion) {
    struct Case {
        json control;
        json sent_status;  // null: the edit sends no status
        const char* saved;
    };
    const Case cases[] = {
        {true, "partial", "partial"},
        {json::array({"paid"}), nullptr, "ordered"},
        {{{"fields", "status"}, {"status", "received"}}, "partial", "partial"},  // neither is of its shape
        {{{"status", {{"ordered", nullptr}}}}, "partial", "ordered"},  // a null mapping keeps the stored status
    };
    for (const Case& c : cases) {
        json row = {{"id", "po-1"}, {"version", 1}, {"__from_stored", c.control}};
        if (!c.sent_status.is_null()) row["status"] = c.sent_status;
        store::apply_stored_fields(*store, "purchase_orders", row);
        EXPECT_EQ(row, (json{{"id", "po-1"}, {"status", c.saved}, {"version", 6}})) << c.control.dump();
    }
}

TEST_F(StoredFields, StoredRowCountsWhateverItsCompanyOrDeletion) {
    store->connection().exec(
        "UPDATE purchase_orders SET company_id = 'co-2', deleted_at = '2026-02-01T00:00:00.000Z' WHERE id = 'po-1'");
    json row = {{"id", "po-1"}, {"status", "partial"}, {"__from_stored", {{"status", json::object()}}}};
    store::apply_stored_fields(*store, "purchase_orders", row);
    EXPECT_EQ(row, (json{{"id", "po-1"}, {"status", "ordered"}, {"version", 6}}));
}

TEST_F(StoredFields, MissingOrNonTextFieldsKeepTheIncomingValue) {
    json row = order_edit({{"fields", {"no_such_member", 5, "invoiced"}}});
    row["no_such_member"] = "mine";
    store::apply_stored_fields(*store, "sales_orders", row);
    EXPECT_EQ(row["no_such_member"], "mine");
    EXPECT_EQ(row["invoiced"], 200.0);
    EXPECT_EQ(row["paid"], 0);
}

TEST_F(StoredFields, NonIntegerStoredVersionLeavesTheIncomingVersion) {
    store->connection().exec("UPDATE sales_orders SET version = 'three' WHERE id = 'so-1'");
    json row = order_edit(json::object());
    store::apply_stored_fields(*store, "sales_orders", row);
    EXPECT_EQ(row["version"], 7);
}

TEST_F(StoredFields, UnknownTableFails) {
    json row = {{"id", "x"}, {"__from_stored", json::object()}};
    try {
        store::apply_stored_fields(*store, "sales_order", row);
        FAIL() << "expected an error";
    } catch (const StoreError& error) {
        EXPECT_EQ(error.kind(), StoreError::Kind::UnknownTable);
        EXPECT_EQ(error.table(), "sales_order");
    }
    EXPECT_FALSE(row.contains("__from_stored"));
}

TEST_F(StoredFields, WritesNothingItself) {
    json row = order_edit({{"fields", {"paid"}}, {"status", {{"draft", "open"}}}});
    store::apply_stored_fields(*store, "sales_orders", row);
    EXPECT_EQ(store->connection().query_int("SELECT version FROM sales_orders WHERE id = 'so-1'"), 3);
}

}  // namespace
