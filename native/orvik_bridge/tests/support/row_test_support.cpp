#include "support/row_test_support.hpp"

#include "support/bridge_test_support.hpp"
#include "orvik_bridge/registry/registry.hpp"
#include "orvik_store/causal_fields/events.hpp"
#include "orvik_store/causal_fields/snapshots.hpp"
#include "orvik_store/store/store.hpp"
#include "orvik_store/outbox/sync_retirements.hpp"

namespace bridge_test {

using nlohmann::json;
using orvik_store::store::Store;

json stamped_row(const std::string& id, const json& columns) {
    json row = {{"id", id},
                {"company_id", kCompany},
                {"created_at", "2026-01-01T00:00:00.000Z"},
                {"updated_at", "2026-01-01T00:00:00.000Z"},
                {"version", 1}};
    for (auto it = columns.begin(); it != columns.end(); ++it) row[it.key()] = it.value();
    return row;
}

json customer_row(const std::string& id, const std::string& name) {
    return stamped_row(id, {{"name", name}, {"phone", "555-0100"}});
}

json supplier_row(const std::string& id, const std::string& name) { return stamped_row(id, {{"name", name}}); }

json product_row(const std::string& id, const std::string& name, double unit_price) {
    return stamped_row(id, {{"name", name}, {"sku", "SKU-" + id}, {"unit_price", unit_price}});
}

json adjustment_row(const std::string& id, double qty) {
    return stamped_row(id, {{"number", "ADJ-" + id},
                            {"date", "2026-01-02"},
                            {"product_id", "p-1"},
                            {"product", "Widget"},
                            {"type", "adjustment"},
                            {"qty", qty},
                            {"location_id", "loc-1"},
                            {"location", "Main"},
                            {"unit_cost", 2.0},
                            {"note", ""}});
}

std::vector<QueuedItem> queued_items(long long handle) {
    return orvik_bridge::registry::with_store(handle, [](Store& store) {
        auto statement = store.connection().prepare(
            "SELECT id, \"table\", operation, record_id, payload FROM pending_mutations ORDER BY sequence, rowid");
        std::vector<QueuedItem> items;
        while (statement.step()) {
            json payload = statement.is_null(4) ? json(nullptr) : json::parse(statement.column_text(4));
            items.push_back({statement.column_text(0), statement.column_text(1), statement.column_text(2),
                             statement.column_text(3), std::move(payload)});
        }
        return items;
    });
}

void retire(long long handle, const std::string& table, const std::string& id) {
    orvik_bridge::registry::with_store(handle,
                                       [&](Store& store) { orvik_store::outbox::record_retirement(store, table, id); });
}

void set_causal(long long handle, bool enabled, bool adoption) {
    orvik_bridge::registry::with_store(handle, [&](Store& store) {
        orvik_store::causal_fields::set_enabled(store, enabled);
        if (adoption) orvik_store::causal_fields::set_adoption_enabled(store, true);
    });
}

void set_write_refusal(long long handle, const std::string& sentence) {
    orvik_bridge::registry::with_open(handle, [&](orvik_bridge::registry::Open& open) {
        open.write_refusal->with([&](std::optional<std::string>& held) { held = sentence; });
    });
}

long long count_rows(long long handle, const std::string& sql) {
    return orvik_bridge::registry::with_store(handle, [&](Store& store) { return store.connection().query_int(sql); });
}

long long causal_node_count(long long handle, const std::string& condition) {
    return orvik_bridge::registry::with_store(handle, [&](Store& store) {
        orvik_store::causal_fields::ensure(store);
        return store.connection().query_int("SELECT COUNT(*) FROM sync_causal_nodes WHERE " + condition);
    });
}

void record_causal_value(long long handle, const std::string& table, const std::string& id, const std::string& field,
                         const json& value) {
    orvik_bridge::registry::with_store(handle, [&](Store& store) {
        orvik_store::causal_fields::Operation operation{"op-" + field + "-" + id, "cloud", value, {}};
        orvik_store::causal_fields::insert_for(store, table, id, field, operation, "cmd-" + id, true, std::nullopt);
    });
}

}  // namespace bridge_test
