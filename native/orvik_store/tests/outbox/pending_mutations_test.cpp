#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "orvik_store/store/error.hpp"
#include "orvik_store/outbox/pending_mutations.hpp"
#include "orvik_store/store/store.hpp"
#include "support/store_rows.hpp"

namespace orvik_store::outbox {
namespace {

using nlohmann::json;
using test_support::kCompany;

class PendingQueue : public ::testing::Test {
  protected:
    std::unique_ptr<store::Store> store = store::Store::open_memory(kCompany);
    sqlite::Connection& db() { return store->connection(); }

    void add(const std::string& id, const std::string& table, std::optional<json> payload,
             const std::string& company = kCompany, const std::string& record = "r") {
        PendingMutation item{id,
                             table,
                             "insert",
                             record,
                             "2026-01-01T00:00:00.000Z",
                             payload ? std::make_shared<const json>(*payload) : nullptr};
        enqueue_pending_mutation(db(), company, item);
    }
    std::vector<std::string> order() {
        std::vector<std::string> ids;
        for (const auto& item : read_pending_mutations(db(), kCompany)) ids.push_back(item.id);
        return ids;
    }
};

TEST_F(PendingQueue, UploadOrderPutsTerminalsThenGroupHeadsFirstAndUnsequencedLast) {
    add("a", "products", json{{"x", 1}});
    add("line", "sales_order_lines", json{{"__terminal_sale_dependency", {{"id", "g-1"}}}});
    add("g-1", "sales_orders", json{{"__terminal_sale_dependency", {{"id", "g-1"}}}});
    add("t", "workspace_terminals", std::nullopt);
    add("other-co", "products", std::nullopt, "co-2");
    db().exec(
        "INSERT INTO pending_mutations(id,company_id,\"table\",operation,record_id,payload,created_at) "
        "VALUES('nos','co-1','products','insert','r','not json','t')");
    add("b", "products", std::nullopt);
    EXPECT_EQ(order(), (std::vector<std::string>{"t", "g-1", "a", "line", "b", "nos"}));
    auto items = read_pending_mutations(db(), kCompany);
    EXPECT_FALSE(items.back().has_payload());
    EXPECT_EQ(count_pending_mutations(db(), kCompany), 6);
    EXPECT_EQ(count_pending_mutations(db(), "co-2"), 1);
}

TEST_F(PendingQueue, StoringAnIdAgainReplacesTheItemButKeepsItsPlace) {
    add("a", "products", json{{"v", 1}});
    add("b", "products", std::nullopt);
    add("a", "customers", json{{"v", 2}});
    EXPECT_EQ(order(), (std::vector<std::string>{"a", "b"}));
    auto items = read_pending_mutations(db(), kCompany);
    EXPECT_EQ(items[0].table, "customers");
    EXPECT_EQ(*items[0].payload, (json{{"v", 2}}));
    EXPECT_EQ(db().query_int("SELECT sequence FROM pending_mutations WHERE id='a'"), 1);
    EXPECT_EQ(db().query_int("SELECT sequence FROM pending_mutations WHERE id='b'"), 2);
}

TEST_F(PendingQueue, ReplenishmentReceiptsSortByResultSequenceInTheirOwnSlots) {
    auto receipt = [](int sequence) { return json{{"resultJson", json{{"sequence", sequence}}.dump()}}; };
    add("r3", "replenishment_command_receipts", receipt(3));
    add("p", "products", std::nullopt);
    add("r1", "replenishment_command_receipts", receipt(1));
    add("r2", "replenishment_command_receipts", json{{"result_json", R"({"sequence":2})"}});
    add("bad", "replenishment_command_receipts", json{{"resultJson", "{"}});
    EXPECT_EQ(order(), (std::vector<std::string>{"bad", "p", "r1", "r2", "r3"}));
}

TEST_F(PendingQueue, ExpenseReceiptsSortByExpenseAndVersion) {
    auto receipt = [](const char* expense, std::optional<int> version) {
        json result = {{"expenseId", expense}};
        if (version) result["expense"] = {{"version", *version}};
        return json{{"result_json", result.dump()}};
    };
    add("e-b2", "expense_command_receipts", receipt("b", 2));
    add("e-none", "expense_command_receipts", receipt("a", std::nullopt));
    add("x", "products", std::nullopt);
    add("e-a2", "expense_command_receipts", receipt("a", 2));
    add("e-a1", "expense_command_receipts", receipt("a", 1));
    EXPECT_EQ(order(), (std::vector<std::string>{"e-a1", "e-a2", "x", "e-none", "e-b2"}));
}

TEST_F(PendingQueue, RecordIds) {
    add("1", "products", std::nullopt, kCompany, "p-1");
    add("2", "products", std::nullopt, kCompany, "p-1");
    add("3", "products", std::nullopt, kCompany, "p-2");
    add("4", "customers", std::nullopt, kCompany, "c-1");
    auto ids = pending_record_ids(db(), kCompany, "products");
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::string>{"p-1", "p-2"}));
}

TEST_F(PendingQueue, ForgettingIsAllOrNothing) {
    add("a", "products", std::nullopt);
    add("b", "products", std::nullopt);
    add("c", "products", std::nullopt);
    forget_pending_mutations(db(), kCompany, {});
    forget_pending_mutations(db(), "co-2", {"a"});
    EXPECT_EQ(count_pending_mutations(db(), kCompany), 3);
    db().exec(
        "CREATE TEMP TRIGGER refuse_c BEFORE DELETE ON pending_mutations WHEN old.id='c' "
        "BEGIN SELECT RAISE(ABORT, 'kept'); END");
    EXPECT_THROW(forget_pending_mutations(db(), kCompany, {"a", "missing", "c"}), store::StoreError);
    EXPECT_EQ(count_pending_mutations(db(), kCompany), 3);
    forget_pending_mutations(db(), kCompany, {"a", "missing"});
    EXPECT_EQ(order(), (std::vector<std::string>{"b", "c"}));
}

TEST_F(PendingQueue, ForgettingAUserAlsoForgetsItsRosterItems) {
    add("1", "app_users", std::nullopt, kCompany, "u-1");
    add("2", "users", std::nullopt, kCompany, "u-1");
    add("3", "memberships", json{{"user_id", "u-1"}}, kCompany, "mem_x");
    add("4", "memberships", json{{"user_id", "u-2"}}, kCompany, "mem_y");
    add("5", "products", std::nullopt, kCompany, "u-1");
    EXPECT_EQ(forget_pending_mutations_for(db(), kCompany, "app_users", {}), 0);
    EXPECT_EQ(forget_pending_mutations_for(db(), kCompany, "app_users", {"u-1"}), 3);
    EXPECT_EQ(order(), (std::vector<std::string>{"4", "5"}));
    EXPECT_EQ(forget_pending_mutations_for(db(), kCompany, "products", {"u-1", "u-9"}), 1);
}

TEST_F(PendingQueue, IndexesAreCreatedIdempotently) {
    create_indexes(db());
    create_indexes(db());
    EXPECT_EQ(
        db().query_int("SELECT count(*) FROM sqlite_master WHERE type='index' AND name LIKE 'pending_mutations_by_%'"),
        2);
}

}  // namespace
}  // namespace orvik_store::outbox
