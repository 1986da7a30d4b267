#include "column_refresh/refreshed_columns.hpp"

#include <array>
#include <nlohmann/json.hpp>
#include <string>

#include "orvik_core/text/unicode_text.hpp"

namespace orvik_store::column_refresh {

namespace {

using Rule = DefaultRule;

constexpr std::array<RefreshedColumn, 12> kColumns = {{
    {"stock_movements", "reason_code", Rule::Blank},
    {"stock_movements", "occurred_at", Rule::None},
    {"stock_movements", "quantity_before", Rule::None},
    {"stock_movements", "quantity_after", Rule::None},
    {"stock_movements", "source_system", Rule::Blank},
    {"stock_movements", "source_id", Rule::Blank},
    {"stock_movements", "source_metadata", Rule::EmptyMetadata},
    {"customers", "payment_terms_days", Rule::None},
    {"customers", "default_discount_percent", Rule::Zero},
    {"customers", "tin", Rule::Blank},
    {"customers", "vrn", Rule::Blank},
    {"suppliers", "payment_terms_days", Rule::None},
}};

std::string trimmed(const nlohmann::json& value) {
    return orvik_core::text::trim_white_space(value.get_ref<const std::string&>());
}

}  // namespace

std::span<const RefreshedColumn> refreshed_columns() { return kColumns; }

bool is_default(DefaultRule rule, const nlohmann::json& value) {
    if (value.is_null()) return true;
    switch (rule) {
        case Rule::None:
            return false;
        case Rule::Zero:
            if (value.is_number_integer()) return value.get<std::int64_t>() == 0;
            if (value.is_number_unsigned()) return value.get<std::uint64_t>() == 0;
            if (value.is_number_float()) return value.get<double>() == 0.0;
            return false;
        case Rule::Blank:
            return value.is_string() && trimmed(value).empty();
        case Rule::EmptyMetadata:
            if (value.is_object()) return value.empty();
            if (value.is_string()) {
                std::string text = trimmed(value);
                return text.empty() || text == "{}" || text == "null";
            }
            return false;
    }
    return false;
}

}  // namespace orvik_store::column_refresh
