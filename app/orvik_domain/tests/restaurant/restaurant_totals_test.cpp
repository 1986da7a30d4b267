#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "orvik_bridge/api/domain/money.hpp"
#include "orvik_bridge/api/domain/restaurant.hpp"
#include "orvik_bridge/api/domain/till.hpp"
#include "orvik_domain/restaurant/restaurant_totals.hpp"

namespace orvik_domain::restaurant {
namespace {

namespace core = orvik_bridge::api::domain;
using availability::LooseValue;
using availability::nativeJsValue;
using nlohmann::json;

const double kitchenNaN = std::numeric_limits<double>::quiet_NaN();

core::DomainTaxSettings taxCore(const TaxSettings& s) {
    return {s.enabled, s.label, s.mode, s.ratePercent, s.registrationNumber, s.rounding};
}

const TaxSettings inclusive18{true, "VAT", "inclusive", 18, "VRN-1", "nearest"};
const TaxSettings exclusive18{true, "VAT", "exclusive", 18, "", "nearest"};
const TaxSettings exclusiveUp{true, "VAT", "added", 16, "", "up"};
const TaxSettings disabled{};

RestaurantOrderLine orderLine(std::string id, LooseValue quantity, LooseValue price, LooseValue cancelled,
                              LooseValue sent, std::optional<std::string> note = std::nullopt) {
    RestaurantOrderLine line;
    line.id = id;
    line.productId = "p-" + id;
    line.quantity = std::move(quantity);
    line.unitPrice = std::move(price);
    line.cancelledQuantity = std::move(cancelled);
    line.sentQuantity = std::move(sent);
    line.note = std::move(note);
    return line;
}

std::vector<core::DomainRestaurantOrderLine> linesCore(const std::vector<RestaurantOrderLine>& lines) {
    std::vector<core::DomainRestaurantOrderLine> out;
    for (const auto& l : lines)
        out.push_back({l.id, l.productId, l.description.value_or(""), l.sku.value_or(""), nativeJsValue(l.quantity),
                       nativeJsValue(l.unitPrice), nativeJsValue(l.cancelledQuantity), nativeJsValue(l.sentQuantity),
                       l.note.value_or(""), l.lineNumber, l.lineTotal});
    return out;
}

TEST(RestaurantTotalsTest, RoundingAndSaleTotalsAreTheCoreAnswers) {
    struct Rounding {
        double amount;
        std::string mode;
        double expected;
    };
    const std::vector<Rounding> roundings = {
        {2.675, "nearest", 2.68}, {-2.675, "nearest", -2.68}, {1.001, "up", 1.01},   {1.009, "down", 1.0},
        {-0.001, "nearest", 0},   {kitchenNaN, "up", 0},      {1.005, "other", 1.01}};
    for (const auto& r : roundings) {
        SCOPED_TRACE(r.amount);
        EXPECT_EQ(roundMoney(r.amount, r.mode), r.expected);
        EXPECT_EQ(roundMoney(r.amount, r.mode), core::domain_round_money(r.amount, r.mode));
        EXPECT_FALSE(std::signbit(roundMoney(r.amount, r.mode)) && roundMoney(r.amount, r.mode) == 0) << "never -0";
    }
    EXPECT_EQ(roundMoney(2.675), 2.68);

    struct Sale {
        const char* name;
        double subtotal;
        const TaxSettings* settings;
        double discount;
        ConfiguredSaleTotals expected;
    };
    const std::vector<Sale> sales = {
        {"inclusive 118", 118, &inclusive18, 0, {0, 118, 100, 18, true, 118}},
        {"exclusive 100", 100, &exclusive18, 0, {0, 100, 100, 18, false, 118}},
        {"discount above subtotal", 100, &exclusive18, 150, {100, 100, 0, 0, false, 0}},
        {"negative discount", 100, &disabled, -20, {0, 100, 100, 0, false, 100}},
        {"rounding up", 99.99, &exclusiveUp, 0.5, {0.5, 99.99, 99.49, 15.92, false, 115.41}},
        {"not finite", kitchenNaN, &exclusive18, 0, {0, 0, 0, 0, false, 0}},
    };
    for (const auto& s : sales) {
        SCOPED_TRACE(s.name);
        const auto totals = calculateConfiguredSaleTotals(s.subtotal, *s.settings, s.discount);
        const auto c = core::domain_calculate_configured_sale_totals(s.subtotal, taxCore(*s.settings), s.discount);
        EXPECT_EQ(totals, (ConfiguredSaleTotals{c.discount_amount, c.line_subtotal, c.order_subtotal, c.tax_amount,
                                                c.tax_included, c.total}));
        EXPECT_EQ(totals, s.expected);
    }
    EXPECT_EQ(calculateConfiguredSaleTotals(118, inclusive18).toJson().dump(),
              R"({"discountAmount":0.0,"lineSubtotal":118.0,"orderSubtotal":100.0,"taxAmount":18.0,)"
              R"("taxIncluded":true,"total":118.0})");
}

TEST(RestaurantTotalsTest, OrderTotalsAreTheCoreAnswers) {
    RestaurantOrderLine described = orderLine("a", 2.0, 1000.0, 0.0, 0.0, "no onions");
    described.description = "Chips";
    described.sku = "CH-1";
    described.lineNumber = 1;
    const std::vector<RestaurantOrderLine> lines = {
        described,
        orderLine("b", 3.0, 500.0, 5.0, 0.0),
        orderLine("c", std::string("2"), std::string("250.5"), std::monostate{}, std::string("1")),
        orderLine("d", std::monostate{}, 100.0, 0.0, 0.0),
        orderLine("e", 1.0, -50.0, 0.0, 4.0),
    };
    struct Case {
        const char* name;
        double fee;
        bool feeTaxed;
        double discount;
        std::optional<TaxSettings> settings;
    };
    const std::vector<Case> cases = {
        {"no settings", 0, false, 0, std::nullopt},
        {"inclusive, taxed fee", 3000, true, 200, inclusive18},
        {"exclusive, untaxed fee", 3000, false, 0, exclusive18},
        {"taxed fee, tax disabled", 2500.5, true, 0, disabled},
        {"fee not finite", kitchenNaN, true, 0, exclusive18},
        {"negative fee", -100, true, 10000, exclusiveUp},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto totals = calculateRestaurantOrderTotals(lines, c.fee, c.feeTaxed, c.discount, c.settings);
        std::optional<core::DomainTaxSettings> tax;
        if (c.settings) tax = taxCore(*c.settings);
        const auto t =
            core::domain_calculate_restaurant_order_totals(linesCore(lines), c.fee, c.discount, tax, c.feeTaxed);
        EXPECT_EQ(totals.deliveryFee, t.delivery_fee);
        EXPECT_EQ(totals.deliveryFeeTaxed, t.delivery_fee_taxed);
        EXPECT_EQ(totals.deliveryFeeTax, t.delivery_fee_tax);
        EXPECT_EQ(totals.deliveryFeeNet, t.delivery_fee_net);
        EXPECT_EQ(totals.discount, t.discount);
        EXPECT_EQ(totals.subtotal, t.subtotal);
        EXPECT_EQ(totals.tax, t.tax);
        EXPECT_EQ(totals.total, t.total);
        EXPECT_EQ(linesCore(totals.lines), t.lines) << "the normalised lines cross back unchanged";

        const TaxSettings feeSettings = c.settings.value_or(TaxSettings{});
        const auto fee = deliveryFeeTotals(feeSettings, c.feeTaxed, c.fee);
        const auto coreFee = core::domain_delivery_fee_totals(c.fee, taxCore(feeSettings), c.feeTaxed);
        EXPECT_EQ(fee, (DeliveryFeeTotals{coreFee.taxed, coreFee.net, coreFee.tax, coreFee.total}));
    }
    const auto plain = calculateRestaurantOrderTotals(lines, 0, false, 0, std::nullopt);
    EXPECT_EQ(plain.lines[0].description, std::optional<std::string>("Chips")) << "other fields are unchanged";
    EXPECT_EQ(plain.lines[1].description, std::nullopt);
    EXPECT_EQ(plain.lines[1].cancelledQuantity, LooseValue(3.0)) << "cancelled held to the quantity";
    EXPECT_EQ(plain.lines[1].lineTotal, 0);
    EXPECT_EQ(plain.lines[2].lineTotal, 501) << "a quantity stored as text is read";
    EXPECT_EQ(plain.total, 2501);

    const auto untaxedFee = calculateRestaurantOrderTotals(lines, 2500.5, true, 0, disabled);
    EXPECT_FALSE(untaxedFee.deliveryFeeTaxed);
    EXPECT_EQ(untaxedFee.deliveryFeeNet, 2500.5);
    EXPECT_EQ(untaxedFee.total, plain.total + 2500.5);

    const json lineJson = json::parse(plain.lines[0].toJson().dump());
    EXPECT_EQ(lineJson["lineNumber"], 1.0);
    EXPECT_FALSE(json::parse(plain.lines[1].toJson().dump()).contains("lineNumber"));
    const auto keys = plain.toJson();
    std::vector<std::string> order;
    for (auto it = keys.begin(); it != keys.end(); ++it) order.push_back(it.key());
    EXPECT_EQ(order, (std::vector<std::string>{"deliveryFee", "deliveryFeeNet", "deliveryFeeTax", "deliveryFeeTaxed",
                                               "discount", "lines", "subtotal", "tax", "total"}));
}

TEST(RestaurantTotalsTest, StatusesAreTheCoreAnswers) {
    const std::vector<RestaurantKitchenItem> onlyCancelled = {{"k1", "o-1", "cancelled", std::nullopt},
                                                              {"k2", "o-1", "new", "2026-03-01T08:00:00.000Z"}};
    const std::vector<RestaurantKitchenItem> servedReady = {{"k1", "o-1", "served", std::nullopt},
                                                            {"k2", "o-1", "ready", std::nullopt},
                                                            {"k3", "o-2", "new", std::nullopt}};
    const std::vector<RestaurantKitchenItem> readyNew = {{"k1", "o-1", "ready", std::nullopt},
                                                         {"k2", "o-1", "new", std::nullopt}};
    const std::vector<RestaurantKitchenItem> allNew = {{"k1", "o-1", "preparing", std::nullopt}};
    struct Case {
        const char* name;
        std::optional<std::string> cancelledAt, closedAt;
        const std::vector<RestaurantKitchenItem>* items;
        std::string stored;
        const char* status;
    };
    const std::vector<Case> cases = {
        {"only cancelled items", std::nullopt, std::nullopt, &onlyCancelled, "sent", "open"},
        {"served and ready", std::nullopt, std::nullopt, &servedReady, "sent", "ready"},
        {"ready and new", std::nullopt, std::nullopt, &readyNew, "sent", "partially_ready"},
        {"preparing", std::nullopt, std::nullopt, &allNew, "sent", "sent"},
        {"closed time", std::nullopt, "2026-03-01T09:00:00.000Z", &readyNew, "sent", "closed"},
        {"cancelled before closed", "2026-03-01T09:00:00.000Z", "2026-03-01T09:00:00.000Z", &readyNew, "closed",
         "cancelled"},
        {"empty closed time", std::nullopt, std::string(), &readyNew, "sent", "partially_ready"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto status = deriveRestaurantOrderStatus(c.cancelledAt, c.closedAt, *c.items, "o-1", c.stored);
        EXPECT_EQ(status, c.status);
        std::vector<core::DomainRestaurantKitchenItem> items;
        for (const auto& i : *c.items) items.push_back({i.id, i.restaurantOrderId, i.status, i.cancelledAt});
        EXPECT_EQ(status,
                  core::domain_derive_restaurant_order_status("o-1", c.stored, c.closedAt, c.cancelledAt, items));
    }
    struct Table {
        json value;
        const char* status;
    };
    for (const auto& t : std::vector<Table>{{"unavailable", "unavailable"},
                                            {"needs_cleaning", "needs_cleaning"},
                                            {"occupied", "available"},
                                            {42, "available"},
                                            {nullptr, "available"}}) {
        EXPECT_EQ(readTableServiceStatus(t.value), t.status) << t.value.dump();
        EXPECT_EQ(readTableServiceStatus(t.value),
                  core::domain_read_table_service_status(t.value.is_string() ? std::optional(t.value.get<std::string>())
                                                                             : std::nullopt));
    }
}

TEST(RestaurantTotalsTest, KitchenItemPlansAreTheCoreAnswers) {
    const json item = {{"id", "k-1"},
                       {"status", "preparing"},
                       {"cancelReason", "old"},
                       {"cancelledAt", nullptr},
                       {"readyAt", nullptr},
                       {"servedAt", ""},
                       {"startedAt", "2026-03-01T08:00:00.000Z"},
                       {"version", 3},
                       {"extra", {{"a", 1}}}};
    const std::string now = "2026-03-01T08:10:00.000Z";
    struct Case {
        const char* name;
        std::optional<std::string> reason;
        std::string status;
    };
    for (const auto& c : std::vector<Case>{{"ready", std::nullopt, "ready"},
                                           {"cancel with blank reason", "   ", "cancelled"},
                                           {"cancel with reason", " burnt ", "cancelled"},
                                           {"served", std::nullopt, "served"}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(planKitchenItemStatus(c.reason, item, now, c.status),
                  json::parse(core::domain_plan_kitchen_item_status_json(item.dump(), c.status, now, c.reason)));
    }
    const json ready = planKitchenItemStatus(std::nullopt, item, now, "ready");
    EXPECT_EQ(ready["readyAt"], now);
    EXPECT_EQ(ready["version"], 4);
    const json readyAgain = planKitchenItemStatus(std::nullopt, ready, "2026-03-01T09:00:00.000Z", "ready");
    EXPECT_EQ(readyAgain["readyAt"], now) << "the first ready time stays";
    EXPECT_EQ(planKitchenItemStatus("   ", item, now, "cancelled")["cancelReason"], "old");
    EXPECT_EQ(planKitchenItemStatus(" burnt ", item, now, "cancelled")["cancelReason"], "burnt");

    // A kitchen item that is not an object fails with the core's own sentence.
    const json notAnObject = json::array({1, 2});
    std::string coreSentence;
    try {
        core::domain_plan_kitchen_item_status_json(notAnObject.dump(), "ready", now, std::nullopt);
    } catch (const core::DomainError& error) {
        coreSentence = error.what();
    }
    ASSERT_FALSE(coreSentence.empty());
    try {
        planKitchenItemStatus(std::nullopt, notAnObject, now, "ready");
        ADD_FAILURE() << "expected the core's failure";
    } catch (const core::DomainError& error) {
        EXPECT_EQ(error.what(), coreSentence);
    }
}

TEST(RestaurantTotalsTest, KitchenSendsAreTheCoreAnswers) {
    for (const auto& [c, q, s] :
         std::vector<std::tuple<double, double, double>>{{0, 3, 1}, {1, 3, 1}, {5, 3, 0}, {0, 2, 4}})
        EXPECT_EQ(remainingToSend(c, q, s), core::domain_remaining_to_send(q, s, c));
    EXPECT_EQ(remainingToSend(1, 5, 2), 2);

    const std::vector<RestaurantOrderLine> lines = {
        orderLine("a", 2.0, 1000.0, 0.0, 2.0),
        orderLine("b", 3.0, 500.0, 1.0, 0.0, "no ice"),
        orderLine("c", std::string("4"), 100.0, 0.0, 1.0),
        orderLine("d", 1.0, 100.0, 1.0, 0.0),
    };
    const auto idMaker = [](std::size_t i) { return "k-" + std::to_string(i); };
    const std::vector<std::string> ids = {"k-0", "k-1", "k-2", "k-3"};
    struct Case {
        const char* name;
        std::vector<RestaurantOrderLine> lines;
        std::optional<std::string> sentAt;
        std::optional<std::string> table;
    };
    const std::vector<Case> cases = {
        {"two lines to send", lines, std::nullopt, "t-4"},
        {"already sent keeps its time", lines, "2026-03-01T07:00:00.000Z", std::nullopt},
        {"empty sent time", lines, std::string(), std::nullopt},
        {"nothing to send", {lines[0], lines[3]}, std::nullopt, std::nullopt},
    };
    const std::string now = "2026-03-01T08:00:00.000Z";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::size_t> asked;
        const auto plan = planKitchenSend(
            "delivery", c.lines,
            [&](std::size_t i) {
                asked.push_back(i);
                return idMaker(i);
            },
            now, "o-1", c.sentAt, c.table);
        std::vector<std::string> coreIds(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(c.lines.size()));
        const auto corePlan =
            core::domain_plan_kitchen_send("o-1", "delivery", linesCore(c.lines), now, coreIds, c.sentAt, c.table);
        EXPECT_EQ(asked.size(), c.lines.size());
        ASSERT_EQ(plan.has_value(), corePlan.has_value());
        if (!plan) continue;
        EXPECT_EQ(plan->sentAt, corePlan->sent_at);
        EXPECT_EQ(plan->status, corePlan->status);
        EXPECT_EQ(linesCore(plan->lines), corePlan->lines);
        ASSERT_EQ(plan->items.size(), corePlan->items.size());
        for (std::size_t i = 0; i < plan->items.size(); ++i) {
            const auto& a = plan->items[i];
            const auto& b = corePlan->items[i];
            EXPECT_EQ(a, (PlannedKitchenItem{b.id, b.restaurant_order_id, b.restaurant_order_line_id, b.product_id,
                                             b.channel, b.quantity, b.note, b.sent_at, b.table_id, b.status}));
        }
    }
    const auto plan = planKitchenSend("delivery", lines, idMaker, now, "o-1", "2026-03-01T07:00:00.000Z", "t-4");
    ASSERT_TRUE(plan.has_value());
    EXPECT_EQ(plan->sentAt, "2026-03-01T07:00:00.000Z");
    ASSERT_EQ(plan->items.size(), 2U);
    EXPECT_EQ(plan->items[0].id, "k-0") << "ids are taken in turn by the planned items";
    EXPECT_EQ(plan->items[0].restaurantOrderLineId, "b");
    EXPECT_EQ(plan->items[0].quantity, 2);
    EXPECT_EQ(plan->items[1].quantity, 3);
    EXPECT_EQ(plan->lines[0], lines[0]) << "a line with nothing to send is kept as it was";
    EXPECT_EQ(plan->lines[1].note, std::optional<std::string>("no ice"));
    EXPECT_EQ(
        plan->items[0].toJson().dump(),
        R"({"cancelReason":"","cancelledAt":null,"channel":"delivery","id":"k-0","note":"no ice","productId":"p-b",)"
        R"("quantity":2.0,"readyAt":null,"restaurantOrderId":"o-1","restaurantOrderLineId":"b","servedAt":null,)"
        R"("sentAt":"2026-03-01T08:00:00.000Z","startedAt":null,"status":"new","tableId":"t-4"})");
    const json planJson = json::parse(plan->toJson().dump());
    EXPECT_EQ(planJson["items"].size(), 2U);
    EXPECT_EQ(planJson["status"], "sent");
}

}  // namespace
}  // namespace orvik_domain::restaurant
