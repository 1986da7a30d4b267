#pragma once
// Checks of stock adjustments and direct stock additions before they are
// written, the adjustment reason codes and their label keys. None of these
// operations fails: refusals are returned as sentences or codes.

#include <optional>
#include <string>
#include <vector>

#include "orvik_bridge/api/domain/returns.hpp"

namespace orvik_bridge::api::domain {

// The product is active and neither "service" nor "non_stocked".
bool domain_can_add_stock(bool is_active, const std::string& product_type);
// is_active and product_type are absent when no product is chosen. The
// refusal sentence, none when the adjustment may be written.
std::optional<std::string> domain_validate_stock_adjustment(const std::string& location_id,
                                                            std::optional<bool> is_active,
                                                            const std::optional<std::string>& product_type,
                                                            const std::string& counted);
std::optional<std::string> domain_validate_direct_stock_addition(const std::string& location_id,
                                                                 std::optional<bool> is_active,
                                                                 const std::optional<std::string>& product_type,
                                                                 const std::string& quantity,
                                                                 const std::string& unit_cost);
// "reasonRequired", "reasonNotAllowed" or "noteRequired"; none when valid.
std::optional<std::string> domain_validate_stock_adjustment_reason(const std::string& reason, const std::string& note);
// The seven codes a person may pick, in the order offered.
std::vector<std::string> domain_stock_adjustment_manual_reasons();
// The five codes only the system writes.
std::vector<std::string> domain_stock_adjustment_system_reasons();
// "stockReasonDamaged" for " damaged "; none for a text that is no code.
std::optional<std::string> domain_stock_adjustment_reason_label_key(const std::string& reason);
// The code to record for an adjustment from the web.
std::string domain_web_stock_adjustment_reason(const std::optional<std::string>& reason, const std::string& note);
// An "adjustment" whose note begins "Discarded on return of".
bool domain_is_discard_write_off(const DomainReturnStockMovement& movement);

}  // namespace orvik_bridge::api::domain
