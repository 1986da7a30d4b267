#include "accounts/customer_credit.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "orvik_core/money/rounding.hpp"
#include "orvik_core/pos/pos_receipt.hpp"
#include "orvik_core/sales/sales_order_status.hpp"

namespace orvik_core::accounts {

namespace {

bool counts(const CreditRow& row) {
    if (row.method != "customer_credit" || row.deleted || row.voided) return false;
    return !row.lifecycle_status || (*row.lifecycle_status != "voided" && *row.lifecycle_status != "void_adjustment");
}

bool selected_in(const std::optional<std::vector<std::string>>& selected, const std::string& id) {
    return !selected || std::find(selected->begin(), selected->end(), id) != selected->end();
}

}  // namespace

std::string_view credit_refusal_code(CreditRefusal refusal) {
    switch (refusal) {
        case CreditRefusal::Amount:
            return "amount";
        case CreditRefusal::NoCredit:
            return "noCredit";
        case CreditRefusal::PosCreditSale:
            return "posCreditSale";
        case CreditRefusal::NothingOwed:
            return "nothingOwed";
    }
    return "nothingOwed";
}

std::vector<std::pair<std::string, double>> credit_row_applied(const std::optional<std::string>& allocations_json) {
    std::vector<std::pair<std::string, double>> entries;
    if (!allocations_json) return entries;
    const auto record = nlohmann::json::parse(*allocations_json, nullptr, false);
    if (record.is_discarded() || !record.is_array()) return entries;
    for (const auto& element : record) {
        if (!element.is_object()) continue;
        auto id = element.find("documentId");
        auto applied = element.find("applied");
        if (id == element.end() || !id->is_string() || id->get_ref<const std::string&>().empty()) continue;
        if (applied == element.end() || !applied->is_number()) continue;
        const double value = applied->get<double>();
        if (!std::isfinite(value) || !(value > 0)) continue;
        entries.emplace_back(id->get<std::string>(), value);
    }
    return entries;
}

text::InsertionOrderedMap<double> credit_applied_by_order(std::span<const CreditRow> rows) {
    text::InsertionOrderedMap<double> applied;
    for (const auto& row : rows) {
        if (!counts(row)) continue;
        for (const auto& [document, amount] : credit_row_applied(row.allocations_json)) applied[document] += amount;
    }
    return applied;
}

std::variant<CreditSpend, CreditRefusal> plan_credit_spend(std::span<const CreditSpendOrder> orders,
                                                           std::string_view customer_id,
                                                           const std::optional<std::string>& order_to_pay,
                                                           double amount_asked, double credit_held,
                                                           const std::optional<std::vector<std::string>>& selected) {
    if (!std::isfinite(amount_asked) || !(amount_asked > 0)) return CreditRefusal::Amount;
    if (order_to_pay && std::any_of(orders.begin(), orders.end(), [&](const CreditSpendOrder& o) {
            return o.id == *order_to_pay && pos::is_pos_credit_sale(o.terms);
        }))
        return CreditRefusal::PosCreditSale;
    const double credit = credit_held > 0 ? money::round_half_away_cents_or_zero(credit_held) : 0.0;
    if (credit <= 0) return CreditRefusal::NoCredit;

    std::vector<PayableDocument> documents;
    for (const auto& order : orders) {
        if (order.deleted || order.customer_id != customer_id || pos::is_pos_credit_sale(order.terms) ||
            !selected_in(selected, order.id))
            continue;
        documents.push_back({order.id, order.customer_id, order.status, order.total, order.paid});
    }
    const double spend = money::round_half_away_cents_or_zero(std::min(amount_asked, credit));
    const auto result = allocate_payment(documents, customer_id, order_to_pay, spend);

    CreditSpend plan;
    double total = 0;
    for (const auto& allocation : result.allocations) {
        const double applied = money::round_half_away_cents_or_zero(allocation.applied);
        if (!(applied > 0)) continue;
        plan.allocations.push_back(
            {allocation.document_id, applied, money::round_half_away_cents_or_zero(allocation.paid_after)});
        total += applied;
    }
    if (!plan.allocations.empty()) {
        plan.total = money::round_half_away_cents_or_zero(total);
        return plan;
    }
    const bool owing_till_credit = std::any_of(orders.begin(), orders.end(), [&](const CreditSpendOrder& o) {
        return !o.deleted && o.customer_id == customer_id && pos::is_pos_credit_sale(o.terms) &&
               (!order_to_pay || o.id == *order_to_pay) && selected_in(selected, o.id) && o.total > o.paid &&
               !sales::is_dead_sales_order_status(o.status);
    });
    return owing_till_credit ? CreditRefusal::PosCreditSale : CreditRefusal::NothingOwed;
}

}  // namespace orvik_core::accounts
