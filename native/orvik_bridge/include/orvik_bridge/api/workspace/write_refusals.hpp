#pragma once
// Refusals asked before a write: absent lets it proceed, present is the
// error sentence, unchanged. Business-wide and LAN seat checks never fail.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "orvik_bridge/api/workspace/workspace.hpp"
#include "orvik_bridge/registry/registry.hpp"
#include "orvik_store/quotes/review_tables.hpp"

namespace orvik_bridge::api::workspace {

inline constexpr const char* kLegacyQueueReviewRequired = orvik_store::quotes::kLegacyQueueReviewRequired;
inline constexpr const char* kLanInvoiceRefusal =
    "LAN_HUB_MANAGED: invoices other than a till's own credit sale's are managed on the main device.";

// Tables a LAN seat may still write with business access.
bool lan_seat_writable(std::string_view table);

std::optional<std::string> business_write_refusal(orvik_store::store::Store& store,
                                                  const registry::WriteRefusalCell& cell);
std::optional<std::string> lan_seat_refusal(bool lan_seat, std::string_view table, WriteAccess access);
// Throws only when the sales order cannot be read.
std::optional<std::string> lan_invoice_refusal(registry::Open& open, std::string_view table, const nlohmann::json& row,
                                               WriteAccess access, bool deleting);

}  // namespace orvik_bridge::api::workspace
