#include "orvik_store/stock/replenishment.hpp"

#include <array>
#include <nlohmann/json.hpp>

#include "orvik_common/json/json_fields.hpp"
#include "orvik_core/text/unicode_text.hpp"
#include "orvik_store/store/entity_repository.hpp"
#include "orvik_store/stock/replenishment_settings.hpp"
#include "orvik_store/store/row.hpp"
#include "orvik_store/sqlite/sqlite.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::stock {

using orvik_common::json::Fields;

namespace {

using nlohmann::json;

bool configured(const json& settings, const char* endpoint) {
    const json* sync = nullptr;
    if (settings.is_object()) {
        auto it = settings.find("sync");
        if (it != settings.end()) sync = &*it;
    }
    if (sync == nullptr || !sync->is_object()) return false;
    auto value = sync->find(endpoint);
    if (value == sync->end() || !value->is_string()) return false;
    return !orvik_core::text::is_blank(value->get_ref<const std::string&>());
}

// Some key of the row is missing from the stored row or holds another value.
bool differs(const json& row, const json& stored) {
    for (auto it = row.begin(); it != row.end(); ++it) {
        auto kept = stored.find(it.key());
        if (kept == stored.end() || *kept != it.value()) return true;
    }
    return false;
}

}  // namespace

bool protected_table(std::string_view table) {
    static constexpr std::array<std::string_view, 5> kProtected = {
        "shift_stock_reports", "shift_stock_report_lines", "purchase_requisitions", "purchase_requisition_lines",
        "replenishment_command_receipts"};
    for (auto name : kProtected) {
        if (name == table) return true;
    }
    return false;
}

std::optional<std::string> guard_raw(store::Store& store, std::string_view table, const json& row) {
    if (protected_table(table)) return std::string(kUseCommand);
    if (table != "pos_shifts") return std::nullopt;
    const std::string id = Fields(row).optional_text("id").value_or("");
    auto stored = store.entity("pos_shifts").by_id(id);
    if (!stored) {
        if (replenishment_policy(store)) return std::string(kOpenThroughFlow);
        return std::nullopt;
    }
    const bool guided = store.entity("shift_stock_reports").by_id("stock-" + id).has_value();
    if (guided && differs(row, *stored)) return std::string(kCompleteReportFirst);
    return std::nullopt;
}

bool replenishment_policy(store::Store& store) {
    json document = settings_document(store);
    if (!document.is_object()) return false;
    auto pos = document.find("pos");
    if (pos == document.end() || !pos->is_object()) return false;
    auto flag = pos->find("requireStockReportBeforeClose");
    return flag != pos->end() && flag->is_boolean() && flag->get<bool>();
}

bool replenishment_supported(store::Store& store) {
    auto& connection = store.connection();
    if (connection.query_int("SELECT EXISTS(SELECT 1 FROM sqlite_master WHERE name='sync_replenishment_capability')") ==
        0) {
        return false;
    }
    auto& statement =
        connection.cached("SELECT COALESCE((SELECT enabled FROM sync_replenishment_capability WHERE company_id=?1),0)");
    statement.bind(1, store.company_id());
    const bool enabled = statement.step() && statement.column_int(0) != 0;
    statement.reset();
    return enabled;
}

void set_replenishment_supported(store::Store& store, bool enabled) {
    auto& connection = store.connection();
    connection.exec(
        "CREATE TABLE IF NOT EXISTS sync_replenishment_capability(company_id TEXT PRIMARY KEY, enabled INTEGER NOT "
        "NULL)");
    auto& upsert = connection.cached(
        "INSERT INTO sync_replenishment_capability VALUES(?1,?2) ON CONFLICT(company_id) DO UPDATE SET "
        "enabled=excluded.enabled");
    upsert.bind(1, store.company_id()).bind(2, enabled ? 1 : 0);
    upsert.execute();
}

bool replenishment_authoring_supported(store::Store& store) {
    if (replenishment_supported(store)) return true;
    json document = settings_document(store);
    return !configured(document, "uploadEndpoint") && !configured(document, "pullEndpoint") &&
           !configured(document, "statusEndpoint");
}

}  // namespace orvik_store::stock
