#pragma once
// The columns a pending column refresh protects, and the rule telling whether
// a payload value is still the column's unrefreshed default.

#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string_view>

namespace orvik_store::column_refresh {

enum class DefaultRule {
    None,           // null
    Zero,           // null or a number equal to 0
    Blank,          // null or text blank after trimming
    EmptyMetadata,  // null, {}, or text "", "{}" or "null" after trimming
};

struct RefreshedColumn {
    std::string_view table;
    std::string_view column;
    DefaultRule rule;
};

// The fixed list, in removal order.
std::span<const RefreshedColumn> refreshed_columns();

// True when the value counts as the default under the rule.
bool is_default(DefaultRule rule, const nlohmann::json& value);

}  // namespace orvik_store::column_refresh
