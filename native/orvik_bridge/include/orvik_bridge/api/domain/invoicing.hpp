#pragma once
// The money questions around sales documents: what an invoice or order still
// owes and how its payment status is named, whether an order may be invoiced
// and what the invoice would hold, whether an invoice may be voided, how a
// customer payment spreads over open documents, and whether a quote becomes
// a sales order. Amounts the App holds as JSON arrive as JSON text and are
// read leniently (a text is reduced to its digits; anything else counts 0);
// only JSON that does not parse is refused, with the reader's message.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "orvik_bridge/api/domain/frame.hpp"

namespace orvik_bridge::api::domain {

// A sales order as invoicing sees it.
struct DomainInvoiceableOrder {
    std::string id;
    std::string number;
    std::string terms;  // a till receipt is known by its number and terms
    std::string status;
    std::string customer_id;
    std::string total_json;  // JSON text of a number
    std::string paid_json;
    std::string invoiced_json;  // what earlier invoices already cover

    bool operator==(const DomainInvoiceableOrder&) const = default;
};

struct DomainExistingInvoice {
    std::string id;
    std::optional<std::string> sales_order_id;
    std::string status;

    bool operator==(const DomainExistingInvoice&) const = default;
};

// What invoicing an order would do. kind: "create", "alreadyExists" or
// "refused"; the fields of other kinds are absent.
struct DomainInvoicePlan {
    std::string kind;
    std::optional<std::string> existing_invoice_id{};  // alreadyExists
    std::optional<std::string> number{};               // create: the order's own number, else the next one
    std::optional<std::string> customer_id{};
    std::optional<std::string> sales_order_id{};
    std::optional<std::string> status{};  // "paid" when the total does not exceed paid, else "open"
    std::optional<double> total{};
    std::optional<double> paid{};
    std::optional<double> invoiced{};  // the order's new invoiced amount: its total

    bool operator==(const DomainInvoicePlan&) const = default;
};

// An open document a payment may settle.
struct DomainPayableDocument {
    std::string id;
    std::string party_id;  // the customer or supplier
    std::string status;
    std::string total_json;  // JSON text of a number
    std::string paid_json;

    bool operator==(const DomainPayableDocument&) const = default;
};

struct DomainPaymentAllocation {
    std::string document_id;
    double applied = 0;     // the part of the payment put on the document
    double paid_after = 0;  // the document's paid amount after it

    bool operator==(const DomainPaymentAllocation&) const = default;
};

struct DomainAllocationResult {
    std::vector<DomainPaymentAllocation> allocations;  // in document order
    double unallocated = 0;                            // what is left of the payment

    bool operator==(const DomainAllocationResult&) const = default;
};

// A sales quote as conversion sees it.
struct DomainConvertibleQuote {
    std::string id;
    std::string number;
    std::string status;
    std::string customer_id;
    std::string customer;  // the customer's name
    std::string remarks;
    DomainJsValue subtotal;
    DomainJsValue tax;
    DomainJsValue freight;
    DomainJsValue total;
    std::int64_t line_count = 0;

    bool operator==(const DomainConvertibleQuote&) const = default;
};

// An existing sales order, searched for the conversion note.
struct DomainOrderRemarks {
    std::string id;
    std::string remarks;

    bool operator==(const DomainOrderRemarks&) const = default;
};

// What converting a quote would do. kind: "convert", "already_converted" or
// "refused"; the fields of other kinds are absent.
struct DomainQuoteConversionPlan {
    std::string kind;
    std::optional<std::string> reason{};             // refused: "missing", "status" or "empty"
    std::optional<std::string> existing_order_id{};  // already_converted
    std::optional<std::string> customer_id{};
    std::optional<std::string> customer{};
    std::optional<std::string> notes{};  // the conversion note, then ". " and the quote's remarks when any
    std::optional<double> subtotal{};
    std::optional<double> tax{};
    std::optional<double> freight{};
    std::optional<double> total{};
    std::optional<std::string> quote_status{};  // "accepted"
    std::optional<std::string> order_status{};  // "open"
    std::optional<std::string> terms{};         // "Due on receipt"

    bool operator==(const DomainQuoteConversionPlan&) const = default;
};

// 0 for a "void" invoice; otherwise total - paid, or 0 when not above 0.
double domain_invoice_balance(double paid, const std::string& status, double total);
// 0 for "void", "cancelled" and "draft" orders; otherwise as above.
double domain_sales_order_balance(double paid, const std::string& status, double total);
// "paid" when settled or paid reaches the total, "partial" when something is
// paid, else "unpaid".
std::string domain_payment_status_for_amounts(double paid, double total, bool settled);
// filter: "all" or a payment status name.
bool domain_matches_payment_status(double paid, double total, bool settled, const std::string& filter);
// filter: "all", "open" (something owed), anything else settled (nothing owed).
bool domain_matches_balance_status(double balance, const std::string& filter);

bool domain_can_create_invoice_for_sales_order(const DomainInvoiceableOrder& order);
// next_number: the next number of the invoice series, for an unnumbered order.
DomainInvoicePlan domain_plan_invoice_from_sales_order(const std::optional<DomainInvoiceableOrder>& order,
                                                       const std::vector<DomainExistingInvoice>& existing,
                                                       const std::string& next_number);
// Not void, and nothing paid on it.
bool domain_can_void_invoice(const std::string& status, const std::string& paid_json);

// Pays the documents strictly in the given order: only document_id when it is
// given (whatever its party), else every document of party_id.
DomainAllocationResult domain_allocate_payment(const std::vector<DomainPayableDocument>& documents,
                                               const std::string& party_id,
                                               const std::optional<std::string>& document_id,
                                               const std::string& amount_json);

DomainQuoteConversionPlan domain_plan_quote_conversion(const std::optional<DomainConvertibleQuote>& quote,
                                                       const std::vector<DomainOrderRemarks>& orders);
// "Converted from " and the quote number.
std::string domain_quote_conversion_note(const std::string& quote_number);

// Separators outside double-quoted sections; the separator is the first
// character of delimiter, or the comma when it is empty.
std::int64_t domain_count_outside_quotes(const std::string& text, const std::string& delimiter);

}  // namespace orvik_bridge::api::domain
