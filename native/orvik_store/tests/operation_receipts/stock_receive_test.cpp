#include "orvik_store/operation_receipts/stock_receive.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <vector>

#include "operation_receipts/goods_fixture.hpp"
#include "orvik_common/json/json_parse.hpp"
#include "orvik_store/store/store.hpp"

namespace {

using namespace orvik_store::test_support;
using orvik_store::operation_receipts::execute_stock_receive;
using orvik_store::store::Store;

constexpr const char* kReceive = "stock.receive";

json receive_order(const std::string& id) {
    return {{"id", id},
            {"company_id", kCompany},
            {"created_at", kStamp},
            {"updated_at", kStamp},
            {"version", 1},
            {"number", "PO-0001"},
            {"date", "2026-01-10"},
            {"expected_date", "2026-01-20"},
            {"supplier_id", "s"},
            {"supplier", "Mill"},
            {"status", "ordered"},
            {"remarks", ""},
            {"subtotal", 400.0},
            {"tax", 5.0},
            {"freight", 40.0},
            {"total", 445.0},
            {"paid", 0.0}};
}

json receive_line(const std::string& id, int number, const std::string& product_id, double quantity, double price,
                  double factor, double received) {
    return {{"id", id},
            {"company_id", kCompany},
            {"created_at", kStamp},
            {"updated_at", kStamp},
            {"version", 3},
            {"purchase_order_id", "po-1"},
            {"line_number", number},
            {"product_id", product_id},
            {"sku", "SKU-" + product_id},
            {"description", "Line " + id},
            {"quantity", quantity},
            {"unit_price", price},
            {"line_total", quantity * price},
            {"received_quantity", received},
            {"unit_factor", factor}};
}

// Purchase order "po-1" with freight 40: line A, 10 cases of 4 at 20 with 4
// received; line B, 5 at 40 with nothing received.
void receive_seed(Store& store) {
    goods_basics(store);
    store.entity("products").save(goods_product("p-a", "Apple"));
    store.entity("products").save(goods_product("p-b", "Bread"));
    store.entity("purchase_orders").save(receive_order("po-1"));
    store.entity("purchase_order_lines").save(receive_line("pl-a", 1, "p-a", 10, 20, 4, 4));
    store.entity("purchase_order_lines").save(receive_line("pl-b", 2, "p-b", 5, 40, 1, 0));
}

std::unique_ptr<Store> receive_store() {
    auto store = Store::open_memory(kCompany);
    receive_seed(*store);
    return store;
}

json receive_payload() {
    return {{"purchaseOrderId", "po-1"},
            {"locationId", "loc-a"},
            {"date", "2026-02-01"},
            {"expectedReceived", {{"pl-a", 4}, {"pl-b", 0}}}};
}

json receive(Store& store, const json& payload, const std::string& request = "r-1",
             const std::string& actor = "u-owner") {
    return dispatch(store, [&](Store& s) {
        return execute_stock_receive(s, actor, "dev-hub", request, payload, command_context("cmd-" + request));
    });
}

json wanted(const std::string& line_id, const json& quantity) { return {{"lineId", line_id}, {"quantity", quantity}}; }

void change(Store& store, const char* table, const char* id, const char* key, const json& value) {
    json row = *store.entity(table).by_id(id);
    row[key] = value;
    store.entity(table).save(row);
}

// (line id, movement qty, movement unit cost, line's received quantity) per received line.
using Received = std::vector<std::tuple<std::string, double, double, double>>;

Received received_of(const json& result) {
    Received out;
    const auto& writes = result["writes"];
    for (std::size_t i = 0; i + 1 < writes.size(); i += 2)
        out.emplace_back(writes[i + 1]["row"]["id"], writes[i]["row"]["qty"], writes[i]["row"]["unit_cost"],
                         writes[i + 1]["row"]["received_quantity"]);
    return out;
}

TEST(StockReceiveTest, ReceivesWhatIsOutstandingInBaseUnitsAtTheLandedCost) {
    auto store = receive_store();
    const json before_a = *store->entity("purchase_order_lines").by_id("pl-a");
    const json result = receive(*store, receive_payload());

    EXPECT_EQ(result["action"], kReceive);
    ASSERT_EQ(result["writes"].size(), 4u);
    // The freight of 40 is shared by value (200 and 200) over the ordered quantities.
    EXPECT_EQ(received_of(result), (Received{{"pl-a", 24, 5.5, 10}, {"pl-b", 5, 44, 5}}));

    const auto receipt = store->entity("backoffice_operation_receipts").by_id("op-r-1");
    ASSERT_TRUE(receipt.has_value());
    const json& movement = result["writes"][0];
    EXPECT_EQ(movement["table"], "stock_movements");
    EXPECT_TRUE(movement["before"].is_null());
    EXPECT_EQ(movement["row"]["id"], "cloud-receive-r-1-pl-a");
    EXPECT_EQ(movement["row"]["date"], "2026-02-01");
    EXPECT_EQ(movement["row"]["type"], "receipt");
    EXPECT_EQ(movement["row"]["product"], "Apple");
    EXPECT_EQ(movement["row"]["location_id"], "loc-a");
    EXPECT_EQ(movement["row"]["location"], "Main");
    EXPECT_EQ(movement["row"]["related_document_id"], "po-1");
    EXPECT_EQ(movement["row"]["related_document_type"], "purchase_order");
    EXPECT_EQ(movement["row"]["note"], "Received PO-0001");
    EXPECT_EQ(movement["row"]["recorded_by_user_id"], "u-owner");
    EXPECT_EQ(movement["row"]["created_at"], (*receipt)["created_at"]);
    EXPECT_EQ(result["writes"][0]["row"]["number"], "M-0001");
    EXPECT_EQ(result["writes"][2]["row"]["number"], "M-0002");

    const json& line = result["writes"][1];
    EXPECT_EQ(line["table"], "purchase_order_lines");
    EXPECT_EQ(line["before"], before_a);
    json expected_line = before_a;
    expected_line["received_quantity"] = 10.0;
    expected_line["version"] = 4;
    expected_line["updated_at"] = (*receipt)["created_at"];
    EXPECT_EQ(line["row"], expected_line);
    EXPECT_EQ(*store->entity("purchase_order_lines").by_id("pl-a"), expected_line);
    EXPECT_EQ((*receipt)["command"], kReceive);
    EXPECT_EQ(orvik_common::json::parse((*receipt)["result_json"].get<std::string>()), result);
}

TEST(StockReceiveTest, RequestedLinesSortingFactorsAndNotes) {
    struct Case {
        const char* name;
        std::function<void(Store&)> arrange;
        json changes;  // members replacing those of the standard payload
        Received received;
        std::string note = "Received PO-0001";
    };
    const auto nothing = [](Store&) {};
    const Case cases[] = {
        {"capped at the outstanding quantity", nothing, {{"lines", {wanted("pl-b", 9)}}}, {{"pl-b", 5, 44, 5}}},
        {"nothing for a bad request",
         nothing,
         {{"lines", {wanted("pl-a", -1), wanted("pl-a", "3"), wanted("pl-nope", 2), wanted("pl-b", 2)}}},
         {{"pl-b", 2, 44, 2}}},
        {"the later request counts",
         nothing,
         {{"lines", {wanted("pl-b", 1), wanted("pl-b", 3)}}},
         {{"pl-b", 3, 44, 3}}},
        {"a request of zero", nothing, {{"lines", {wanted("pl-b", 0), wanted("pl-a", 1)}}}, {{"pl-a", 4, 5.5, 5}}},
        {"lines that are not a list receive everything",
         nothing,
         {{"lines", "all"}},
         {{"pl-a", 24, 5.5, 10}, {"pl-b", 5, 44, 5}}},
        {"a deleted product keeps its share of the freight",
         [](Store& s) { change(s, "products", "p-a", "deleted_at", kStamp); },
         json::object(),
         {{"pl-b", 5, 44, 5}}},
        {"line numbers order the lines",
         [](Store& s) { change(s, "purchase_order_lines", "pl-b", "line_number", 0); },
         json::object(),
         {{"pl-b", 5, 44, 5}, {"pl-a", 24, 5.5, 10}}},
        {"equal line numbers keep their insertion order",
         [](Store& s) { s.entity("purchase_order_lines").save(receive_line("pl-0", 1, "p-b", 1, 0, 1, 0)); },
         {{"lines", {wanted("pl-0", 1), wanted("pl-a", 1), wanted("pl-b", 1)}}},
         {{"pl-a", 4, 5.5, 5}, {"pl-0", 1, 0, 1}, {"pl-b", 1, 44, 1}}},
        {"a factor of zero counts one",
         [](Store& s) { change(s, "purchase_order_lines", "pl-a", "unit_factor", 0); },
         {{"lines", {wanted("pl-a", 2)}}},
         {{"pl-a", 2, 22, 6}}},
        {"without freight the landed cost is the price",
         [](Store& s) { change(s, "purchase_orders", "po-1", "freight", 0); },
         {{"lines", {wanted("pl-b", 1)}}},
         {{"pl-b", 1, 40, 1}}},
        {"any status but cancelled",
         [](Store& s) { change(s, "purchase_orders", "po-1", "status", "received"); },
         {{"lines", {wanted("pl-b", 1)}}},
         {{"pl-b", 1, 44, 1}}},
        {"a blank note", nothing, {{"note", "   "}, {"lines", {wanted("pl-b", 1)}}}, {{"pl-b", 1, 44, 1}}},
        {"a note", nothing, {{"note", " Dock 3 "}, {"lines", {wanted("pl-b", 1)}}}, {{"pl-b", 1, 44, 1}}, "Dock 3"},
        {"an empty form view checks nothing",
         nothing,
         {{"expectedReceived", json::object()}, {"lines", {wanted("pl-b", 1)}}},
         {{"pl-b", 1, 44, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = receive_store();
        c.arrange(*store);
        json payload = receive_payload();
        payload.update(c.changes);
        const json result = receive(*store, payload);
        EXPECT_EQ(received_of(result), c.received);
        for (std::size_t i = 0; i < result["writes"].size(); i += 2) {
            EXPECT_EQ(result["writes"][i]["row"]["note"], c.note);
            EXPECT_EQ(result["writes"][i]["row"]["number"], "M-000" + std::to_string(i / 2 + 1));
        }
    }
}

TEST(StockReceiveTest, RefusalsWriteNothingAndLeaveNoReceipt) {
    struct Case {
        std::function<void(Store&)> arrange;
        json changes;
        std::string actor;
        std::string sentence;
    };
    const auto nothing = [](Store&) {};
    const std::string stale = "Someone else received against this order. Refresh and try again.";
    const std::string bad_date = "Enter a valid receiving date.";
    const std::string gone = "This purchase order cannot be received.";
    const std::string nothing_left = "Nothing is outstanding to receive on this order.";
    const Case cases[] = {
        {nothing, json::object(), "u-viewer", "Receiving permission is required."},
        {nothing, json::object(), "u-nobody", "This record is unavailable in this business."},
        {nothing, {{"purchaseOrderId", "po-none"}}, "u-owner", gone},
        {[](Store& s) { change(s, "purchase_orders", "po-1", "deleted_at", kStamp); }, json::object(), "u-owner", gone},
        {[](Store& s) { change(s, "purchase_orders", "po-1", "status", "cancelled"); }, json::object(), "u-owner",
         gone},
        {[](Store& s) { change(s, "locations", "loc-a", "is_active", false); }, json::object(), "u-owner",
         "Select an active location."},
        {nothing, {{"locationId", 5}}, "u-owner", "Select an active location."},
        {nothing, {{"date", nullptr}}, "u-owner", bad_date},
        {nothing, {{"date", "2026-02-30"}}, "u-owner", bad_date},
        {nothing, {{"date", "01/02/2026"}}, "u-owner", bad_date},
        {nothing, {{"expectedReceived", nullptr}}, "u-owner", "The received quantities the form saw are required."},
        {nothing,
         {{"expectedReceived", json::array()}},
         "u-owner",
         "The received quantities the form saw are required."},
        {nothing, {{"expectedReceived", {{"pl-a", "4"}}}}, "u-owner", stale},
        {nothing, {{"expectedReceived", {{"pl-a", 3}}}}, "u-owner", stale},
        {nothing, {{"expectedReceived", {{"pl-b", 0.5}, {"pl-other", 7}}}}, "u-owner", stale},
        // A line of a deleted product is never received but is still compared.
        {[](Store& s) { change(s, "products", "p-a", "deleted_at", kStamp); },
         {{"expectedReceived", {{"pl-a", 3}}}},
         "u-owner",
         stale},
        {nothing, {{"lines", json::array()}}, "u-owner", nothing_left},
        {nothing, {{"lines", {wanted("pl-a", 0), wanted("pl-b", -2)}}}, "u-owner", nothing_left},
        {[](Store& s) {
             change(s, "purchase_order_lines", "pl-a", "received_quantity", 10);
             change(s, "purchase_order_lines", "pl-b", "received_quantity", 6);
         },
         {{"expectedReceived", json::object()}},
         "u-owner",
         nothing_left},
        {[](Store& s) {
             change(s, "products", "p-a", "deleted_at", kStamp);
             change(s, "products", "p-b", "deleted_at", kStamp);
         },
         json::object(), "u-owner", nothing_left},
        {[](Store& s) {
             s.entity("backoffice_operation_receipts")
                 .save({{"id", "op-r-1"},
                        {"company_id", kCompany},
                        {"created_at", kStamp},
                        {"updated_at", kStamp},
                        {"version", 1},
                        {"request_id", "r-1"},
                        {"command", kReceive},
                        {"actor_id", "u-owner"},
                        {"device_id", "dev-hub"},
                        {"body_hash", "h"},
                        {"result_json", ""}});
         },
         json::object(), "u-owner", "The saved result is unreadable."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sentence + " " + c.changes.dump());
        auto store = receive_store();
        c.arrange(*store);
        json payload = receive_payload();
        payload.update(c.changes);
        const auto before = manifest_counts(*store, kReceive);
        const json lines_before = store->entity("purchase_order_lines").all();
        EXPECT_EQ(refusal_of([&] { receive(*store, payload, "r-1", c.actor); }), c.sentence);
        EXPECT_EQ(manifest_counts(*store, kReceive), before);
        EXPECT_EQ(json(store->entity("purchase_order_lines").all()), lines_before);
    }
}

TEST(StockReceiveTest, TheSameRequestAnswersItsFirstResultAndWritesNothingMore) {
    auto store = receive_store();
    json payload = receive_payload();
    payload["lines"] = {wanted("pl-b", 2)};
    const json first = receive(*store, payload);
    const auto counts = manifest_counts(*store, kReceive);
    const json lines = store->entity("purchase_order_lines").all();
    EXPECT_EQ(receive(*store, receive_payload()), first);
    EXPECT_EQ(manifest_counts(*store, kReceive), counts);
    EXPECT_EQ(json(store->entity("purchase_order_lines").all()), lines);
    // The form that saw nothing received on B is now stale.
    EXPECT_EQ(refusal_of([&] { receive(*store, receive_payload(), "r-2"); }),
              "Someone else received against this order. Refresh and try again.");
}

TEST(StockReceiveTest, ItsReceiptWritesTheSameMovementsAndLinesOnAnotherStore) {
    expect_admitted_alike(
        receive_seed,
        [](Store& s) {
            return execute_stock_receive(s, "u-owner", "dev-hub", "r-9", receive_payload(), command_context());
        },
        "r-9");
}

}  // namespace
