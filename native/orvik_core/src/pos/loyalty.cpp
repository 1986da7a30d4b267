#include "orvik_core/pos/loyalty.hpp"

#include <algorithm>
#include <cmath>

#include "orvik_core/text/js_number.hpp"
#include "orvik_core/text/unicode_text.hpp"

namespace orvik_core::pos {

namespace {

bool deleted(const std::optional<std::string>& deleted_at) { return deleted_at && !deleted_at->empty(); }

std::string card_key(std::string_view card) { return text::lower(text::trim_ecma(card)); }

bool usable(const LoyaltyAccount& account) { return account.status == "active" && !deleted(account.deleted_at); }

LoyaltyRedemptionPlan nothing(std::string message) { return {0, 0, std::move(message)}; }

}  // namespace

double loyalty_balance(std::string_view account_id, std::span<const LoyaltyTransaction> transactions) {
    double points = 0;
    for (const auto& t : transactions)
        if (t.account_id == account_id && !deleted(t.deleted_at)) points += text::js_to_number(t.points, 0);
    return points;
}

std::optional<LoyaltyAccount> loyalty_account_for_card(std::string_view card_number,
                                                       std::span<const LoyaltyAccount> accounts) {
    const std::string key = card_key(card_number);
    if (key.empty()) return std::nullopt;
    for (const auto& account : accounts)
        if (card_key(account.card_number) == key && usable(account)) return account;
    return std::nullopt;
}

std::optional<LoyaltyAccount> loyalty_account_for_customer(std::string_view customer_id,
                                                           std::span<const LoyaltyAccount> accounts) {
    if (customer_id.empty()) return std::nullopt;
    for (const auto& account : accounts)
        if (account.customer_id == customer_id && usable(account)) return account;
    return std::nullopt;
}

EnrollmentOutcome plan_loyalty_enrollment(std::string_view customer_id, const std::optional<std::string>& card_number,
                                          const std::optional<std::string>& note,
                                          std::span<const std::string> known_customer_ids,
                                          std::span<const LoyaltyAccount> accounts) {
    if (std::find(known_customer_ids.begin(), known_customer_ids.end(), customer_id) == known_customer_ids.end())
        return UnknownCustomer{};
    if (auto account = loyalty_account_for_customer(customer_id, accounts)) return AlreadyEnrolled{*account};
    const std::string key = card_number ? card_key(*card_number) : std::string();
    if (!key.empty() && std::any_of(accounts.begin(), accounts.end(), [&](const LoyaltyAccount& a) {
            return !deleted(a.deleted_at) && card_key(a.card_number) == key;
        }))
        return CardTaken{};
    return EnrollmentAccepted{std::string(customer_id), card_number ? text::trim_ecma(*card_number) : std::string(),
                              note ? text::trim_ecma(*note) : std::string()};
}

LoyaltyRedemptionPlan plan_loyalty_redemption(const nlohmann::json& requested_points, const LoyaltySettings& settings,
                                              double balance, double sale_total) {
    if (!settings.enabled) return nothing("Loyalty is switched off.");
    const double point_value = std::max(settings.point_value, 0.0);
    if (!(point_value > 0)) return nothing("Points have no redemption value set.");
    const double requested = std::floor(std::max(text::js_to_number(requested_points, 0), 0.0));
    if (!(requested > 0)) return nothing("");
    const double available = std::floor(std::max(balance, 0.0));
    if (settings.minimum_redeem_points > available)
        return nothing("At least " + text::js_number_to_string(settings.minimum_redeem_points) +
                       " points are needed to redeem.");
    const double points = std::min({requested, available, std::floor(sale_total / point_value)});
    if (!(points > 0)) return nothing("Nothing to redeem against this sale.");
    std::string message;
    if (requested > points) {
        const std::string granted = text::js_number_to_string(points);
        message = points < available ? "Capped at " + granted + " points, the value of this sale."
                                     : "Only " + granted + " points available.";
    }
    return {points, point_value * points, message};
}

}  // namespace orvik_core::pos
