#pragma once
// Invoicing a sales order (create an invoice, point to the one that exists, or
// refuse), whether an invoice may be voided, and converting a quote into a
// sales order. The plans are the core's; the billing service writes what a
// plan describes and turns a refusal into its own sentence.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace orvik_domain::invoicing {

struct InvoiceableOrder {
    std::string id;
    std::string number;
    std::optional<std::string> terms;
    std::string status;
    std::string customerId;
    double total = 0;
    double paid = 0;
    double invoiced = 0;  // what earlier invoices already cover

    bool operator==(const InvoiceableOrder&) const = default;
};

struct ExistingInvoice {
    std::string id;
    std::optional<std::string> salesOrderId;
    std::string status;

    bool operator==(const ExistingInvoice&) const = default;
};

struct InvoiceToCreate {
    std::string number;  // the order's own number, else the next of the series
    std::string customerId;
    std::string salesOrderId;
    std::string status;  // "paid" when the total does not exceed paid, else "open"
    double total = 0;
    double paid = 0;
    double invoiced = 0;  // the order's new invoiced amount

    nlohmann::json toJson() const;  // "kind": "create" and the fields
    bool operator==(const InvoiceToCreate&) const = default;
};

struct InvoiceAlreadyExists {
    std::string invoiceId;

    nlohmann::json toJson() const;  // "kind": "alreadyExists", "invoiceId"
    bool operator==(const InvoiceAlreadyExists&) const = default;
};

struct InvoiceRefused {
    nlohmann::json toJson() const;  // "kind": "refused"
    bool operator==(const InvoiceRefused&) const = default;
};

// The one refusal; it carries nothing.
inline constexpr InvoiceRefused kInvoiceRefused{};

using InvoicePlan = std::variant<InvoiceToCreate, InvoiceAlreadyExists, InvoiceRefused>;

InvoicePlan planInvoiceFromSalesOrder(const std::string& nextInvoiceNumber,
                                      const std::vector<ExistingInvoice>& existing,
                                      const std::optional<InvoiceableOrder>& order);

// Not "void" and nothing paid on it.
bool canVoidInvoice(const std::string& status, double paid);

struct ConvertibleQuote {
    std::string id;
    std::optional<std::string> number;
    std::optional<std::string> status;
    std::string customerId;
    std::string customer;  // the customer's name
    std::optional<std::string> remarks;
    double subtotal = 0;
    double tax = 0;
    double freight = 0;
    double total = 0;
    std::int64_t lineCount = 0;

    bool operator==(const ConvertibleQuote&) const = default;
};

// A stored sales order, searched for the conversion note.
struct OrderRemarks {
    std::string id;
    std::string remarks;

    bool operator==(const OrderRemarks&) const = default;
};

struct QuoteToConvert {
    std::string customerId;
    std::string customer;
    std::string remarks;  // the conversion note, then ". " and the quote's remarks when any
    double subtotal = 0;
    double tax = 0;
    double freight = 0;
    double total = 0;
    std::string quoteStatus;  // the quote's new status
    std::string orderStatus;  // the new order's status
    std::string terms;

    nlohmann::json toJson() const;  // "kind": "convert" and the fields
    bool operator==(const QuoteToConvert&) const = default;
};

struct QuoteAlreadyConverted {
    std::string orderId;

    nlohmann::json toJson() const;  // "kind": "already_converted", "orderId"
    bool operator==(const QuoteAlreadyConverted&) const = default;
};

struct QuoteConversionRefused {
    std::string reason;  // "missing", "status" or "empty"

    nlohmann::json toJson() const;  // "kind": "refused", "reason"
    bool operator==(const QuoteConversionRefused&) const = default;
};

using QuoteConversionPlan = std::variant<QuoteToConvert, QuoteAlreadyConverted, QuoteConversionRefused>;

QuoteConversionPlan planQuoteConversion(const std::vector<OrderRemarks>& orders,
                                        const std::optional<ConvertibleQuote>& quote);

// The JSON form of either plan.
nlohmann::json toJson(const InvoicePlan& plan);
nlohmann::json toJson(const QuoteConversionPlan& plan);

}  // namespace orvik_domain::invoicing
