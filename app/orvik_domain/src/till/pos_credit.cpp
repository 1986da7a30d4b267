#include "orvik_domain/till/pos_credit.hpp"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string_view>

#include "orvik_bridge/api/domain/till.hpp"
#include "orvik_common/json/json_parse.hpp"
#include "orvik_common/json/json_writer.hpp"
#include "orvik_common/number/number_text.hpp"

namespace orvik_domain::till {

namespace {

// An absent, null or non-number figure reads as 0.
double creditFigure(const nlohmann::json& map, const char* key) {
    const auto found = map.find(key);
    return found != map.end() && found->is_number() ? found->get<double>() : 0.0;
}

// The credit input is written straight to text: the till asks on every key,
// and a JSON tree of every order would cost more than the rule itself.
void appendCreditNumber(std::string& out, double value) {
    out += std::isfinite(value) ? orvik_common::number::core_real_text(value) : std::string("null");
}

void appendCreditField(std::string& out, std::string_view key) {
    if (out.back() != '{') out += ',';
    orvik_common::json::append_json_string(out, key);
    out += ':';
}

PosCreditPlan planPosCreditText(const std::string& input) {
    namespace core = orvik_bridge::api::domain;
    return posCreditPlanFromJson(orvik_common::json::parse(core::domain_plan_pos_credit_json(input)));
}

}  // namespace

nlohmann::ordered_json PosCreditAllowed::toJson() const {
    return {{"kind", "allowed"}, {"amount", amount}, {"limit", limit}, {"owed", owed}, {"available", available}};
}

nlohmann::ordered_json PosCreditOverLimit::toJson() const {
    return {{"kind", "overLimit"},          {"amount", amount},       {"limit", limit},       {"owed", owed},
            {"customerOver", customerOver}, {"shopLimit", shopLimit}, {"shopOwed", shopOwed}, {"shopOver", shopOver}};
}

nlohmann::ordered_json PosCreditRefused::toJson() const { return {{"kind", "refused"}, {"message", message}}; }

nlohmann::ordered_json toJson(const PosCreditPlan& plan) {
    return std::visit([](const auto& member) { return member.toJson(); }, plan);
}

PosCreditPlan posCreditPlanFromJson(const nlohmann::json& map) {
    if (!map.is_object()) return PosCreditRefused{"Credit is not possible."};
    const auto kind = map.find("kind");
    const std::string kindText = kind != map.end() && kind->is_string() ? kind->get<std::string>() : std::string();
    if (kindText == "allowed")
        return PosCreditAllowed{creditFigure(map, "amount"), creditFigure(map, "limit"), creditFigure(map, "owed"),
                                creditFigure(map, "available")};
    if (kindText == "overLimit")
        return PosCreditOverLimit{creditFigure(map, "amount"),    creditFigure(map, "limit"),
                                  creditFigure(map, "owed"),      creditFigure(map, "customerOver"),
                                  creditFigure(map, "shopLimit"), creditFigure(map, "shopOwed"),
                                  creditFigure(map, "shopOver")};
    const auto message = map.find("message");
    if (message == map.end() || message->is_null()) return PosCreditRefused{"Credit is not possible."};
    return PosCreditRefused{message->is_string() ? message->get<std::string>() : message->dump()};
}

PosCreditPlan planPosCredit(bool enabled, const std::string& customerId, double customerLimit,
                            std::optional<double> defaultLimit, std::optional<double> shopLimit,
                            const std::vector<CreditOrder>& orders, double amount) {
    std::string input = "{";
    input.reserve(128 + orders.size() * 80);
    appendCreditField(input, "enabled");
    input += enabled ? "true" : "false";
    appendCreditField(input, "customerId");
    orvik_common::json::append_json_string(input, customerId);
    appendCreditField(input, "customerLimit");
    appendCreditNumber(input, customerLimit);
    appendCreditField(input, "defaultLimit");
    if (defaultLimit)
        appendCreditNumber(input, *defaultLimit);
    else
        input += "null";
    appendCreditField(input, "shopLimit");
    if (shopLimit)
        appendCreditNumber(input, *shopLimit);
    else
        input += "null";
    appendCreditField(input, "amount");
    appendCreditNumber(input, amount);
    appendCreditField(input, "orders");
    input += '[';
    for (const auto& order : orders) {
        if (input.back() != '[') input += ',';
        input += '{';
        appendCreditField(input, "customerId");
        orvik_common::json::append_json_string(input, order.customerId);
        appendCreditField(input, "status");
        orvik_common::json::append_json_string(input, order.status);
        appendCreditField(input, "total");
        appendCreditNumber(input, order.total);
        appendCreditField(input, "paid");
        appendCreditNumber(input, order.paid);
        input += '}';
    }
    input += "]}";
    return planPosCreditText(input);
}

PosCreditPlan planPosCreditJson(const nlohmann::json& input) {
    return planPosCreditText(orvik_common::json::write_json(input));
}

}  // namespace orvik_domain::till
