#pragma once
// Whether a sales order may be invoiced or an invoice voided, and the plan of
// the invoice made from a sales order.

#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace orvik_core::sales {

struct InvoiceableOrder {
    std::string id;
    std::string number;
    std::optional<std::string> terms;
    std::string status;
    std::string customer_id;
    nlohmann::json total;
    nlohmann::json paid;
    nlohmann::json invoiced;
};

struct ExistingInvoice {
    std::string id;
    std::optional<std::string> sales_order_id;
    std::string status;
};

struct InvoicePlan {
    enum class Kind { Refused, AlreadyExists, Create };
    Kind kind = Kind::Refused;
    std::string existing_invoice_id;  // already exists
    // create:
    std::string number;
    std::string customer_id;
    std::string sales_order_id;
    std::string status;  // "paid" or "open"
    double total = 0;
    double paid = 0;
    double invoiced = 0;
};

// Not a void invoice, and nothing paid on it.
bool can_void_invoice(std::string_view status, const nlohmann::json& paid);
bool can_create_invoice_for_sales_order(const InvoiceableOrder& order);
InvoicePlan plan_invoice_from_sales_order(const std::optional<InvoiceableOrder>& order,
                                          std::span<const ExistingInvoice> invoices, std::string_view fallback_number);

}  // namespace orvik_core::sales
