#include <nlohmann/json.hpp>

#include "orvik_bridge/api/workspace/row_writes.hpp"
#include "orvik_bridge/api/workspace/workspace.hpp"
#include "orvik_bridge/api/workspace/write_refusals.hpp"
#include "orvik_common/json/json_writer.hpp"
#include "orvik_store/document_snapshots/document_snapshots.hpp"
#include "orvik_store/store/entity_repository.hpp"
#include "orvik_store/store/repositories.hpp"
#include "orvik_store/store/store.hpp"
#include "orvik_store/outbox/sync_retirements.hpp"

namespace orvik_bridge::api::workspace {

using orvik_store::store::Store;
using registry::Open;

namespace {

std::string array_text(const std::vector<nlohmann::json>& rows) {
    return orvik_common::json::write_json(nlohmann::json(rows));
}

std::int64_t next_version(const nlohmann::json& row) {
    auto version = row.find("version");
    if (version != row.end() && version->is_number_integer()) {
        if (version->is_number_unsigned()) {
            auto value = version->get<std::uint64_t>();
            if (value < static_cast<std::uint64_t>(INT64_MAX)) return static_cast<std::int64_t>(value) + 1;
        } else {
            auto value = version->get<std::int64_t>();
            if (value < INT64_MAX) return value + 1;
        }
    }
    return 1;
}

}  // namespace

std::optional<std::string> read_by_id(Handle handle, const std::string& table, const std::string& id) {
    return registry::with_store(handle, [&](Store& store) -> std::optional<std::string> {
        auto row = store.entity(table).by_id(id);
        if (!row) return std::nullopt;
        return orvik_common::json::write_json(*row);
    });
}

std::string read_all(Handle handle, const std::string& table) {
    return registry::with_store(handle, [&](Store& store) { return store.entity(table).all_text(); });
}

void save_row(Handle handle, const std::string& table, const std::string& row, WriteAccess access) {
    nlohmann::json parsed = parse_row(row);
    registry::with_open(handle, [&](Open& open) { save_intent_row_asking(open, table, parsed, access, true); });
}

void save_rows(Handle handle, const std::string& table, const std::string& rows, WriteAccess access) {
    std::vector<nlohmann::json> parsed = parse_rows(rows);
    registry::with_open(handle, [&](Open& open) {
        open.store->transaction([&](Store&) {
            for (const auto& row : parsed) save_intent_row_asking(open, table, row, access, true);
        });
    });
}

bool delete_row(Handle handle, const std::string& table, const std::string& id, const std::string& stamp,
                WriteAccess access) {
    return registry::with_open(handle, [&](Open& open) {
        auto repository = entity(open, table, access);
        std::optional<nlohmann::json> stored = repository.by_id(id);
        if (!stored) return false;
        if (auto refusal = lan_invoice_refusal(open, table, *stored, access, true)) throw error::BridgeError(*refusal);
        std::int64_t version = next_version(*stored);
        (*stored)["deleted_at"] = stamp;
        (*stored)["updated_at"] = stamp;
        (*stored)["version"] = version;
        if (access == kBusinessData || access == kAppAudit) {
            if (auto refusal = orvik_store::document_snapshots::guard_legacy_row(*open.store, table, *stored)) {
                throw error::BridgeError(*refusal);
            }
        }
        repository.save(*stored);
        return true;
    });
}

std::vector<std::string> search_workspace(Handle handle, const std::string& kind, const std::string& query) {
    return registry::with_store(handle, [&](Store& store) {
        std::vector<std::string> ids = store.search_ids(kind, query);
        std::vector<std::string> unique;
        for (auto& id : ids)
            if (std::find(unique.begin(), unique.end(), id) == unique.end()) unique.push_back(std::move(id));
        return unique;
    });
}

std::string sellable_products(Handle handle) {
    return registry::with_store(handle, [](Store& store) { return array_text(store.products().sellable()); });
}

std::string retired_records(Handle handle) {
    return registry::with_store(handle, [](Store& store) {
        nlohmann::json snapshot = orvik_store::outbox::retirements_snapshot(store);
        nlohmann::json by_table = nlohmann::json::object();
        auto records = snapshot.find("records");
        if (records != snapshot.end() && records->is_array()) {
            for (const auto& record : *records) {
                auto table = record.find("tableName");
                auto id = record.find("recordId");
                if (table == record.end() || id == record.end() || !table->is_string() || !id->is_string()) continue;
                by_table[table->get<std::string>()].push_back(*id);
            }
        }
        return orvik_common::json::write_json(by_table);
    });
}

}  // namespace orvik_bridge::api::workspace
