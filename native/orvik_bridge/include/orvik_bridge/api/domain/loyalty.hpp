#pragma once
// Loyalty accounts, balances, enrolment, points earned and redemption at the
// till. Every operation here answers every input.

#include <optional>
#include <string>
#include <vector>

#include "orvik_bridge/api/domain/frame.hpp"

namespace orvik_bridge::api::domain {

// The "loyalty" section of the settings document.
struct DomainLoyaltySettings {
    bool enabled = false;
    double earn_percent = 0;  // points per 100 units of money spent
    double point_value = 0;   // money value of one point
    double minimum_redeem_points = 0;

    bool operator==(const DomainLoyaltySettings&) const = default;
};

// A row of "loyalty_accounts"; usable when "active" and not deleted.
struct DomainLoyaltyAccount {
    std::string id;
    std::string customer_id;
    std::string card_number;  // may be empty
    std::string status;
    std::optional<std::string> deleted_at;

    bool operator==(const DomainLoyaltyAccount&) const = default;
};

// A row of "loyalty_transactions".
struct DomainLoyaltyTransaction {
    std::string id;
    std::string account_id;
    DomainJsValue points;  // earned (positive) or redeemed (negative)
    std::optional<std::string> deleted_at;

    bool operator==(const DomainLoyaltyTransaction&) const = default;
};

struct DomainLoyaltyEnrollmentPlan {
    std::string outcome;  // "accepted", "already_enrolled", "card_taken" or "unknown_customer"
    std::optional<DomainLoyaltyAccount> existing_account;  // with "already_enrolled" only
    // With "accepted" only; the card and note trimmed, empty when not given.
    std::optional<std::string> customer_id;
    std::optional<std::string> card_number;
    std::optional<std::string> note;

    bool operator==(const DomainLoyaltyEnrollmentPlan&) const = default;
};

struct DomainLoyaltyRedemptionPlan {
    double points = 0;
    double value = 0;     // points times point value
    std::string message;  // why the points were refused or capped; empty when the request stands

    bool operator==(const DomainLoyaltyRedemptionPlan&) const = default;
};

std::optional<DomainLoyaltyAccount> domain_loyalty_account_for_customer(
    const std::string& customer_id, const std::vector<DomainLoyaltyAccount>& accounts);
// Cards compare trimmed and lower-cased.
std::optional<DomainLoyaltyAccount> domain_loyalty_account_for_card(const std::string& card_number,
                                                                    const std::vector<DomainLoyaltyAccount>& accounts);
double domain_loyalty_balance(const std::string& account_id, const std::vector<DomainLoyaltyTransaction>& transactions);
DomainLoyaltyEnrollmentPlan domain_plan_loyalty_enrollment(const std::string& customer_id,
                                                           const std::optional<std::string>& card_number,
                                                           const std::optional<std::string>& note,
                                                           const std::vector<std::string>& customer_ids,
                                                           const std::vector<DomainLoyaltyAccount>& accounts);
// Whole points; 0 unless loyalty is on and both the sale and the earn percent are positive.
double domain_points_earned_on_sale(double sale_amount, const DomainLoyaltySettings& settings);
// Not rounded; negative points or point values count as 0.
double domain_points_to_money(double points, const DomainLoyaltySettings& settings);
// requested: the points the cashier typed; sale_amount: what is still to pay.
DomainLoyaltyRedemptionPlan domain_plan_loyalty_redemption(double balance, const DomainJsValue& requested,
                                                           double sale_amount, const DomainLoyaltySettings& settings);

}  // namespace orvik_bridge::api::domain
