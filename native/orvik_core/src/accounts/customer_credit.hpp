#pragma once
// Store credit: what credit payments applied to orders, and the plan of
// spending a customer's held credit on their open orders.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "orvik_core/text/ordered_map.hpp"
#include "orvik_core/accounts/payment_allocation.hpp"

namespace orvik_core::accounts {

struct CreditRow {
    std::optional<std::string> allocations_json;
    std::optional<std::string> lifecycle_status;
    std::string customer_id;
    std::string method;
    bool deleted = false;
    bool voided = false;
};

struct CreditSpendOrder {
    std::string id;
    std::string customer_id;
    std::string status;
    std::string terms;
    double total = 0;
    double paid = 0;
    bool deleted = false;
};

struct CreditSpend {
    std::vector<PaymentAllocation> allocations;
    double total = 0;
};

enum class CreditRefusal { Amount, NoCredit, PosCreditSale, NothingOwed };

// "amount", "noCredit", "posCreditSale", "nothingOwed"
std::string_view credit_refusal_code(CreditRefusal refusal);

// The (document id, applied) entries of a credit record; bad elements are skipped one by one.
std::vector<std::pair<std::string, double>> credit_row_applied(const std::optional<std::string>& allocations_json);
// Credit applied per document over the live "customer_credit" rows.
text::InsertionOrderedMap<double> credit_applied_by_order(std::span<const CreditRow> rows);

std::variant<CreditSpend, CreditRefusal> plan_credit_spend(std::span<const CreditSpendOrder> orders,
                                                           std::string_view customer_id,
                                                           const std::optional<std::string>& order_to_pay,
                                                           double amount_asked, double credit_held,
                                                           const std::optional<std::vector<std::string>>& selected);

}  // namespace orvik_core::accounts
