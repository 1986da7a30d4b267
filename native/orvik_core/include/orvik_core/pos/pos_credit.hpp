#pragma once
// Whether a till sale may go on the customer's account: against the
// customer's credit limit and an optional shop-wide cap.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>
#include <vector>

namespace orvik_core::pos {

// An existing order that may still be owed.
struct CreditOrder {
    std::string customer_id;
    std::string status;
    double total = 0;
    double paid = 0;
};

struct PosCreditInput {
    bool enabled = false;
    std::string customer_id;
    double customer_limit = 0;
    double default_limit = 0;
    double shop_limit = 0;
    double amount = 0;
    std::vector<CreditOrder> orders;
};

struct PosCreditPlan {
    enum class Kind { Refused, Allowed, OverLimit };
    Kind kind = Kind::Refused;
    std::string message;  // refused only
    double amount = 0;
    double limit = 0;
    double owed = 0;
    double available = 0;      // allowed only
    double customer_over = 0;  // over limit only, as are the shop figures
    double shop_limit = 0;
    double shop_owed = 0;
    double shop_over = 0;
};

// What one customer still owes on live orders, rounded to cents.
double customer_owed(std::span<const CreditOrder> orders, std::string_view customer_id);
// The same over every customer.
double shop_owed(std::span<const CreditOrder> orders);

// The customer's own limit in cents when positive, else the default limit
// in cents when positive, else 0 (no credit without going over).
double effective_credit_limit(double customer_limit, double default_limit);

PosCreditPlan plan_pos_credit(const PosCreditInput& input);

// Never fails: missing or mistyped keys take their defaults.
PosCreditInput pos_credit_input_from_json(const nlohmann::json& value);
nlohmann::json pos_credit_plan_to_json(const PosCreditPlan& plan);

// The terms text of a till credit sale ("POS credit, Net 30").
std::string pos_credit_terms(std::int64_t days);

}  // namespace orvik_core::pos
