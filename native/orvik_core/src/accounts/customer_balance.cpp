#include "orvik_core/accounts/customer_balance.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "accounts/customer_credit.hpp"
#include "orvik_core/money/rounding.hpp"
#include "orvik_core/sales/sales_order_status.hpp"

namespace orvik_core::accounts {

namespace {

double finite(double x) { return std::isfinite(x) ? x : 0.0; }
double positive_finite(double x) { return std::isfinite(x) && x > 0 ? x : 0.0; }

bool present(const std::optional<std::string>& text) { return text && !text->empty(); }

double open_amount(double total, double paid) { return std::max(finite(total) - finite(paid), 0.0); }

bool payment_removed(const BalancePayment& p) { return present(p.deleted_at) || present(p.voided_at); }

CreditRow credit_row(const BalancePayment& p) {
    return {p.allocations_json, p.lifecycle_status,    p.customer_id,
            p.method,           present(p.deleted_at), present(p.voided_at)};
}

// Money already paid back for an order, by any customer's payment.
double refunds_for(std::string_view order_id, std::span<const BalancePayment> payments) {
    double refunds = 0;
    for (const auto& p : payments) {
        if (!p.sales_order_id || *p.sales_order_id != order_id || payment_removed(p)) continue;
        if (p.lifecycle_status && *p.lifecycle_status == "voided") continue;
        refunds += positive_finite(-finite(p.amount));
    }
    return refunds;
}

// Credit for goods that came back: the returned share of each line's value,
// at most the order's total, less what was already refunded.
double return_credit(const BalanceOrder& order, const text::InsertionOrderedMap<double>& returned, double refunds) {
    text::InsertionOrderedMap<double> sold;
    for (const auto& line : order.lines)
        sold[line.product_id] += finite(line.quantity) * (line.unit_factor > 0 ? line.unit_factor : 1.0);
    double value = 0;
    for (const auto& line : order.lines) {
        const double r = returned.value_or_default(line.product_id);
        const double s = sold.value_or_default(line.product_id);
        if (r > 0 && s > 0) value += finite(line.line_total) * std::min(r / s, 1.0);
    }
    return std::max(std::min(value, positive_finite(order.total)) - refunds, 0.0);
}

struct Parts {
    double orders_owed = 0, invoices_owed = 0, return_credits = 0, unapplied = 0, credit_used = 0, surplus = 0;
};

CustomerBalance rounded(const Parts& p, double opening) {
    CustomerBalance b;
    b.opening_balance = money::round_half_away_cents_or_zero(opening);
    b.orders_owed = money::round_half_away_cents_or_zero(p.orders_owed);
    b.invoices_owed = money::round_half_away_cents_or_zero(p.invoices_owed);
    b.return_credits = money::round_half_away_cents_or_zero(p.return_credits);
    b.unapplied_payments = money::round_half_away_cents_or_zero(p.unapplied);
    b.credit_used = money::round_half_away_cents_or_zero(p.credit_used);
    b.return_credit_surplus = money::round_half_away_cents_or_zero(p.surplus);
    const double balance =
        ((opening + p.orders_owed) + p.invoices_owed - p.return_credits - p.unapplied) + p.credit_used;
    b.balance = money::round_half_away_cents_or_zero(balance);
    return b;
}

double applied_sum(const nlohmann::json& record) {
    double sum = 0;
    for (const auto& element : record) {
        if (!element.is_object()) continue;
        auto applied = element.find("applied");
        if (applied != element.end() && applied->is_number()) sum += finite(applied->get<double>());
    }
    return sum;
}

}  // namespace

bool order_is_live(std::string_view status, bool deleted) {
    return !deleted && !sales::is_dead_sales_order_status(status);
}

double order_credit_draw(std::string_view status, bool deleted, double applied, double paid) {
    if (!order_is_live(status, deleted)) return 0;
    return std::min(positive_finite(applied), positive_finite(paid));
}

double order_owes(std::string_view status, bool deleted, double total, double paid) {
    return order_is_live(status, deleted) ? open_amount(total, paid) : 0.0;
}

double invoice_owes(std::string_view status, const std::optional<std::string>& sales_order_id, bool deleted,
                    double total, double paid) {
    if (deleted || present(sales_order_id) || sales::is_dead_sales_order_status(status)) return 0;
    return open_amount(total, paid);
}

double opening_balance(const std::optional<std::string>& source_system, double balance) {
    if (source_system && (*source_system == "frappe_books" || *source_system == "inflow")) return 0;
    return std::isfinite(balance) ? balance : 0.0;
}

double payment_unapplied(const std::optional<std::string>& allocations_json, bool removed,
                         const std::optional<std::string>& lifecycle_status, double amount) {
    if (removed) return 0;
    if (lifecycle_status && (*lifecycle_status == "voided" || *lifecycle_status == "void_adjustment")) return 0;
    const double value = finite(amount);
    if (!allocations_json || value <= 0) return 0;
    const auto record = nlohmann::json::parse(*allocations_json, nullptr, false);
    // An unreadable record applies nothing.
    const double applied = !record.is_discarded() && record.is_array() ? applied_sum(record) : 0.0;
    return std::max(value - applied, 0.0);
}

CustomerBalance customer_balance(const BalanceCustomer& customer, std::span<const BalanceOrder> orders,
                                 std::span<const BalanceInvoice> invoices, std::span<const BalancePayment> payments,
                                 std::span<const BalanceReturn> returns) {
    std::vector<CreditRow> rows;
    for (const auto& p : payments)
        if (p.customer_id == customer.id) rows.push_back(credit_row(p));
    const auto credit = credit_applied_by_order(rows);

    Parts parts;
    for (const auto& order : orders) {
        if (order.customer_id != customer.id) continue;
        const bool deleted = present(order.deleted_at);
        const double open = order_owes(order.status, deleted, order.total, order.paid);
        parts.orders_owed += open;
        if (const double* applied = credit.find(order.id))
            parts.credit_used += order_credit_draw(order.status, deleted, *applied, order.paid);
        if (!order_is_live(order.status, deleted)) continue;
        text::InsertionOrderedMap<double> returned;
        for (const auto& r : returns)
            if (r.sales_order_id == order.id) returned[r.product_id] += finite(r.quantity);
        if (returned.empty()) continue;
        const double c = return_credit(order, returned, refunds_for(order.id, payments));
        parts.return_credits += c;
        parts.surplus += std::max(c - open, 0.0);
    }
    for (const auto& invoice : invoices) {
        if (invoice.customer_id != customer.id) continue;
        parts.invoices_owed += invoice_owes(invoice.status, invoice.sales_order_id, present(invoice.deleted_at),
                                            invoice.total, invoice.paid);
    }
    for (const auto& p : payments)
        if (p.customer_id == customer.id)
            parts.unapplied += payment_unapplied(p.allocations_json, payment_removed(p), p.lifecycle_status, p.amount);
    return rounded(parts, opening_balance(customer.source_system, customer.balance));
}

text::InsertionOrderedMap<double> report_credit_used(const BalanceDataset& data) {
    std::vector<CreditRow> rows;
    for (const auto& p : data.customer_payments)
        if (p.method == "customer_credit") rows.push_back(credit_row(p));
    const auto credit = credit_applied_by_order(rows);
    text::InsertionOrderedMap<double> used;
    for (const auto& order : data.sales_orders) {
        const double* applied = credit.find(order.id);
        if (!applied || !order_is_live(order.status, present(order.deleted_at))) continue;
        const double t = std::min(positive_finite(*applied), positive_finite(order.paid));
        if (t > 0) used[order.customer_id] += t;
    }
    return used;
}

text::InsertionOrderedMap<double> report_return_credits(const BalanceDataset& data) {
    text::InsertionOrderedMap<text::InsertionOrderedMap<double>> returned;
    for (const auto& m : data.stock_movements) {
        if (!(m.qty > 0) || m.deleted || !present(m.related_document_id)) continue;
        if (m.type != "void" && m.type != "sale_void" && m.type != "sales_return") continue;
        returned[*m.related_document_id][m.product_id] += m.qty;
    }
    text::InsertionOrderedMap<double> credits;
    if (returned.empty()) return credits;
    for (const auto& order : data.sales_orders) {
        const auto* order_returns = returned.find(order.id);
        if (!order_returns || !order_is_live(order.status, present(order.deleted_at))) continue;
        double refunds = 0;
        for (const auto& p : data.customer_payments) {
            if (!p.sales_order_id || *p.sales_order_id != order.id || payment_removed(p)) continue;
            if ((p.lifecycle_status && *p.lifecycle_status == "voided") || !std::isfinite(p.amount)) continue;
            refunds += positive_finite(-p.amount);
        }
        const double c = return_credit(order, *order_returns, refunds);
        if (c > 0) credits.set(order.id, c);
    }
    return credits;
}

text::InsertionOrderedMap<CustomerBalance> report_customer_balance_parts(const BalanceDataset& data) {
    text::InsertionOrderedMap<Parts> sums;
    const auto credits = report_return_credits(data);
    for (const auto& order : data.sales_orders) {
        const bool live = order_is_live(order.status, present(order.deleted_at));
        const double open = live ? open_amount(order.total, order.paid) : 0.0;
        if (open > 0) sums[order.customer_id].orders_owed += open;
        if (const double* c = credits.find(order.id)) {
            auto& s = sums[order.customer_id];
            s.return_credits += *c;
            s.surplus += std::max(*c - open, 0.0);
        }
    }
    for (const auto& invoice : data.invoices)
        if (!present(invoice.sales_order_id) && !sales::is_dead_sales_order_status(invoice.status))
            sums[invoice.customer_id].invoices_owed += open_amount(invoice.total, invoice.paid);
    for (const auto& [customer, used] : report_credit_used(data)) sums[customer].credit_used += used;
    for (const auto& p : data.customer_payments)
        sums[p.customer_id].unapplied +=
            payment_unapplied(p.allocations_json, payment_removed(p), p.lifecycle_status, p.amount);

    text::InsertionOrderedMap<CustomerBalance> out;
    for (const auto& customer : data.customers)
        out.set(customer.id,
                rounded(sums.value_or_default(customer.id), opening_balance(customer.source_system, customer.balance)));
    return out;
}

text::InsertionOrderedMap<double> report_customer_balances(const BalanceDataset& data) {
    text::InsertionOrderedMap<double> out;
    for (const auto& [id, parts] : report_customer_balance_parts(data)) out.set(id, parts.balance);
    return out;
}

double report_customers_owe(const BalanceDataset& data) {
    double sum = 0;
    for (const auto& [id, balance] : report_customer_balances(data))
        if (balance > 0) sum += balance;
    return money::round_half_away_cents_or_zero(sum);
}

}  // namespace orvik_core::accounts
