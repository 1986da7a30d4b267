#include "orvik_store/operation_receipts/order_changes.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "orvik_common/json/json_parse.hpp"
#include "orvik_store/operation_receipts/receipts.hpp"
#include "orvik_store/store/store.hpp"
#include "support/operation_support.hpp"
#include "support/store_rows.hpp"
#include "operation_receipts/order_ops_fixture.hpp"

namespace {

using namespace orvik_store::operation_receipts;
using namespace orvik_store::test_support;
using orvik_store::store::Store;

const char* const kPicked = "This order has been invoiced, paid or picked, so it can no longer be changed here.";

// Users, the open order "so-1" (version 3) with two lines, and a line of
// another order.
void seed_cancel_store(Store& store) {
    seed_order_ops_users(store);
    store.entity("sales_orders").save(open_sales_order("so-1"));
    store.entity("sales_orders").save(open_sales_order("so-2"));
    store.entity("sales_order_lines").save(order_line("l-1", "so-1", 1));
    store.entity("sales_order_lines").save(order_line("l-2", "so-1", 2));
}

json cancel_payload(json version = 3) {
    return {{"action", "cancel"}, {"salesOrderId", "so-1"}, {"expectedVersion", version}};
}

json run_cancel(Store& store, const json& payload, const std::string& actor = "u-owner",
                const std::string& request = "req-1") {
    const json context = command_context("cmd-" + request);
    return dispatch(store,
                    [&](Store& s) { return execute_sale_cancel(s, actor, "dev-hub", request, payload, context); });
}

TEST(SaleCancelTest, CancelsTheOrderAloneAndRecordsItOnce) {
    auto store = Store::open_memory(kCompany);
    seed_cancel_store(*store);
    const json before = stored_row(*store, "sales_orders", "so-1");
    const json lines_before = store->entity("sales_order_lines").all();

    const json result = run_cancel(*store, cancel_payload());

    const json after = stored_row(*store, "sales_orders", "so-1");
    EXPECT_EQ(after["status"], "cancelled");
    EXPECT_EQ(after["version"], 4);
    json unchanged = after;
    unchanged.update({{"status", before["status"]}, {"version", 3}, {"updated_at", before["updated_at"]}});
    EXPECT_EQ(unchanged, before);
    EXPECT_EQ(json(store->entity("sales_order_lines").all()), lines_before);

    EXPECT_EQ(result["action"], "sale.cancel");
    EXPECT_EQ(result["protocolVersion"], 1);
    EXPECT_EQ(result["cloudCommand"], command_context("cmd-req-1"));
    ASSERT_EQ(result["writes"].size(), 1u);
    EXPECT_EQ(result["writes"][0], write_entry("sales_orders", before, after));

    const json receipt = stored_row(*store, kReceiptsTable, "op-req-1");
    EXPECT_EQ(receipt["command"], "sale.cancel");
    EXPECT_EQ(receipt["actor_id"], "u-owner");
    EXPECT_EQ(receipt["device_id"], "dev-hub");
    EXPECT_EQ(receipt["body_hash"], "hash-cmd-req-1");
    EXPECT_EQ(receipt["created_at"], after["updated_at"]);
    EXPECT_EQ(orvik_common::json::parse(receipt["result_json"].get<std::string>()), result);

    // Sent again: the first answer, though the order is no longer open.
    const auto counts = manifest_counts(*store, "sale.cancel");
    EXPECT_EQ(run_cancel(*store, cancel_payload(4), "u-viewer"), result);
    EXPECT_EQ(manifest_counts(*store, "sale.cancel"), counts);
    EXPECT_EQ(stored_row(*store, "sales_orders", "so-1"), after);

    expect_admitted_alike(*store, seed_cancel_store, "req-1");
}

TEST(SaleCancelTest, RefusalsChangeNothing) {
    const struct {
        const char* name;
        std::function<void(Store&)> prepare;
        json payload;
        const char* actor;
        const char* refusal;
    } cases[] = {
        {"no sales permission", nullptr, cancel_payload(), "u-viewer",
         "Sales permission is required to cancel an order."},
        {"not a user here", nullptr, cancel_payload(), "u-stranger", "This record is unavailable in this business."},
        {"missing order",
         nullptr,
         {{"salesOrderId", "so-9"}, {"expectedVersion", 3}},
         "u-owner",
         "This sales order is no longer available."},
        {"older version", nullptr, cancel_payload(2), "u-owner",
         "This sales order changed. Review it again before you cancel it."},
        {"no version",
         nullptr,
         {{"salesOrderId", "so-1"}},
         "u-owner",
         "This sales order changed. Review it again before you cancel it."},
        {"complete", [](Store& s) { s.connection().exec("UPDATE sales_orders SET status='complete'"); },
         cancel_payload(), "u-owner", "Only an open sales order can be canceled here."},
        {"paid a cent", [](Store& s) { s.connection().exec("UPDATE sales_orders SET paid=0.01"); }, cancel_payload(),
         "u-owner", kPicked},
        {"invoiced", [](Store& s) { s.connection().exec("UPDATE sales_orders SET invoiced=100"); }, cancel_payload(),
         "u-owner", kPicked},
        {"picked",
         [](Store& s) {
             json sale = movement("m-1", "sale", -1);
             sale["related_document_id"] = "so-1";
             s.entity("stock_movements").save(sale);
         },
         cancel_payload(), "u-owner", kPicked},
    };
    for (const auto& c : cases) {
        auto store = Store::open_memory(kCompany);
        seed_cancel_store(*store);
        if (c.prepare) c.prepare(*store);
        const json order = stored_row(*store, "sales_orders", "so-1");
        const auto counts = manifest_counts(*store, "sale.cancel");
        EXPECT_EQ(refusal_of([&] { run_cancel(*store, c.payload, c.actor); }), c.refusal) << c.name;
        EXPECT_EQ(manifest_counts(*store, "sale.cancel"), counts) << c.name;
        EXPECT_EQ(stored_row(*store, "sales_orders", "so-1"), order) << c.name;
    }
}

TEST(SaleCancelTest, ACancelledOrderIsComparedByVersionFirst) {
    auto store = Store::open_memory(kCompany);
    seed_cancel_store(*store);
    run_cancel(*store, cancel_payload(3), "u-owner", "req-1");
    EXPECT_EQ(refusal_of([&] { run_cancel(*store, cancel_payload(4), "u-owner", "req-2"); }),
              "Only an open sales order can be canceled here.");
    EXPECT_EQ(refusal_of([&] { run_cancel(*store, cancel_payload(3), "u-owner", "req-3"); }),
              "This sales order changed. Review it again before you cancel it.");
}

TEST(SaleCancelTest, OnlyALiveSaleMovementCountsAsPicked) {
    auto store = Store::open_memory(kCompany);
    seed_cancel_store(*store);
    json gone = movement("m-1", "sale", -1);
    gone.update({{"related_document_id", "so-1"}, {"deleted_at", kStamp}});
    store->entity("stock_movements").save(gone);
    json returned = movement("m-2", "sales_return", 1);
    returned["related_document_id"] = "so-1";
    store->entity("stock_movements").save(returned);
    EXPECT_EQ(run_cancel(*store, cancel_payload())["writes"][0]["row"]["status"], "cancelled");
}

TEST(SaleCancelTest, AFaultWhileSavingTheReceiptLeavesNothing) {
    auto store = Store::open_memory(kCompany);
    seed_cancel_store(*store);
    store->connection().exec(
        "CREATE TEMP TRIGGER receipt_fault BEFORE INSERT ON backoffice_operation_receipts "
        "BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
    const json order = stored_row(*store, "sales_orders", "so-1");
    const auto counts = manifest_counts(*store, "sale.cancel");
    EXPECT_NE(refusal_of([&] { run_cancel(*store, cancel_payload()); }).find("fault: "), std::string::npos);
    EXPECT_EQ(manifest_counts(*store, "sale.cancel"), counts);
    EXPECT_EQ(stored_row(*store, "sales_orders", "so-1"), order);
}

// Order "so-1" (version 4, tax 6, freight not a number) with l-1 (3 x 9.99),
// l-2 (2 x 3.50), l-3 whose stored total is not a number, a deleted line and
// a line of "so-2".
void seed_discount_store(Store& store) {
    seed_order_ops_users(store);
    json order = open_sales_order("so-1", 4);
    order["freight"] = "n/a";
    store.entity("sales_orders").save(order);
    store.entity("sales_orders").save(open_sales_order("so-2"));
    auto lines = store.entity("sales_order_lines");
    json first = order_line("l-1", "so-1", 1);
    first.update({{"quantity", 3.0}, {"unit_price", 9.99}, {"line_total", 29.97}, {"version", 4}});
    lines.save(first);
    lines.save(order_line("l-2", "so-1", 2));
    json odd = order_line("l-3", "so-1", 3);
    odd["line_total"] = "n/a";
    lines.save(odd);
    json gone = order_line("l-4", "so-1", 4);
    gone["deleted_at"] = kStamp;
    lines.save(gone);
    lines.save(order_line("l-9", "so-2", 1));
}

json discount_line(json line_id, json type, json value) {
    json request = {{"lineId", std::move(line_id)}, {"discountType", std::move(type)}};
    if (!value.is_null()) request["discountValue"] = std::move(value);
    return request;
}

json discount_payload(json lines, json version = 4) {
    return {{"action", "discount"}, {"salesOrderId", "so-1"}, {"expectedVersion", version}, {"lines", lines}};
}

json run_discount(Store& store, const json& payload, const std::string& actor = "u-owner",
                  const std::string& request = "req-1") {
    const json context = command_context("cmd-" + request);
    return dispatch(store,
                    [&](Store& s) { return execute_sale_discount(s, actor, "dev-hub", request, payload, context); });
}

TEST(SaleDiscountTest, DiscountsTheLinesAndRepricesTheOrder) {
    auto store = Store::open_memory(kCompany);
    seed_discount_store(*store);
    const json line_before = stored_row(*store, "sales_order_lines", "l-1");
    const json order_before = stored_row(*store, "sales_orders", "so-1");

    const json result = run_discount(*store, discount_payload(json::array({discount_line("l-1", "percent", 10)})));

    const json line = stored_row(*store, "sales_order_lines", "l-1");
    EXPECT_EQ(line["discount_type"], "percent");
    EXPECT_EQ(line["discount_value"], 10.0);
    EXPECT_EQ(line["line_total"], 26.97);
    EXPECT_EQ(line["version"], 5);
    const json order = stored_row(*store, "sales_orders", "so-1");
    // 26.97 + 7.00 + 0 (l-3); the deleted line and the other order's line stay out.
    EXPECT_EQ(order["subtotal"], 33.97);
    EXPECT_EQ(order["total"], 39.97);  // + tax 6, freight that is not a number counts 0
    EXPECT_EQ(order["version"], 5);
    EXPECT_EQ(order["updated_at"], line["updated_at"]);
    EXPECT_EQ(stored_row(*store, "sales_order_lines", "l-2")["version"], 1);

    EXPECT_EQ(result["action"], "sale.discount");
    ASSERT_EQ(result["writes"].size(), 2u);
    EXPECT_EQ(result["writes"][0], write_entry("sales_order_lines", line_before, line));
    EXPECT_EQ(result["writes"][1], write_entry("sales_orders", order_before, order));
    EXPECT_EQ(stored_row(*store, kReceiptsTable, "op-req-1")["created_at"], order["updated_at"]);

    const auto counts = manifest_counts(*store, "sale.discount");
    EXPECT_EQ(run_discount(*store, discount_payload(json::array({discount_line("l-2", "amount", 1)}), 5)), result);
    EXPECT_EQ(manifest_counts(*store, "sale.discount"), counts);
    EXPECT_EQ(stored_row(*store, "sales_order_lines", "l-2")["line_total"], 7.0);

    expect_admitted_alike(*store, seed_discount_store, "req-1");
}

TEST(SaleDiscountTest, DiscountsStayWithinNothingAndTheLinesFullValue) {
    // l-2 is 2 x 3.50 = 7.00.
    const struct {
        json type;
        json value;
        double line_total;  // -1: refused
    } cases[] = {
        {"amount", 7, 0},        {"amount", 7.01, -1},   {"amount", 0, 7},    {"amount", -0.01, -1},
        {"percent", 100, 0},     {"percent", 100.5, -1}, {"percent", -1, -1}, {"percent", nullptr, -1},
        {"percent", "10", -1},   {"Percent", 10, -1},    {"AMOUNT", 1, -1},   {nullptr, 1, -1},
        {"percent", 12.5, 6.13},
    };
    for (const auto& c : cases) {
        auto store = Store::open_memory(kCompany);
        seed_discount_store(*store);
        const auto counts = manifest_counts(*store, "sale.discount");
        const json line_before = stored_row(*store, "sales_order_lines", "l-2");
        const json payload = discount_payload(json::array({discount_line("l-2", c.type, c.value)}));
        const std::string label = payload.dump();
        if (c.line_total < 0) {
            EXPECT_EQ(refusal_of([&] { run_discount(*store, payload); }),
                      "Enter a discount between nothing and the line's full value.")
                << label;
            EXPECT_EQ(manifest_counts(*store, "sale.discount"), counts) << label;
            EXPECT_EQ(stored_row(*store, "sales_order_lines", "l-2"), line_before) << label;
        } else {
            run_discount(*store, payload);
            EXPECT_EQ(stored_row(*store, "sales_order_lines", "l-2")["line_total"], c.line_total) << label;
        }
    }
}

TEST(SaleDiscountTest, AnAmountEqualToTheLinesShownValueIsAccepted) {
    // 3 x 0.15 is 0.44999999999999996 in binary; the line shows 0.45.
    const struct {
        double amount;
        const char* refusal;
    } cases[] = {{0.45, "(none)"}, {0.46, "Enter a discount between nothing and the line's full value."}};
    for (const auto& c : cases) {
        auto store = Store::open_memory(kCompany);
        seed_discount_store(*store);
        store->connection().exec("UPDATE sales_order_lines SET quantity=3, unit_price=0.15 WHERE id='l-2'");
        EXPECT_EQ(refusal_of([&] {
                      run_discount(*store, discount_payload(json::array({discount_line("l-2", "amount", c.amount)})));
                  }),
                  c.refusal)
            << c.amount;
    }
    auto store = Store::open_memory(kCompany);
    seed_discount_store(*store);
    store->connection().exec("UPDATE sales_order_lines SET quantity=3, unit_price=0.15 WHERE id='l-2'");
    run_discount(*store, discount_payload(json::array({discount_line("l-2", "amount", 0.45)})));
    EXPECT_EQ(stored_row(*store, "sales_order_lines", "l-2")["line_total"], 0.0);
}

TEST(SaleDiscountTest, RefusalsChangeNothing) {
    const json good = discount_line("l-1", "amount", 1);
    const struct {
        const char* name;
        std::function<void(Store&)> prepare;
        json payload;
        const char* actor;
        const char* refusal;
    } cases[] = {
        {"sales without price override", nullptr, discount_payload(json::array({good})), "u-sales",
         "Price override permission is required to discount an order."},
        {"older version", nullptr, discount_payload(json::array({good}), 3), "u-owner",
         "This sales order changed. Review it again before you discount it."},
        {"closed order", [](Store& s) { s.connection().exec("UPDATE sales_orders SET status='complete'"); },
         discount_payload(json::array({good})), "u-owner", "Only an open sales order can be discounted here."},
        {"paid", [](Store& s) { s.connection().exec("UPDATE sales_orders SET paid=5"); },
         discount_payload(json::array({good})), "u-owner", kPicked},
        {"no lines", nullptr, discount_payload(json::array()), "u-owner", "Choose the lines to discount."},
        {"lines not a list", nullptr, discount_payload(good), "u-owner", "Choose the lines to discount."},
        {"lines missing",
         nullptr,
         {{"salesOrderId", "so-1"}, {"expectedVersion", 4}},
         "u-owner",
         "Choose the lines to discount."},
        {"another order's line", nullptr, discount_payload(json::array({discount_line("l-9", "amount", 1)})), "u-owner",
         "A discounted line is not on this order."},
        {"deleted line", nullptr, discount_payload(json::array({discount_line("l-4", "amount", 1)})), "u-owner",
         "A discounted line is not on this order."},
        {"line id not text", nullptr, discount_payload(json::array({discount_line(1, "amount", 1)})), "u-owner",
         "A discounted line is not on this order."},
        {"no line id", nullptr, discount_payload(json::array({{{"discountType", "amount"}, {"discountValue", 1}}})),
         "u-owner", "A discounted line is not on this order."},
        // The first line is saved before the second is refused; both go.
        {"second request refused", nullptr, discount_payload(json::array({good, discount_line("l-2", "amount", 99)})),
         "u-owner", "Enter a discount between nothing and the line's full value."},
    };
    for (const auto& c : cases) {
        auto store = Store::open_memory(kCompany);
        seed_discount_store(*store);
        if (c.prepare) c.prepare(*store);
        const json lines = store->entity("sales_order_lines").all();
        const json order = stored_row(*store, "sales_orders", "so-1");
        const auto counts = manifest_counts(*store, "sale.discount");
        EXPECT_EQ(refusal_of([&] { run_discount(*store, c.payload, c.actor); }), c.refusal) << c.name;
        EXPECT_EQ(manifest_counts(*store, "sale.discount"), counts) << c.name;
        EXPECT_EQ(json(store->entity("sales_order_lines").all()), lines) << c.name;
        EXPECT_EQ(stored_row(*store, "sales_orders", "so-1"), order) << c.name;
    }
}

TEST(SaleDiscountTest, ALaterRequestForTheSameLineStartsFromTheLineAsRead) {
    auto store = Store::open_memory(kCompany);
    seed_discount_store(*store);
    const json line_before = stored_row(*store, "sales_order_lines", "l-1");
    const json result = run_discount(
        *store,
        discount_payload(json::array({discount_line("l-1", "percent", 50), discount_line("l-1", "amount", 2.5)})));
    ASSERT_EQ(result["writes"].size(), 3u);
    EXPECT_EQ(result["writes"][0]["before"], line_before);
    EXPECT_EQ(result["writes"][1]["before"], line_before);
    const json line = stored_row(*store, "sales_order_lines", "l-1");
    EXPECT_EQ(line["discount_type"], "amount");
    EXPECT_EQ(line["line_total"], 27.47);
    EXPECT_EQ(line["version"], 5);
    EXPECT_EQ(stored_row(*store, "sales_orders", "so-1")["subtotal"], 34.47);
}

TEST(SaleDiscountTest, AnOrderVersionThatIsNotAnIntegerRestartsAtOne) {
    auto store = Store::open_memory(kCompany);
    seed_discount_store(*store);
    store->connection().exec("UPDATE sales_orders SET version=4.5 WHERE id='so-1'");
    json payload = discount_payload(json::array({discount_line("l-2", "amount", 1)}));
    payload.erase("expectedVersion");
    run_discount(*store, payload);
    EXPECT_EQ(stored_row(*store, "sales_orders", "so-1")["version"], 1);
    EXPECT_EQ(stored_row(*store, "sales_order_lines", "l-2")["line_total"], 6.0);
}

}  // namespace
