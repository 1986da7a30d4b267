#pragma once
// Loyalty points: balances, finding an account by card or customer, and
// planning enrolments and redemptions.

#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace orvik_core::pos {

struct LoyaltyAccount {
    std::string id;
    std::string customer_id;
    std::string card_number;
    std::string status;  // "active" for a usable account
    std::optional<std::string> deleted_at;
};

struct LoyaltyTransaction {
    std::string id;
    std::string account_id;
    nlohmann::json points;
    std::optional<std::string> deleted_at;
};

struct LoyaltySettings {
    bool enabled = false;
    double earn_percent = 0;
    double point_value = 0;  // money per point
    double minimum_redeem_points = 0;
};

struct LoyaltyRedemptionPlan {
    double points = 0;
    double amount = 0;
    std::string message;  // empty when the plan needs no remark
};

struct UnknownCustomer {};
struct AlreadyEnrolled {
    LoyaltyAccount account;
};
struct CardTaken {};
struct EnrollmentAccepted {
    std::string customer_id;
    std::string card_number;  // trimmed; letter case kept
    std::string note;
};
using EnrollmentOutcome = std::variant<UnknownCustomer, AlreadyEnrolled, CardTaken, EnrollmentAccepted>;

double loyalty_balance(std::string_view account_id, std::span<const LoyaltyTransaction> transactions);
std::optional<LoyaltyAccount> loyalty_account_for_card(std::string_view card_number,
                                                       std::span<const LoyaltyAccount> accounts);
std::optional<LoyaltyAccount> loyalty_account_for_customer(std::string_view customer_id,
                                                           std::span<const LoyaltyAccount> accounts);
EnrollmentOutcome plan_loyalty_enrollment(std::string_view customer_id, const std::optional<std::string>& card_number,
                                          const std::optional<std::string>& note,
                                          std::span<const std::string> known_customer_ids,
                                          std::span<const LoyaltyAccount> accounts);
LoyaltyRedemptionPlan plan_loyalty_redemption(const nlohmann::json& requested_points, const LoyaltySettings& settings,
                                              double balance, double sale_total);

}  // namespace orvik_core::pos
