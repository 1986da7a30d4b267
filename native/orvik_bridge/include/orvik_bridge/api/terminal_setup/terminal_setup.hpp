#pragma once
// Till terminal origins: naming a desktop as its own terminal hub, the till
// set-up gate's view, preparing the terminal context of the next sale and
// recording a sale's origin inside its App transaction. Refusals are errors
// whose text is an upper-case code or a sentence.

#include <optional>
#include <string>

#include "orvik_bridge/api/workspace/workspace.hpp"

namespace orvik_bridge::api::terminal_setup {

using workspace::Handle;

inline constexpr const char* kTerminalHubRequired = "TERMINAL_HUB_REQUIRED";
inline constexpr const char* kTerminalAssignmentMismatch = "TERMINAL_ASSIGNMENT_MISMATCH";
inline constexpr const char* kTerminalRegistrationRequired =
    "TERMINAL_REGISTRATION_REQUIRED: refresh this terminal from its hub";
inline constexpr const char* kTerminalSaleTransactionRequired = "TERMINAL_SALE_TRANSACTION_REQUIRED";
inline constexpr const char* kTerminalContextStale = "TERMINAL_CONTEXT_STALE";
inline constexpr const char* kTerminalLegacyOriginUnknown = "TERMINAL_LEGACY_ORIGIN_UNKNOWN";

void configure_terminal_hub(Handle handle, const std::string& terminal_id, const std::string& terminal_name);
// {"enabled": bool, "registration": object or null}
std::string pos_terminal_assignment(Handle handle, const std::optional<std::string>& device_id,
                                    const std::optional<std::string>& connection);
// The terminal context as JSON text, or "null".
std::string prepare_pos_terminal_origin(Handle handle, const std::optional<std::string>& connection);
void record_pos_sale_origin(Handle handle, const std::string& sales_order_id, const std::string& origin);

}  // namespace orvik_bridge::api::terminal_setup
