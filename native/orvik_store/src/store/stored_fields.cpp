#include "orvik_store/store/stored_fields.hpp"

#include <nlohmann/json.hpp>
#include <string>

#include "orvik_core/sales/sales_order_status.hpp"
#include "orvik_store/store/entity_repository.hpp"
#include "orvik_store/store/error.hpp"
#include "orvik_store/schema/schema.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::store {

namespace {

using nlohmann::json;

constexpr const char* kControl = "__from_stored";

void copy_fields(const json& control, const json& stored, json& row) {
    auto fields = control.find("fields");
    if (fields == control.end() || !fields->is_array()) return;
    for (const auto& field : *fields) {
        if (!field.is_string()) continue;
        const auto& name = field.get_ref<const std::string&>();
        if (auto value = stored.find(name); value != stored.end()) row[name] = *value;
    }
}

std::string status_to_save(std::string_view table, const json& control, const json& stored, const json& row) {
    auto stored_status = stored.find("status");
    std::string stored_text =
        stored_status != stored.end() && stored_status->is_string() ? stored_status->get<std::string>() : std::string();
    const json* requested = nullptr;
    auto map = control.find("status");
    if (map != control.end() && map->is_object()) {
        if (auto entry = map->find(stored_text); entry != map->end()) requested = &*entry;
    } else if (auto own = row.find("status"); own != row.end()) {
        requested = &*own;
    }
    std::string requested_text = requested && requested->is_string() ? requested->get<std::string>() : stored_text;
    if (table == "sales_orders") {
        return orvik_core::sales::resolve_sales_order_save_status(stored_text, requested_text);
    }
    return requested_text;
}

}  // namespace

void apply_stored_fields(store::Store& store, std::string_view table, nlohmann::json& row) {
    if (!row.is_object()) return;
    auto found = row.find(kControl);
    if (found == row.end()) return;
    json control = std::move(*found);
    row.erase(found);

    auto id = row.find("id");
    if (id == row.end() || !id->is_string()) return;
    if (schema::table(table) == nullptr) throw StoreError::unknown_table(std::string(table));

    auto stored = store.entity(table).by_id(id->get<std::string>());
    if (!stored) return;

    if (control.is_object()) copy_fields(control, *stored, row);
    row["status"] = status_to_save(table, control.is_object() ? control : json::object(), *stored, row);

    auto version = stored->find("version");
    if (version != stored->end() && version->is_number_integer()) {
        row["version"] = version->get<std::int64_t>() + 1;
    }
}

}  // namespace orvik_store::store
