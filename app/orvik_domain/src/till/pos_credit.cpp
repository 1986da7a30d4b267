#include "orvik_domain/till/pos_credit.hpp"

#include <nlohmann/json.hpp>

#include "orvik_bridge/api/domain/till.hpp"
#include "orvik_common/json/json_parse.hpp"
#include "orvik_common/json/json_writer.hpp"

namespace orvik_domain::till {

namespace {

// An absent, null or non-number figure reads as 0.
double creditFigure(const nlohmann::json& map, const char* key) {
    const auto found = map.find(key);
    return found != map.end() && found->is_number() ? found->get<double>() : 0.0;
}

nlohmann::json creditLimitValue(std::optional<double> limit) { return limit ? nlohmann::json(*limit) : nullptr; }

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
    nlohmann::json input = {{"enabled", enabled},
                            {"customerId", customerId},
                            {"customerLimit", customerLimit},
                            {"defaultLimit", creditLimitValue(defaultLimit)},
                            {"shopLimit", creditLimitValue(shopLimit)},
                            {"amount", amount}};
    auto& list = input["orders"] = nlohmann::json::array();
    for (const auto& order : orders)
        list.push_back(
            {{"customerId", order.customerId}, {"status", order.status}, {"total", order.total}, {"paid", order.paid}});
    return planPosCreditJson(input);
}

PosCreditPlan planPosCreditJson(const nlohmann::json& input) {
    namespace core = orvik_bridge::api::domain;
    const std::string answer = core::domain_plan_pos_credit_json(orvik_common::json::write_json(input));
    return posCreditPlanFromJson(orvik_common::json::parse(answer));
}

}  // namespace orvik_domain::till
