#pragma once
// The tender plan of a sale being charged: how the tenders the cashier entered
// settle the total and what change is due, and what is still to pay. The core
// decides; this front pairs its answer with the tenders' evidence.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace orvik_domain::till {

// One tender of a till sale.
struct PosTender {
    double amount = 0;
    std::string paymentMethodId;  // "cash", "card", "mobile_money", ...
    std::optional<std::string> reference;
    // "internal" for an ordinary tender, "manual_external" for a card or
    // mobile-money payment taken on an outside terminal and recorded by hand.
    std::string evidenceSource = "internal";
    std::optional<std::string> providerLabel;
    std::optional<std::string> cardLastFour;

    bool operator==(const PosTender&) const = default;
};

// What one tender pays of the sale.
struct AppliedTender {
    double amount = 0;  // never more than was still owed
    std::string method;
    std::string reference;  // trimmed; empty when the tender had none or it was blank
    // Copied from the tender it came from.
    std::string evidenceSource;
    std::optional<std::string> providerLabel;
    std::optional<std::string> cardLastFour;

    // {"amount", "method", "reference"}.
    nlohmann::ordered_json toJson() const;
    bool operator==(const AppliedTender&) const = default;
};

struct PosTenderPlanOk {
    std::vector<AppliedTender> applied;  // in tender order
    double changeDue = 0;

    // {"ok": true, "applied", "changeDue"}.
    nlohmann::ordered_json toJson() const;
    bool operator==(const PosTenderPlanOk&) const = default;
};

struct PosTenderPlanRefused {
    std::string message;  // the core's sentence, unchanged

    // {"ok": false, "message"}.
    nlohmann::ordered_json toJson() const;
    bool operator==(const PosTenderPlanRefused&) const = default;
};

using PosTenderPlan = std::variant<PosTenderPlanOk, PosTenderPlanRefused>;

nlohmann::ordered_json toJson(const PosTenderPlan& plan);

// enabledMethodIds: the payment methods the till offers; total: the amount to
// tender (the sale total less any credit part, in cents).
PosTenderPlan planPosTenders(const std::vector<std::string>& enabledMethodIds, const std::vector<PosTender>& tenders,
                             double total);
// The total less the finite tenders, at least 0.
double remainingToTender(const std::vector<PosTender>& tenders, double total);

}  // namespace orvik_domain::till
