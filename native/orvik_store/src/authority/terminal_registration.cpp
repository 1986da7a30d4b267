#include "orvik_store/authority/terminal_registration.hpp"

#include <nlohmann/json.hpp>

#include "orvik_common/ids/uuid.hpp"
#include "orvik_common/json/json_fields.hpp"
#include "orvik_core/text/unicode_text.hpp"
#include "orvik_store/store/error.hpp"
#include "orvik_store/outbox/pending_mutation_sink.hpp"
#include "orvik_store/store/row.hpp"
#include "orvik_store/sqlite/sqlite.hpp"
#include "orvik_store/store/store.hpp"
#include "orvik_store/authority/terminal_facts.hpp"
#include "orvik_store/authority/terminal_origins.hpp"

namespace orvik_store::authority {

using orvik_common::json::Fields;

namespace {

using nlohmann::json;

constexpr const char* kTerminalTable = "workspace_terminals";

std::string assignment_scope(std::string_view first, std::string_view second) {
    std::string scope(first);
    scope += '/';
    scope += second;
    return scope;
}

std::optional<std::string> assignment(store::Store& store, const std::string& scope) {
    auto& statement = store.connection().cached(
        "SELECT terminal_id FROM local_terminal_assignments WHERE company_id=?1 AND scope=?2");
    statement.bind(1, store.company_id()).bind(2, scope);
    std::optional<std::string> terminal_id;
    if (statement.step() && !statement.is_null(0)) terminal_id = statement.column_text(0);
    statement.reset();
    return terminal_id;
}

void assign(store::Store& store, const std::string& scope, const std::string& terminal_id) {
    auto& insert = store.connection().cached("INSERT INTO local_terminal_assignments VALUES(?1,?2,?3)");
    insert.bind(1, store.company_id()).bind(2, scope).bind(3, terminal_id);
    insert.execute();
}

bool record_text_equals(const json& record, const char* key, std::string_view expected) {
    return Fields(record).optional_text(key) == expected;
}

// Writes the terminal record and queues it for the cloud.
void publish(store::Store& store, const json& record, const char* operation) {
    outbox::PendingMutationSink outbox(store.company_id());
    outbox.before_write(store);
    accept_terminal_fact(store, kTerminalTable, record);
    const std::string& id = record["id"].get_ref<const std::string&>();
    outbox.record(store.connection(), outbox::MutationRecord{kTerminalTable, operation, id, &record});
}

std::optional<std::string> recorded_device(std::string_view hub_id, std::string_view kind,
                                           const std::optional<std::string>& device_id) {
    if (!device_id || kind != "peer") return std::nullopt;
    std::string trimmed = orvik_core::text::trim_white_space(*device_id);
    if (trimmed.empty() || trimmed == hub_id) return std::nullopt;
    return trimmed;
}

json find_or_create(store::Store& store, std::string_view hub_id, const std::string& scope, std::string_view name,
                    std::string_view kind, const std::optional<std::string>& device) {
    if (auto terminal_id = assignment(store, scope)) {
        auto terminal = read_terminal_fact(store.connection(), store.company_id(), kTerminalTable, *terminal_id);
        if (!terminal) throw store::StoreError::write_refused("TERMINAL_REGISTRATION_REQUIRED");
        if (record_text_equals(*terminal, "authorityHubId", hub_id) && record_text_equals(*terminal, "kind", kind))
            return *terminal;
        throw store::StoreError::write_refused("TERMINAL_ASSIGNMENT_MISMATCH");
    }
    if (kind == "hub") {
        std::optional<json> found;
        int count = 0;
        for (auto& terminal : all_terminal_facts(store, kTerminalTable)) {
            if (!record_text_equals(terminal, "authorityHubId", hub_id) || !record_text_equals(terminal, "kind", "hub"))
                continue;
            ++count;
            found = std::move(terminal);
        }
        if (count >= 2) throw store::StoreError::write_refused("TERMINAL_HUB_AMBIGUOUS");
        if (found) {
            assign(store, scope, (*found)["id"].get<std::string>());
            return *found;
        }
    }
    json record = {{"id", orvik_common::ids::new_uuid_v4()},
                   {"companyId", store.company_id()},
                   {"registrationId", orvik_common::ids::new_uuid_v4()},
                   {"authorityHubId", std::string(hub_id)},
                   {"name", std::string(name)},
                   {"kind", std::string(kind)}};
    if (device) record["deviceId"] = *device;
    publish(store, record, "insert");
    assign(store, scope, record["id"].get<std::string>());
    return record;
}

}  // namespace

json register_device(store::Store& store, std::string_view hub_id, std::string_view key, std::string_view name,
                     std::string_view kind, const std::optional<std::string>& device_id) {
    const std::optional<std::string> device = recorded_device(hub_id, kind, device_id);
    ensure_terminal_tables(store.connection());
    if (hub_id.empty() || (kind != "peer" && kind != "hub"))
        throw store::StoreError::write_refused("TERMINAL_HUB_REQUIRED");
    const std::string scope = assignment_scope(hub_id, key);
    json terminal = store.transaction(
        [&](store::Store& inside) { return find_or_create(inside, hub_id, scope, name, kind, device); });
    auto known = terminal.find("deviceId");
    if (!device || (known != terminal.end() && !known->is_null())) return terminal;
    return store.transaction([&](store::Store& inside) {
        terminal["deviceId"] = *device;
        publish(inside, terminal, "update");
        return terminal;
    });
}

json register_terminal(store::Store& store, std::string_view hub_id, std::string_view key, std::string_view name,
                       std::string_view kind) {
    return register_device(store, hub_id, key, name, kind, std::nullopt);
}

std::optional<json> assigned(store::Store& store, std::string_view first, std::string_view second) {
    ensure_terminal_tables(store.connection());
    auto terminal_id = assignment(store, assignment_scope(first, second));
    if (!terminal_id) return std::nullopt;
    return read_terminal_fact(store.connection(), store.company_id(), kTerminalTable, *terminal_id);
}

std::optional<json> peer(store::Store& store, std::string_view hub_binding) {
    return assigned(store, "peer", hub_binding);
}

void remember_peer(store::Store& store, std::string_view hub_binding, const json& terminal_context) {
    json terminal = validate_terminal_context(store, terminal_context);
    auto& upsert = store.connection().cached(
        "INSERT INTO local_terminal_assignments VALUES(?1,?2,?3) ON CONFLICT(company_id,scope) DO UPDATE SET "
        "terminal_id=excluded.terminal_id");
    upsert.bind(1, store.company_id())
        .bind(2, assignment_scope("peer", hub_binding))
        .bind(3, terminal["id"].get<std::string>());
    upsert.execute();
}

}  // namespace orvik_store::authority
