#pragma once
// Steps that several sale, payment and stock operations share.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvik_store::store {
class Store;
}

namespace orvik_store::operation_receipts {

// The payload's "salesOrderId" order, live, of this company, at the payload's
// "expectedVersion", open or draft, and not invoiced, paid or picked; else
// refused in words that use the verb ("cancel", "discount").
nlohmann::json untouched_order(store::Store& store, const nlohmann::json& payload, std::string_view verb);

// One order a payment paid, and how much of the payment went to it.
using Allocation = std::pair<std::string, double>;

// The payment's "allocations_json", else its one order under order_key
// ("sales_order_id", "purchase_order_id") with its whole amount; refused when
// neither is there.
std::vector<Allocation> reversal_record(const nlohmann::json& payment, std::string_view order_key);

// The shift a refund lands on: the payment's shift while it is open, else the
// first open shift of the same till, else none.
std::optional<std::string> drawer_shift(std::span<const nlohmann::json> shifts,
                                        const std::optional<std::string>& shift_id);

// A JSON value as a 64-bit integer: none when missing, not an integer or
// beyond the signed range.
std::optional<std::int64_t> integer_of(const nlohmann::json& value, const char* key);

}  // namespace orvik_store::operation_receipts
