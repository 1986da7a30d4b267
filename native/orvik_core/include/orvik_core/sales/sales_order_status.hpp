#pragma once
// The status a sales order is saved with.

#include <optional>
#include <string>
#include <string_view>

namespace orvik_core::sales {

// True for the statuses a user may pick: "open", "cancelled", "draft".
bool is_selectable_sales_order_status(std::string_view status);

// The requested status when selectable; otherwise the stored status when one
// is given; otherwise "open".
std::string resolve_sales_order_save_status(const std::optional<std::string>& stored,
                                            std::string_view requested);

}  // namespace orvik_core::sales
