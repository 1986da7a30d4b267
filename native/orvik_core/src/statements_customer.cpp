// Customer report rows, account summary and its printable lines.

#include <cmath>
#include <set>

#include "orvik_core/format_money.hpp"
#include "orvik_core/statements.hpp"

namespace orvik_core::statements {

namespace {

constexpr std::pair<std::string_view, std::string_view> kReportTypes[] = {{"statement", "Account statement"},
                                                                          {"sales-volume", "Sales volume"},
                                                                          {"outstanding", "Outstanding balances"},
                                                                          {"payments", "Payment history"},
                                                                          {"invoices", "Invoice history"}};

bool order_counts(const std::string& status) { return status != "void" && status != "cancelled" && status != "draft"; }

std::string name_of(const PartyNames& names, std::string_view id) {
    for (const auto& [party, name] : names)
        if (party == id) return name;
    return "Customer";
}

double open_amount(double total, double paid) {
    const double d = total - paid;
    return d > 0 ? d : 0.0;
}

// Positive terms only; NaN counts as 0.
double positive(double v) { return v > 0 ? v : 0.0; }

double larger_of(double a, double b) {
    if (std::isnan(a)) return b;
    if (std::isnan(b)) return a;
    return std::fmax(a, b);
}

bool linked(const std::optional<std::string>& sales_order_id) { return sales_order_id && !sales_order_id->empty(); }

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
    std::vector<StatementRow> order_rows;
    for (const auto& o : sales_orders) {
        if (!order_counts(o.status)) continue;
        StatementRow r;
        r.date = o.date;
        r.id = o.id;
        r.number = o.number;
        r.party = o.customer;
        r.party_id = o.customer_id;
        r.remarks = o.remarks;
        r.status = o.status;
        r.type = "Sales order";
        r.amount = o.total;
        r.balance = open_amount(o.total, o.paid);
        r.paid = o.paid;
        r.total = o.total;
        order_rows.push_back(std::move(r));
    }
    std::vector<StatementRow> invoice_rows;
    for (const auto& i : invoices) {
        if (i.status == "void") continue;
        StatementRow r;
        r.date = i.date;
        r.id = i.id;
        r.number = i.number;
        r.party = name_of(customer_names, i.customer_id);
        r.party_id = i.customer_id;
        r.remarks = linked(i.sales_order_id) ? "Linked sales order" : "";
        r.status = i.status;
        r.type = "Invoice";
        r.amount = i.total;
        r.balance = open_amount(i.total, i.paid);
        r.paid = i.paid;
        r.total = i.total;
        invoice_rows.push_back(std::move(r));
    }
    std::vector<StatementRow> payment_rows;
    for (const auto& p : payments) {
        StatementRow r;
        r.date = p.date;
        r.id = p.id;
        r.number = p.number;
        r.party = name_of(customer_names, p.customer_id);
        r.party_id = p.customer_id;
        r.remarks = p.reference;
        r.status = p.method;
        r.type = "Customer payment";
        r.amount = p.amount;
        r.paid = p.amount;
        payment_rows.push_back(std::move(r));
    }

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
        if (!order_counts(o.status) || !in_scope(party_filter, o.customer_id, from, to, o.date)) continue;
        order_ids.insert(o.id);
        ++s.document_count;
        s.outstanding_balance += open_amount(o.total, o.paid);
        s.total_sales += o.total;
        paid_on_documents += positive(o.paid);
    }
    for (const auto& i : invoices) {
        if (i.status == "void" || !in_scope(party_filter, i.customer_id, from, to, i.date)) continue;
        ++s.document_count;
        s.invoice_outstanding += open_amount(i.total, i.paid);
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
    using format_money::format_money;
    return {{"Total sales", format_money(currency, summary.total_sales)},
            {"Total payments received", format_money(currency, summary.payments_received)},
            {"Total outstanding balance", format_money(currency, summary.outstanding_balance)},
            {"Open invoice balance", format_money(currency, summary.invoice_outstanding)},
            {"Documents", format_money::group_thousands(static_cast<double>(summary.document_count))}};
}

}  // namespace orvik_core::statements
