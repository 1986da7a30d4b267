// Supplier statement rows, what purchase orders owe after returns, and the
// supplier's account summary. Purchase-order arithmetic works in cents.

#include <cmath>

#include "orvik_core/accounts/statements.hpp"
#include "orvik_core/money/format_money.hpp"
#include "orvik_core/money/rounding.hpp"
#include "accounts/statements_internal.hpp"

namespace orvik_core::accounts {

namespace {

bool supplier_order_counts(const std::string& status) { return status != "draft" && status != "cancelled"; }

double finite_or_zero(double v) { return std::isfinite(v) ? v : 0.0; }

std::string supplier_name_of(const PartyNames& names, std::string_view id) { return party_name(names, id, "Supplier"); }

}  // namespace

double StatementPurchaseOrder::credit() const {
    double sum = 0;
    for (const auto& r : returns) sum += r.amount;
    return sum;
}

PurchaseOrderOwed owed(const StatementPurchaseOrder& order) {
    if (!supplier_order_counts(order.status)) return {};
    double returns_value = order.credit();
    if (!std::isfinite(returns_value) || returns_value < 0) returns_value = 0;
    const double total = finite_or_zero(order.total);
    const double paid = finite_or_zero(order.paid);
    PurchaseOrderOwed out;
    out.credit_applied = money::round_half_away(std::fmin(returns_value, std::fmax(total, 0.0)), 2);
    const double net = finite_or_zero(money::round_half_away(total - paid - out.credit_applied, 2));
    out.amount_owed = net > 0 ? net : 0.0;
    out.supplier_owes = net < 0 ? std::fmin(out.credit_applied, -net) : 0.0;
    return out;
}

std::vector<StatementRow> build_supplier_statement_rows(const std::vector<StatementPurchaseOrder>& orders,
                                                        const PartyNames& supplier_names,
                                                        const std::vector<StatementSupplierPayment>& payments) {
    std::vector<StatementRow> rows;
    for (const auto& o : orders) {
        if (!supplier_order_counts(o.status)) continue;
        rows.push_back(document_row("Purchase order", o.date, o.id, o.number, {o.supplier, o.supplier_id}, o.remarks,
                                    o.status, o.total, o.paid, owed(o).amount_owed));
    }
    for (const auto& p : payments) {
        std::string remarks = p.reference;
        if (p.purchase_order_id && !p.purchase_order_id->empty()) {
            for (const auto& o : orders) {
                if (o.id != *p.purchase_order_id) continue;
                const std::string link = "Purchase order " + o.number;
                remarks = p.reference.empty() ? link : p.reference + " \xC2\xB7 " + link;
                break;
            }
        }
        rows.push_back(payment_row("Supplier payment", p.date, p.id, p.number,
                                   {supplier_name_of(supplier_names, p.supplier_id), p.supplier_id}, std::move(remarks),
                                   p.method, p.amount));
    }
    for (const auto& o : orders) {
        if (!supplier_order_counts(o.status)) continue;
        for (const auto& ret : o.returns) {
            const double amount = -money::round_half_away(ret.amount, 2);
            const double credit = std::isfinite(amount) ? amount + 0.0 : 0.0;
            rows.push_back(document_row("Return to supplier", ret.date, ret.id, ret.number, {o.supplier, o.supplier_id},
                                        "Purchase order " + o.number, "returned", credit, 0, 0));
        }
    }
    return sort_statement_rows(std::move(rows));
}

SupplierAccountSummary summarize_supplier_account(std::string_view from,
                                                  const std::vector<StatementPurchaseOrder>& orders,
                                                  std::string_view party_filter,
                                                  const std::vector<StatementSupplierPayment>& payments,
                                                  std::string_view to) {
    SupplierAccountSummary s;
    double paid_on_orders = 0;
    for (const auto& o : orders) {
        if (!supplier_order_counts(o.status)) continue;
        for (const auto& ret : o.returns)
            if (in_scope(party_filter, o.supplier_id, from, to, ret.date)) ++s.document_count;
        if (!in_scope(party_filter, o.supplier_id, from, to, o.date)) continue;
        ++s.document_count;
        const PurchaseOrderOwed w = owed(o);
        if (w.amount_owed > 0) ++s.open_purchase_orders;
        s.outstanding_balance += w.amount_owed;
        s.returns_credited += w.credit_applied;
        s.supplier_owes += w.supplier_owes;
        s.total_purchases += o.total;
        paid_on_orders += positive(o.paid);
    }
    double paid_by_payments = 0;
    for (const auto& p : payments) {
        if (!in_scope(party_filter, p.supplier_id, from, to, p.date)) continue;
        ++s.document_count;
        paid_by_payments += positive(p.amount);
    }
    s.payments_made = larger_of(paid_on_orders, paid_by_payments);
    return s;
}

SummaryLines supplier_account_summary_rows(const SupplierAccountSummary& summary,
                                           std::optional<std::string_view> currency) {
    using money::format_money;
    SummaryLines out = {{"Total purchases", format_money(currency, summary.total_purchases)},
                        {"Total payments made", format_money(currency, summary.payments_made)}};
    if (summary.returns_credited > 0)
        out.push_back({"Returns credited", format_money(currency, summary.returns_credited)});
    out.push_back({"Total outstanding balance", format_money(currency, summary.outstanding_balance)});
    if (summary.supplier_owes > 0) out.push_back({"Supplier owes you", format_money(currency, summary.supplier_owes)});
    out.push_back({"Open purchase orders", std::to_string(summary.open_purchase_orders)});
    out.push_back({"Documents", std::to_string(summary.document_count)});
    return out;
}

}  // namespace orvik_core::accounts
