#include "orvik_store/list_query/list_query.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>

#include "orvik_store/store/error.hpp"
#include "list_query/builder.hpp"
#include "list_query/request.hpp"
#include "list_query/search_plan.hpp"
#include "list_query/statements.hpp"
#include "list_query/summaries.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::list_query {

namespace {

using nlohmann::json;

const json& request_member(const json& request, std::string_view key) {
    static const json kNull;
    if (!request.is_object()) return kNull;
    const auto found = request.find(key);
    return found == request.end() ? kNull : *found;
}

Sql group_key(const Request& request) {
    return request.grouping != nullptr ? request.context.expand(request.grouping->expr) : Sql{"''", {}};
}

Sql order_list(const Request& request, const SortKeys& keys) {
    Sql out;
    for (std::size_t i = 0; i < keys.keys.size(); ++i) {
        if (i > 0) out.push(", ");
        out.append(request.context.expand(keys.keys[i])).push(keys.descending ? " DESC" : " ASC");
    }
    return out;
}

Sql joined_keys(const Request& request, const SortKeys& keys) {
    Sql out;
    for (std::size_t i = 0; i < keys.keys.size(); ++i) {
        if (i > 0) out.push(", ");
        out.append(request.context.expand(keys.keys[i]));
    }
    return out;
}

// The common head of the window statements: every listed row with its group
// key and its position in list order (m), and each group's first position (f).
Sql numbered_rows(const Request& request, const SortKeys& keys, const Sql& where) {
    const Sql key = group_key(request);
    const Sql order = order_list(request, keys);
    const Sql from = from_clause(request, {key.text, order.text, where.text});
    Sql out;
    out.push("WITH m AS (SELECT t.\"id\" AS lq_id, ").append(key).push(" AS lq_gk, ROW_NUMBER() OVER (ORDER BY ");
    out.append(order).push(") AS lq_pos").append(from).push(" WHERE ").append(where);
    out.push("), f AS (SELECT lq_gk AS lq_fg, MIN(lq_pos) AS lq_gpos FROM m GROUP BY lq_gk)");
    return out;
}

sqlite::Value cursor_value(const json& value) {
    if (value.is_array() || value.is_object()) throw store::StoreError::list_query("a cursor holds plain values");
    if (value.is_null()) return std::monostate{};
    if (value.is_boolean()) return static_cast<std::int64_t>(value.get<bool>() ? 1 : 0);
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return static_cast<double>(n);
        return static_cast<std::int64_t>(n);
    }
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_number_float()) return value.get<double>();
    return value.get<std::string>();
}

std::int64_t clamp_signed(std::uint64_t n) {
    return static_cast<std::int64_t>(
        std::min<std::uint64_t>(n, static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())));
}

json first_value(const std::vector<ResultRow>& rows) {
    if (rows.empty() || rows.front().empty()) return json();
    return to_json(rows.front().front());
}

std::int64_t first_integer(const std::vector<ResultRow>& rows) {
    if (rows.empty() || rows.front().empty()) return 0;
    const auto* n = std::get_if<std::int64_t>(&rows.front().front());
    return n != nullptr ? *n : 0;
}

double real_of(const sqlite::Value& value) {
    if (const auto* d = std::get_if<double>(&value)) return *d;
    if (const auto* i = std::get_if<std::int64_t>(&value)) return static_cast<double>(*i);
    return 0.0;
}

json finite_or_null(double value) { return std::isfinite(value) ? json(value) : json(); }

// Up to this many selected rows, the totals' refund correction probes the
// refunds of each row; above it, reading all refunds once costs less.
constexpr std::int64_t kCorrectionBySelectionUpTo = 20000;

// ---- ids mode --------------------------------------------------------------

void answer_ids(store::Store& store, const Request& request, json& answer) {
    Sql where = where_clause(request, WhereSwitches::base_scope());
    where.push(" AND t.\"id\" IN ").one_of(*request.ids);
    const Sql columns = row_columns(request, {});
    Sql statement;
    statement.push("SELECT ").append(columns).append(from_clause(request, {columns.text}));
    statement.push(" WHERE ").append(where);
    PageRows page = read_page(store.connection(), request, statement, 0);
    answer["rows"] = std::move(page.rows);
    answer["facts"] = std::move(page.facts);
}

// ---- neighbours mode -------------------------------------------------------

void answer_neighbours(store::Store& store, const Request& request, const std::string& id, json& answer) {
    const SortKeys keys = sort_keys(request);
    const Sql where = where_clause(request, WhereSwitches::full_scope(request.has_moment_bound()));
    const bool plain_order = request.grouping == nullptr || (request.grouping->sort && request.sort &&
                                                             *request.grouping->sort == request.sort->sort->name);
    const bool plain = plain_order && request.collapsed.empty() && request.search.empty();

    answer["previous"] = nullptr;
    answer["next"] = nullptr;
    answer["position"] = nullptr;
    answer["count"] = nullptr;

    if (plain) {
        KeysetAnchor anchor;
        anchor.keys = keys.keys;
        anchor.descending = keys.descending;
        anchor.context = &request.context;
        anchor.where = where;
        const Sql key_row = anchor.keys_row();
        anchor.from = from_clause(request, {key_row.text, where.text});
        Sql find;
        find.push("SELECT ").append(key_row).append(anchor.from).push(" WHERE ").append(where);
        find.push(" AND t.\"id\" = ").bind(id);
        std::vector<ResultRow> found = run(store.connection(), find);
        if (found.empty()) return;
        anchor.values = std::move(found.front());
        answer["previous"] = first_value(run(store.connection(), anchor.neighbour(1)));
        answer["next"] = first_value(run(store.connection(), anchor.neighbour(0)));
        const Sql before = anchor.condition(1);
        answer["position"] = first_integer(run(store.connection(), anchor.count(&before))) + 1;
        answer["count"] = first_integer(run(store.connection(), anchor.count(nullptr)));
        return;
    }

    Sql statement = numbered_rows(request, keys, where);
    statement.push(
        ", o AS (SELECT m.lq_id AS lq_id, ROW_NUMBER() OVER (ORDER BY f.lq_gpos, m.lq_pos) AS lq_n "
        "FROM m JOIN f ON f.lq_fg = m.lq_gk), me AS (SELECT lq_n FROM o WHERE lq_id = ");
    statement.bind(id).push(
        ") SELECT (SELECT lq_id FROM o WHERE lq_n = me.lq_n - 1), (SELECT lq_id FROM o WHERE lq_n = "
        "me.lq_n + 1), me.lq_n, (SELECT COUNT(*) FROM o) FROM me");
    const std::vector<ResultRow> rows = run(store.connection(), statement);
    if (rows.empty()) return;
    const ResultRow& row = rows.front();
    const char* names[] = {"previous", "next", "position", "count"};
    for (std::size_t i = 0; i < 4 && i < row.size(); ++i) answer[names[i]] = to_json(row[i]);
}

// ---- listing mode ----------------------------------------------------------

void store_page(PageRows& page, json& answer) {
    answer["rows"] = std::move(page.rows);
    answer["facts"] = std::move(page.facts);
    answer["keys"] = std::move(page.keys);
    json stubs = json::array();
    for (const bool stub : page.stubs) stubs.push_back(stub);
    answer["stubs"] = std::move(stubs);
}

void keyset_page(store::Store& store, const Request& request, const SortKeys& keys, const Sql& columns, const Sql& from,
                 const Sql& where, json& answer) {
    const bool backwards = !request.page.after && request.page.before;
    const std::shared_ptr<const json>& cursor = request.page.after ? request.page.after : request.page.before;
    const bool descending = keys.descending != backwards;

    // When only the row columns need the join, the page is chosen first and
    // the join is built for its rows alone.
    const ListDefinition& def = *request.definition;
    const Sql key_row = joined_keys(request, keys);
    const bool page_first = def.page_join && def.join_marker &&
                            columns.text.find(*def.join_marker) != std::string::npos &&
                            where.text.find(*def.join_marker) == std::string::npos &&
                            key_row.text.find(*def.join_marker) == std::string::npos;

    Sql statement;
    if (page_first) {
        statement.push("WITH lq_page AS MATERIALIZED (SELECT t.rowid AS lq_rid, t.\"id\" AS lq_id");
        for (std::size_t i = 0; i < keys.keys.size(); ++i)
            statement.push(", ").append(request.context.expand(keys.keys[i])).push(" AS lq_k").push(std::to_string(i));
        statement.append(from_clause(request, {key_row.text, where.text})).push(" WHERE ").append(where);
    } else {
        statement.push("SELECT ").append(columns).append(from).push(" WHERE ").append(where);
    }
    if (cursor) {
        if (cursor->size() != keys.keys.size())
            throw store::StoreError::list_query("the cursor does not match the sort");
        std::vector<sqlite::Value> values;
        for (const json& value : *cursor) values.push_back(cursor_value(value));
        statement.push(" AND (").append(key_row).push(descending ? ") < (" : ") > (");
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (i > 0) statement.push(", ");
            statement.bind(std::move(values[i]));
        }
        statement.push(")");
    }
    Sql order;
    order.push(" ORDER BY ");
    for (std::size_t i = 0; i < keys.keys.size(); ++i) {
        if (i > 0) order.push(", ");
        order.push("lq_k").push(std::to_string(i)).push(descending ? " DESC" : " ASC");
    }
    statement.append(order).push(" LIMIT ").bind(static_cast<std::int64_t>(request.page.size));
    if (!cursor) statement.push(" OFFSET ").bind(clamp_signed(request.page.offset));
    if (page_first) {
        statement.push(") SELECT ").append(columns).push(" FROM lq_page JOIN \"").push(def.table);
        statement.push("\" t ON t.rowid = lq_page.lq_rid LEFT JOIN ").append(request.context.expand(*def.page_join));
        statement.append(order);
    }

    PageRows page = read_page(store.connection(), request, statement, keys.keys.size());
    if (backwards) {
        std::reverse(page.rows.begin(), page.rows.end());
        std::reverse(page.facts.begin(), page.facts.end());
        std::reverse(page.keys.begin(), page.keys.end());
        std::reverse(page.stubs.begin(), page.stubs.end());
        std::reverse(page.cursors.begin(), page.cursors.end());
    }
    answer["paged_by"] = "keyset";
    answer["offset"] = request.page.offset;
    answer["first_cursor"] = page.cursors.empty() ? json() : page.cursors.front();
    answer["last_cursor"] = page.cursors.empty() ? json() : page.cursors.back();
    store_page(page, answer);
}

void grouped_page(store::Store& store, const Request& request, const SortKeys& keys, const Sql& columns, json& answer) {
    const ListDefinition& def = *request.definition;
    const Sql where = where_clause(request, WhereSwitches::full_scope(request.has_moment_bound()));
    Sql statement = numbered_rows(request, keys, where);
    statement.push(", lq_page AS (SELECT m.lq_id, m.lq_pos, f.lq_gpos FROM m JOIN f ON f.lq_fg = m.lq_gk");
    if (!request.collapsed.empty())
        statement.push(" WHERE NOT (m.lq_gk IN ").one_of(request.collapsed).push(" AND m.lq_pos <> f.lq_gpos)");
    statement.push(" ORDER BY f.lq_gpos, m.lq_pos LIMIT ").bind(static_cast<std::int64_t>(request.page.size));
    statement.push(" OFFSET ").bind(clamp_signed(request.page.offset));
    statement.push(") SELECT ")
        .append(columns)
        .push(" FROM lq_page JOIN \"")
        .push(def.table)
        .push("\" t ON t.\"id\" = lq_page.lq_id");
    if (def.join && def.join_marker && columns.text.find(*def.join_marker) != std::string::npos)
        statement.push(" LEFT JOIN ").append(request.context.expand(def.page_join ? *def.page_join : *def.join));
    statement.push(" ORDER BY lq_page.lq_gpos, lq_page.lq_pos");

    PageRows page = read_page(store.connection(), request, statement, keys.keys.size());
    answer["paged_by"] = "offset";
    answer["offset"] = request.page.offset;
    store_page(page, answer);
}

void list_rows(store::Store& store, const Request& request, json& answer) {
    const SortKeys keys = sort_keys(request);
    const Sql where = keyset_where(request);
    const Sql columns = row_columns(request, keys.keys);
    const bool grouped = !request.collapsed.empty() ||
                         (request.grouping != nullptr && (!request.sort || !request.grouping->sort ||
                                                          *request.grouping->sort != request.sort->sort->name));
    if (grouped) {
        grouped_page(store, request, keys, columns, answer);
    } else {
        keyset_page(store, request, keys, columns, from_clause(request, {columns.text, where.text}), where, answer);
    }
}

void list_totals(store::Store& store, const Request& request, json& answer) {
    const ListDefinition& def = *request.definition;
    const CountSql count = count_sql(request);
    const std::vector<ResultRow> rows = run(store.connection(), count.statement);
    const ResultRow empty;
    const ResultRow& first = rows.empty() ? empty : rows.front();
    std::int64_t total = 0;
    if (!first.empty())
        if (const auto* n = std::get_if<std::int64_t>(&first[0])) total = *n;
    answer["total"] = total;

    if (request.want.totals) {
        std::vector<double> sums(def.totals.size(), 0.0);
        for (std::size_t i = 0; i < sums.size(); ++i)
            if (i + 1 < first.size()) sums[i] = real_of(first[i + 1]);
        if (count.gross_join) {
            // Only orders with refunds differ between net and gross. A small
            // selection reads the refunds of its own rows; a large one reads
            // every refund once instead of probing for each of its rows.
            const bool by_selection = def.page_join && total <= kCorrectionBySelectionUpTo;
            Sql correction;
            if (by_selection) {
                correction.push("WITH lq_page AS MATERIALIZED (SELECT t.\"id\" AS lq_id");
                correction.append(from_clause(request, {count.where.text})).push(" WHERE ").append(count.where);
                correction.push(") ");
            }
            correction.push("SELECT 0");
            for (const TotalDef& t : def.totals) {
                correction.push(", TOTAL((").append(request.context.expand(t.net)).push(") - (");
                correction.append(request.context.expand(t.gross)).push("))");
            }
            correction.push(" FROM \"")
                .push(def.table)
                .push("\" t JOIN ")
                .append(request.context.expand(by_selection ? *def.page_join : *count.gross_join));
            // The page join holds the selected ids alone, and ids are unique.
            if (!by_selection) correction.push(" WHERE ").append(count.where);
            const std::vector<ResultRow> fixes = run(store.connection(), correction);
            if (!fixes.empty()) {
                for (std::size_t i = 0; i < sums.size(); ++i) {
                    if (i + 1 >= fixes.front().size()) break;
                    if (const auto* d = std::get_if<double>(&fixes.front()[i + 1])) sums[i] += *d;
                }
            }
        }
        json totals = json::object();
        for (std::size_t i = 0; i < sums.size(); ++i) totals[std::string(def.totals[i].name)] = finite_or_null(sums[i]);
        answer["totals"] = std::move(totals);
    }

    std::int64_t slots = total;
    if (request.grouping != nullptr && !request.collapsed.empty()) {
        const Sql key = group_key(request);
        Sql select;
        select.push("SELECT COUNT(*) - COUNT(DISTINCT ").append(key).push(")");
        Sql condition;
        condition.append(count.where).push(" AND ").append(key).push(" IN ").one_of(request.collapsed);
        Sql statement;
        statement.append(select).append(from_clause(request, {select.text, condition.text}));
        statement.push(" WHERE ").append(condition);
        const std::vector<ResultRow> hidden = run(store.connection(), statement);
        if (!hidden.empty() && !hidden.front().empty())
            if (const auto* n = std::get_if<std::int64_t>(&hidden.front().front())) slots -= *n;
    }
    answer["slots"] = slots;
}

void list_groups(store::Store& store, const Request& request, json& answer) {
    const ListDefinition& def = *request.definition;
    answer["groups"] = json::array();
    if (request.grouping == nullptr) return;
    std::vector<std::string> keys;
    for (const json& key : answer["keys"]) {
        if (!key.is_string()) continue;
        const auto& text = key.get_ref<const std::string&>();
        if (std::find(keys.begin(), keys.end(), text) == keys.end()) keys.push_back(text);
    }
    if (keys.empty()) return;

    const Sql where = where_clause(
        request, WhereSwitches::full_scope(request.has_moment_bound() || request.grouping->sort.has_value()));
    const Sql key = group_key(request);
    Sql select;
    select.push("SELECT ").append(key).push(", COUNT(*)");
    for (const TotalDef& t : def.totals) select.push(", TOTAL(").append(request.context.expand(t.net)).push(")");
    Sql condition;
    condition.append(where).push(" AND ").append(key).push(" IN ").one_of(keys);
    Sql statement;
    statement.append(select).append(from_clause(request, {select.text, condition.text}));
    statement.push(" WHERE ").append(condition).push(" GROUP BY 1");

    std::map<std::string, json> found;
    for (const ResultRow& row : run(store.connection(), statement)) {
        const auto* text = row.empty() ? nullptr : std::get_if<std::string>(&row[0]);
        if (text == nullptr) continue;
        json group = json::object();
        group["key"] = *text;
        group["count"] = row.size() > 1 ? to_json(row[1]) : json();
        json subtotals = json::object();
        for (std::size_t i = 0; i < def.totals.size(); ++i)
            subtotals[std::string(def.totals[i].name)] = i + 2 < row.size() ? to_json(row[i + 2]) : json();
        group["subtotals"] = std::move(subtotals);
        found.emplace(*text, std::move(group));
    }
    json& groups = answer["groups"];
    for (const std::string& k : keys)
        if (auto it = found.find(k); it != found.end()) groups.push_back(std::move(it->second));
}

}  // namespace

json query_list(store::Store& store, const json& request) { return query_list(store, request, Plan::Indexed); }

json query_list(store::Store& store, const json& request, Plan plan) {
    Request parsed = parse(store, request);
    if (plan != Plan::Scan) parsed.indexed_search = plan_indexed_search(store, parsed);
    if (plan == Plan::IndexedCommon && parsed.indexed_search) parsed.indexed_search->candidates = kTrigramProbeLimit;
    parsed.always_walk = plan == Plan::IndexedWalking;
    const std::uint64_t generation = list_generation(store, *parsed.definition);
    json answer = json::object();
    answer["token"] = request_member(request, "token");
    answer["generation"] = generation;

    if (parsed.ids) {
        answer_ids(store, parsed, answer);
        return answer;
    }
    const json& neighbours_of = request_member(request, "neighbours_of");
    if (neighbours_of.is_string()) {
        answer_neighbours(store, parsed, neighbours_of.get<std::string>(), answer);
        return answer;
    }
    if (!neighbours_of.is_null()) throw store::StoreError::list_query("neighbours_of must be an id");

    if (parsed.want.rows) list_rows(store, parsed, answer);
    if (parsed.want.total || parsed.want.totals) list_totals(store, parsed, answer);
    if (parsed.want.groups && parsed.want.rows) list_groups(store, parsed, answer);
    if (parsed.want.view_counts) view_counts(store, parsed, generation, answer);
    if (!parsed.want.facets.empty()) facets(store, parsed, answer);
    if (!parsed.want.distinct.empty()) distinct(store, parsed, generation, answer);
    return answer;
}

}  // namespace orvik_store::list_query
