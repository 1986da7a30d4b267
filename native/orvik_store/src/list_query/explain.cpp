#include <nlohmann/json.hpp>

#include "list_query/builder.hpp"
#include "orvik_store/list_query/list_query.hpp"
#include "list_query/request.hpp"
#include "list_query/search_plan.hpp"
#include "list_query/statements.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::list_query {

namespace {

std::vector<std::string> plan_details(store::Store& store, const Sql& statement) {
    Sql explain;
    explain.push("EXPLAIN QUERY PLAN ").append(statement);
    std::vector<std::string> lines;
    for (const ResultRow& row : run(store.connection(), explain)) {
        if (row.size() < 4) continue;
        if (const auto* detail = std::get_if<std::string>(&row[3])) lines.push_back(*detail);
    }
    return lines;
}

}  // namespace

std::vector<std::string> explain_page(store::Store& store, const nlohmann::json& request) {
    Request parsed = parse(store, request);
    parsed.indexed_search = plan_indexed_search(store, parsed);
    const SortKeys keys = sort_keys(parsed);
    const Sql where = keyset_where(parsed);
    const Sql columns = row_columns(parsed, keys.keys);
    Sql statement;
    statement.push("SELECT ").append(columns).append(from_clause(parsed, {columns.text, where.text}));
    statement.push(" WHERE ").append(where).push(" ORDER BY ");
    for (std::size_t i = 0; i < keys.keys.size(); ++i) {
        if (i > 0) statement.push(", ");
        statement.push("lq_k").push(std::to_string(i)).push(keys.descending ? " DESC" : " ASC");
    }
    statement.push(" LIMIT 25");
    return plan_details(store, statement);
}

std::vector<std::string> explain_count(store::Store& store, const nlohmann::json& request) {
    Request parsed = parse(store, request);
    parsed.indexed_search = plan_indexed_search(store, parsed);
    return plan_details(store, count_sql(parsed).statement);
}

}  // namespace orvik_store::list_query
