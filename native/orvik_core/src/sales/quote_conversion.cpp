#include "orvik_core/sales/quote_conversion.hpp"

namespace orvik_core::sales {

std::string quote_conversion_note(std::string_view quote_number) {
    return "Converted from " + std::string(quote_number);
}

QuoteConversionPlan plan_quote_conversion(const std::optional<ConvertibleQuote>& quote,
                                          const std::vector<OrderRemarks>& orders) {
    if (!quote) return Refused{"missing"};
    if (quote->status == "expired" || quote->status == "cancelled") return Refused{"status"};
    if (quote->line_count == 0) return Refused{"empty"};
    const std::string note = quote_conversion_note(quote->number);
    for (const auto& o : orders)
        if (o.remarks.find(note) != std::string::npos) return AlreadyConverted{o.id};
    ToConvert plan;
    plan.customer_id = quote->customer_id;
    plan.customer = quote->customer;
    plan.remarks = quote->remarks.empty() ? note : note + ". " + quote->remarks;
    plan.subtotal = quote->subtotal;
    plan.tax = quote->tax;
    plan.freight = quote->freight;
    plan.total = quote->total;
    return plan;
}

}  // namespace orvik_core::sales
