#pragma once
// Pure stock rules: adjustment reasons and the sellable products among variants.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The reason vocabulary (is_system_reason, ...) lives with the adjustment reasons.
#include "orvik_core/stock/stock_adjustment_reasons.hpp"
#include "orvik_core/text/ordered_map.hpp"

namespace orvik_core::stock {

enum class ManualReasonOutcome {
    Ok,
    MissingReason,
    ReasonNotAllowed,
    OtherWithoutNote,
};

ManualReasonOutcome manual_reason_outcome(std::string_view reason_code, std::optional<std::string_view> note);

// A variant's option values (axis name to value), in the order they were
// given: the variant rules list axes and label values in that order.
using OptionValues = text::InsertionOrderedMap<std::optional<std::string>>;

struct VariantProduct {
    std::string id;
    std::string sku;
    bool active = false;
    std::optional<std::string> deleted_at;
    std::optional<std::string> parent_product_id;
    std::optional<OptionValues> option_values;
    std::optional<std::vector<std::string>> modifier_group_ids;

    bool operator==(const VariantProduct&) const = default;
};

// Products without a parent product id (absent or empty), in the given order.
std::vector<VariantProduct> sellable_products(const std::vector<VariantProduct>& products);
// The same products as positions in the list.
std::vector<std::size_t> sellable_product_positions(const std::vector<VariantProduct>& products);

}  // namespace orvik_core::stock
