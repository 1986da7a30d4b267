// Statement records and their row order, filter and scope.

#include "orvik_core/accounts/statements.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "orvik_common/json/json_fields.hpp"
#include "orvik_core/text/js_number.hpp"
#include "orvik_core/text/js_string.hpp"
#include "orvik_core/text/unicode_text.hpp"
#include "accounts/statements_internal.hpp"

namespace orvik_core::accounts {

using orvik_common::json::Fields;

using nlohmann::json;

namespace {

const json& object_or_empty(const json& value) {
    static const json kEmpty = json::object();
    return value.is_object() ? value : kEmpty;
}

std::int64_t count(const json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end()) return 0;
    if (it->is_number_unsigned()) {
        const auto v = it->get<std::uint64_t>();
        return v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) ? 0
                                                                                        : static_cast<std::int64_t>(v);
    }
    if (it->is_number_integer()) return it->get<std::int64_t>();
    return 0;
}

json amount_json(double value) { return std::isfinite(value) ? json(value) : json(nullptr); }

// Plain string order over UTF-16 code units.
int utf16_compare(std::string_view a, std::string_view b) { return text::utf16_units(a).compare(text::utf16_units(b)); }

bool dates_admit(std::string_view from, std::string_view to, std::string_view date) {
    if (!from.empty() && utf16_compare(date, from) < 0) return false;
    if (to.empty()) return true;
    return utf16_compare(date, to) <= 0;
}

bool party_admits(std::string_view filter, std::string_view party_id) { return filter == "all" || filter == party_id; }

double parse_plain_decimal(const std::string& text) {
    std::string_view s = text;
    if (s.size() > 1 && s[0] == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
    double out = 0;
    auto res = std::from_chars(s.data(), s.data() + s.size(), out);
    if (res.ec == std::errc::result_out_of_range) {
        const bool negative = !s.empty() && s[0] == '-';
        const auto e = s.find_first_of("eE");
        const bool tiny = e != std::string_view::npos && s.find('-', e) != std::string_view::npos;
        out = tiny ? 0.0 : (negative ? -HUGE_VAL : HUGE_VAL);
        return out;
    }
    if (res.ec != std::errc{} || res.ptr != s.data() + s.size()) return std::nan("");
    return out;
}

}  // namespace

std::string text(const json& value, std::string_view key) {
    const json& object = object_or_empty(value);
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return "";
    if (it->is_string()) return it->get<std::string>();
    if (it->is_boolean()) return it->get<bool>() ? "true" : "false";
    if (it->is_number()) return text::js_number_to_string(it->get<double>());
    return it->dump();
}

StatementRow StatementRow::from_json(const json& value) {
    const json& o = object_or_empty(value);
    StatementRow r;
    r.amount = Fields(o).number("amount");
    r.balance = Fields(o).number("balance");
    r.date = text(o, "date");
    r.id = text(o, "id");
    r.number = text(o, "number");
    r.paid = Fields(o).number("paid");
    r.party = text(o, "party");
    r.party_id = text(o, "partyId");
    r.remarks = text(o, "remarks");
    r.status = text(o, "status");
    r.total = Fields(o).number("total");
    r.type = text(o, "type");
    return r;
}

json StatementRow::to_json() const {
    return {{"amount", amount_json(amount)},
            {"balance", amount_json(balance)},
            {"date", date},
            {"id", id},
            {"number", number},
            {"paid", amount_json(paid)},
            {"party", party},
            {"partyId", party_id},
            {"remarks", remarks},
            {"status", status},
            {"total", amount_json(total)},
            {"type", type}};
}

json StatementTotals::to_json() const {
    return {{"balance", amount_json(balance)}, {"paid", amount_json(paid)}, {"total", amount_json(total)}};
}

StatementInvoice StatementInvoice::from_json(const json& value) {
    const json& o = object_or_empty(value);
    return {text(o, "id"),
            text(o, "number"),
            text(o, "date"),
            text(o, "customerId"),
            text(o, "status"),
            Fields(o).number("total"),
            Fields(o).number("paid"),
            Fields(o).optional_text("salesOrderId")};
}

StatementSalesOrder StatementSalesOrder::from_json(const json& value) {
    const json& o = object_or_empty(value);
    return {text(o, "id"),       text(o, "number"), text(o, "date"),           text(o, "customerId"),
            text(o, "customer"), text(o, "status"), Fields(o).number("total"), Fields(o).number("paid"),
            text(o, "remarks")};
}

StatementCustomerPayment StatementCustomerPayment::from_json(const json& value) {
    const json& o = object_or_empty(value);
    return {text(o, "id"),     text(o, "number"),   text(o, "date"), text(o, "customerId"), Fields(o).number("amount"),
            text(o, "method"), text(o, "reference")};
}

StatementPurchaseReturn StatementPurchaseReturn::from_json(const json& value) {
    const json& o = object_or_empty(value);
    return {text(o, "id"), text(o, "number"), text(o, "date"), Fields(o).number("amount")};
}

StatementPurchaseOrder StatementPurchaseOrder::from_json(const json& value) {
    const json& o = object_or_empty(value);
    StatementPurchaseOrder p{text(o, "id"),
                             text(o, "number"),
                             text(o, "date"),
                             text(o, "supplierId"),
                             text(o, "supplier"),
                             text(o, "status"),
                             Fields(o).number("total"),
                             Fields(o).number("paid"),
                             text(o, "remarks"),
                             {}};
    if (auto it = o.find("returns"); it != o.end() && it->is_array())
        for (const json& r : *it) p.returns.push_back(StatementPurchaseReturn::from_json(r));
    return p;
}

StatementSupplierPayment StatementSupplierPayment::from_json(const json& value) {
    const json& o = object_or_empty(value);
    return {text(o, "id"),
            text(o, "number"),
            text(o, "date"),
            text(o, "supplierId"),
            Fields(o).number("amount"),
            text(o, "method"),
            text(o, "reference"),
            Fields(o).optional_text("purchaseOrderId")};
}

json CustomerAccountSummary::to_json() const {
    return {{"documentCount", document_count},
            {"invoiceOutstanding", amount_json(invoice_outstanding)},
            {"openInvoices", open_invoices},
            {"outstandingBalance", amount_json(outstanding_balance)},
            {"paymentsReceived", amount_json(payments_received)},
            {"totalSales", amount_json(total_sales)}};
}

SupplierAccountSummary SupplierAccountSummary::from_json(const json& value) {
    const json& o = object_or_empty(value);
    return {
        count(o, "documentCount"),        count(o, "openPurchaseOrders"),     Fields(o).number("outstandingBalance"),
        Fields(o).number("paymentsMade"), Fields(o).number("totalPurchases"), Fields(o).number("returnsCredited"),
        Fields(o).number("supplierOwes")};
}

json SupplierAccountSummary::to_json() const {
    return {{"documentCount", document_count},
            {"openPurchaseOrders", open_purchase_orders},
            {"outstandingBalance", amount_json(outstanding_balance)},
            {"paymentsMade", amount_json(payments_made)},
            {"returnsCredited", amount_json(returns_credited)},
            {"supplierOwes", amount_json(supplier_owes)},
            {"totalPurchases", amount_json(total_purchases)}};
}

std::vector<StatementRow> sort_statement_rows(std::vector<StatementRow> rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const StatementRow& a, const StatementRow& b) {
        const int by_date = text::js_locale_compare(a.date, b.date);
        if (by_date != 0) return by_date > 0;
        return text::js_locale_compare(a.number, b.number) > 0;
    });
    return rows;
}

bool in_scope(std::string_view party_filter, std::string_view party_id, std::string_view from, std::string_view to,
              std::string_view date) {
    return party_admits(party_filter, party_id) && dates_admit(from, to, date);
}

std::vector<StatementRow> filter_statement_rows(const std::vector<StatementRow>& rows, std::string_view from,
                                                std::string_view min_amount, std::string_view party_filter,
                                                std::string_view search, std::string_view to) {
    const std::string needle = text::lower(text::trim_white_space(search));
    std::string without_commas;
    for (char c : min_amount)
        if (c != ',') without_commas.push_back(c);
    without_commas = text::trim_white_space(without_commas);
    const double minimum = without_commas.empty() ? 0.0 : parse_plain_decimal(without_commas);
    const bool amount_on = std::isfinite(minimum) && !text::is_blank(min_amount);

    std::vector<StatementRow> out;
    for (const auto& row : rows) {
        if (!party_admits(party_filter, row.party_id)) continue;
        if (!needle.empty()) {
            bool found = false;
            for (const std::string* field : {&row.number, &row.party, &row.type, &row.status, &row.remarks}) {
                if (text::lower(*field).find(needle) != std::string::npos) {
                    found = true;
                    break;
                }
            }
            if (!found) continue;
        }
        if (!dates_admit(from, to, row.date)) continue;
        if (amount_on && !(row.amount >= minimum)) continue;
        out.push_back(row);
    }
    return out;
}

std::string date_range_label(std::string_view from, std::string_view to) {
    if (!from.empty() && !to.empty()) return std::string(from) + " to " + std::string(to);
    if (!from.empty()) return "From " + std::string(from);
    if (!to.empty()) return "Through " + std::string(to);
    return "All dates";
}

StatementRow document_row(std::string type, std::string date, std::string id, std::string number, RowParty party,
                          std::string remarks, std::string status, double total, double paid, double balance) {
    return StatementRow{.amount = total,
                        .balance = balance,
                        .date = std::move(date),
                        .id = std::move(id),
                        .number = std::move(number),
                        .paid = paid,
                        .party = std::move(party.name),
                        .party_id = std::move(party.id),
                        .remarks = std::move(remarks),
                        .status = std::move(status),
                        .total = total,
                        .type = std::move(type)};
}

StatementRow payment_row(std::string type, std::string date, std::string id, std::string number, RowParty party,
                         std::string remarks, std::string method, double amount) {
    StatementRow row = document_row(std::move(type), std::move(date), std::move(id), std::move(number),
                                    std::move(party), std::move(remarks), std::move(method), 0, amount, 0);
    row.amount = amount;
    return row;
}

std::string party_name(const PartyNames& names, std::string_view id, std::string_view fallback) {
    for (const auto& [party, name] : names)
        if (party == id) return name;
    return std::string(fallback);
}

double positive(double v) { return v > 0 ? v : 0.0; }

double larger_of(double a, double b) {
    if (std::isnan(a)) return b;
    if (std::isnan(b)) return a;
    return std::fmax(a, b);
}

}  // namespace orvik_core::accounts
