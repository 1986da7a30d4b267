#include "orvik_store/list_query/search.hpp"

#include <array>

#include "orvik_core/text/unicode_text.hpp"
#include "orvik_store/sqlite/sqlite.hpp"

namespace orvik_store::list_query {

namespace {

struct SearchSource {
    std::string_view table;
    std::string_view entity_type;
    std::string_view name_column;
    std::span<const std::string_view> secondary;
    std::span<const std::string_view> tertiary;
};

constexpr std::array<std::string_view, 4> kProductSecondary = {"sku", "barcode", "brand", "category"};
constexpr std::array<std::string_view, 1> kProductTertiary = {"description"};
constexpr std::array<std::string_view, 3> kCustomerSecondary = {"contact_name", "phone", "email"};
constexpr std::array<std::string_view, 1> kCustomerTertiary = {"billing_address"};
constexpr std::array<std::string_view, 3> kSupplierSecondary = {"contact", "phone", "email"};
constexpr std::array<std::string_view, 1> kSupplierTertiary = {"address"};

const std::array<SearchSource, 3> kSources = {{
    {"products", "product", "name", kProductSecondary, kProductTertiary},
    {"customers", "customer", "name", kCustomerSecondary, kCustomerTertiary},
    {"suppliers", "supplier", "name", kSupplierSecondary, kSupplierTertiary},
}};

constexpr std::string_view kCreateIndex =
    "CREATE VIRTUAL TABLE IF NOT EXISTS workspace_search USING fts5(\n"
    "    entity_type UNINDEXED,\n"
    "    entity_id UNINDEXED,\n"
    "    company_id UNINDEXED,\n"
    "    name,\n"
    "    secondary,\n"
    "    tertiary,\n"
    "    tokenize = 'unicode61 remove_diacritics 2'\n"
    ")";

constexpr std::string_view kSearchIds =
    "SELECT DISTINCT entity_id FROM (\n"
    "    SELECT entity_id FROM workspace_search\n"
    "    WHERE workspace_search MATCH ? AND entity_type = ? AND company_id = ?\n"
    "    UNION ALL\n"
    "    SELECT entity_id FROM workspace_search\n"
    "    WHERE entity_type = ? AND company_id = ?\n"
    "      AND (\n"
    "        lower(name) LIKE ? ESCAPE '\\'\n"
    "        OR lower(secondary) LIKE ? ESCAPE '\\'\n"
    "        OR lower(tertiary) LIKE ? ESCAPE '\\'\n"
    "      )\n"
    ")";

std::string text(std::string_view view) { return std::string(view); }

std::string insert_trigger(const SearchSource& source) {
    std::string secondary = search_expression(source.secondary, "new.");
    std::string tertiary = search_expression(source.tertiary, "new.");
    return "CREATE TRIGGER IF NOT EXISTS " + text(source.table) + "_search_insert\n" + "AFTER INSERT ON " +
           text(source.table) + " WHEN new.deleted_at IS NULL\n" + "BEGIN\n" +
           "    INSERT INTO workspace_search(entity_type, entity_id, company_id, name, secondary, "
           "tertiary)\n" +
           "    VALUES ('" + text(source.entity_type) + "', new.id, new.company_id, new." + text(source.name_column) +
           ", " + secondary + ", " + tertiary + ");\n" + "END";
}

std::string delete_trigger(const SearchSource& source) {
    return "CREATE TRIGGER IF NOT EXISTS " + text(source.table) + "_search_delete\n" + "AFTER DELETE ON " +
           text(source.table) + "\n" + "BEGIN\n" + "    DELETE FROM workspace_search WHERE entity_type = '" +
           text(source.entity_type) + "' AND entity_id = old.id;\n" + "END";
}

std::string update_trigger(const SearchSource& source) {
    std::string secondary = search_expression(source.secondary, "new.");
    std::string tertiary = search_expression(source.tertiary, "new.");
    return "CREATE TRIGGER IF NOT EXISTS " + text(source.table) + "_search_update\n" + "AFTER UPDATE ON " +
           text(source.table) + "\n" + "BEGIN\n" + "    DELETE FROM workspace_search WHERE entity_type = '" +
           text(source.entity_type) + "' AND entity_id = old.id;\n" +
           "    INSERT INTO workspace_search(entity_type, entity_id, company_id, name, secondary, "
           "tertiary)\n" +
           "    SELECT '" + text(source.entity_type) + "', new.id, new.company_id, new." + text(source.name_column) +
           ", " + secondary + ", " + tertiary + "\n" + "    WHERE new.deleted_at IS NULL;\n" + "END";
}

std::string refill(const SearchSource& source) {
    return "INSERT INTO workspace_search(entity_type, entity_id, company_id, name, secondary, "
           "tertiary)\n"
           "SELECT '" +
           text(source.entity_type) + "', id, company_id, " + text(source.name_column) + ", " +
           search_expression(source.secondary, "") + ", " + search_expression(source.tertiary, "") + "\nFROM " +
           text(source.table) + " WHERE deleted_at IS NULL";
}

}  // namespace

std::string search_expression(std::span<const std::string_view> columns, std::string_view prefix) {
    std::string out;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i > 0) out += " || ' ' || ";
        out += "coalesce(";
        out += prefix;
        out += columns[i];
        out += ", '')";
    }
    return out;
}

void create_workspace_search(sqlite::Connection& connection) {
    connection.exec(kCreateIndex);
    for (const auto& source : kSources) {
        connection.exec(insert_trigger(source));
        connection.exec(delete_trigger(source));
        connection.exec(update_trigger(source));
    }
    connection.exec("DELETE FROM workspace_search");
    for (const auto& source : kSources) connection.exec(refill(source));
}

std::string match_expression(std::string_view lowered_query) {
    std::string out;
    std::string piece;
    auto flush = [&] {
        if (piece.empty()) return;
        if (!out.empty()) out += " AND ";
        // A quoted FTS5 string takes any text literally once its quotes are doubled.
        out += '"';
        for (char c : piece) {
            if (c == '"') out += '"';
            out += c;
        }
        out += "\"*";
        piece.clear();
    };
    for (char32_t point : orvik_core::text::code_points(lowered_query)) {
        if (orvik_core::text::is_white_space(point)) {
            flush();
        } else {
            orvik_core::text::append_utf8(piece, point);
        }
    }
    flush();
    return out;
}

std::string like_pattern(std::string_view lowered_query) {
    std::string out = "%";
    for (char c : lowered_query) {
        if (c == '\\' || c == '%' || c == '_') out += '\\';
        out += c;
    }
    out += '%';
    return out;
}

std::vector<std::string> search_ids(sqlite::Connection& connection, std::string_view company_id,
                                    std::string_view entity_type, std::string_view query) {
    std::string lowered = orvik_core::text::lower(orvik_core::text::trim_white_space(query));
    if (lowered.empty()) return {};

    std::string match = match_expression(lowered);
    std::string pattern = like_pattern(lowered);
    auto& statement = connection.cached(std::string(kSearchIds));
    statement.bind(1, match);
    statement.bind(2, entity_type);
    statement.bind(3, company_id);
    statement.bind(4, entity_type);
    statement.bind(5, company_id);
    statement.bind(6, pattern);
    statement.bind(7, pattern);
    statement.bind(8, pattern);

    std::vector<std::string> ids;
    while (statement.step()) ids.push_back(statement.column_text(0));
    statement.reset();
    return ids;
}

}  // namespace orvik_store::list_query
