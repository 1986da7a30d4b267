#pragma once
// The status a sales order is saved with.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace orvik_core::sales {

// Orders in these statuses count for nothing: nothing owed, never paid, no
// credit drawn, left out of statements. The store's list SQL is built from
// this same list.
inline constexpr std::array<std::string_view, 3> kDeadSalesOrderStatuses{"draft", "cancelled", "void"};

// One of kDeadSalesOrderStatuses, exact text ("Void" is not).
bool is_dead_sales_order_status(std::string_view status);

// True for the statuses a user may pick: "open", "cancelled", "draft".
bool is_selectable_sales_order_status(std::string_view status);

// The requested status when selectable; otherwise the stored status when one
// is given; otherwise "open".
std::string resolve_sales_order_save_status(const std::optional<std::string>& stored, std::string_view requested);

}  // namespace orvik_core::sales
