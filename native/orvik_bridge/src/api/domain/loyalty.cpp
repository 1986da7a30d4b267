// Loyalty operations: account lookups, balance, enrolment and redemption from
// the core's loyalty rules, and the points arithmetic of the till.

#include "orvik_bridge/api/domain/loyalty.hpp"

#include <cmath>
#include <nlohmann/json.hpp>
#include <type_traits>
#include <variant>

#include "api/domain/frame_guard.hpp"
#include "orvik_core/pos/loyalty.hpp"

namespace orvik_bridge::api::domain {

namespace {

namespace pos = orvik_core::pos;

std::vector<pos::LoyaltyAccount> loyalty_core_accounts(const std::vector<DomainLoyaltyAccount>& accounts) {
    std::vector<pos::LoyaltyAccount> out;
    out.reserve(accounts.size());
    for (const auto& a : accounts) out.push_back({a.id, a.customer_id, a.card_number, a.status, a.deleted_at});
    return out;
}

DomainLoyaltyAccount loyalty_domain_account(const pos::LoyaltyAccount& a) {
    return {a.id, a.customer_id, a.card_number, a.status, a.deleted_at};
}

std::optional<DomainLoyaltyAccount> loyalty_domain_found(const std::optional<pos::LoyaltyAccount>& a) {
    if (!a) return std::nullopt;
    return loyalty_domain_account(*a);
}

pos::LoyaltySettings loyalty_core_settings(const DomainLoyaltySettings& s) {
    return {s.enabled, s.earn_percent, s.point_value, s.minimum_redeem_points};
}

}  // namespace

std::optional<DomainLoyaltyAccount> domain_loyalty_account_for_customer(
    const std::string& customer_id, const std::vector<DomainLoyaltyAccount>& accounts) {
    return infallible([&] {
        const auto rows = loyalty_core_accounts(accounts);
        return loyalty_domain_found(pos::loyalty_account_for_customer(customer_id, rows));
    });
}

std::optional<DomainLoyaltyAccount> domain_loyalty_account_for_card(const std::string& card_number,
                                                                    const std::vector<DomainLoyaltyAccount>& accounts) {
    return infallible([&] {
        const auto rows = loyalty_core_accounts(accounts);
        return loyalty_domain_found(pos::loyalty_account_for_card(card_number, rows));
    });
}

double domain_loyalty_balance(const std::string& account_id,
                              const std::vector<DomainLoyaltyTransaction>& transactions) {
    return infallible([&] {
        std::vector<pos::LoyaltyTransaction> rows;
        rows.reserve(transactions.size());
        for (const auto& t : transactions) rows.push_back({t.id, t.account_id, t.points.into_json(), t.deleted_at});
        return pos::loyalty_balance(account_id, rows);
    });
}

DomainLoyaltyEnrollmentPlan domain_plan_loyalty_enrollment(const std::string& customer_id,
                                                           const std::optional<std::string>& card_number,
                                                           const std::optional<std::string>& note,
                                                           const std::vector<std::string>& customer_ids,
                                                           const std::vector<DomainLoyaltyAccount>& accounts) {
    return infallible([&] {
        const auto rows = loyalty_core_accounts(accounts);
        const auto outcome = pos::plan_loyalty_enrollment(customer_id, card_number, note, customer_ids, rows);
        return std::visit(
            [](const auto& o) -> DomainLoyaltyEnrollmentPlan {
                using O = std::decay_t<decltype(o)>;
                if constexpr (std::is_same_v<O, pos::UnknownCustomer>)
                    return {"unknown_customer", std::nullopt, std::nullopt, std::nullopt, std::nullopt};
                else if constexpr (std::is_same_v<O, pos::AlreadyEnrolled>)
                    return {"already_enrolled", loyalty_domain_account(o.account), std::nullopt, std::nullopt,
                            std::nullopt};
                else if constexpr (std::is_same_v<O, pos::CardTaken>)
                    return {"card_taken", std::nullopt, std::nullopt, std::nullopt, std::nullopt};
                else
                    return {"accepted", std::nullopt, o.customer_id, o.card_number, o.note};
            },
            outcome);
    });
}

double domain_points_earned_on_sale(double sale_amount, const DomainLoyaltySettings& settings) {
    return infallible([&] {
        if (!settings.enabled || !(sale_amount > 0) || !(settings.earn_percent > 0)) return 0.0;
        return std::floor(sale_amount * settings.earn_percent / 100);
    });
}

double domain_points_to_money(double points, const DomainLoyaltySettings& settings) {
    return infallible([&] {
        // NaN counts as 0 too: a point total that cannot be read is worth nothing.
        const double p = points > 0 ? points : 0.0;
        const double value = settings.point_value > 0 ? settings.point_value : 0.0;
        return p * value;
    });
}

DomainLoyaltyRedemptionPlan domain_plan_loyalty_redemption(double balance, const DomainJsValue& requested,
                                                           double sale_amount, const DomainLoyaltySettings& settings) {
    return infallible([&] {
        auto plan =
            pos::plan_loyalty_redemption(requested.into_json(), loyalty_core_settings(settings), balance, sale_amount);
        return DomainLoyaltyRedemptionPlan{plan.points, plan.amount, std::move(plan.message)};
    });
}

}  // namespace orvik_bridge::api::domain
