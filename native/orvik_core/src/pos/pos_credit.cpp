#include "orvik_core/pos/pos_credit.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "orvik_common/json/json_fields.hpp"
#include "orvik_core/money/rounding.hpp"
#include "orvik_core/sales/sales_order_status.hpp"
#include "orvik_core/text/js_number.hpp"
#include "orvik_core/text/unicode_text.hpp"

namespace orvik_core::pos {

using orvik_common::json::Fields;

namespace {

double finite_or_zero(double x) { return std::isfinite(x) ? x : 0.0; }

double owed_where(std::span<const CreditOrder> orders, const std::string_view* customer_id) {
    double sum = 0;
    for (const auto& order : orders) {
        if (customer_id && order.customer_id != *customer_id) continue;
        if (sales::is_dead_sales_order_status(order.status)) continue;
        sum += std::max(order.total - order.paid, 0.0);
    }
    if (!std::isfinite(sum)) return 0;
    return finite_or_zero(money::round_half_away_cents(sum));
}

double positive_cents(double x) {
    if (!std::isfinite(x) || !(x > 0)) return 0;
    const double r = money::round_half_away_cents(x);
    return r > 0 ? r : 0;
}

double number_at(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? 0.0 : text::js_to_number(*it, 0);
}

}  // namespace

double customer_owed(std::span<const CreditOrder> orders, std::string_view customer_id) {
    return owed_where(orders, &customer_id);
}

double shop_owed(std::span<const CreditOrder> orders) { return owed_where(orders, nullptr); }

double effective_credit_limit(double customer_limit, double default_limit) {
    const double own = positive_cents(customer_limit);
    return own > 0 ? own : positive_cents(default_limit);
}

PosCreditPlan plan_pos_credit(const PosCreditInput& input) {
    PosCreditPlan plan;
    if (!input.enabled) {
        plan.message = "Selling on credit is turned off in POS settings.";
        return plan;
    }
    if (text::is_blank(input.customer_id)) {
        plan.message = "Choose a customer to sell on credit.";
        return plan;
    }
    const double amount = money::round_half_away_cents(input.amount);
    if (!std::isfinite(amount) || !(amount > 0)) {
        plan.message = "Nothing is left to put on credit.";
        return plan;
    }
    const double limit = effective_credit_limit(input.customer_limit, input.default_limit);
    const double owed = customer_owed(input.orders, input.customer_id);
    const double customer_over = finite_or_zero(money::round_half_away_cents(std::max(amount + owed - limit, 0.0)));
    const double shop_limit = positive_cents(input.shop_limit);
    const double owed_by_all = shop_owed(input.orders);
    const double shop_over =
        shop_limit == 0
            ? 0.0
            : finite_or_zero(money::round_half_away_cents(std::max(amount + owed_by_all - shop_limit, 0.0)));

    plan.amount = amount;
    plan.limit = limit;
    plan.owed = owed;
    if (customer_over == 0 && shop_over == 0) {
        plan.kind = PosCreditPlan::Kind::Allowed;
        plan.available = finite_or_zero(money::round_half_away_cents(limit - owed - amount));
    } else {
        plan.kind = PosCreditPlan::Kind::OverLimit;
        plan.customer_over = customer_over;
        plan.shop_limit = shop_limit;
        plan.shop_owed = owed_by_all;
        plan.shop_over = shop_over;
    }
    return plan;
}

PosCreditInput pos_credit_input_from_json(const nlohmann::json& value) {
    PosCreditInput input;
    if (!value.is_object()) return input;
    auto enabled = value.find("enabled");
    input.enabled = enabled != value.end() && enabled->is_boolean() && enabled->get<bool>();
    input.customer_id = Fields(value).text("customerId");
    input.customer_limit = number_at(value, "customerLimit");
    input.default_limit = number_at(value, "defaultLimit");
    input.shop_limit = number_at(value, "shopLimit");
    input.amount = number_at(value, "amount");
    auto orders = value.find("orders");
    if (orders != value.end() && orders->is_array()) {
        for (const auto& element : *orders) {
            CreditOrder order;
            if (element.is_object()) {
                order.customer_id = Fields(element).text("customerId");
                order.status = Fields(element).text("status");
                order.total = number_at(element, "total");
                order.paid = number_at(element, "paid");
            }
            input.orders.push_back(std::move(order));
        }
    }
    return input;
}

nlohmann::json pos_credit_plan_to_json(const PosCreditPlan& plan) {
    nlohmann::json out = nlohmann::json::object();
    switch (plan.kind) {
        case PosCreditPlan::Kind::Refused:
            out["kind"] = "refused";
            out["message"] = plan.message;
            break;
        case PosCreditPlan::Kind::Allowed:
            out["kind"] = "allowed";
            out["amount"] = plan.amount;
            out["limit"] = plan.limit;
            out["owed"] = plan.owed;
            out["available"] = plan.available;
            break;
        case PosCreditPlan::Kind::OverLimit:
            out["kind"] = "overLimit";
            out["amount"] = plan.amount;
            out["limit"] = plan.limit;
            out["owed"] = plan.owed;
            out["customerOver"] = plan.customer_over;
            out["shopLimit"] = plan.shop_limit;
            out["shopOwed"] = plan.shop_owed;
            out["shopOver"] = plan.shop_over;
            break;
    }
    return out;
}

std::string pos_credit_terms(std::int64_t days) {
    if (days <= 0) return "POS credit, due on receipt";
    return "POS credit, Net " + std::to_string(days);
}

}  // namespace orvik_core::pos
