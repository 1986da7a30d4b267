#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <tuple>

#include "orvik_common/json/json_writer.hpp"
#include "orvik_store/store/error.hpp"
#include "orvik_store/outbox/pending_mutations.hpp"
#include "orvik_store/sqlite/sqlite.hpp"

namespace orvik_store::outbox {

const char* const kEnqueueSql =
    "INSERT INTO \"pending_mutations\" (\"id\", \"company_id\", \"table\", \"operation\", \"record_id\", "
    "\"payload\", \"created_at\", \"sequence\") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, "
    "COALESCE((SELECT MAX(\"sequence\") FROM \"pending_mutations\"), 0) + 1) "
    "ON CONFLICT(\"id\") DO UPDATE SET \"company_id\" = excluded.\"company_id\", \"table\" = excluded.\"table\", "
    "\"operation\" = excluded.\"operation\", \"record_id\" = excluded.\"record_id\", "
    "\"payload\" = excluded.\"payload\", \"created_at\" = excluded.\"created_at\", "
    "\"sequence\" = COALESCE(\"pending_mutations\".\"sequence\", excluded.\"sequence\")";

namespace {

using nlohmann::json;

// A receipt's command result: the JSON text under the first key, else the second.
json command_result(const PendingMutation& item, const char* first, const char* second) {
    if (!item.payload || !item.payload->is_object()) return nullptr;
    auto it = item.payload->find(first);
    if (it == item.payload->end()) it = item.payload->find(second);
    if (it == item.payload->end() || !it->is_string()) return nullptr;
    json parsed = json::parse(it->get_ref<const std::string&>(), nullptr, false);
    return parsed.is_discarded() ? json(nullptr) : parsed;
}

std::uint64_t replenishment_key(const PendingMutation& item) {
    json result = command_result(item, "resultJson", "result_json");
    if (!result.is_object()) return 0;
    auto sequence = result.find("sequence");
    if (sequence == result.end() || !sequence->is_number_integer()) return 0;
    if (sequence->is_number_unsigned()) return sequence->get<std::uint64_t>();
    const auto signed_value = sequence->get<std::int64_t>();
    return signed_value < 0 ? 0 : static_cast<std::uint64_t>(signed_value);
}

std::tuple<std::string, std::int64_t, std::string, std::string> expense_key(const PendingMutation& item) {
    json result = command_result(item, "result_json", "resultJson");
    std::string expense_id;
    std::int64_t version = std::numeric_limits<std::int64_t>::max();
    if (result.is_object()) {
        auto id = result.find("expenseId");
        if (id != result.end() && id->is_string()) expense_id = id->get<std::string>();
        auto expense = result.find("expense");
        if (expense != result.end() && expense->is_object()) {
            auto v = expense->find("version");
            if (v != expense->end() && v->is_number_integer() &&
                (!v->is_number_unsigned() ||
                 v->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))) {
                version = v->get<std::int64_t>();
            }
        }
    }
    return {expense_id, version, item.created_at, item.id};
}

// Sorts the items of one table within the slots they already occupy.
template <class Key>
void reorder_in_place(std::vector<PendingMutation>& items, std::string_view table, Key key_of) {
    std::vector<std::size_t> slots;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].table == table) slots.push_back(i);
    }
    if (slots.size() < 2) return;
    using K = decltype(key_of(items[0]));
    std::vector<std::pair<std::pair<K, std::size_t>, PendingMutation>> keyed;
    for (std::size_t slot : slots) keyed.push_back({{key_of(items[slot]), slot}, items[slot]});
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < slots.size(); ++i) items[slots[i]] = std::move(keyed[i].second);
}

}  // namespace

void create_indexes(sqlite::Connection& connection) {
    connection.exec(
        "CREATE INDEX IF NOT EXISTS \"pending_mutations_by_company_sequence\" ON \"pending_mutations\" "
        "(\"company_id\", \"sequence\"); "
        "CREATE INDEX IF NOT EXISTS \"pending_mutations_by_sequence\" ON \"pending_mutations\" (\"sequence\");");
}

std::vector<PendingMutation> read_pending_mutations(sqlite::Connection& connection, std::string_view company_id) {
    auto statement = connection.prepare(
        "SELECT \"id\", \"table\", \"operation\", \"record_id\", \"created_at\", \"payload\" "
        "FROM \"pending_mutations\" WHERE \"company_id\" = ?1 "
        "ORDER BY CASE WHEN \"table\" = 'workspace_terminals' THEN 0 "
        "WHEN json_valid(payload) AND json_extract(payload, '$.__terminal_sale_dependency.id') = id THEN 1 "
        "ELSE 2 END, COALESCE(\"sequence\", 9223372036854775807), rowid, \"created_at\", \"id\"");
    statement.bind(1, company_id);
    std::vector<PendingMutation> items;
    while (statement.step()) {
        PendingMutation item;
        item.id = statement.column_text(0);
        item.table = statement.column_text(1);
        item.operation = statement.column_text(2);
        item.record_id = statement.column_text(3);
        item.created_at = statement.column_text(4);
        if (!statement.is_null(5)) {
            json parsed = json::parse(statement.column_text(5), nullptr, false);
            if (!parsed.is_discarded()) item.payload = std::make_shared<const json>(std::move(parsed));
        }
        items.push_back(std::move(item));
    }
    reorder_in_place(items, "replenishment_command_receipts", replenishment_key);
    reorder_in_place(items, "expense_command_receipts", expense_key);
    return items;
}

std::int64_t count_pending_mutations(sqlite::Connection& connection, std::string_view company_id) {
    auto& statement = connection.cached("SELECT COUNT(*) FROM \"pending_mutations\" WHERE \"company_id\" = ?1");
    statement.bind(1, company_id);
    statement.step();
    const std::int64_t count = statement.column_int(0);
    statement.reset();
    return count;
}

std::vector<std::string> pending_record_ids(sqlite::Connection& connection, std::string_view company_id,
                                            std::string_view table) {
    auto& statement = connection.cached(
        "SELECT DISTINCT \"record_id\" FROM \"pending_mutations\" WHERE \"company_id\" = ?1 AND \"table\" = ?2");
    statement.bind(1, company_id).bind(2, table);
    std::vector<std::string> ids;
    while (statement.step()) ids.push_back(statement.column_text(0));
    statement.reset();
    return ids;
}

void store_item(sqlite::Connection& connection, std::string_view id, std::string_view company_id,
                std::string_view table, std::string_view operation, std::string_view record_id,
                const std::string* payload_text, std::string_view created_at) {
    auto& statement = connection.cached(kEnqueueSql);
    statement.bind(1, id).bind(2, company_id).bind(3, table).bind(4, operation).bind(5, record_id);
    if (payload_text != nullptr) {
        statement.bind(6, *payload_text);
    } else {
        statement.bind_null(6);
    }
    statement.bind(7, created_at);
    statement.execute();
}

void enqueue_pending_mutation(sqlite::Connection& connection, std::string_view company_id,
                              const PendingMutation& mutation) {
    std::string payload_text;
    if (mutation.payload) payload_text = orvik_common::json::write_json(*mutation.payload);
    store_item(connection, mutation.id, company_id, mutation.table, mutation.operation, mutation.record_id,
               mutation.payload ? &payload_text : nullptr, mutation.created_at);
}

void forget_pending_mutations(sqlite::Connection& connection, std::string_view company_id,
                              const std::vector<std::string>& ids) {
    if (ids.empty()) return;
    connection.exec("SAVEPOINT forget_pending_mutations");
    try {
        for (const std::string& id : ids) {
            auto& statement =
                connection.cached("DELETE FROM \"pending_mutations\" WHERE \"company_id\" = ?1 AND \"id\" = ?2");
            statement.bind(1, company_id).bind(2, id);
            statement.execute();
        }
    } catch (...) {
        try {
            connection.exec("ROLLBACK TO forget_pending_mutations; RELEASE forget_pending_mutations");
        } catch (const store::StoreError&) {
            // The first error is the one to report.
        }
        throw;
    }
    connection.exec("RELEASE forget_pending_mutations");
}

std::int64_t forget_pending_mutations_for(sqlite::Connection& connection, std::string_view company_id,
                                          std::string_view table, const std::vector<std::string>& record_ids) {
    std::int64_t deleted = 0;
    for (const std::string& record_id : record_ids) {
        auto& statement = connection.cached(
            "DELETE FROM \"pending_mutations\" WHERE \"company_id\" = ?1 AND \"table\" = ?2 AND \"record_id\" = ?3");
        statement.bind(1, company_id).bind(2, table).bind(3, record_id);
        deleted += statement.execute();
    }
    if (table == "app_users") {
        for (const std::string& record_id : record_ids) {
            auto& statement = connection.cached(
                "DELETE FROM \"pending_mutations\" WHERE \"company_id\" = ?1 AND ((\"table\" = ?2 AND "
                "\"record_id\" = ?4) OR (\"table\" = ?3 AND json_valid(\"payload\") AND "
                "json_extract(\"payload\", '$.user_id') = ?4))");
            statement.bind(1, company_id).bind(2, "users").bind(3, "memberships").bind(4, record_id);
            deleted += statement.execute();
        }
    }
    return deleted;
}

}  // namespace orvik_store::outbox
