#include "list_query/summaries.hpp"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "orvik_common/json/json_writer.hpp"
#include "list_query/builder.hpp"
#include "list_query/statements.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::list_query {

namespace {

using nlohmann::json;

// A cached value whose stamp matches the generation, or null.
std::shared_ptr<const json> cached(store::Store& store, const std::string& key, std::uint64_t generation) {
    auto& cache = store.list_cache();
    const auto found = cache.find(key);
    if (found == cache.end() || found->second.first != generation) return nullptr;
    return found->second.second;
}

std::shared_ptr<const json> remember(store::Store& store, const std::string& key, std::uint64_t generation,
                                     json value) {
    auto shared = std::make_shared<const json>(std::move(value));
    store.list_cache()[key] = {generation, shared};
    store.list_computations() += 1;
    return shared;
}

// Integer of a count column: TOTAL gives reals; truncate and saturate.
std::int64_t count_of(const ResultRow& row, std::size_t column) {
    if (column >= row.size()) return 0;
    if (const auto* i = std::get_if<std::int64_t>(&row[column])) return *i;
    if (const auto* d = std::get_if<double>(&row[column])) {
        if (std::isnan(*d)) return 0;
        if (*d >= 9223372036854775807.0) return std::numeric_limits<std::int64_t>::max();
        if (*d <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
        return static_cast<std::int64_t>(*d);
    }
    return 0;
}

// The statement text and its bound values, each tagged with its SQL type.
json statement_signature(const Sql& statement) {
    json values = json::array();
    for (const sqlite::Value& value : statement.parameters) {
        values.push_back(
            json::array({static_cast<int>(value.index()),
                         value.index() == 4 ? json(std::get<sqlite::Blob>(value).bytes) : to_json(value)}));
    }
    return json::array({statement.text, std::move(values)});
}

}  // namespace

void facets(store::Store& store, const Request& request, json& answer) {
    const ListDefinition& def = *request.definition;
    const std::uint64_t generation = list_generation(store, def);
    json result = json::object();
    for (const FilterDef* filter : request.want.facets) {
        WhereSwitches switches = WhereSwitches::full_scope(request.has_moment_bound());
        switches.excluded_filter = filter->name;
        const Sql where = where_clause(request, switches);
        Sql select;
        select.push("SELECT ").append(request.context.expand(filter->expr)).push(", COUNT(*)");
        Sql statement;
        statement.append(select).append(from_clause(request, {select.text, where.text}));
        statement.push(" WHERE ").append(where).push(" GROUP BY 1");

        // One entry per list and filter, holding the last statement counted:
        // paging through one selection reuses it, and a new search or filter
        // value replaces it instead of piling up entries.
        const std::string key = std::string(def.name) + "|facets|" + std::string(filter->name);
        const json signature = statement_signature(statement);
        std::shared_ptr<const json> entry = cached(store, key, generation);
        if (!entry || entry->at("statement") != signature) {
            json counts = json::object();
            for (const ResultRow& row : run(store.connection(), statement)) {
                if (row.size() < 2) continue;
                const auto* value = std::get_if<std::string>(&row[0]);
                if (value == nullptr) continue;
                counts[*value] = to_json(row[1]);
            }
            entry = remember(store, key, generation, json{{"counts", std::move(counts)}, {"statement", signature}});
        }
        result[std::string(filter->name)] = entry->at("counts");
    }
    answer["facets"] = std::move(result);
}

void distinct(store::Store& store, const Request& request, std::uint64_t generation, json& answer) {
    const ListDefinition& def = *request.definition;
    json result = json::object();
    for (const OptionDef* option : request.want.distinct) {
        const std::string key = std::string(def.name) + "|distinct|" + std::string(option->name);
        std::shared_ptr<const json> values = cached(store, key, generation);
        if (!values) {
            const Sql expression = request.context.expand(option->expr);
            Sql select;
            select.push("SELECT DISTINCT ").append(expression);
            Sql statement;
            statement.append(select).append(from_clause(request, {select.text}));
            statement.push(" WHERE ").append(where_clause(request, WhereSwitches::base_scope()));
            statement.push(" AND ").append(expression).push(" <> '' ORDER BY 1");
            json list = json::array();
            for (const ResultRow& row : run(store.connection(), statement))
                list.push_back(row.empty() ? json() : to_json(row[0]));
            values = remember(store, key, generation, std::move(list));
        }
        result[std::string(option->name)] = *values;
    }
    answer["distinct"] = std::move(result);
}

void view_counts(store::Store& store, const Request& request, std::uint64_t generation, json& answer) {
    const ListDefinition& def = *request.definition;
    // A request made without params has none: "{}".
    static const json kNoParams = json::object();
    const json& params = request.context.params ? *request.context.params : kNoParams;
    const std::string key = std::string(def.name) + "|views|" + orvik_common::json::write_json(params);
    std::shared_ptr<const json> counts = cached(store, key, generation);
    if (!counts) {
        Sql select;
        select.push("SELECT COUNT(*)");
        for (const ViewDef& view : def.views)
            select.push(", TOTAL(CASE WHEN (")
                .append(request.context.expand(view.condition))
                .push(") THEN 1 ELSE 0 END)");
        Sql statement;
        statement.append(select).append(from_clause(request, {select.text}));
        statement.push(" WHERE ").append(where_clause(request, WhereSwitches::base_scope()));
        const std::vector<ResultRow> rows = run(store.connection(), statement);
        const ResultRow empty;
        const ResultRow& first = rows.empty() ? empty : rows.front();
        json views = json::object();
        for (std::size_t i = 0; i < def.views.size(); ++i)
            views[std::string(def.views[i].name)] = count_of(first, i + 1);
        json value = json::object();
        value["all"] = count_of(first, 0);
        value["views"] = std::move(views);
        counts = remember(store, key, generation, std::move(value));
    }
    answer["all"] = counts->at("all");
    answer["view_counts"] = counts->at("views");
}

}  // namespace orvik_store::list_query
