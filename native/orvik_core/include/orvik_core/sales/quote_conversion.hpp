#pragma once
// Whether a sales quote may become a sales order, and what the order takes from it.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace orvik_core::sales {

// Amounts arrive as JSON values; read them with js_to_number (fallback 0).
struct ConvertibleQuote {
    std::string id, number, status, customer_id, customer, remarks;
    double subtotal = 0, tax = 0, freight = 0, total = 0;
    std::size_t line_count = 0;
};

struct OrderRemarks {
    std::string id;
    std::string remarks;
};

struct Refused {
    std::string reason;  // "missing", "status" or "empty"
};

struct AlreadyConverted {
    std::string order_id;
};

struct ToConvert {
    std::string customer_id, customer, remarks;
    double subtotal = 0, tax = 0, freight = 0, total = 0;
    std::string quote_status = "accepted";
    std::string order_status = "open";
    std::string terms = "Due on receipt";
};

using QuoteConversionPlan = std::variant<Refused, AlreadyConverted, ToConvert>;

std::string quote_conversion_note(std::string_view quote_number);
QuoteConversionPlan plan_quote_conversion(const std::optional<ConvertibleQuote>& quote,
                                          const std::vector<OrderRemarks>& orders);

}  // namespace orvik_core::sales
