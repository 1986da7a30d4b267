#include "orvik_domain/loyalty/loyalty_fronts.hpp"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "orvik_bridge/api/domain/loyalty.hpp"

namespace orvik_domain::loyalty {

namespace {

namespace core = orvik_bridge::api::domain;

core::DomainLoyaltySettings loyaltySettingsToCore(const LoyaltySettings& s) {
    return {s.enabled, s.earnPercent, s.pointValue, s.minimumRedeemPoints};
}

std::vector<core::DomainLoyaltyAccount> loyaltyAccountsToCore(const std::vector<LoyaltyAccount>& accounts) {
    std::vector<core::DomainLoyaltyAccount> converted;
    converted.reserve(accounts.size());
    for (const auto& a : accounts) converted.push_back({a.id, a.customerId, a.cardNumber, a.status, a.deletedAt});
    return converted;
}

LoyaltyAccount loyaltyAccountFromCore(const core::DomainLoyaltyAccount& a) {
    return {a.id, a.customer_id, a.card_number, a.status, a.deleted_at};
}

// An accepted plan always names these; a missing one is a broken answer.
const std::string& loyaltyRequired(const std::optional<std::string>& value, const char* name) {
    if (!value) throw std::logic_error(std::string("An accepted enrolment has no ") + name + ".");
    return *value;
}

}  // namespace

nlohmann::ordered_json LoyaltyRedemptionPlan::toJson() const {
    return {{"points", points}, {"amount", amount}, {"message", message}};
}

double pointsEarnedOnSale(double saleAmount, const LoyaltySettings& settings) {
    return core::domain_points_earned_on_sale(saleAmount, loyaltySettingsToCore(settings));
}

double pointsToMoney(double points, const LoyaltySettings& settings) {
    return core::domain_points_to_money(points, loyaltySettingsToCore(settings));
}

std::optional<LoyaltyAccount> loyaltyAccountForCustomer(const std::string& customerId,
                                                        const std::vector<LoyaltyAccount>& accounts) {
    const auto found = core::domain_loyalty_account_for_customer(customerId, loyaltyAccountsToCore(accounts));
    if (!found) return std::nullopt;
    return loyaltyAccountFromCore(*found);
}

double loyaltyBalance(const std::string& accountId, const std::vector<LoyaltyTransaction>& transactions) {
    std::vector<core::DomainLoyaltyTransaction> converted;
    converted.reserve(transactions.size());
    for (const auto& t : transactions)
        converted.push_back({t.id, t.accountId, core::DomainJsValue::of_number(t.points), t.deletedAt});
    return core::domain_loyalty_balance(accountId, converted);
}

LoyaltyRedemptionPlan planLoyaltyRedemption(double balance, const availability::LooseValue& requested,
                                            const LoyaltySettings& settings, double saleAmount) {
    const auto plan = core::domain_plan_loyalty_redemption(balance, availability::nativeJsValue(requested), saleAmount,
                                                           loyaltySettingsToCore(settings));
    return {plan.points, plan.value, plan.message};
}

LoyaltyEnrollmentPlan planLoyaltyEnrollment(const std::vector<LoyaltyAccount>& accounts,
                                            const std::optional<std::string>& cardNumber, const std::string& customerId,
                                            const std::vector<std::string>& customerIds,
                                            const std::optional<std::string>& note) {
    const auto plan = core::domain_plan_loyalty_enrollment(customerId, cardNumber, note, customerIds,
                                                           loyaltyAccountsToCore(accounts));
    if (plan.outcome == "unknown_customer") return LoyaltyEnrollmentUnknownCustomer{};
    if (plan.outcome == "already_enrolled") {
        if (!plan.existing_account) throw std::logic_error("An already-enrolled answer names no account.");
        return LoyaltyEnrollmentAlreadyEnrolled{loyaltyAccountFromCore(*plan.existing_account)};
    }
    if (plan.outcome == "card_taken") return LoyaltyEnrollmentCardTaken{};
    return LoyaltyEnrollmentAccepted{loyaltyRequired(plan.customer_id, "customer id"),
                                     loyaltyRequired(plan.card_number, "card number"),
                                     loyaltyRequired(plan.note, "note")};
}

}  // namespace orvik_domain::loyalty
