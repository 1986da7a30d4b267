#include "orvik_store/authority/approval_gate.hpp"

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "orvik_common/json/json_fields.hpp"
#include "orvik_core/authority/approval_policy.hpp"
#include "orvik_store/store/entity_repository.hpp"
#include "orvik_store/store/error.hpp"
#include "orvik_store/store/row.hpp"
#include "orvik_store/stock/sale_return_location.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::authority {

using orvik_common::json::Fields;

namespace {

using nlohmann::json;

long long version_of(const json& row) {
    auto it = row.find("version");
    return it != row.end() && it->is_number_integer() ? it->get<long long>() : 0;
}

bool names_operation(const json& rules, const std::string& operation) {
    if (!rules.is_array()) return false;
    for (const auto& rule : rules) {
        if (rule.is_object() && rule.contains("operation") && rule["operation"] == operation) return true;
    }
    return false;
}

json facts_for(store::Store& store, const std::string& operation, const json& payload) {
    if (operation == "stock.adjust") return adjustment_facts(store, payload);
    if (operation == "expense.post") return expense_facts(payload);
    if (operation == "sale.return") return sale_return_facts(store, payload);
    // The conversion planner is not on this device: refuse rather than guess an amount.
    if (operation == "requisition.convert") throw store::StoreError::write_refused(kConversionFactsUnavailable);
    return payload;
}

}  // namespace

json installed_rules(store::Store& store) {
    const json* newest = nullptr;
    auto rows = store.entity("approval_policies").all();
    for (const auto& row : rows) {
        if (!Fields(row).at("deleted_at").is_null()) continue;
        if (newest == nullptr || version_of(row) >= version_of(*newest)) newest = &row;
    }
    if (newest == nullptr) return json::array();
    json parsed = json::parse(Fields(*newest).text("rules_json"), nullptr, false);
    if (parsed.is_discarded()) throw store::StoreError::write_refused(kUnreadablePolicy);
    return parsed;
}

bool requires_approval(store::Store& store, const std::string& operation, const std::string& actor_id,
                       const json& payload) {
    json rules = installed_rules(store);
    if (rules.empty() || !names_operation(rules, operation)) return false;
    json facts = facts_for(store, operation, payload);
    auto user = store.entity("app_users").by_id(actor_id);
    json actor = {{"role", user ? Fields(*user).at("role") : json(nullptr)}, {"user_id", actor_id}};
    auto outcome = orvik_core::authority::evaluate(rules, operation, actor, facts);
    if (outcome.error) return true;  // a policy that cannot be judged holds the operation
    return outcome.rule.has_value();
}

json expense_facts(const json& payload) {
    return json{{"amount", Fields(payload).number("amount")}, {"location_id", Fields(payload).at("locationId")}};
}

json adjustment_facts(store::Store& store, const json& payload) {
    auto product = store.entity("products").by_id(Fields(payload).text("productId"));
    if (!product) throw store::StoreError::write_refused(kRecordMissing);
    const double amount = std::fabs(Fields(payload).number("quantity")) * Fields(*product).number("unit_cost");
    return json{{"amount", amount}, {"location_id", Fields(payload).at("locationId")}};
}

json sale_return_facts(store::Store& store, const json& payload) {
    const std::string sale = Fields(payload).text("salesOrderId");
    std::map<std::string, double> unit_prices;
    for (const auto& line : store.entity("sales_order_lines").all()) {
        if (Fields(line).text("sales_order_id") != sale) continue;
        const double factor = Fields(line).number("unit_factor");
        unit_prices[Fields(line).text("product_id")] = Fields(line).number("unit_price") / (factor > 0 ? factor : 1);
    }
    const json lines = payload.is_object() ? payload.value("lines", json::array()) : json::array();
    double amount = 0;
    std::string first_product;
    double first_quantity = 0;
    bool first = true;
    if (lines.is_array()) {
        for (const auto& line : lines) {
            const std::string product = Fields(line).text("productId");
            const double quantity = Fields(line).number("quantity");
            if (first) {
                first_product = product;
                first_quantity = quantity;
                first = false;
            }
            auto price = unit_prices.find(product);
            amount += quantity * (price == unit_prices.end() ? 0 : price->second);
        }
    }
    auto location = stock::sale_return_location(store, sale, first_product, first_quantity);
    return json{{"amount", amount}, {"location_id", location ? json(*location) : json(nullptr)}};
}

}  // namespace orvik_store::authority
