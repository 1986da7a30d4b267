// Till tender, credit, discount, tax and receipt operations over the core's
// rules; the store tests its receipts with the same functions.

#include "orvik_bridge/api/domain/till.hpp"

#include <nlohmann/json.hpp>
#include <variant>

#include "api/domain/frame_guard.hpp"
#include "api/domain/tax_settings_core.hpp"
#include "orvik_common/json/json_parse.hpp"
#include "orvik_common/json/json_writer.hpp"
#include "orvik_core/pos/pos_credit.hpp"
#include "orvik_core/pos/pos_discounts.hpp"
#include "orvik_core/pos/pos_receipt.hpp"
#include "orvik_core/pos/pos_tenders.hpp"
#include "orvik_core/restaurant/configured_sale_totals.hpp"

namespace orvik_bridge::api::domain {

namespace pos = orvik_core::pos;

namespace {

std::vector<pos::PosTender> till_core_tenders(const std::vector<DomainPosTender>& tenders) {
    std::vector<pos::PosTender> out;
    out.reserve(tenders.size());
    for (const auto& t : tenders) out.push_back({t.method, t.reference, t.amount});
    return out;
}

pos::DiscountSettings till_core_discounts(const DomainDiscountSettings& settings) {
    pos::DiscountSettings out;
    out.allow_custom = settings.allow_custom;
    out.max_custom_amount = settings.max_custom_amount;
    out.max_custom_percent = settings.max_custom_percent;
    out.presets.reserve(settings.presets.size());
    for (const auto& p : settings.presets)
        out.presets.push_back({p.id, p.label, p.discount_type, p.value, p.is_active});
    return out;
}

DomainConfiguredSaleTotals till_domain_totals(const orvik_core::restaurant::ConfiguredSaleTotals& t) {
    return {t.discount_amount, t.line_subtotal, t.order_subtotal, t.tax_amount, t.tax_included, t.total};
}

}  // namespace

DomainPosTenderPlan domain_plan_pos_tenders(const std::vector<std::string>& enabled_methods,
                                            const std::vector<DomainPosTender>& tenders, double total) {
    return infallible([&] {
        const auto core = till_core_tenders(tenders);
        const auto result = pos::plan_pos_tenders(enabled_methods, core, total);
        DomainPosTenderPlan plan;
        if (const auto* refusal = std::get_if<std::string>(&result)) {
            plan.message = *refusal;
            return plan;
        }
        const auto& accepted = std::get<pos::PosTenderPlan>(result);
        plan.ok = true;
        plan.applied.reserve(accepted.tenders.size());
        for (const auto& a : accepted.tenders) plan.applied.push_back({a.amount, a.method, a.reference});
        plan.change_due = accepted.change_due;
        return plan;
    });
}

double domain_remaining_to_tender(const std::vector<DomainPosTender>& tenders, double total) {
    return infallible([&] { return pos::remaining_to_tender(till_core_tenders(tenders), total); });
}

bool domain_covers_total(double tendered, double total) {
    return infallible([&] { return pos::covers_total(tendered, total); });
}

std::string domain_plan_pos_credit_json(const std::string& input_json) {
    return fallible([&] {
        const auto input = pos::pos_credit_input_from_json(orvik_common::json::parse(input_json));
        return orvik_common::json::write_json(pos::pos_credit_plan_to_json(pos::plan_pos_credit(input)));
    });
}

std::string domain_pos_credit_terms(std::int64_t days) {
    return infallible([&] { return pos::pos_credit_terms(days); });
}

double domain_effective_credit_limit(double customer_limit, double default_limit) {
    return infallible([&] { return pos::effective_credit_limit(customer_limit, default_limit); });
}

double domain_pos_discount_amount(const std::string& selection, double base, const DomainDiscountSettings& settings,
                                  const std::string& custom_type, double custom_value) {
    return infallible([&] {
        return pos::pos_discount_amount(selection, till_core_discounts(settings), custom_type, base, custom_value);
    });
}

double domain_cap_custom_discount(double amount, double base, const DomainDiscountSettings& settings) {
    return infallible([&] { return pos::cap_custom_discount(till_core_discounts(settings), amount, base); });
}

std::string domain_discount_preset_selection(const std::string& preset_id) {
    return infallible([&] { return pos::discount_preset_selection(preset_id); });
}

std::optional<std::string> domain_selected_preset_id(const std::string& selection) {
    return infallible([&] { return pos::selected_preset_id(selection); });
}

DomainConfiguredSaleTotals domain_calculate_configured_sale_totals(double line_subtotal,
                                                                   const DomainTaxSettings& settings,
                                                                   double discount_amount) {
    return infallible([&] {
        return till_domain_totals(orvik_core::restaurant::calculate_configured_sale_totals(
            core_tax_settings(settings), line_subtotal, discount_amount));
    });
}

bool domain_can_sell_without_shift(bool has_open_shift, bool require_shift) {
    return infallible([&] { return has_open_shift || !require_shift; });
}

bool domain_is_pos_sale(const std::string& number, const std::string& payment_terms) {
    return infallible([&] { return pos::is_pos_sale(number, payment_terms); });
}

bool domain_is_pos_receipt(const std::string& number, const std::string& payment_terms) {
    return infallible([&] { return pos::is_pos_receipt(number, payment_terms); });
}

}  // namespace orvik_bridge::api::domain
