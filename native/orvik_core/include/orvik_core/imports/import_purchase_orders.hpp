#pragma once
// Purchase orders read from an import file.

#include <string>
#include <string_view>

namespace orvik_core::imports {

// The status an imported purchase order is kept under: other systems' words
// for an order still awaited ("open", "started", "unfulfilled", or none) read
// "sent", their words for a finished one read "received", and the American
// "canceled" reads "cancelled"; any other token is kept as it is.
std::string normalize_purchase_order_status(std::string_view status);

}  // namespace orvik_core::imports
