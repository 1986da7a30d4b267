// Receipts that arrive from other devices: admitted, held, or refused whole.

#include <nlohmann/json.hpp>

#include "orvik_common/json/json_parse.hpp"
#include "orvik_common/json/json_writer.hpp"
#include "orvik_store/cloud_commands/refusal.hpp"
#include "orvik_store/operation_receipts/contract.hpp"
#include "orvik_store/operation_receipts/receipts.hpp"
#include "orvik_store/operation_receipts/row_reading.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::operation_receipts {

using nlohmann::json;

namespace {

constexpr const char* kOtherBusiness = "Receipt belongs to another business.";
constexpr const char* kReceiptChanged = "An accepted operation receipt cannot be changed.";
constexpr const char* kMissingRows = "Missing operation rows.";
constexpr const char* kInvalidRow = "Invalid operation row.";
constexpr const char* kUnexpectedRow = "Unexpected operation row.";
constexpr const char* kCrossBusinessRow = "Cross-business operation row.";
constexpr const char* kIdentityUsed = "Operation row identity already used.";
constexpr const char* kInvalidHeld = "Invalid held operation receipt.";

void ensure_holds(store::Store& store) {
    store.connection().exec(
        "CREATE TABLE IF NOT EXISTS operation_receipt_holds (company_id TEXT NOT NULL, receipt_id TEXT NOT NULL, "
        "receipt_json TEXT NOT NULL, PRIMARY KEY(company_id, receipt_id))");
}

void ensure_conflicts(store::Store& store) {
    store.connection().exec(
        "CREATE TABLE IF NOT EXISTS operation_receipt_conflicts (company_id TEXT NOT NULL, table_name TEXT NOT NULL, "
        "record_id TEXT NOT NULL, receipt_id TEXT NOT NULL, PRIMARY KEY(company_id, table_name, record_id, "
        "receipt_id))");
}

// Every member of the arriving row is in the stored one with an equal value.
bool holds_all_of(const json& stored, const json& arriving) {
    for (const auto& [key, value] : arriving.items()) {
        const auto found = stored.find(key);
        if (found == stored.end() || *found != value) return false;
    }
    return true;
}

void admit_row(store::Store& store, const std::string& command, const std::string& receipt_id, const json& entry) {
    if (!entry.is_object()) throw cloud_commands::fail(kInvalidRow);
    const auto row_at = entry.find("row");
    if (row_at == entry.end() || !row_at->is_object()) throw cloud_commands::fail(kInvalidRow);
    const json& row = *row_at;
    const std::string table = text_of(entry, "table");
    const auto mode = write_mode(command, table);
    if (!mode) throw cloud_commands::fail(kUnexpectedRow);
    if (text_of(row, "company_id") != store.company_id()) throw cloud_commands::fail(kCrossBusinessRow);
    const auto before = entry.find("before");
    if (before != entry.end() && before->is_object()) {
        if (*mode != Write::Update || text_of(*before, "id") != text_of(row, "id"))
            throw cloud_commands::fail(kUnexpectedRow);
        merge_update(store, table, receipt_id, *before, row);
        return;
    }
    if (*mode == Write::Update) {
        merge_update(store, table, receipt_id, json::object(), row);
        return;
    }
    auto repository = store.entity(table);
    const auto stored = repository.by_id(text_of(row, "id"));
    if (!stored) {
        repository.save(row);
        return;
    }
    if (*stored == row) return;
    if (version(*stored) > version(row)) return;  // the stored row is newer and stays
    throw cloud_commands::fail(kIdentityUsed);
}

void admit(store::Store& store, const json& receipt) {
    if (text_of(receipt, "company_id") != store.company_id()) throw cloud_commands::fail(kOtherBusiness);
    if (!readable(receipt)) {
        hold(store, receipt);
        return;
    }
    const std::string command = text_of(receipt, "command");
    const json result = orvik_common::json::parse(text_of(receipt, "result_json"));
    store.transaction([&](store::Store& s) {
        auto receipts = s.entity(kReceiptsTable);
        const std::string id = text_of(receipt, "id");
        if (const auto stored = receipts.by_id(id)) {
            if (!holds_all_of(*stored, receipt)) throw cloud_commands::fail(kReceiptChanged);
            return;
        }
        const auto writes = result.find("writes");
        if (writes == result.end() || !writes->is_array() || writes->empty()) throw cloud_commands::fail(kMissingRows);
        for (const auto& entry : *writes) admit_row(s, command, id, entry);
        receipts.save(receipt);
    });
}

}  // namespace

void accept(store::Store& store, const json& receipt) {
    store.with_replication([&](store::Store& s) { admit(s, receipt); });
}

void hold(store::Store& store, const json& receipt) {
    ensure_holds(store);
    auto& insert = store.connection().cached(
        "INSERT OR IGNORE INTO operation_receipt_holds (company_id, receipt_id, receipt_json) VALUES (?1, ?2, ?3)");
    insert.bind(1, store.company_id()).bind(2, text_of(receipt, "id")).bind(3, orvik_common::json::write_json(receipt));
    insert.execute();
}

std::vector<std::string> held(store::Store& store) {
    std::vector<std::string> ids;
    if (!store.connection().table_exists("operation_receipt_holds")) return ids;
    auto query =
        store.connection().prepare("SELECT receipt_id FROM operation_receipt_holds WHERE company_id=?1 ORDER BY rowid");
    query.bind(1, store.company_id());
    while (query.step()) ids.push_back(query.column_text(0));
    return ids;
}

std::size_t apply_held(store::Store& store) {
    if (!store.connection().table_exists("operation_receipt_holds")) return 0;
    std::vector<std::string> texts;
    {
        auto query = store.connection().prepare(
            "SELECT receipt_json FROM operation_receipt_holds WHERE company_id=?1 ORDER BY rowid");
        query.bind(1, store.company_id());
        while (query.step()) texts.push_back(query.column_text(0));
    }
    std::size_t applied = 0;
    for (const auto& text : texts) {
        json receipt;
        try {
            receipt = orvik_common::json::parse(text);
        } catch (const orvik_common::json::ParseError&) {
            throw cloud_commands::fail(kInvalidHeld);
        }
        if (!receipt.is_object()) throw cloud_commands::fail(kInvalidHeld);
        if (!readable(receipt)) continue;
        accept(store, receipt);
        auto remove =
            store.connection().prepare("DELETE FROM operation_receipt_holds WHERE company_id=?1 AND receipt_id=?2");
        remove.bind(1, store.company_id()).bind(2, text_of(receipt, "id"));
        remove.execute();
        ++applied;
    }
    return applied;
}

void merge_update(store::Store& store, std::string_view table, std::string_view receipt_id, const json& before,
                  const json& row) {
    auto repository = store.entity(table);
    const std::string id = text_of(row, "id");
    const auto stored = repository.by_id(id);
    if (!stored) {
        repository.save(row);
        return;
    }
    json merged = *stored;
    bool conflict = false;
    std::optional<bool> waiting;                    // asked of the outbox once, when first needed
    for (const auto& [key, value] : row.items()) {  // keys ascending
        if (key == "version" || key == "updated_at") continue;
        const auto was = before.find(key);
        if (was != before.end() && *was == value) continue;  // the operation left this field alone
        const auto now = stored->find(key);
        if (now != stored->end() && *now == value) continue;
        const bool stored_is_before = (now == stored->end() && was == before.end()) ||
                                      (now != stored->end() && was != before.end() && *now == *was);
        if (!stored_is_before) {
            if (!waiting) waiting = pending(store, table, id);
            if (*waiting) {
                conflict = true;
                continue;
            }
        }
        merged[key] = value;
    }
    merged["version"] = std::max(version(*stored), version(row));
    // A newer local stamp is not set back by an older arriving one.
    const std::string arriving_stamp = text_of(row, "updated_at");
    if (arriving_stamp > text_of(merged, "updated_at")) merged["updated_at"] = arriving_stamp;
    repository.save(merged);
    if (!conflict) return;
    ensure_conflicts(store);
    auto insert = store.connection().prepare(
        "INSERT OR IGNORE INTO operation_receipt_conflicts (company_id, table_name, record_id, receipt_id) "
        "VALUES (?1, ?2, ?3, ?4)");
    insert.bind(1, store.company_id()).bind(2, table).bind(3, id).bind(4, receipt_id);
    insert.execute();
}

std::vector<std::pair<std::string, std::string>> open_conflicts(store::Store& store) {
    ensure_conflicts(store);
    std::vector<std::pair<std::string, std::string>> pairs;
    {
        auto query = store.connection().prepare(
            "SELECT DISTINCT table_name, record_id FROM operation_receipt_conflicts WHERE company_id=?1 "
            "ORDER BY rowid");
        query.bind(1, store.company_id());
        while (query.step()) pairs.emplace_back(query.column_text(0), query.column_text(1));
    }
    std::vector<std::pair<std::string, std::string>> open;
    for (auto& pair : pairs)
        if (pending(store, pair.first, pair.second)) open.push_back(std::move(pair));
    return open;
}

}  // namespace orvik_store::operation_receipts
