// What the costing step reads from the store: a product's movements, the
// company's movements, a product's own cost and the costing settings.

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>

#include "orvik_common/number/number_text.hpp"
#include "orvik_core/money/rounding.hpp"
#include "orvik_core/text/js_number.hpp"
#include "orvik_store/store/entity_repository.hpp"
#include "orvik_store/store/error.hpp"
#include "orvik_store/stock/replenishment_settings.hpp"
#include "orvik_store/store/row.hpp"
#include "orvik_store/sqlite/sqlite.hpp"
#include "orvik_store/stock/costing.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::stock {

namespace rules = orvik_core::stock;
using nlohmann::json;

namespace {

// The fourteen columns movement_of reads, in its order.
constexpr const char* kMovementSelect =
    "SELECT \"id\", \"product_id\", \"location_id\", \"type\", \"qty\", \"unit_cost\", \"date\", "
    "\"created_at\", \"number\", \"related_document_id\", \"related_document_line_id\", "
    "\"related_document_type\", \"cost_lots\", \"cost_status\" FROM \"stock_movements\" ";
constexpr int kMovementColumns = 14;

// Every history lookup reads in rowid order, so that a product's whole
// history and the parts of it looked up one by one agree on their order.
const std::string& product_query() {
    static const std::string sql = std::string(kMovementSelect) +
                                   "WHERE \"company_id\" = ?1 AND \"product_id\" = ?2 AND \"deleted_at\" IS NULL "
                                   "ORDER BY rowid";
    return sql;
}

const std::string& id_query() {
    static const std::string sql = std::string(kMovementSelect) +
                                   "WHERE \"id\" = ?3 AND \"company_id\" = ?1 AND \"product_id\" = ?2 "
                                   "AND \"deleted_at\" IS NULL ORDER BY rowid";
    return sql;
}

const std::string& document_query() {
    static const std::string sql = std::string(kMovementSelect) +
                                   "WHERE \"company_id\" = ?1 AND \"related_document_id\" = ?3 "
                                   "AND \"product_id\" = ?2 AND \"deleted_at\" IS NULL ORDER BY rowid";
    return sql;
}

// Rows without a document: a null or empty "related_document_id".
const std::string& moment_query() {
    static const std::string sql = std::string(kMovementSelect) +
                                   "WHERE \"company_id\" = ?1 AND \"product_id\" = ?2 AND \"created_at\" = ?3 "
                                   "AND coalesce(\"related_document_id\", '') = '' AND \"deleted_at\" IS NULL "
                                   "ORDER BY rowid";
    return sql;
}

std::vector<rules::CostMovement> read_product_rows(store::Store& store, const std::string& sql,
                                                   std::string_view product_id, std::string_view key) {
    auto& statement = store.connection().cached(sql);
    statement.bind(1, store.company_id()).bind(2, product_id).bind(3, key);
    std::vector<rules::CostMovement> movements;
    while (statement.step()) movements.push_back(movement_of(statement));
    statement.reset();
    return movements;
}

const std::string& company_query() {
    static const std::string sql =
        std::string(kMovementSelect) + "WHERE \"company_id\" = ?1 AND \"deleted_at\" IS NULL";
    return sql;
}

sqlite::Value column(const sqlite::Statement& row, int index) {
    if (index >= row.column_count())
        throw store::StoreError::sqlite(25 /* SQLITE_RANGE */, "column index out of range");
    return row.column_value(index);
}

std::string text_column(const sqlite::Statement& row, int index) {
    const auto value = column(row, index);
    if (const auto* text = std::get_if<std::string>(&value)) return store::valid_utf8(*text);
    if (const auto* whole = std::get_if<std::int64_t>(&value)) return std::to_string(*whole);
    if (const auto* real = std::get_if<double>(&value)) return orvik_common::number::core_real_text(*real);
    if (const auto* blob = std::get_if<sqlite::Blob>(&value)) return store::valid_utf8(blob->bytes);
    return {};
}

double number_column(const sqlite::Statement& row, int index) {
    const auto value = column(row, index);
    if (const auto* whole = std::get_if<std::int64_t>(&value)) return static_cast<double>(*whole);
    if (const auto* real = std::get_if<double>(&value)) return *real;
    if (const auto* text = std::get_if<std::string>(&value)) return orvik_core::text::js_to_number(json(*text), 0);
    return 0;
}

std::optional<std::string> optional_text(std::string text) {
    if (text.empty()) return std::nullopt;
    return text;
}

std::vector<rules::CostMovement> read_movements(sqlite::Statement& statement) {
    std::vector<rules::CostMovement> movements;
    while (statement.step()) movements.push_back(movement_of(statement));
    statement.reset();
    return movements;
}

}  // namespace

rules::CostMovement movement_of(const sqlite::Statement& row) {
    rules::CostMovement m;
    m.id = text_column(row, 0);
    m.product_id = text_column(row, 1);
    m.location_id = text_column(row, 2);
    m.type = text_column(row, 3);
    m.qty = number_column(row, 4);
    m.unit_cost = number_column(row, 5);
    m.day = rules::day(text_column(row, 6));
    m.created_at = text_column(row, 7);
    m.number = text_column(row, 8);
    m.related_document_id = optional_text(text_column(row, 9));
    m.related_document_line_id = optional_text(text_column(row, 10));
    m.related_document_type = optional_text(text_column(row, 11));
    const json lots = text_column(row, 12);
    m.cost_lots = rules::parse_cost_lots(&lots);
    m.cost_status = optional_text(text_column(row, 13));
    static_assert(kMovementColumns == 14);
    return m;
}

std::vector<rules::CostMovement> product_movements(store::Store& store, std::string_view product_id) {
    auto& statement = store.connection().cached(product_query());
    statement.bind(1, store.company_id()).bind(2, product_id);
    return read_movements(statement);
}

std::optional<rules::CostMovement> product_movement(store::Store& store, std::string_view product_id,
                                                    std::string_view id) {
    auto found = read_product_rows(store, id_query(), product_id, id);
    if (found.empty()) return std::nullopt;
    return std::move(found.front());
}

std::vector<rules::CostMovement> product_movements_of_document(store::Store& store, std::string_view product_id,
                                                               std::string_view document) {
    return read_product_rows(store, document_query(), product_id, document);
}

std::vector<rules::CostMovement> product_movements_created_at(store::Store& store, std::string_view product_id,
                                                              std::string_view created_at) {
    return read_product_rows(store, moment_query(), product_id, created_at);
}

std::vector<rules::CostMovement> all_movements(store::Store& store) {
    auto& statement = store.connection().cached(company_query());
    statement.bind(1, store.company_id());
    return read_movements(statement);
}

// Only the one column: the step asks once per movement it costs.
double product_cost(store::Store& store, std::string_view product_id) {
    static const schema::ColumnSpec* const column = schema::table("products")->column("unit_cost");
    auto& statement = store.connection().cached("SELECT \"unit_cost\" FROM \"products\" WHERE \"id\" = ?1");
    statement.bind(1, product_id);
    std::optional<json> cost;
    if (statement.step()) cost = store::column_json(*column, statement, 0);
    statement.reset();
    if (!cost || !cost->is_number()) return 0;
    return cost->get<double>();
}

rules::CostingSettings costing_settings(store::Store& store) {
    return rules::CostingSettings::from_settings(stock::settings_document(store));
}

double number(const json& row) {
    const auto qty = row.find("qty");
    if (qty == row.end()) return 0;
    return orvik_core::text::js_to_number(*qty, 0);
}

json stored_cost(double value, bool exempt) {
    if (!std::isfinite(value)) return nullptr;
    if (exempt && value > 0) return value;
    return orvik_core::money::round_half_away_plain_zero(value, 4);
}

}  // namespace orvik_store::stock
