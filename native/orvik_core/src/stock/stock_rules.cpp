#include "orvik_core/stock/stock_rules.hpp"

#include "orvik_core/stock/stock_adjustment_reasons.hpp"
#include "orvik_core/text/unicode_text.hpp"

namespace orvik_core::stock {

ManualReasonOutcome manual_reason_outcome(std::string_view reason_code, std::optional<std::string_view> note) {
    const auto code = text::trim_ecma(reason_code);
    if (code.empty()) return ManualReasonOutcome::MissingReason;
    if (!is_manual_reason(code)) return ManualReasonOutcome::ReasonNotAllowed;
    if (code == "other" && (!note || text::trim_ecma(*note).empty())) return ManualReasonOutcome::OtherWithoutNote;
    return ManualReasonOutcome::Ok;
}

std::vector<std::size_t> sellable_product_positions(const std::vector<VariantProduct>& products) {
    std::vector<std::size_t> positions;
    for (std::size_t i = 0; i < products.size(); ++i)
        if (!products[i].parent_product_id || products[i].parent_product_id->empty()) positions.push_back(i);
    return positions;
}

std::vector<VariantProduct> sellable_products(const std::vector<VariantProduct>& products) {
    std::vector<VariantProduct> sellable;
    for (std::size_t i : sellable_product_positions(products)) sellable.push_back(products[i]);
    return sellable;
}

}  // namespace orvik_core::stock
