#pragma once
// The till's loyalty rules: points earned by a sale, what points are worth, a
// customer's account and balance, how many points a sale may redeem, and
// whether a customer can be enrolled. The core computes each answer.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "orvik_domain/availability/native_value.hpp"

namespace orvik_domain::loyalty {

// The settings section "loyalty"; a missing or unreadable section is all off and 0.
struct LoyaltySettings {
    bool enabled = false;
    double earnPercent = 0;  // points per 100 units of money spent
    double pointValue = 0;   // money value of one point
    double minimumRedeemPoints = 0;

    bool operator==(const LoyaltySettings&) const = default;
};

struct LoyaltyAccount {
    std::string id;
    std::string customerId;
    std::string cardNumber;
    std::string status;  // "active" for a live account
    std::optional<std::string> deletedAt;

    bool operator==(const LoyaltyAccount&) const = default;
};

struct LoyaltyTransaction {
    std::string id;
    std::string accountId;
    double points = 0;  // earned positive, redeemed negative
    std::optional<std::string> deletedAt;

    bool operator==(const LoyaltyTransaction&) const = default;
};

struct LoyaltyRedemptionPlan {
    double points = 0;
    double amount = 0;    // the money value of the points
    std::string message;  // empty when there is nothing to say

    // {"points", "amount", "message"}.
    nlohmann::ordered_json toJson() const;
    bool operator==(const LoyaltyRedemptionPlan&) const = default;
};

// The controller saves a new account from it; card number and note trimmed.
struct LoyaltyEnrollmentAccepted {
    std::string customerId;
    std::string cardNumber;
    std::string note;

    bool operator==(const LoyaltyEnrollmentAccepted&) const = default;
};

struct LoyaltyEnrollmentAlreadyEnrolled {
    LoyaltyAccount account;  // the customer's live account

    bool operator==(const LoyaltyEnrollmentAlreadyEnrolled&) const = default;
};

struct LoyaltyEnrollmentUnknownCustomer {
    bool operator==(const LoyaltyEnrollmentUnknownCustomer&) const = default;
};

struct LoyaltyEnrollmentCardTaken {
    bool operator==(const LoyaltyEnrollmentCardTaken&) const = default;
};

using LoyaltyEnrollmentPlan = std::variant<LoyaltyEnrollmentAccepted, LoyaltyEnrollmentAlreadyEnrolled,
                                           LoyaltyEnrollmentUnknownCustomer, LoyaltyEnrollmentCardTaken>;

double pointsEarnedOnSale(double saleAmount, const LoyaltySettings& settings);
double pointsToMoney(double points, const LoyaltySettings& settings);
std::optional<LoyaltyAccount> loyaltyAccountForCustomer(const std::string& customerId,
                                                        const std::vector<LoyaltyAccount>& accounts);
double loyaltyBalance(const std::string& accountId, const std::vector<LoyaltyTransaction>& transactions);
// requested: the points as typed; the core reads them.
LoyaltyRedemptionPlan planLoyaltyRedemption(double balance, const availability::LooseValue& requested,
                                            const LoyaltySettings& settings, double saleAmount);
// customerIds: every known customer.
LoyaltyEnrollmentPlan planLoyaltyEnrollment(const std::vector<LoyaltyAccount>& accounts,
                                            const std::optional<std::string>& cardNumber, const std::string& customerId,
                                            const std::vector<std::string>& customerIds,
                                            const std::optional<std::string>& note);

}  // namespace orvik_domain::loyalty
