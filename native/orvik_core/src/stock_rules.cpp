#include "orvik_core/stock_rules.hpp"

#include <array>

namespace orvik_core {
namespace {

std::string_view trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\n\r\f\v";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

constexpr std::array<std::string_view, 5> kSystemReasons = {
    "count", "import", "pack_merge", "return_discard", "inflow_opening_stock"};

constexpr std::array<std::string_view, 7> kManualReasons = {
    "found", "damaged", "expired", "correction", "opening_stock", "lost_or_stolen", "other"};

template <std::size_t N>
bool contains(const std::array<std::string_view, N>& list, std::string_view value) {
    for (auto item : list)
        if (item == value) return true;
    return false;
}

}  // namespace

bool is_system_reason(std::string_view reason_code) {
    return contains(kSystemReasons, reason_code);
}

ManualReasonOutcome validate_manual_adjustment_reason(std::string_view reason_code,
                                                      std::optional<std::string_view> note) {
    const auto code = trim(reason_code);
    if (code.empty()) return ManualReasonOutcome::MissingReason;
    if (!contains(kManualReasons, code)) return ManualReasonOutcome::ReasonNotAllowed;
    if (code == "other" && (!note || trim(*note).empty())) return ManualReasonOutcome::OtherWithoutNote;
    return ManualReasonOutcome::Ok;
}

std::vector<VariantProduct> sellable_products(const std::vector<VariantProduct>& products) {
    std::vector<VariantProduct> sellable;
    for (const auto& product : products)
        if (!product.parent_product_id || product.parent_product_id->empty()) sellable.push_back(product);
    return sellable;
}

}  // namespace orvik_core
