#pragma once
// The audit entries of one commit: the raw row writes observed by activity
// sinks become a few human-level records of "audit_logs" (a completed sale,
// a merged ticket, a batch of stock adjustments), each queued for sync.

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvik_store/activity/activity.hpp"
#include "orvik_store/outbox/mutation_sink.hpp"

namespace orvik_store::activity {

// Makes the sink the audit rows are saved through (once per call).
using AuditSinkMaker = std::function<std::unique_ptr<outbox::MutationSink>(store::Store&)>;

// Writes the entries of one commit's observations. Runs inside the flush's
// nested transaction; the first failed save throws and the caller rolls the
// whole call back. Without a maker the rows go through the outbox sink of
// the store's company.
void write_entries(store::Store& store, std::uint32_t& entry_counter, std::vector<Observation> observations,
                   BeforeImages before_images, const AuditSinkMaker& make_sink = {});

// The row's text under the key when it is not blank (returned untrimmed).
std::optional<std::string> non_empty(const nlohmann::json& row, std::string_view key);

// Changed company settings: "company_name", "currency", "date_format" that
// differ, then the changed keys of the two payloads.
std::vector<std::string> settings_keys(const nlohmann::json& before, const nlohmann::json& after);

// The live (not deleted) lines of a sales order or restaurant ticket of the
// company, by line number then id; any other table or any error gives none.
std::vector<nlohmann::json> live_lines(sqlite::Connection& connection, std::string_view company_id,
                                       std::string_view table, std::string_view record_id);

// Appends line change objects to "lineChanges", keeping at most 50 and
// counting the rest in "lineChangesMore".
void put_line_changes(nlohmann::json& metadata, const std::vector<nlohmann::json>& changes);

// Whether the sales order is a completed till sale stamped within ten whole
// minutes of the time text.
bool recent_pos_sale(sqlite::Connection& connection, std::string_view sales_order_id, std::string_view time);

// Adds to a closed ticket's metadata how the ticket total became the sale total.
void put_closing_sale(sqlite::Connection& connection, std::string_view company_id, const nlohmann::json& ticket,
                      std::string_view sale_id, nlohmann::json& metadata);

// The object's value under the key when it is a positive finite number, else 0.
double closing_charge(const nlohmann::json& object, std::string_view key);

}  // namespace orvik_store::activity
