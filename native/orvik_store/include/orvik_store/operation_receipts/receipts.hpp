#pragma once
// Operation receipts: a back-office operation run for a cloud command leaves
// one row of "backoffice_operation_receipts" ("op-" + request id) carrying,
// in "result_json", every row it wrote:
//
//   {"action": command, "cloudCommand": context, "protocolVersion": 1,
//    "writes": [{"before": null | the row before, "row": the row after, "table": name}, ...]}
//
// The receipt answers a request id that arrives again (replay), travels to
// the other devices, and is admitted there by accept(): its rows are written
// by the manifest's rules, or the receipt is held until this version can read
// it. Refusals are WriteRefused store errors whose text is one sentence; a
// refusal or fault inside an operation or an admission leaves nothing behind
// (the caller's transaction, or the admission's own, rolls back).

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvik_store::store {
class Store;
}

namespace orvik_store::operation_receipts {

inline constexpr const char* kReceiptsTable = "backoffice_operation_receipts";
inline constexpr const char* kUnreadableResult = "The saved result is unreadable.";
inline constexpr const char* kMovementNotSaved = "The movement was not saved.";
inline constexpr const char* kLineNotSaved = "The line was not saved.";

// The row's "version" when it is a JSON integer that fits 64 bits, else 0.
std::int64_t version(const nlohmann::json& row);
// The receipt's command is in the manifest and its result parses with
// "protocolVersion" 1 and "action" equal to the command.
bool readable(const nlohmann::json& receipt);
// The outbox still holds an item for the record.
bool pending(store::Store& store, std::string_view table, std::string_view record_id);
// A purchase order line's "unit_factor" when it is a number above 0, else 1.
double line_factor(const nlohmann::json& line);

// The time an operation stamps on its rows: RFC 3339 UTC with "+00:00".
std::string operation_time();

// The first live receipt of the company for the request id, in rowid order.
std::optional<nlohmann::json> for_request(store::Store& store, std::string_view request_id);
// The stored result document of the request id, or none when it was never
// executed. Throws kUnreadableResult when the stored text does not parse.
std::optional<nlohmann::json> replay(store::Store& store, std::string_view request_id);

// One write entry; before is none for an inserted row. Rows given as
// temporaries are moved in, not copied.
nlohmann::json write_entry(std::string_view table, std::optional<nlohmann::json> before, nlohmann::json row);
// The row just saved, read back by id; refused with not_saved when it is gone.
nlohmann::json read_back(store::Store& store, std::string_view table, std::string_view id, const char* not_saved);

// The identity of an operation's call, as the dispatcher gives it.
struct OperationCall {
    std::string actor_id;
    std::string device_id;
    std::string request_id;
    const nlohmann::json* context = nullptr;  // the cloud command summary, five keys
};

// Saves the receipt of a finished operation and returns its result document.
nlohmann::json sales_receipt(store::Store& store, std::string_view command, const OperationCall& call,
                             nlohmann::json write_entries, const std::string& now);
// The same for an operation whose result document carries keys beyond the
// four (a payment's "unapplied"); the result is stored and returned as given.
nlohmann::json save_receipt(store::Store& store, std::string_view command, const OperationCall& call,
                            nlohmann::json result, const std::string& now);

// --- receipts from other devices ---------------------------------------------

// Admits one replicated receipt row under the store's replication depth.
void accept(store::Store& store, const nlohmann::json& receipt);
// Keeps a receipt this version cannot read yet; a receipt held before keeps
// its first text and place.
void hold(store::Store& store, const nlohmann::json& receipt);
// Ids of the held receipts of the company, in arrival order.
std::vector<std::string> held(store::Store& store);
// Admits every held receipt that has become readable; returns how many.
std::size_t apply_held(store::Store& store);
// A replicated update of one record, merged field by field over the before image.
void merge_update(store::Store& store, std::string_view table, std::string_view receipt_id,
                  const nlohmann::json& before, const nlohmann::json& row);
// (table, record id) of recorded merge conflicts whose record still waits in the outbox.
std::vector<std::pair<std::string, std::string>> open_conflicts(store::Store& store);

}  // namespace orvik_store::operation_receipts
