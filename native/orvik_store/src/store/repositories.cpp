#include "orvik_store/store/repositories.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "orvik_common/json/json_fields.hpp"
#include "orvik_core/sales/document_numbering.hpp"
#include "orvik_store/store/error.hpp"
#include "orvik_store/sqlite/sqlite.hpp"
#include "orvik_store/store/row.hpp"
#include "orvik_store/schema/schema.hpp"
#include "orvik_store/list_query/search.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::store {

using orvik_common::json::Fields;

namespace {

using nlohmann::json;

const schema::TableSpec& checked_table(std::string_view name) {
    const auto* table = schema::table(name);
    if (table == nullptr) throw StoreError::unknown_table(std::string(name));
    return *table;
}

// Checks the names in the documented order before any repository is built.
std::string checked_parent_column(std::string_view header_table, std::string_view line_table,
                                  std::string_view parent_column) {
    const auto& lines = checked_table(line_table);
    if (lines.column(parent_column) == nullptr)
        throw StoreError::unknown_column(std::string(line_table), std::string(parent_column));
    checked_table(header_table);
    return std::string(parent_column);
}

}  // namespace

DocumentRepository::DocumentRepository(store::Store& store, std::string_view header_table, std::string_view line_table,
                                       std::string_view parent_column)
    : parent_column_(checked_parent_column(header_table, line_table, parent_column)),
      header_(store, header_table),
      lines_(store, line_table) {}

DocumentRepository DocumentRepository::with_write_policy(std::optional<std::string> refusal) && {
    header_.set_write_policy([copy = refusal] { return copy; });
    lines_.set_write_policy([text = std::move(refusal)] { return text; });
    return std::move(*this);
}

DocumentRepository DocumentRepository::with_mutations(const SinkMaker& make_sink) && {
    header_.set_mutations(make_sink());
    lines_.set_mutations(make_sink());
    return std::move(*this);
}

std::vector<json> DocumentRepository::lines_for(std::string_view document_id) const {
    const auto& table = lines_.table();
    auto& store = lines_.store();
    auto& statement = store.connection().cached(
        "SELECT * FROM " + sqlite::quote_identifier(table.name) + " WHERE " + sqlite::quote_identifier(parent_column_) +
        " = ?1 AND \"company_id\" = ?2 AND \"deleted_at\" IS NULL ORDER BY \"line_number\"");
    statement.bind(1, document_id).bind(2, store.company_id());
    std::vector<json> rows;
    while (statement.step()) rows.push_back(store::read_row(table, statement));
    statement.reset();
    return rows;
}

void DocumentRepository::save_with_lines(const json& header_row, std::string_view document_id,
                                         const std::vector<json>& lines) {
    std::vector<std::string> previous;
    for (const auto& line : lines_for(document_id))
        if (const auto* id = Fields(line).find_text("id")) previous.push_back(*id);

    if (auto refusal = header_.ask_write_policy()) throw StoreError::write_refused(std::move(*refusal));

    const std::string line_table(lines_.table().name);
    header_.store().transaction([&](store::Store& store) {
        auto& connection = store.connection();
        header_.upsert(header_row);

        std::set<std::string, std::less<>> kept;
        for (const auto& line : lines)
            if (const auto* id = Fields(line).find_text("id")) kept.insert(*id);
        std::set<std::string, std::less<>> previous_set(previous.begin(), previous.end());

        const auto delete_sql = "DELETE FROM " + sqlite::quote_identifier(line_table) +
                                " WHERE id=?1 AND company_id=?2 AND " + sqlite::quote_identifier(parent_column_) +
                                "=?3";
        for (const auto& id : previous) {
            if (kept.contains(id)) continue;
            lines_.sink().before_upsert(connection, line_table, id);
            auto& statement = connection.cached(delete_sql);
            statement.bind(1, id).bind(2, store.company_id()).bind(3, document_id);
            statement.execute();
        }
        store.note_change(line_table);

        for (const auto& line : lines) lines_.upsert(line);
        header_.record(header_row);

        for (const auto& line : lines) {
            const auto* id = Fields(line).find_text("id");
            if (id == nullptr) continue;
            const char* operation = previous_set.contains(*id) ? "update" : "insert";
            lines_.sink().record(connection, {line_table, operation, *id, &line});
        }
        for (const auto& id : previous) {
            if (kept.contains(id)) continue;
            lines_.sink().record(connection, {line_table, "delete", id, nullptr});
        }
    });
}

std::string DocumentRepository::next_number(std::string_view prefix) const {
    const auto& table = header_.table();
    const bool numbered = table.column("number") != nullptr;
    auto statement =
        header_.store().connection().prepare("SELECT \"id\", " + std::string(numbered ? "\"number\"" : "NULL") +
                                             " FROM " + sqlite::quote_identifier(table.name));
    std::vector<orvik_core::sales::DocumentNumberRecord> records;
    while (statement.step()) {
        orvik_core::sales::DocumentNumberRecord record;
        if (!statement.is_null(0)) record.id = statement.column_text(0);
        if (!statement.is_null(1)) record.number = statement.column_text(1);
        records.push_back(std::move(record));
    }
    return orvik_core::sales::next_document_number(prefix, records);
}

ProductsRepository::ProductsRepository(store::Store& store) : products_(store, "products") {}

std::vector<json> ProductsRepository::sellable() const {
    const auto rows = products_.all();
    std::vector<orvik_core::stock::VariantProduct> variants;
    variants.reserve(rows.size());
    for (const auto& row : rows) variants.push_back(to_variant_product(row));
    std::vector<json> result;
    for (const auto& product : orvik_core::stock::sellable_products(variants)) {
        const auto found = std::find_if(rows.begin(), rows.end(), [&](const json& row) {
            const auto* id = Fields(row).find_text("id");
            return id && *id == product.id;
        });
        if (found != rows.end()) result.push_back(*found);
    }
    return result;
}

std::vector<std::string> ProductsRepository::search_ids(std::string_view query) const {
    auto& store = products_.store();
    return list_query::search_ids(store.connection(), store.company_id(), "product", query);
}

orvik_core::stock::VariantProduct to_variant_product(const json& row) {
    orvik_core::stock::VariantProduct product;
    if (const auto* id = Fields(row).find_text("id")) product.id = *id;
    if (const auto* sku = Fields(row).find_text("sku")) product.sku = *sku;
    if (row.is_object()) {
        const auto active = row.find("is_active");
        product.active = active != row.end() && active->is_boolean() && active->get<bool>();
    }
    if (const auto* deleted = Fields(row).find_text("deleted_at")) product.deleted_at = *deleted;
    if (const auto* parent = Fields(row).find_text("parent_product_id")) product.parent_product_id = *parent;
    if (const auto* text = Fields(row).find_text("option_values")) {
        const auto parsed = json::parse(*text, nullptr, false);
        if (parsed.is_object()) {
            std::map<std::string, std::optional<std::string>> options;
            for (const auto& item : parsed.items()) {
                options[item.key()] = item.value().is_string()
                                          ? std::optional<std::string>(item.value().get<std::string>())
                                          : std::nullopt;
            }
            product.option_values = std::move(options);
        }
    }
    if (const auto* text = Fields(row).find_text("modifier_group_ids")) {
        const auto parsed = json::parse(*text, nullptr, false);
        if (parsed.is_array()) {
            std::vector<std::string> ids;
            for (const auto& element : parsed)
                if (element.is_string()) ids.push_back(element.get<std::string>());
            product.modifier_group_ids = std::move(ids);
        }
    }
    return product;
}

}  // namespace orvik_store::store
