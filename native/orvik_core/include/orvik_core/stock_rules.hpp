#pragma once
// Pure stock rules: adjustment reasons and the sellable products among variants.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvik_core {

// True exactly for the reason codes the system itself writes (compared as given).
bool is_system_reason(std::string_view reason_code);

enum class ManualReasonOutcome {
    Ok,
    MissingReason,
    ReasonNotAllowed,
    OtherWithoutNote,
};

ManualReasonOutcome validate_manual_adjustment_reason(std::string_view reason_code,
                                                      std::optional<std::string_view> note);

struct VariantProduct {
    std::string id;
    std::string sku;
    bool active = false;
    std::optional<std::string> deleted_at;
    std::optional<std::string> parent_product_id;
    std::optional<std::map<std::string, std::optional<std::string>>> option_values;
    std::optional<std::vector<std::string>> modifier_group_ids;

    bool operator==(const VariantProduct&) const = default;
};

// Products without a parent product id (absent or empty), in the given order.
std::vector<VariantProduct> sellable_products(const std::vector<VariantProduct>& products);

}  // namespace orvik_core
