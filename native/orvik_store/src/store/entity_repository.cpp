#include "orvik_store/store/entity_repository.hpp"

#include <bit>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <utility>

#include "orvik_common/json/json_fields.hpp"
#include "orvik_common/json/json_writer.hpp"
#include "orvik_core/text/unicode_text.hpp"
#include "orvik_store/store/error.hpp"
#include "orvik_store/authority/operation_authority.hpp"
#include "orvik_store/sqlite/sqlite.hpp"
#include "orvik_store/store/row.hpp"
#include "orvik_store/store/row_text.hpp"
#include "orvik_store/store/store.hpp"
#include "orvik_store/store/write_steps.hpp"
#include "orvik_store/outbox/sync_retirements.hpp"

namespace orvik_store::store {
namespace {

using nlohmann::json;
using orvik_common::json::Fields;

std::string insert_sql(const schema::TableSpec& table, const store::Columns& columns) {
    std::string column_list, placeholders, keys, assignments;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i > 0) {
            column_list += ", ";
            placeholders += ", ";
        }
        column_list += sqlite::quote_identifier(columns[i]->name);
        placeholders += '?';
        placeholders += std::to_string(i + 1);
    }
    for (std::size_t i = 0; i < table.key.size(); ++i) {
        if (i > 0) keys += ", ";
        keys += sqlite::quote_identifier(table.key[i]);
    }
    for (const auto* column : columns) {
        bool is_key = false;
        for (auto key : table.key) is_key = is_key || key == column->name;
        if (is_key) continue;
        if (!assignments.empty()) assignments += ", ";
        assignments += sqlite::quote_identifier(column->name) + " = excluded." + sqlite::quote_identifier(column->name);
    }
    std::string sql = "INSERT INTO " + sqlite::quote_identifier(table.name) + " (" + column_list + ") VALUES (" +
                      placeholders + ")\n                 ON CONFLICT (" + keys + ") ";
    sql += assignments.empty() ? "DO NOTHING" : "DO UPDATE SET " + assignments;
    return sql;
}

// Empty when the row lacks one of the key columns.
std::string update_sql(const schema::TableSpec& table, const store::Columns& columns) {
    std::string sets, where;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i > 0) sets += ",";
        sets += sqlite::quote_identifier(columns[i]->name);
        sets += "=?";
        sets += std::to_string(i + 1);
    }
    for (auto key : table.key) {
        std::size_t position = 0;
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (columns[i]->name == key) position = i + 1;
        if (position == 0) return {};
        if (!where.empty()) where += " AND ";
        where += sqlite::quote_identifier(key);
        where += "=?";
        where += std::to_string(position);
    }
    return "UPDATE " + sqlite::quote_identifier(table.name) + " SET " + sets + " WHERE " + where;
}

std::string plain_insert_sql(const schema::TableSpec& table, const store::Columns& columns) {
    std::string column_list, placeholders;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i > 0) {
            column_list += ", ";
            placeholders += ", ";
        }
        column_list += sqlite::quote_identifier(columns[i]->name);
        placeholders += '?';
        placeholders += std::to_string(i + 1);
    }
    return "INSERT INTO " + sqlite::quote_identifier(table.name) + " (" + column_list + ") VALUES (" + placeholders +
           ")";
}

// Same type and value; reals bit for bit, so that 0.0 and -0.0 differ.
bool repository_same_value(const json& a, const json& b) {
    if (a.type() != b.type()) return false;
    if (a.is_number_float())
        return std::bit_cast<std::uint64_t>(a.get<double>()) == std::bit_cast<std::uint64_t>(b.get<double>());
    return a == b;
}

// The UPDATE of the row's columns whose value differs from the before image,
// with the columns to bind in order (the changed ones, then the keys). Empty,
// for save()'s own UPDATE, when nothing or everything changed, a key changed
// (the image is another row's) or the row lacks a key column.
struct ChangedUpdate {
    std::string sql;
    store::Columns bound;
};

ChangedUpdate changed_update(const schema::TableSpec& table, const store::Columns& columns, const json& before,
                             const json& row) {
    store::Columns bound;
    std::string sets;
    for (const auto* column : columns) {
        const auto stored = before.is_object() ? before.find(column->name) : before.end();
        if (stored != before.end() && repository_same_value(*stored, row.at(column->name))) continue;
        for (auto key : table.key)
            if (column->name == key) return {};
        if (!sets.empty()) sets += ",";
        bound.push_back(column);
        sets += sqlite::quote_identifier(column->name) + "=?" + std::to_string(bound.size());
    }
    if (bound.empty() || bound.size() == columns.size()) return {};
    std::string where;
    for (auto key : table.key) {
        const schema::ColumnSpec* found = nullptr;
        for (const auto* column : columns)
            if (column->name == key) found = column;
        if (found == nullptr) return {};
        bound.push_back(found);
        if (!where.empty()) where += " AND ";
        where += sqlite::quote_identifier(key) + "=?" + std::to_string(bound.size());
    }
    return {"UPDATE " + sqlite::quote_identifier(table.name) + " SET " + sets + " WHERE " + where, std::move(bound)};
}

// The read statements' text of every catalogue table, built once: reads run
// once per row of a large operation.
struct TableReads {
    std::string all;
    std::string by_id;
};

const TableReads& table_reads(const schema::TableSpec& table) {
    static const std::vector<TableReads> reads = [] {
        std::vector<TableReads> built;
        for (const auto& each : schema::tables())
            built.push_back(
                {all_sql(each.name), "SELECT * FROM " + sqlite::quote_identifier(each.name) + " WHERE \"id\" = ?1"});
        return built;
    }();
    const auto all_tables = schema::tables();
    return reads[static_cast<std::size_t>(&table - all_tables.data())];
}

// The upsert statements' text for the last column set written to each table:
// repositories are made per call, and rows of one shape in a row (a count's
// thousands of movements) build it once.
struct UpsertTexts {
    store::Columns columns;
    std::string update;
    std::string insert;
    std::string plain_insert;  // for rows known new: no conflict clause
};

const UpsertTexts& upsert_texts(const schema::TableSpec& table, const store::Columns& columns) {
    thread_local std::unordered_map<const schema::TableSpec*, UpsertTexts> texts;
    UpsertTexts& last = texts[&table];
    if (last.columns != columns || last.insert.empty()) {
        last.update = update_sql(table, columns);
        last.insert = insert_sql(table, columns);
        last.plain_insert = plain_insert_sql(table, columns);
        last.columns = columns;
    }
    return last;
}

}  // namespace

const char* operation_of(const json& row) {
    if (const auto* deleted = Fields(row).find_text("deleted_at"); deleted && !orvik_core::text::is_blank(*deleted))
        return "delete";
    if (!row.is_object()) return "update";
    // Only the integer 1 marks a new record; a real 1.0 does not.
    const auto version = row.find("version");
    if (version != row.end() && version->is_number_integer() && version->get<std::int64_t>() == 1) return "insert";
    return "update";
}

std::string all_sql(std::string_view table) {
    return "SELECT * FROM " + sqlite::quote_identifier(table) +
           " WHERE +\"company_id\" = ?1 AND \"deleted_at\" IS NULL ORDER BY rowid";
}

EntityRepository::EntityRepository(store::Store& store, std::string_view table)
    : store_(&store), table_(schema::table(table)), sink_(std::make_unique<outbox::NullMutationSink>()) {
    if (table_ == nullptr) throw StoreError::unknown_table(std::string(table));
}

EntityRepository EntityRepository::with_mutations(std::unique_ptr<outbox::MutationSink> sink) && {
    set_mutations(std::move(sink));
    return std::move(*this);
}

EntityRepository EntityRepository::with_write_policy(WritePolicy policy) && {
    set_write_policy(std::move(policy));
    return std::move(*this);
}

EntityRepository EntityRepository::with_entry_checks(bool on) && {
    entry_checks_ = on;
    return std::move(*this);
}

void EntityRepository::set_mutations(std::unique_ptr<outbox::MutationSink> sink) {
    sink_ = sink ? std::move(sink) : std::make_unique<outbox::NullMutationSink>();
}

void EntityRepository::set_write_policy(WritePolicy policy) { write_policy_ = std::move(policy); }

std::optional<std::string> EntityRepository::ask_write_policy() const {
    if (!write_policy_) return std::nullopt;
    return write_policy_();
}

std::vector<json> EntityRepository::all() const {
    auto& statement = store_->connection().cached(table_reads(*table_).all);
    statement.bind(1, store_->company_id());
    std::vector<json> rows;
    while (statement.step()) rows.push_back(store::read_row(*table_, statement));
    statement.reset();
    return rows;
}

std::vector<json> EntityRepository::all_of(std::span<const std::string_view> columns) const {
    std::vector<json> rows;
    each_of(columns, [&](std::span<json> cells) {
        json row = json::object();
        for (std::size_t i = 0; i < cells.size(); ++i) row[std::string(columns[i])] = std::move(cells[i]);
        rows.push_back(std::move(row));
    });
    return rows;
}

void EntityRepository::each_of(std::span<const std::string_view> columns,
                               const std::function<void(std::span<json>)>& visit) const {
    std::vector<const schema::ColumnSpec*> wanted;
    std::string list;
    for (const auto name : columns) {
        const auto* found = table_->column(name);
        if (found == nullptr) throw StoreError::unknown_column(std::string(table_->name), std::string(name));
        wanted.push_back(found);
        list += list.empty() ? "" : ", ";
        list += sqlite::quote_identifier(name);
    }
    auto& statement =
        store_->connection().cached("SELECT " + list + " FROM " + sqlite::quote_identifier(table_->name) +
                                    " WHERE +\"company_id\" = ?1 AND \"deleted_at\" IS NULL ORDER BY rowid");
    statement.bind(1, store_->company_id());
    std::vector<json> cells(wanted.size());
    try {
        while (statement.step()) {
            for (std::size_t i = 0; i < wanted.size(); ++i)
                cells[i] = store::column_json(*wanted[i], statement, static_cast<int>(i));
            visit(cells);
        }
    } catch (...) {
        statement.reset();
        throw;
    }
    statement.reset();
}

std::string EntityRepository::all_text() const {
    auto statement = store_->connection().prepare(all_sql(table_->name));
    statement.bind(1, store_->company_id());
    return store::rows_text(*table_, statement);
}

std::optional<json> EntityRepository::by_id(std::string_view id) const {
    auto& statement = store_->connection().cached(table_reads(*table_).by_id);
    statement.bind(1, id);
    std::optional<json> found;
    if (statement.step()) found = store::read_row(*table_, statement);
    statement.reset();
    return found;
}

std::vector<std::optional<json>> EntityRepository::by_ids(std::span<const std::string> ids) const {
    std::string list = "[";
    // How often each id is asked for: the last asking takes the row, the others a copy.
    std::unordered_map<std::string_view, std::size_t> asked;
    for (const std::string& id : ids) {
        if (asked[id]++ != 0) continue;
        if (list.size() > 1) list += ',';
        orvik_common::json::append_json_string(list, id);
    }
    list += ']';
    auto& statement = store_->connection().cached("SELECT * FROM " + sqlite::quote_identifier(table_->name) +
                                                  " WHERE \"id\" IN (SELECT value FROM json_each(?1))");
    statement.bind(1, list);
    std::unordered_map<std::string, json> rows;
    try {
        while (statement.step()) {
            json row = store::read_row(*table_, statement);
            if (const auto* id = Fields(row).find_text("id")) {
                std::string key = *id;
                rows.emplace(std::move(key), std::move(row));
            }
        }
    } catch (...) {
        statement.reset();
        throw;
    }
    statement.reset();
    std::vector<std::optional<json>> found;
    found.reserve(ids.size());
    for (const std::string& id : ids) {
        const auto row = rows.find(id);
        if (row == rows.end()) {
            found.emplace_back();
        } else if (--asked[id] == 0) {
            found.emplace_back(std::move(row->second));
        } else {
            found.emplace_back(row->second);
        }
    }
    return found;
}

void EntityRepository::save(const json& row) { write_road(std::span<const json>(&row, 1)); }

void EntityRepository::save_all(const std::vector<json>& rows) { write_road(rows); }

bool EntityRepository::known_new(std::string_view id) const { return new_ids_.count(id) != 0; }

bool EntityRepository::none_stored(std::span<const json> rows) const {
    if (table_->key.size() != 1 || table_->key.front() != "id") return false;
    // The ids as one JSON array text, for a single query.
    std::string ids = "[";
    std::unordered_set<std::string_view> seen;
    for (const auto& row : rows) {
        const auto* id = Fields(row).find_text("id");
        if (id == nullptr || !seen.insert(*id).second) return false;
        if (ids.size() > 1) ids += ',';
        orvik_common::json::append_json_string(ids, *id);
    }
    ids += ']';
    auto& query = store_->connection().cached("SELECT EXISTS(SELECT 1 FROM " + sqlite::quote_identifier(table_->name) +
                                              " WHERE \"id\" IN (SELECT value FROM json_each(?1)))");
    query.bind(1, ids);
    const bool stored = query.step() && query.column_int(0) != 0;
    query.reset();
    return !stored;
}

void EntityRepository::save_new(std::span<const json> rows) {
    if (rows.empty() || !none_stored(rows)) {
        write_road(rows);
        return;
    }
    const ForgetNewIds forget = remember_new_ids(rows);
    write_road(rows);
}

void EntityRepository::save_new(std::vector<json>&& rows) {
    std::vector<json> owned = std::move(rows);
    if (owned.empty() || !none_stored(owned)) {
        write_road(owned);
        return;
    }
    const ForgetNewIds forget = remember_new_ids(owned);
    write_road_owned(std::move(owned));
}

EntityRepository::ForgetNewIds EntityRepository::remember_new_ids(std::span<const json> rows) {
    for (const auto& row : rows) new_ids_.insert(*Fields(row).find_text("id"));
    return ForgetNewIds{new_ids_};
}

void EntityRepository::save_changed(const json& before, const json& row) {
    before_ = &before;
    struct Forget {
        const json*& before;
        ~Forget() { before = nullptr; }
    } forget{before_};
    write_road(std::span<const json>(&row, 1));
}

void EntityRepository::write_road(std::span<const json> rows) {
    if (auto refusal = ask_write_policy()) throw StoreError::write_refused(std::move(*refusal));
    store_->transaction([&](store::Store& store) {
        const auto& steps = store.write_steps().of(table_->name);
        if (steps.empty()) {
            write_rows(rows);
            return;
        }
        std::vector<json> stepped(rows.begin(), rows.end());
        for (const auto& step : steps) stepped = step(*this, std::move(stepped));
        write_rows(stepped);
    });
}

void EntityRepository::write_road_owned(std::vector<json> rows) {
    if (auto refusal = ask_write_policy()) throw StoreError::write_refused(std::move(*refusal));
    store_->transaction([&](store::Store& store) {
        for (const auto& step : store.write_steps().of(table_->name)) rows = step(*this, std::move(rows));
        write_rows(rows);
    });
}

void EntityRepository::write_all(const std::vector<json>& rows) { write_rows(rows); }

void EntityRepository::write_rows(std::span<const json> rows) {
    for (const auto& row : rows) upsert(row);
    for (const auto& row : rows) record(row);
}

void EntityRepository::upsert(const json& row) { upsert_row(row, before_); }

void EntityRepository::upsert_unstored(const json& row) { upsert_row(row, nullptr, true); }

void EntityRepository::upsert_row(const json& row, const json* before, bool unstored) {
    const std::string table_name(table_->name);
    authority::guard_row(*store_, table_name, row);
    sink_->before_write(*store_);
    const auto* id = Fields(row).find_text("id");
    if (id != nullptr) sink_->before_upsert(store_->connection(), table_name, *id);
    if (outbox::row_is_retired(*store_, table_name, row)) throw StoreError::write_refused(kRetiredRow);

    const auto found = store::column_values_of(*table_, row);
    const auto& columns = found.columns;
    if (columns.empty()) return;
    store::check_values(*table_, found);
    auto& connection = store_->connection();
    // Texts are bound in place, so each statement is reset before the row goes.
    auto run = [&](const std::string& sql, const store::Columns& bound) {
        auto& statement = connection.cached(sql);
        if (&bound == &columns)
            store::bind_values(statement, *table_, found);
        else
            store::bind_row(statement, *table_, row, bound);
        try {
            const int changed = statement.execute();
            statement.reset();
            return changed;
        } catch (...) {
            statement.reset();
            throw;
        }
    };

    const UpsertTexts& texts = upsert_texts(*table_, columns);
    // A row save_new() found unstored has no stored row to update or to be retired through.
    if (id != nullptr && (unstored || known_new(*id))) {
        run(texts.plain_insert, columns);
        store_->note_change(table_name);
        return;
    }
    if (!texts.update.empty()) {
        // The stored row shares the id checked above; only its links can
        // make it retired.
        if (id != nullptr && outbox::retires_through_links(table_name)) {
            if (const auto stored = by_id(*id); stored && outbox::row_is_retired(*store_, table_name, *stored))
                throw StoreError::write_refused(kRetiredParent);
        }
        const auto changed = before ? changed_update(*table_, columns, *before, row) : ChangedUpdate{};
        const int updated = changed.sql.empty() ? run(texts.update, columns) : run(changed.sql, changed.bound);
        if (updated > 0) {
            store_->note_change(table_name);
            return;
        }
    }
    run(texts.insert, columns);
    store_->note_change(table_name);
}

void EntityRepository::record(const json& row) {
    const auto* id = Fields(row).find_text("id");
    if (id == nullptr) return;
    const outbox::MutationRecord record{table_->name, operation_of(row), *id, &row};
    sink_->record(store_->connection(), record);
}

std::size_t EntityRepository::purge(const std::vector<std::string>& ids) {
    if (ids.empty()) return 0;
    const auto sql =
        "DELETE FROM " + sqlite::quote_identifier(table_->name) + " WHERE \"company_id\" = ?1 AND \"id\" = ?2";
    const std::size_t removed = store_->transaction([&](store::Store& store) {
        std::size_t sum = 0;
        for (const auto& id : ids) {
            auto& statement = store.connection().cached(sql);
            statement.bind(1, store.company_id()).bind(2, id);
            sum += static_cast<std::size_t>(statement.execute());
        }
        return sum;
    });
    if (removed > 0) store_->note_change(table_->name);
    return removed;
}

}  // namespace orvik_store::store
