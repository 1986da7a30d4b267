#pragma once
// What the replenishment workflow (stock reports and requisitions) asks of
// every other writer: its protected tables, the guard of raw row saves, and
// whether this workspace may author replenishment commands at all.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// The user's live "app_users" row is active and its role grants the key: a
// built-in role (its list or the workspace action manifest), or a custom role
// of the settings' "accessRoles". A user that is missing, deleted or of
// another company is refused: "This record is unavailable in this business."
bool allowed(store::Store& store, std::string_view user_id, std::string_view permission);

// The next number of the prefix's series over the live rows of the company's
// table. Reserves nothing: a row saved before the next call is counted by it.
std::string next_number(store::Store& store, std::string_view table, std::string_view prefix);
// The location's own series when "/numbering/perLocation" is true and the
// location is found, else next_number.
std::string next_location_number(store::Store& store, std::string_view table, std::string_view prefix,
                                 std::string_view location_id);
// The numbers next_location_number gives `count` rows saved one after the
// other with them, from one read of the table.
std::vector<std::string> next_location_numbers(store::Store& store, std::string_view table, std::string_view prefix,
                                               std::string_view location_id, std::size_t count);

}  // namespace orvik_store::stock
