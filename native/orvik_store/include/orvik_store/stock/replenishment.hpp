#pragma once
// What the replenishment workflow (stock reports and requisitions) asks of
// every other writer: its protected tables, the guard of raw row saves, and
// whether this workspace may author replenishment commands at all.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace orvik_store::store {
class Store;
}

namespace orvik_store::stock {

inline constexpr const char* kUseCommand = "Use the stock report or requisition action to change this record.";
inline constexpr const char* kOpenThroughFlow = "Open this shift through the guided stock-report flow.";
inline constexpr const char* kCompleteReportFirst =
    "Complete the guided stock report before changing or closing this shift.";

// The five tables only replenishment commands write. Pure.
bool protected_table(std::string_view table);

// Nothing when a raw save of the row may go ahead, else the refusal.
std::optional<std::string> guard_raw(store::Store& store, std::string_view table, const nlohmann::json& row);

// Settings "/pos/requireStockReportBeforeClose" is the boolean true.
bool replenishment_policy(store::Store& store);

// The sync server has reported replenishment support for the company.
bool replenishment_supported(store::Store& store);
void set_replenishment_supported(store::Store& store, bool enabled);
// Supported, or no sync server is configured at all.
bool replenishment_authoring_supported(store::Store& store);

}  // namespace orvik_store::stock
