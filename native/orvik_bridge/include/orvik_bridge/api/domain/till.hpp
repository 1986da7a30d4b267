#pragma once
// The till's questions while a sale is charged: how the tenders settle the
// total and what change is due, what is still to pay, whether the sale may go
// on credit, what a discount is worth, what the configured tax does to the
// subtotal, whether a shift is needed, and whether an order is a till sale.
// Only domain_plan_pos_credit_json can fail (its input is JSON text);
// refusals of the tender and credit rules are answers, not failures.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "orvik_bridge/api/domain/tax_settings.hpp"

namespace orvik_bridge::api::domain {

struct DomainPosTender {
    double amount = 0;                     // handed over
    std::string method;                    // payment method id ("cash")
    std::optional<std::string> reference;  // of a card, transfer or mobile-money payment

    bool operator==(const DomainPosTender&) const = default;
};

// The part of a tender that settles the sale.
struct DomainAppliedTender {
    double amount = 0;  // never more than was still owed
    std::string method;
    std::string reference;  // trimmed; empty when the tender had none

    bool operator==(const DomainAppliedTender&) const = default;
};

struct DomainPosTenderPlan {
    bool ok = false;
    std::vector<DomainAppliedTender> applied;  // in entry order; empty when refused
    double change_due = 0;                     // 0 when refused
    std::optional<std::string> message;        // the refusal sentence

    bool operator==(const DomainPosTenderPlan&) const = default;
};

struct DomainDiscountPreset {
    std::string id;  // selected as "preset:" followed by the id
    std::string label;
    std::string discount_type;  // "percent"; anything else is an amount
    double value = 0;
    bool is_active = false;  // offered to the cashier; the amount rule ignores it

    bool operator==(const DomainDiscountPreset&) const = default;
};

struct DomainDiscountSettings {
    bool allow_custom = false;                // carried through; no rule here reads it
    std::optional<double> max_custom_amount;  // no money cap when absent
    double max_custom_percent = 0;            // cap as a percentage of the base
    std::vector<DomainDiscountPreset> presets;

    bool operator==(const DomainDiscountSettings&) const = default;
};

struct DomainConfiguredSaleTotals {
    double discount_amount = 0;  // never above the line subtotal
    double line_subtotal = 0;    // before the discount
    double order_subtotal = 0;   // after the discount, less the tax when prices hold it
    double tax_amount = 0;
    bool tax_included = false;  // inclusive with a positive rate
    double total = 0;

    bool operator==(const DomainConfiguredSaleTotals&) const = default;
};

// enabled_methods: the payment method ids enabled for the till.
DomainPosTenderPlan domain_plan_pos_tenders(const std::vector<std::string>& enabled_methods,
                                            const std::vector<DomainPosTender>& tenders, double total);
// Total less every finite tender, at least 0.
double domain_remaining_to_tender(const std::vector<DomainPosTender>& tenders, double total);
// Whether the tendered amount covers the total in whole units.
bool domain_covers_total(double tendered, double total);

// input_json: {"enabled", "customerId", "customerLimit", "defaultLimit",
// "shopLimit", "amount", "orders": [{"customerId", "status", "total",
// "paid"}]}. Answers {"kind": "refused", "message"}, {"kind": "allowed",
// "amount", "limit", "owed", "available"} or {"kind": "overLimit", "amount",
// "limit", "owed", "customerOver", "shopLimit", "shopOwed", "shopOver"}.
// Fails only when the input is not JSON, with the reader's message.
std::string domain_plan_pos_credit_json(const std::string& input_json);
// "POS credit, due on receipt" or "POS credit, Net <days>".
std::string domain_pos_credit_terms(std::int64_t days);
// The customer's own limit in cents when positive, else the default's, else 0.
double domain_effective_credit_limit(double customer_limit, double default_limit);

// selection: "custom" or "preset:<id>"; anything else is worth 0.
double domain_pos_discount_amount(const std::string& selection, double base, const DomainDiscountSettings& settings,
                                  const std::string& custom_type, double custom_value);
double domain_cap_custom_discount(double amount, double base, const DomainDiscountSettings& settings);
std::string domain_discount_preset_selection(const std::string& preset_id);
std::optional<std::string> domain_selected_preset_id(const std::string& selection);

DomainConfiguredSaleTotals domain_calculate_configured_sale_totals(double line_subtotal,
                                                                   const DomainTaxSettings& settings,
                                                                   double discount_amount);

bool domain_can_sell_without_shift(bool has_open_shift, bool require_shift);
// A till receipt or a till credit sale.
bool domain_is_pos_sale(const std::string& number, const std::string& payment_terms);
// Terms "POS receipt", or a "POS-" number whose terms are not a credit sale's.
bool domain_is_pos_receipt(const std::string& number, const std::string& payment_terms);

}  // namespace orvik_bridge::api::domain
