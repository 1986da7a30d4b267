// Random sales, partial returns and partial refunds, then a void: every good
// sold is back exactly once, never more at a place than left it, and every
// payment ends refunded exactly once in full.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "orvik_store/operation_receipts/returns.hpp"
#include "orvik_store/store/entity_repository.hpp"
#include "orvik_store/store/store.hpp"
#include "returns_fixture.hpp"
#include "support/operation_support.hpp"

namespace {

using namespace orvik_store::operation_receipts;
using namespace orvik_store::test_support;
using orvik_store::store::Store;

json void_property_payment(const std::string& id, double amount, const json& original) {
    return {{"id", id},          {"company_id", kCompany},         {"created_at", kStamp}, {"updated_at", kStamp},
            {"version", 1},      {"number", "PAY-" + id},          {"date", "2026-01-05"}, {"customer_id", "cust-1"},
            {"customer", "Ada"}, {"sales_order_id", "so-r"},       {"amount", amount},     {"method", "cash"},
            {"reference", ""},   {"original_payment_id", original}};
}

TEST(SaleVoidPropertyTest, AVoidBringsBackWhatIsStillOutAndRefundsWhatIsStillPaid) {
    std::mt19937 random(20260301);
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        auto store = Store::open_memory(kCompany);
        store->entity("app_users").save(returns_user("u-mgr", "manager"));
        json order = sales_order("so-r", 1);
        order["status"] = "fulfilled";
        store->entity("sales_orders").save(order);

        // Each product sold unit by unit from random places.
        std::map<std::string, double> sold;                        // product
        std::map<std::pair<std::string, std::string>, double> at;  // (product, location)
        int movement = 0;
        const int products = pick(1, 3);
        for (int p = 1; p <= products; ++p) {
            const std::string product_id = "p-" + std::to_string(p);
            store->entity("products").save(product(product_id, "Product " + product_id));
            const int quantity = pick(1, 4);
            json line = order_line("l-" + std::to_string(p), "so-r", p);
            line["product_id"] = product_id;
            line["quantity"] = quantity;
            store->entity("sales_order_lines").save(line);
            for (int unit = 0; unit < quantity; ++unit) {
                const std::string location = "loc-" + std::to_string(pick(1, 3));
                const std::string at_time = "2026-01-05T10:" + std::to_string(10 + movement) + ":00.000Z";
                store->entity("stock_movements")
                    .save(returns_sale("s-" + std::to_string(++movement), product_id, -1, location, location, at_time,
                                       "so-r"));
                sold[product_id] += 1;
                at[{product_id, location}] += 1;
            }
        }

        // Some goods came back before, restocked or discarded.
        for (int r = 0; r < pick(0, 2); ++r) {
            const json payload = {{"salesOrderId", "so-r"},
                                  {"lines",
                                   {{{"productId", "p-" + std::to_string(pick(1, products))},
                                     {"quantity", pick(1, 2)},
                                     {"disposition", pick(0, 1) ? "restock" : "discard"}}}}};
            refusal_of([&] {
                dispatch(*store, [&](Store& s) {
                    return execute_sale_return(s, "u-mgr", "dev-1", "r" + std::to_string(r), payload,
                                               command_context());
                });
            });
        }

        // Payments in cents, some partly or wholly refunded already.
        std::map<std::string, double> paid;
        std::map<std::string, double> refunded_before;
        for (int n = 1; n <= pick(0, 3); ++n) {
            const std::string id = "pay-" + std::to_string(n);
            const double amount = pick(1, 10000) / 100.0;
            store->entity("customer_payments").save(void_property_payment(id, amount, nullptr));
            paid[id] = amount;
            if (pick(0, 1)) {
                refunded_before[id] = pick(1, 12000) / 100.0;
                store->entity("customer_payments").save(void_property_payment("ref-" + id, -refunded_before[id], id));
            }
        }

        const auto receipts = row_count(*store, "backoffice_operation_receipts");
        dispatch(*store, [&](Store& s) {
            return execute_sale_void(s, "u-mgr", "dev-1", "v",
                                     {{"salesOrderId", "so-r"}, {"expectedVersion", 1}, {"reason", "r"}},
                                     command_context());
        });
        EXPECT_EQ(row_count(*store, "backoffice_operation_receipts"), receipts + 1);

        std::map<std::string, double> back;
        std::map<std::pair<std::string, std::string>, double> back_at;
        std::map<std::string, double> refunded;
        for (const auto& row : store->entity("stock_movements").all()) {
            if (row["type"] != "sales_return") continue;
            back[row["product_id"]] += row["qty"].get<double>();
            back_at[{row["product_id"], row["location_id"]}] += row["qty"].get<double>();
        }
        for (const auto& [product, quantity] : sold) EXPECT_NEAR(back[product], quantity, 1e-9) << product;
        for (const auto& [key, quantity] : back_at)
            EXPECT_LE(quantity, at[key] + 1e-9) << key.first << " at " << key.second;
        for (const auto& row : store->entity("customer_payments").all())
            if (row["amount"].get<double>() < 0) refunded[row["original_payment_id"]] -= row["amount"].get<double>();
        for (const auto& [id, amount] : paid) {
            // Refunded in full before: no refund now. Otherwise exactly the rest.
            const bool refund_row =
                store->entity("customer_payments").by_id("cloud-void-v-pay-" + id.substr(4)).has_value();
            EXPECT_EQ(refund_row, refunded_before[id] < amount) << id;
            if (refund_row)
                EXPECT_NEAR(refunded[id], amount, 1e-9) << id;
            else
                EXPECT_NEAR(refunded[id], refunded_before[id], 1e-9) << id;
        }
    }
}

}  // namespace
