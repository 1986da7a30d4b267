#include "orvik_store/authority/terminal_origins.hpp"

#include <nlohmann/json.hpp>

#include "orvik_common/json/json_fields.hpp"
#include "orvik_store/store/error.hpp"
#include "orvik_store/sqlite/sqlite.hpp"

namespace orvik_store::authority {

using orvik_common::json::Fields;

namespace {

using nlohmann::json;

}  // namespace

json origin_from_fact(const json& sale_origin) {
    return json{{"version", 1},
                {"terminalId", Fields(sale_origin).at("terminalId")},
                {"registrationId", Fields(sale_origin).at("registrationId")},
                {"authorityHubId", Fields(sale_origin).at("originHubId")}};
}

std::optional<json> read_terminal_fact(sqlite::Connection& connection, std::string_view company_id,
                                       std::string_view table, std::string_view id) {
    const char* sql = nullptr;
    if (table == "workspace_terminals") {
        sql = "SELECT body FROM workspace_terminals WHERE company_id=?1 AND id=?2";
    } else if (table == "sync_sale_origins") {
        sql = "SELECT body FROM sync_sale_origins WHERE company_id=?1 AND id=?2";
    } else {
        throw store::StoreError::write_refused("Invalid terminal fact table");
    }
    auto& statement = connection.cached(sql);
    statement.bind(1, company_id).bind(2, id);
    std::optional<std::string> body;
    if (statement.step() && !statement.is_null(0)) body = statement.column_text(0);
    statement.reset();
    if (!body) return std::nullopt;
    json parsed = json::parse(*body, nullptr, false);
    if (parsed.is_discarded()) throw store::StoreError::write_refused("A stored terminal record is not valid JSON.");
    return parsed;
}

std::optional<json> queued_origin(sqlite::Connection& connection, std::string_view company_id,
                                  std::string_view sales_order_id) {
    if (!connection.object_exists("sync_sale_origins")) return std::nullopt;
    auto fact = read_terminal_fact(connection, company_id, "sync_sale_origins", sales_order_id);
    if (!fact) return std::nullopt;
    return origin_from_fact(*fact);
}

}  // namespace orvik_store::authority
