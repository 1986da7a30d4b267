#pragma once
// Whether the part of a sale put on a customer's account stays within the
// customer's and the shop's limits. The core decides; its refusals are
// results, chosen by the answer's "kind".

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace orvik_domain::till {

// One sales order as the credit plan sees it.
struct CreditOrder {
    std::string customerId;
    std::string status;
    double total = 0;
    double paid = 0;

    bool operator==(const CreditOrder&) const = default;
};

struct PosCreditAllowed {
    double amount = 0;
    double limit = 0;
    double owed = 0;
    double available = 0;  // limit less owed less amount

    nlohmann::ordered_json toJson() const;
    bool operator==(const PosCreditAllowed&) const = default;
};

struct PosCreditOverLimit {
    double amount = 0;
    double limit = 0;
    double owed = 0;
    double customerOver = 0;
    double shopLimit = 0;
    double shopOwed = 0;
    double shopOver = 0;

    nlohmann::ordered_json toJson() const;
    bool operator==(const PosCreditOverLimit&) const = default;
};

struct PosCreditRefused {
    std::string message;

    nlohmann::ordered_json toJson() const;
    bool operator==(const PosCreditRefused&) const = default;
};

using PosCreditPlan = std::variant<PosCreditAllowed, PosCreditOverLimit, PosCreditRefused>;

nlohmann::ordered_json toJson(const PosCreditPlan& plan);
// "allowed" and "overLimit" read their figures (absent or null as 0); any
// other kind is a refusal, "Credit is not possible." without a message.
PosCreditPlan posCreditPlanFromJson(const nlohmann::json& map);

// customerLimit: 0 when the customer has none; orders: every sales order of
// the workspace; amount: the part of the sale to put on credit.
PosCreditPlan planPosCredit(bool enabled, const std::string& customerId, double customerLimit,
                            std::optional<double> defaultLimit, std::optional<double> shopLimit,
                            const std::vector<CreditOrder>& orders, double amount);
// The same from the credit input map ({"enabled", "customerId", ...}).
PosCreditPlan planPosCreditJson(const nlohmann::json& input);

}  // namespace orvik_domain::till
