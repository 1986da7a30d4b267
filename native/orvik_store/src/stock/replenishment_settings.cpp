#include "orvik_store/stock/replenishment_settings.hpp"

#include <nlohmann/json.hpp>

#include "orvik_common/json/json_fields.hpp"
#include "orvik_store/store/entity_repository.hpp"
#include "orvik_store/store/row.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::stock {

using orvik_common::json::Fields;

using nlohmann::json;

std::optional<json> settings_row(store::Store& store) {
    for (auto& row : store.entity("company_settings").all()) {
        if (Fields(row).optional_text("key") == "desktop") return row;
    }
    return std::nullopt;
}

json settings_document(store::Store& store) {
    auto row = settings_row(store);
    if (!row) return json::object();
    json parsed = json::parse(Fields(*row).optional_text("payload").value_or(""), nullptr, false);
    if (parsed.is_discarded()) return json::object();
    return parsed;
}

}  // namespace orvik_store::stock
