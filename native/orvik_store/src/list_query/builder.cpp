#include "list_query/builder.hpp"

#include <algorithm>
#include <string>
#include <type_traits>

#include "orvik_core/text/unicode_text.hpp"
#include "orvik_store/store/error.hpp"

namespace orvik_store::list_query {

namespace {

// Longer needles take the instr path, as do needles outside ASCII.
constexpr std::size_t kMaxLikeNeedle = 1000;

bool all_ascii(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

std::string escape_like(std::string_view needle) {
    std::string out;
    out.reserve(needle.size() + 2);
    out.push_back('%');
    for (const char c : needle) {
        if (c == '\\' || c == '%' || c == '_') out.push_back('\\');
        out.push_back(c);
    }
    out.push_back('%');
    return out;
}

// The separator of a search text joined from several columns.
constexpr std::string_view kSpaceJoin = " || ' ' || ";

bool column_reference(std::string_view part) {
    if (!part.starts_with("t.\"") || !part.ends_with('"') || part.size() < 5) return false;
    return part.substr(3, part.size() - 4).find('"') == std::string_view::npos;
}

// The columns of an expression that joins plain columns with single spaces,
// which orvik_contains joins the same way; otherwise the expression whole.
std::vector<std::string_view> joined_parts(std::string_view expression) {
    std::vector<std::string_view> parts;
    std::size_t at = 0;
    while (true) {
        const std::size_t next = expression.find(kSpaceJoin, at);
        parts.push_back(expression.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at));
        if (next == std::string_view::npos) break;
        at = next + kSpaceJoin.size();
    }
    for (const std::string_view part : parts)
        if (!column_reference(part)) return {expression};
    return parts;
}

Sql comparison(const Context& context, std::string_view expression, std::string_view op, sqlite::Value value) {
    Sql part = context.expand(expression);
    part.push(op).bind(std::move(value));
    return part;
}

bool choice_merged_away(const FilterDef& filter, std::string_view value) {
    for (const ChoiceMerge& merge : filter.merges)
        if (merge.stored == value && merge.shown != value) return true;
    return false;
}

// The stored values of the column that the filter lists as one of the
// chosen values; empty when none can be.
std::vector<std::string> choice_stored_values(const FilterDef& filter, const std::vector<std::string>& any) {
    std::vector<std::string> out;
    const auto add = [&out](std::string_view value) {
        if (std::find(out.begin(), out.end(), value) == out.end()) out.emplace_back(value);
    };
    for (const std::string& value : any) {
        if (!choice_merged_away(filter, value)) add(value);
        for (const ChoiceMerge& merge : filter.merges)
            if (merge.shown == value) add(merge.stored);
    }
    return out;
}

std::optional<Sql> choice_condition(const Context& context, const FilterDef& filter, const ChoiceValue& value) {
    if (value.any.empty()) return std::nullopt;
    Sql out;
    if (!filter.column.empty()) {
        // The column itself, which its indexes serve, rather than the
        // expression that renames some of its values.
        const std::vector<std::string> stored = choice_stored_values(filter, value.any);
        if (!stored.empty()) {
            out.push("(").append(context.expand(filter.column)).push(" IN ").one_of(stored).push(")");
            return out;
        }
    }
    out.push("(").append(context.expand(filter.expr)).push(" IN ").one_of(value.any).push(")");
    return out;
}

std::optional<Sql> text_condition(const Context& context, const FilterDef& filter, const TextValue& value) {
    if (!value.contains) return std::nullopt;
    const std::string needle = orvik_core::text::lower(orvik_core::text::trim_white_space(*value.contains));
    if (needle.empty()) return std::nullopt;
    return contains(context, filter.expr, needle);
}

std::optional<Sql> number_condition(const Context& context, const FilterDef& filter, const NumberValue& value) {
    std::vector<Sql> parts;
    if (value.min) parts.push_back(comparison(context, filter.expr, " >= ", *value.min));
    if (value.max) parts.push_back(comparison(context, filter.expr, " <= ", *value.max));
    if (parts.empty()) return std::nullopt;
    return and_all(parts);
}

std::optional<Sql> moment_condition(const Context& context, const FilterDef& filter, const MomentValue& value) {
    if (filter.kind != FilterKind::Moment)
        throw store::StoreError::list_query(std::string(filter.name) + " is not a date filter");
    const auto day = [](const std::string& moment) { return moment.substr(0, 10); };
    const auto at_midnight = [](const std::string& moment) { return moment.substr(11, 5) == "00:00"; };
    std::vector<Sql> parts;
    if (value.from) {
        parts.push_back(comparison(context, filter.day_expr, " >= ", day(*value.from)));
        if (!at_midnight(*value.from)) parts.push_back(comparison(context, filter.expr, " >= ", *value.from));
    }
    if (value.to) {
        if (at_midnight(*value.to)) {
            parts.push_back(comparison(context, filter.day_expr, " < ", day(*value.to)));
        } else {
            parts.push_back(comparison(context, filter.day_expr, " <= ", day(*value.to)));
            parts.push_back(comparison(context, filter.expr, " < ", *value.to));
        }
    }
    if (parts.empty()) return std::nullopt;
    return and_all(parts);
}

std::optional<Sql> time_of_day_condition(const Context& context, const FilterDef& filter, const TimeOfDayValue& value) {
    if (value.from && value.to && *value.to < *value.from) {
        // A range across midnight.
        Sql out;
        out.push("(").append(comparison(context, filter.expr, " >= ", *value.from));
        out.push(" OR ").append(comparison(context, filter.expr, " <= ", *value.to)).push(")");
        return out;
    }
    std::vector<Sql> parts;
    if (value.from) parts.push_back(comparison(context, filter.expr, " >= ", *value.from));
    if (value.to) parts.push_back(comparison(context, filter.expr, " <= ", *value.to));
    if (parts.empty()) return std::nullopt;
    return and_all(parts);
}

std::optional<Sql> filter_condition(const Context& context, const FilterDef& filter, const FilterValue& value) {
    return std::visit(
        [&](const auto& v) -> std::optional<Sql> {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, ChoiceValue>) return choice_condition(context, filter, v);
            if constexpr (std::is_same_v<V, TextValue>) return text_condition(context, filter, v);
            if constexpr (std::is_same_v<V, NumberValue>) return number_condition(context, filter, v);
            if constexpr (std::is_same_v<V, MomentValue>) return moment_condition(context, filter, v);
            if constexpr (std::is_same_v<V, TimeOfDayValue>) return time_of_day_condition(context, filter, v);
        },
        value);
}

bool mentions(const std::string& text, const std::optional<std::string_view>& marker) {
    return marker && text.find(*marker) != std::string::npos;
}

}  // namespace

WhereSwitches WhereSwitches::full_scope(bool indexed_company) {
    WhereSwitches s;
    s.view = s.search = s.filters = true;
    s.indexed_company = indexed_company;
    return s;
}

WhereSwitches WhereSwitches::base_scope() { return WhereSwitches{}; }

namespace {

// Below this many rows of the trigram, reading them all costs less than a walk.
constexpr std::int64_t kWalkFromCandidates = 2000;

}  // namespace

bool walks_search(const Request& request) {
    const SearchIndexDef* index = search_index(*request.definition);
    if (!request.indexed_search || !request.sort || index == nullptr) return false;
    if (request.sort->sort->name != index->walked_sort) return false;
    return request.always_walk || !request.indexed_search->drives() ||
           request.indexed_search->candidates >= kWalkFromCandidates;
}

Sql keyset_where(const Request& request) {
    WhereSwitches switches = WhereSwitches::full_scope(request.search.empty() || request.has_moment_bound());
    switches.walk_search = walks_search(request);
    return where_clause(request, switches);
}

Sql from_clause(const Request& request, const std::vector<std::string_view>& texts) {
    const ListDefinition& def = *request.definition;
    Sql out;
    out.push(" FROM \"").push(def.table).push("\" t");
    if (def.join && def.join_marker) {
        for (const std::string_view text : texts) {
            if (text.find(*def.join_marker) != std::string_view::npos) {
                out.push(" LEFT JOIN ").append(request.context.expand(*def.join));
                break;
            }
        }
    }
    return out;
}

Sql where_clause(const Request& request, const WhereSwitches& switches) {
    const ListDefinition& def = *request.definition;
    const Context& context = request.context;
    std::vector<Sql> conditions;

    const bool searching = switches.search && !request.search.empty();
    const IndexedSearch* indexed = searching && request.indexed_search ? &*request.indexed_search : nullptr;
    const bool walks = indexed != nullptr && switches.walk_search;
    const bool drives = indexed != nullptr && !walks && indexed->drives();
    // Reading the trigram's rows leads; a walk needs the company's index.
    const bool indexed_company = walks || (!drives && switches.indexed_company);

    Sql company;
    company.push(indexed_company ? "t.\"company_id\" = " : "+t.\"company_id\" = ");
    company.bind(context.company).push(" AND t.\"deleted_at\" IS NULL");
    // SQLite tests the terms of a scan from left to right. Nearly every row
    // of a workspace is its company's, so a scanned company term rejects
    // little: it follows the view and filters, and the search, which builds
    // one text per row, comes last.
    const bool scanned_company = !indexed_company;
    if (!scanned_company) conditions.push_back(std::move(company));

    std::optional<Sql> trigram_rows;
    if (indexed != nullptr && (drives || (walks && indexed->drives()))) {
        // The trigram's rows hold every row with the needle; the contains
        // test after it keeps the answer exact.
        const std::string table = sqlite::quote_identifier(search_index(def)->table);
        Sql rows;
        rows.push(walks ? "+t.rowid IN (SELECT rowid FROM " : "t.rowid IN (SELECT rowid FROM ");
        rows.push(table).push(" WHERE ").push(table).push(" MATCH ").bind(indexed->match).push(")");
        trigram_rows = std::move(rows);
    }
    // In a walk the rowid comes with the index entry: tested before any term
    // that reads the row, it skips most rows unread.
    if (walks && trigram_rows) conditions.push_back(std::move(*trigram_rows));

    if (switches.view && request.view != nullptr) {
        Sql view;
        view.push("(").append(context.expand(request.view->condition)).push(")");
        conditions.push_back(std::move(view));
    }
    if (switches.filters) {
        for (const auto& [filter, value] : request.filters) {
            if (switches.excluded_filter && filter->name == *switches.excluded_filter) continue;
            if (auto condition = filter_condition(context, *filter, value)) conditions.push_back(std::move(*condition));
        }
    }
    if (scanned_company) conditions.push_back(std::move(company));
    if (!walks && trigram_rows) conditions.push_back(std::move(*trigram_rows));
    if (searching) conditions.push_back(contains(context, def.search_expr, request.search));

    Sql out;
    for (std::size_t i = 0; i < conditions.size(); ++i) {
        if (i > 0) out.push(" AND ");
        out.append(conditions[i]);
    }
    return out;
}

Sql and_all(const std::vector<Sql>& parts) {
    Sql out;
    out.push("(");
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out.push(" AND ");
        out.append(parts[i]);
    }
    out.push(")");
    return out;
}

Sql like_contains(const Context& context, std::string_view expression, std::string_view needle) {
    Sql out;
    // SQLite's LIKE already ignores the case of ASCII letters.
    out.push("(").append(context.expand(expression)).push(" LIKE ? ESCAPE '\\')");
    out.parameters.emplace_back(escape_like(needle));
    return out;
}

Sql contains(const Context& context, std::string_view expression, std::string_view needle) {
    if (all_ascii(needle) && needle.size() <= kMaxLikeNeedle) {
        // LIKE would see a NUL byte as the end of its pattern; keep its answer.
        if (needle.find('\0') != std::string_view::npos) return like_contains(context, expression, needle);
        // The same answer as LIKE '%needle%' over the expression, without
        // building the joined text in SQL.
        Sql out;
        out.push("(orvik_contains(").bind(std::string(needle));
        for (const std::string_view part : joined_parts(expression)) out.push(", ").append(context.expand(part));
        out.push("))");
        return out;
    }
    Sql out;
    out.push("(instr(orvik_lower(")
        .append(context.expand(expression))
        .push("), ")
        .bind(std::string(needle))
        .push(") > 0)");
    return out;
}

SortKeys sort_keys(const Request& request) {
    const ListDefinition& def = *request.definition;
    SortKeys out;
    if (!request.sort) {
        out.keys.push_back(def.natural_order);
        return out;
    }
    out.keys.assign(request.sort->sort->keys.begin(), request.sort->sort->keys.end());
    out.keys.push_back(def.tiebreak);
    out.descending = request.sort->descending;
    return out;
}

Sql row_columns(const Request& request, const std::vector<std::string_view>& keys) {
    const ListDefinition& def = *request.definition;
    const Context& context = request.context;
    Sql out;
    out.push("t.*");
    for (std::size_t i = 0; i < def.facts.size(); ++i)
        out.push(", ").append(context.expand(def.facts[i].expr)).push(" AS lq_f").push(std::to_string(i));
    for (std::size_t i = 0; i < keys.size(); ++i)
        out.push(", ").append(context.expand(keys[i])).push(" AS lq_k").push(std::to_string(i));
    if (request.grouping != nullptr)
        out.push(", ").append(context.expand(request.grouping->expr)).push(" AS lq_g");
    else
        out.push(", NULL AS lq_g");
    return out;
}

CountSql count_sql(const Request& request) {
    const ListDefinition& def = *request.definition;
    CountSql out;
    out.where = where_clause(request, WhereSwitches::full_scope(request.has_moment_bound()));
    const bool gross = def.join.has_value() && !mentions(out.where.text, def.join_marker);
    Sql select;
    select.push("SELECT COUNT(*)");
    if (request.want.totals) {
        for (const TotalDef& total : def.totals)
            select.push(", TOTAL(").append(request.context.expand(gross ? total.gross : total.net)).push(")");
        if (gross) out.gross_join = def.join;
    }
    const Sql from = from_clause(request, {select.text, out.where.text});
    out.statement.append(select).append(from).push(" WHERE ").append(out.where);
    return out;
}

Sql KeysetAnchor::keys_row() const {
    Sql out;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i > 0) out.push(", ");
        out.append(context->expand(keys[i]));
    }
    return out;
}

Sql KeysetAnchor::condition(int side) const {
    const int direction = descending ? 1 : 0;
    Sql out;
    out.push(" AND (").append(keys_row()).push(side == direction ? ") > (" : ") < (");
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) out.push(", ");
        out.bind(values[i]);
    }
    out.push(")");
    return out;
}

Sql KeysetAnchor::neighbour(int side) const {
    const int direction = descending ? 1 : 0;
    Sql out;
    out.push("SELECT t.\"id\"").append(from).push(" WHERE ").append(where).append(condition(side));
    out.push(" ORDER BY ");
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i > 0) out.push(", ");
        out.append(context->expand(keys[i])).push(side == direction ? " ASC" : " DESC");
    }
    out.push(" LIMIT 1");
    return out;
}

Sql KeysetAnchor::count(const Sql* extra) const {
    Sql out;
    out.push("SELECT COUNT(*)").append(from).push(" WHERE ").append(where);
    if (extra != nullptr) out.append(*extra);
    return out;
}

}  // namespace orvik_store::list_query
