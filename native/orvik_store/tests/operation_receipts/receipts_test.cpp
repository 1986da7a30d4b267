#include "orvik_store/operation_receipts/receipts.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "orvik_common/json/json_writer.hpp"
#include "orvik_store/operation_receipts/contract.hpp"
#include "orvik_store/store/error.hpp"
#include "orvik_store/store/store.hpp"
#include "support/store_rows.hpp"

namespace {

using namespace orvik_store::operation_receipts;
using namespace orvik_store::test_support;
using orvik_store::store::Store;
using orvik_store::store::StoreError;

std::string refusal_of(const std::function<void()>& call) {
    try {
        call();
    } catch (const StoreError& e) {
        return e.kind() == StoreError::Kind::WriteRefused ? e.what() : "fault: " + std::string(e.what());
    }
    return "(none)";
}

std::int64_t count(Store& store, const std::string& table) {
    auto query = store.connection().prepare("SELECT count(*) FROM " + table);
    query.step();
    return query.column_int(0);
}

const json kContext = {{"cloudCommandId", "cmd-1"},
                       {"custodyGrant", nullptr},
                       {"authorityEpoch", 3},
                       {"hubSequence", 9},
                       {"payloadHash", "hash-1"}};

// A receipt as another device would have written it.
json receipt(const std::string& request, const std::string& command, const json& writes, int protocol = 1) {
    const json result = {
        {"protocolVersion", protocol}, {"action", command}, {"writes", writes}, {"cloudCommand", kContext}};
    return {
        {"id", "op-" + request},  {"company_id", kCompany}, {"created_at", kStamp},
        {"updated_at", kStamp},   {"version", 1},           {"deleted_at", nullptr},
        {"request_id", request},  {"command", command},     {"actor_id", "u-1"},
        {"device_id", "dev-hub"}, {"body_hash", "hash-1"},  {"result_json", orvik_common::json::write_json(result)}};
}

TEST(OperationContractTest, FamiliesWritesAndVersionsReadAsTheManifestSays) {
    EXPECT_EQ(family("sale.void"), "settlement");
    EXPECT_EQ(family("stock.count"), "stock");
    EXPECT_EQ(family("location.manage"), std::nullopt);
    EXPECT_EQ(family("sale.VOID"), std::nullopt);
    const auto void_writes = writes("sale.void");
    ASSERT_TRUE(void_writes.has_value());
    ASSERT_EQ(void_writes->size(), 3u);
    EXPECT_EQ((*void_writes)[0], (std::pair<std::string, Write>{"stock_movements", Write::Insert}));
    EXPECT_EQ((*void_writes)[2], (std::pair<std::string, Write>{"sales_orders", Write::Update}));
    EXPECT_FALSE(writes("nothing.here").has_value());
    EXPECT_NE(contract_text().find("\"_comment\""), std::string_view::npos);

    const struct {
        json version;
        std::int64_t read;
    } versions[] = {{3, 3}, {-2, -2}, {3.5, 0}, {3.0, 0}, {"3", 0}, {nullptr, 0}, {18446744073709551615ull, 0}};
    for (const auto& c : versions) EXPECT_EQ(version({{"version", c.version}}), c.read) << c.version.dump();
    EXPECT_EQ(version(json::object()), 0);
}

TEST(OperationContractTest, ReceiptsAreReadableOnlyWithAKnownCommandAndAMatchingResult) {
    const json good = receipt("r", "sale.cancel", json::array());
    EXPECT_TRUE(readable(good));
    json unknown = good;
    unknown["command"] = "sale.teleport";
    EXPECT_FALSE(readable(unknown));
    EXPECT_FALSE(readable(receipt("r", "sale.cancel", json::array(), 2)));
    json broken = good;
    broken["result_json"] = "{";
    EXPECT_FALSE(readable(broken));
    json mismatch = good;
    mismatch["result_json"] = R"({"action":"sale.void","protocolVersion":1})";
    EXPECT_FALSE(readable(mismatch));
    json fraction = good;
    fraction["result_json"] = R"({"action":"sale.cancel","protocolVersion":1.0})";
    EXPECT_FALSE(readable(fraction));
}

class ReceiptStoreTest : public ::testing::Test {
  protected:
    std::unique_ptr<Store> store = Store::open_memory(kCompany);
};

TEST_F(ReceiptStoreTest, ARequestRunsOnceAndLaterCallsAnswerTheFirstResult) {
    int runs = 0;
    const auto execute = [&](double total) {
        return store->transaction([&](Store& s) -> json {
            if (auto stored = replay(s, "req-1")) return *stored;
            ++runs;
            json order = sales_order("so-1");
            order["total"] = total;
            s.entity("sales_orders").save(order);
            const json row = read_back(s, "sales_orders", "so-1", "The order was not saved.");
            const json entries = json::array({write_entry("sales_orders", std::nullopt, row)});
            return sales_receipt(s, "sale.cancel", {"u-1", "dev-1", "req-1", &kContext}, entries, operation_time());
        });
    };
    const json first = execute(10);
    const json again = execute(99);  // a different payload changes nothing
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(first, again);
    EXPECT_EQ(first["protocolVersion"], 1);
    EXPECT_EQ(first["cloudCommand"], kContext);
    EXPECT_EQ(count(*store, "backoffice_operation_receipts"), 1);

    const auto stored = for_request(*store, "req-1");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ((*stored)["id"], "op-req-1");
    EXPECT_EQ((*stored)["body_hash"], "hash-1");
    const std::string time = (*stored)["created_at"];
    EXPECT_EQ(time.substr(time.size() - 6), "+00:00");

    store->connection().exec("UPDATE backoffice_operation_receipts SET result_json='{' WHERE id='op-req-1'");
    EXPECT_EQ(refusal_of([&] { execute(1); }), kUnreadableResult);
    EXPECT_FALSE(for_request(*store, "req-other").has_value());
}

TEST_F(ReceiptStoreTest, AdmissionWritesAReceiptOnceAndRefusesChanges) {
    json order = sales_order("so-1", 2);
    const json payment = {{"id", "pay-1"},     {"company_id", kCompany}, {"created_at", kStamp}, {"updated_at", kStamp},
                          {"version", 1},      {"number", "PAY-1"},      {"date", "2026-01-05"}, {"customer_id", "c-1"},
                          {"customer", "Ada"}, {"amount", 5.0},          {"method", "cash"},     {"reference", ""}};
    store->entity("sales_orders").save(sales_order("so-1"));
    json after = sales_order("so-1", 2);
    after["paid"] = 5.0;
    const json incoming = receipt("req-9", "customer_payment.record",
                                  json::array({{{"table", "customer_payments"}, {"before", nullptr}, {"row", payment}},
                                               {{"table", "sales_orders"},
                                                {"before", store->entity("sales_orders").by_id("so-1").value()},
                                                {"row", after}}}));
    accept(*store, incoming);
    EXPECT_EQ(count(*store, "customer_payments"), 1);
    EXPECT_EQ(store->entity("sales_orders").by_id("so-1").value()["paid"], 5.0);
    EXPECT_EQ(store->entity("sales_orders").by_id("so-1").value()["version"], 2);

    accept(*store, incoming);  // the same receipt again
    EXPECT_EQ(count(*store, "backoffice_operation_receipts"), 1);

    json changed = incoming;
    changed["actor_id"] = "u-2";
    EXPECT_EQ(refusal_of([&] { accept(*store, changed); }), "An accepted operation receipt cannot be changed.");
}

TEST_F(ReceiptStoreTest, AdmissionRefusalsLeaveNothingBehind) {
    const json payment = {{"id", "pay-2"},     {"company_id", kCompany}, {"created_at", kStamp}, {"updated_at", kStamp},
                          {"version", 1},      {"number", "PAY-2"},      {"date", "2026-01-05"}, {"customer_id", "c-1"},
                          {"customer", "Ada"}, {"amount", 5.0},          {"method", "cash"},     {"reference", ""}};
    json foreign = payment;
    foreign["company_id"] = "co-other";
    json invoice = {{"id", "inv-1"}, {"company_id", kCompany}};
    const struct {
        const char* name;
        json receipt;
        const char* refusal;
    } cases[] = {
        {"empty writes", receipt("a", "sale.void", json::array()), "Missing operation rows."},
        {"row not an object", receipt("b", "sale.void", json::array({{{"table", "customer_payments"}, {"row", 3}}})),
         "Invalid operation row."},
        {"table not listed",
         receipt("c", "sale.void",
                 json::array({{{"table", "customer_payments"}, {"before", nullptr}, {"row", payment}},
                              {{"table", "invoices"}, {"before", nullptr}, {"row", invoice}}})),
         "Unexpected operation row."},
        {"before on an insert table",
         receipt("d", "sale.void",
                 json::array({{{"table", "customer_payments"}, {"before", payment}, {"row", payment}}})),
         "Unexpected operation row."},
        {"row of another business",
         receipt("e", "sale.void", json::array({{{"table", "customer_payments"}, {"row", foreign}}})),
         "Cross-business operation row."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(refusal_of([&] { accept(*store, c.receipt); }), c.refusal) << c.name;
        EXPECT_EQ(count(*store, "customer_payments"), 0) << c.name;
        EXPECT_EQ(count(*store, "backoffice_operation_receipts"), 0) << c.name;
    }
    json other_business = receipt("f", "sale.teleport", json::array());
    other_business["company_id"] = "co-other";
    EXPECT_EQ(refusal_of([&] { accept(*store, other_business); }), "Receipt belongs to another business.");
    EXPECT_TRUE(held(*store).empty());
}

TEST_F(ReceiptStoreTest, InsertRowsNeverOverwriteAnotherRowUnlessTheStoredOneIsNewer) {
    json stored = {{"id", "pay-3"},     {"company_id", kCompany}, {"created_at", kStamp}, {"updated_at", kStamp},
                   {"version", 5},      {"number", "PAY-3"},      {"date", "2026-01-05"}, {"customer_id", "c-1"},
                   {"customer", "Ada"}, {"amount", 5.0},          {"method", "cash"},     {"reference", ""}};
    store->entity("customer_payments").save(stored);
    json older = stored;
    older["version"] = 2;
    older["amount"] = 7.0;
    accept(*store, receipt("g", "sale.void", json::array({{{"table", "customer_payments"}, {"row", older}}})));
    EXPECT_EQ(store->entity("customer_payments").by_id("pay-3").value()["amount"], 5.0);

    json newer = stored;
    newer["version"] = 5;
    newer["amount"] = 9.0;
    EXPECT_EQ(
        refusal_of([&] {
            accept(*store, receipt("h", "sale.void", json::array({{{"table", "customer_payments"}, {"row", newer}}})));
        }),
        "Operation row identity already used.");
}

TEST_F(ReceiptStoreTest, UnreadableReceiptsAreHeldOnceAndAppliedWhenReadable) {
    const json unknown = receipt("k", "sale.teleport", json::array());
    accept(*store, unknown);
    accept(*store, unknown);
    accept(*store, receipt("l", "sale.cancel", json::array(), 2));
    EXPECT_EQ(held(*store), (std::vector<std::string>{"op-k", "op-l"}));
    EXPECT_EQ(apply_held(*store), 0u);

    // A receipt that this version can read, held before it could (as after an update).
    store->entity("sales_orders").save(sales_order("so-7"));
    json cancelled = sales_order("so-7", 2);
    cancelled["status"] = "cancelled";
    hold(*store, receipt("m", "sale.cancel", json::array({{{"table", "sales_orders"}, {"row", cancelled}}})));
    EXPECT_EQ(apply_held(*store), 1u);
    EXPECT_EQ(held(*store), (std::vector<std::string>{"op-k", "op-l"}));
    EXPECT_EQ(store->entity("sales_orders").by_id("so-7").value()["status"], "cancelled");

    store->connection().exec("INSERT INTO operation_receipt_holds VALUES ('co-1', 'op-bad', 'not json')");
    hold(*store, receipt("n", "sale.cancel", json::array({{{"table", "sales_orders"}, {"row", cancelled}}})));
    EXPECT_EQ(refusal_of([&] { apply_held(*store); }), "Invalid held operation receipt.");
    EXPECT_EQ(held(*store).back(), "op-n");  // later receipts were not tried
}

TEST_F(ReceiptStoreTest, MergesKeepLocalEditsThatStillWaitInTheOutboxAndRecordTheConflict) {
    json order = sales_order("so-5", 3);
    order["sales_rep"] = "local";
    order["status"] = "open";
    store->entity("sales_orders").save(order);
    json before = sales_order("so-5", 2);
    before["sales_rep"] = "old";
    before["status"] = "open";
    json row = before;
    row["version"] = 4;
    row["sales_rep"] = "hub";
    row["status"] = "cancelled";

    store->connection().exec(
        "INSERT INTO pending_mutations (id, company_id, \"table\", record_id, operation, payload, created_at) "
        "VALUES ('pm-1', 'co-1', 'sales_orders', 'so-5', 'update', '{}', '2026-01-05T10:00:00Z')");
    merge_update(*store, "sales_orders", "op-x", before, row);
    auto merged = store->entity("sales_orders").by_id("so-5").value();
    EXPECT_EQ(merged["sales_rep"], "local");
    EXPECT_EQ(merged["status"], "cancelled");
    EXPECT_EQ(merged["version"], 4);
    EXPECT_EQ(open_conflicts(*store), (std::vector<std::pair<std::string, std::string>>{{"sales_orders", "so-5"}}));

    store->connection().exec("DELETE FROM pending_mutations");
    EXPECT_TRUE(open_conflicts(*store).empty());
    merge_update(*store, "sales_orders", "op-y", before, row);
    EXPECT_EQ(store->entity("sales_orders").by_id("so-5").value()["sales_rep"], "hub");
}

}  // namespace
