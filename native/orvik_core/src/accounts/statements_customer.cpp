// Customer report rows, account summary and its printable lines.

#include <cmath>
#include <set>

#include "orvik_core/accounts/statements.hpp"
#include "orvik_core/money/format_money.hpp"
#include "orvik_core/sales/sales_order_status.hpp"
#include "accounts/statements_internal.hpp"

namespace orvik_core::accounts {

namespace {

constexpr std::pair<std::string_view, std::string_view> kReportTypes[] = {{"statement", "Account statement"},
                                                                          {"sales-volume", "Sales volume"},
                                                                          {"outstanding", "Outstanding balances"},
                                                                          {"payments", "Payment history"},
                                                                          {"invoices", "Invoice history"}};

double statement_open_amount(double total, double paid) {
    const double d = total - paid;
    return d > 0 ? d : 0.0;
}

bool linked(const std::optional<std::string>& sales_order_id) { return sales_order_id && !sales_order_id->empty(); }

std::string customer_name_of(const PartyNames& names, std::string_view id) { return party_name(names, id, "Customer"); }

}  // namespace

bool is_customer_report_type(std::string_view type) {
    for (const auto& [t, title] : kReportTypes)
        if (t == type) return true;
    return false;
}

std::string customer_report_type_label(std::string_view type) {
    for (const auto& [t, title] : kReportTypes)
        if (t == type) return std::string(title);
    return "Account statement";
}

std::vector<StatementRow> build_customer_report_rows(const PartyNames& customer_names,
                                                     const std::vector<StatementCustomerPayment>& payments,
                                                     const std::vector<StatementInvoice>& invoices,
                                                     std::string_view report_type,
                                                     const std::vector<StatementSalesOrder>& sales_orders) {
    auto customer = [&](const std::string& id) { return RowParty{customer_name_of(customer_names, id), id}; };
    std::vector<StatementRow> order_rows;
    for (const auto& o : sales_orders) {
        if (sales::is_dead_sales_order_status(o.status)) continue;
        order_rows.push_back(document_row("Sales order", o.date, o.id, o.number, {o.customer, o.customer_id}, o.remarks,
                                          o.status, o.total, o.paid, statement_open_amount(o.total, o.paid)));
    }
    std::vector<StatementRow> invoice_rows;
    for (const auto& i : invoices) {
        if (i.status == "void") continue;
        invoice_rows.push_back(document_row("Invoice", i.date, i.id, i.number, customer(i.customer_id),
                                            linked(i.sales_order_id) ? "Linked sales order" : "", i.status, i.total,
                                            i.paid, statement_open_amount(i.total, i.paid)));
    }
    std::vector<StatementRow> payment_rows;
    for (const auto& p : payments)
        payment_rows.push_back(payment_row("Customer payment", p.date, p.id, p.number, customer(p.customer_id),
                                           p.reference, p.method, p.amount));

    std::vector<StatementRow> chosen;
    if (report_type == "sales-volume") {
        chosen = order_rows;
    } else if (report_type == "payments") {
        chosen = payment_rows;
    } else if (report_type == "invoices") {
        chosen = invoice_rows;
    } else if (report_type == "outstanding") {
        for (const auto& r : order_rows)
            if (r.balance > 0) chosen.push_back(r);
        for (const auto& r : invoice_rows) {
            if (!(r.balance > 0)) continue;
            const StatementInvoice* first = nullptr;
            for (const auto& i : invoices) {
                if (i.id == r.id) {
                    first = &i;
                    break;
                }
            }
            if (first == nullptr || !linked(first->sales_order_id)) chosen.push_back(r);
        }
    } else {
        chosen = order_rows;
        chosen.insert(chosen.end(), payment_rows.begin(), payment_rows.end());
    }
    return sort_statement_rows(std::move(chosen));
}

CustomerAccountSummary summarize_customer_account(std::string_view party_filter,
                                                  const std::vector<StatementCustomerPayment>& payments,
                                                  std::string_view from, const std::vector<StatementInvoice>& invoices,
                                                  const std::vector<StatementSalesOrder>& sales_orders,
                                                  std::string_view to) {
    CustomerAccountSummary s;
    std::set<std::string> order_ids;
    double paid_on_documents = 0;
    for (const auto& o : sales_orders) {
        if (sales::is_dead_sales_order_status(o.status) || !in_scope(party_filter, o.customer_id, from, to, o.date))
            continue;
        order_ids.insert(o.id);
        ++s.document_count;
        s.outstanding_balance += statement_open_amount(o.total, o.paid);
        s.total_sales += o.total;
        paid_on_documents += positive(o.paid);
    }
    for (const auto& i : invoices) {
        if (i.status == "void" || !in_scope(party_filter, i.customer_id, from, to, i.date)) continue;
        ++s.document_count;
        s.invoice_outstanding += statement_open_amount(i.total, i.paid);
        if (i.total > i.paid) ++s.open_invoices;
        const bool to_selected_order = linked(i.sales_order_id) && order_ids.count(*i.sales_order_id) != 0;
        if (!to_selected_order) paid_on_documents += positive(i.paid);
    }
    double paid_by_payments = 0;
    for (const auto& p : payments) {
        if (!in_scope(party_filter, p.customer_id, from, to, p.date)) continue;
        ++s.document_count;
        paid_by_payments += positive(p.amount);
    }
    s.payments_received = larger_of(paid_on_documents, paid_by_payments);
    return s;
}

SummaryLines customer_account_summary_rows(const CustomerAccountSummary& summary,
                                           std::optional<std::string_view> currency) {
    using money::format_money;
    return {{"Total sales", format_money(currency, summary.total_sales)},
            {"Total payments received", format_money(currency, summary.payments_received)},
            {"Total outstanding balance", format_money(currency, summary.outstanding_balance)},
            {"Open invoice balance", format_money(currency, summary.invoice_outstanding)},
            {"Documents", money::group_thousands(static_cast<double>(summary.document_count))}};
}

}  // namespace orvik_core::accounts
