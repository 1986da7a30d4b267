#include "orvik_core/stock_rules.hpp"

#include "orvik_core/stock_adjustment_reasons.hpp"
#include "orvik_core/unicode_text.hpp"

namespace orvik_core {

// The reason vocabulary lives with the adjustment reasons; these are its
// older entry points.
bool is_system_reason(std::string_view reason_code) { return stock_adjustment_reasons::is_system_reason(reason_code); }

ManualReasonOutcome manual_reason_outcome(std::string_view reason_code,
                                          std::optional<std::string_view> note) {
    const auto code = unicode_text::trim_ecma(reason_code);
    if (code.empty()) return ManualReasonOutcome::MissingReason;
    if (!stock_adjustment_reasons::is_manual_reason(code)) return ManualReasonOutcome::ReasonNotAllowed;
    if (code == "other" && (!note || unicode_text::trim_ecma(*note).empty()))
        return ManualReasonOutcome::OtherWithoutNote;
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

}  // namespace orvik_core
