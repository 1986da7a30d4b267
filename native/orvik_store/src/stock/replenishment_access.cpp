#include <nlohmann/json.hpp>
#include <span>
#include <vector>

#include "orvik_common/json/json_fields.hpp"
#include "orvik_core/access/permissions.hpp"
#include "orvik_core/access/workspace_action_permissions.hpp"
#include "orvik_core/sales/document_numbering.hpp"
#include "orvik_store/cloud_commands/refusal.hpp"
#include "orvik_store/sqlite/sqlite.hpp"
#include "orvik_store/stock/replenishment.hpp"
#include "orvik_store/stock/replenishment_settings.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::stock {

using nlohmann::json;

namespace {

bool live_row(const json& row) {
    const auto deleted = row.find("deleted_at");
    return deleted == row.end() || deleted->is_null();
}

std::vector<orvik_core::sales::DocumentNumberRecord> live_numbers(store::Store& store, std::string_view table) {
    // Refuses a table that is not in the catalogue before any SQL is built.
    const auto repository = store.entity(table);
    const bool numbered = repository.table().column("number") != nullptr;
    auto statement = store.connection().prepare("SELECT \"id\", " + std::string(numbered ? "\"number\"" : "NULL") +
                                                " FROM " + sqlite::quote_identifier(std::string(table)) +
                                                " WHERE company_id=?1 AND deleted_at IS NULL");
    statement.bind(1, store.company_id());
    std::vector<orvik_core::sales::DocumentNumberRecord> records;
    while (statement.step()) {
        orvik_core::sales::DocumentNumberRecord record;
        if (!statement.is_null(0)) record.id = statement.column_text(0);
        if (!statement.is_null(1)) record.number = statement.column_text(1);
        records.push_back(std::move(record));
    }
    return records;
}

}  // namespace

bool allowed(store::Store& store, std::string_view user_id, std::string_view permission) {
    const auto user = store.entity("app_users").by_id(user_id);
    const json row = user ? *user : json::object();
    const orvik_common::json::Fields fields(row);
    const std::string* company = fields.find_text("company_id");
    if (!user || !live_row(*user) || !company || *company != store.company_id())
        throw cloud_commands::fail("This record is unavailable in this business.");
    const auto active = user->find("is_active");
    const bool is_active = active != user->end() && ((active->is_boolean() && active->get<bool>()) ||
                                                     (active->is_number_integer() && active->get<std::int64_t>() == 1));
    if (!is_active) return false;
    const std::string* role = fields.find_text("role");
    if (!role) return false;
    if (orvik_core::access::role_has_permission(*role, permission)) return true;
    const json settings = settings_document(store);
    const auto roles = settings.find("accessRoles");
    if (roles == settings.end() || !roles->is_array()) return false;
    for (const auto& custom : *roles) {
        const auto id = custom.is_object() ? custom.find("id") : custom.end();
        if (custom.is_object() && id != custom.end() && id->is_string() && *id == *role &&
            orvik_core::access::custom_role_has_permission(custom, permission))
            return true;
    }
    return false;
}

std::string next_number(store::Store& store, std::string_view table, std::string_view prefix) {
    return orvik_core::sales::next_document_number(prefix, live_numbers(store, table));
}

namespace {

// The location's own series prefix when numbering is per location and the
// location is found; none for the company-wide series of the table.
std::optional<std::string> replenishment_location_series(store::Store& store, std::string_view prefix,
                                                         std::string_view location_id) {
    const json settings = settings_document(store);
    const auto per_location =
        settings.is_object() ? settings.value(json::json_pointer("/numbering/perLocation"), json()) : json();
    if (per_location != true) return std::nullopt;
    const auto location = store.entity("locations").by_id(location_id);
    if (!location) return std::nullopt;
    std::optional<std::string> code;
    if (const auto found = location->find("code"); found != location->end() && found->is_string())
        code = found->get<std::string>();
    return orvik_core::sales::location_series_prefix(prefix, code, true);
}

std::string replenishment_next_in_series(const std::optional<std::string>& series, std::string_view prefix,
                                         std::span<const orvik_core::sales::DocumentNumberRecord> records) {
    return series ? orvik_core::sales::next_series_document_number(*series, records, 4)
                  : orvik_core::sales::next_document_number(prefix, records);
}

}  // namespace

std::string next_location_number(store::Store& store, std::string_view table, std::string_view prefix,
                                 std::string_view location_id) {
    return replenishment_next_in_series(replenishment_location_series(store, prefix, location_id), prefix,
                                        live_numbers(store, table));
}

std::vector<std::string> next_location_numbers(store::Store& store, std::string_view table, std::string_view prefix,
                                               std::string_view location_id, std::size_t count) {
    std::vector<std::string> numbers;
    if (count == 0) return numbers;
    const auto series = replenishment_location_series(store, prefix, location_id);
    numbers.push_back(replenishment_next_in_series(series, prefix, live_numbers(store, table)));
    // Each number given is the highest of its series and at least as wide as
    // any before it, so the table's rows plus it continue exactly as it alone.
    while (numbers.size() < count) {
        const orvik_core::sales::DocumentNumberRecord last{numbers.back(), std::nullopt};
        numbers.push_back(replenishment_next_in_series(series, prefix, std::span(&last, 1)));
    }
    return numbers;
}

}  // namespace orvik_store::stock
