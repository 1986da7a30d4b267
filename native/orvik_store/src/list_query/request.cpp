#include "list_query/request.hpp"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "orvik_common/json/json_fields.hpp"
#include "orvik_core/text/unicode_text.hpp"
#include "orvik_store/store/error.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::list_query {

using orvik_common::json::Fields;

namespace {

using nlohmann::json;

const std::shared_ptr<const json>& empty_params() {
    static const std::shared_ptr<const json> kEmpty = std::make_shared<const json>(json::object());
    return kEmpty;
}

std::optional<std::int64_t> as_signed(const json& value) {
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        return static_cast<std::int64_t>(n);
    }
    if (value.is_number_integer()) return value.get<std::int64_t>();
    return std::nullopt;
}

// A real converted to a signed 64-bit integer: truncated, saturating, NaN 0.
std::int64_t saturating_integer(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 9223372036854775807.0) return std::numeric_limits<std::int64_t>::max();
    if (value <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

FilterValue read_choice(const FilterDef& filter, const json& entry) {
    const json& any = Fields(entry).at("any");
    const std::string message = std::string(filter.name) + " must be a list of text";
    ChoiceValue value;
    if (any.is_null()) return value;
    if (!any.is_array()) throw store::StoreError::list_query(message);
    for (const json& item : any) {
        if (!item.is_string()) throw store::StoreError::list_query(message);
        value.any.push_back(item.get<std::string>());
    }
    return value;
}

FilterValue read_text(const FilterDef& filter, const json& entry) {
    const json& contains = Fields(entry).at("contains");
    TextValue value;
    if (contains.is_null()) return value;
    if (!contains.is_string()) throw store::StoreError::list_query(std::string(filter.name) + " must be text");
    value.contains = contains.get<std::string>();
    return value;
}

std::optional<double> read_number_bound(const FilterDef& filter, const json& bound) {
    if (bound.is_null()) return std::nullopt;
    if (!bound.is_number()) throw store::StoreError::list_query(std::string(filter.name) + " must be a number");
    return bound.get<double>();
}

FilterValue read_number(const FilterDef& filter, const json& entry) {
    NumberValue value;
    value.min = read_number_bound(filter, Fields(entry).at("min"));
    value.max = read_number_bound(filter, Fields(entry).at("max"));
    return value;
}

std::optional<std::string> read_moment_bound(const FilterDef& filter, const json& bound) {
    if (bound.is_null()) return std::nullopt;
    if (!bound.is_string()) throw store::StoreError::list_query(std::string(filter.name) + " must be text");
    return local_moment(bound.get<std::string>(), filter.name);
}

FilterValue read_moment(const FilterDef& filter, const json& entry) {
    MomentValue value;
    value.from = read_moment_bound(filter, Fields(entry).at("from"));
    value.to = read_moment_bound(filter, Fields(entry).at("to"));
    return value;
}

std::optional<std::int64_t> read_minutes(const FilterDef& filter, const json& bound) {
    if (bound.is_null()) return std::nullopt;
    if (!bound.is_number()) throw store::StoreError::list_query(std::string(filter.name) + " must be a number");
    return saturating_integer(bound.get<double>());
}

FilterValue read_time_of_day(const FilterDef& filter, const json& entry) {
    TimeOfDayValue value;
    value.from = read_minutes(filter, Fields(entry).at("from"));
    value.to = read_minutes(filter, Fields(entry).at("to"));
    return value;
}

FilterValue read_filter(const FilterDef& filter, const json& entry) {
    switch (filter.kind) {
        case FilterKind::Choice:
            return read_choice(filter, entry);
        case FilterKind::Text:
            return read_text(filter, entry);
        case FilterKind::Number:
            return read_number(filter, entry);
        case FilterKind::Moment:
            return read_moment(filter, entry);
        case FilterKind::TimeOfDay:
            return read_time_of_day(filter, entry);
    }
    return ChoiceValue{};
}

void read_filters(Request& out, const std::string& list, const json& filters) {
    if (!filters.is_object()) return;
    // nlohmann keeps object keys in ascending byte order already.
    for (auto it = filters.begin(); it != filters.end(); ++it) {
        const FilterDef* filter = out.definition->filter(it.key());
        if (filter == nullptr) throw store::StoreError::list_query(list + " has no filter " + it.key());
        out.filters.emplace_back(filter, read_filter(*filter, it.value()));
    }
}

void read_sort(Request& out, const std::string& list, const json& sort) {
    if (sort.is_null()) return;
    const json& field = Fields(sort).at("field");
    if (!field.is_string()) throw store::StoreError::list_query("sort.field must be text");
    const std::string name = field.get<std::string>();
    const SortDef* found = out.definition->sort(name);
    if (found == nullptr) throw store::StoreError::list_query(list + " has no sort " + name);
    bool descending = false;
    const json& direction = Fields(sort).at("direction");
    if (direction.is_string()) {
        const std::string text = direction.get<std::string>();
        if (text == "desc" || text == "descending") {
            descending = true;
        } else if (text != "asc" && text != "ascending") {
            throw store::StoreError::list_query("no sort direction " + text);
        }
    }
    out.sort = SortChoice{found, descending};
}

std::shared_ptr<const json> read_cursor(const json& page, std::string_view key) {
    const json& cursor = Fields(page).at(key);
    if (cursor.is_null()) return nullptr;
    if (!cursor.is_array()) throw store::StoreError::list_query("page." + std::string(key) + " must be a cursor");
    return std::make_shared<const json>(cursor);
}

void read_page(Request& out, const json& page) {
    const json& size = Fields(page).at("size");
    if (const auto n = as_signed(size); n && *n >= 0) {
        if (*n > static_cast<std::int64_t>(kMaxPageSize))
            throw store::StoreError::list_query("a page holds at most 1000 rows");
        out.page.size = static_cast<std::uint32_t>(*n);
    } else if (size.is_number_unsigned()) {
        // Above the signed range: still a non-negative integer, so too large.
        throw store::StoreError::list_query("a page holds at most 1000 rows");
    }
    const json& offset = Fields(page).at("offset");
    if (offset.is_number_unsigned()) {
        out.page.offset = offset.get<std::uint64_t>();
    } else if (const auto n = as_signed(offset); n && *n >= 0) {
        out.page.offset = static_cast<std::uint64_t>(*n);
    }
    out.page.after = read_cursor(page, "after");
    out.page.before = read_cursor(page, "before");
}

void read_want(Request& out, const std::string& list, const json& want) {
    if (want.is_null()) return;
    out.want = Want{};
    out.want.rows = out.want.total = false;
    for (const std::string& name : strings(Fields(want).at("facets"), "want.facets")) {
        const FilterDef* filter = out.definition->filter(name);
        if (filter == nullptr) throw store::StoreError::list_query(list + " has no filter " + name);
        if (filter->kind != FilterKind::Choice)
            throw store::StoreError::list_query(name + " is not a choice; it has no facets");
        out.want.facets.push_back(filter);
    }
    for (const std::string& name : strings(Fields(want).at("distinct"), "want.distinct")) {
        const OptionDef* option = out.definition->option(name);
        if (option == nullptr) throw store::StoreError::list_query(list + " lists no options for " + name);
        out.want.distinct.push_back(option);
    }
    const auto flag = [&](std::string_view key) { return Fields(want).at(key) == json(true); };
    out.want.rows = flag("rows");
    out.want.total = flag("total");
    out.want.totals = flag("totals");
    out.want.view_counts = flag("view_counts");
    out.want.groups = flag("groups");
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool Request::has_moment_bound() const {
    for (const auto& [filter, value] : filters) {
        if (filter->kind != FilterKind::Moment) continue;
        if (const auto* moment = std::get_if<MomentValue>(&value); moment && (moment->from || moment->to)) return true;
    }
    return false;
}

std::vector<std::string> strings(const json& value, std::string_view name) {
    std::vector<std::string> out;
    if (value.is_null()) return out;
    const std::string message = std::string(name) + " must be a list of text";
    if (!value.is_array()) throw store::StoreError::list_query(message);
    out.reserve(value.size());
    for (const json& item : value) {
        if (!item.is_string()) throw store::StoreError::list_query(message);
        out.push_back(item.get<std::string>());
    }
    return out;
}

std::optional<std::string> local_moment(const std::optional<std::string>& value, std::string_view name) {
    if (!value) return std::nullopt;
    const std::string& text = *value;
    bool ok = text.size() == 16 && text[4] == '-' && text[7] == '-' && text[10] == 'T' && text[13] == ':';
    for (const std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15}) ok = ok && is_digit(text[i]);
    if (!ok) throw store::StoreError::list_query(std::string(name) + " must be YYYY-MM-DDTHH:MM, not " + text);
    return text;
}

Request parse(std::string_view company_id, const json& request) {
    Request out;
    const json& list_value = Fields(request).at("list");
    if (!list_value.is_string()) throw store::StoreError::list_query("the request names no list");
    const std::string list = list_value.get<std::string>();
    out.definition = definition(list);
    if (out.definition == nullptr) throw store::StoreError::list_query("no list named " + list);

    const json& view = Fields(request).at("view");
    if (view.is_string()) {
        out.view = out.definition->view(view.get<std::string>());
        if (out.view == nullptr) throw store::StoreError::list_query(list + " has no view " + view.get<std::string>());
    } else if (!view.is_null()) {
        throw store::StoreError::list_query("view must be text");
    }

    read_filters(out, list, Fields(request).at("filters"));
    read_sort(out, list, Fields(request).at("sort"));

    const json& group_by = Fields(request).at("group_by");
    if (group_by.is_string()) {
        out.grouping = out.definition->grouping(group_by.get<std::string>());
        if (out.grouping == nullptr)
            throw store::StoreError::list_query(list + " has no grouping " + group_by.get<std::string>());
    } else if (!group_by.is_null()) {
        throw store::StoreError::list_query("group_by must be text");
    }

    read_page(out, Fields(request).at("page"));

    const json& ids = Fields(request).at("ids");
    if (!ids.is_null()) out.ids = strings(ids, "ids");

    read_want(out, list, Fields(request).at("want"));

    std::int64_t offset_minutes = 0;
    if (const auto n = as_signed(Fields(request).at("utc_offset_minutes"))) offset_minutes = *n;
    out.context.off = offset_modifier(offset_minutes);

    const json& params = Fields(request).at("params");
    out.context.params = params.is_object() ? std::make_shared<const json>(params) : empty_params();

    const json& search = Fields(request).at("search");
    if (search.is_string())
        out.search = orvik_core::text::lower(orvik_core::text::trim_white_space(search.get<std::string>()));

    out.collapsed = strings(Fields(request).at("collapsed"), "collapsed");
    out.context.company = std::string(company_id);
    return out;
}

Request parse(store::Store& store, const json& request) { return parse(store.company_id(), request); }

std::uint64_t list_generation(const store::Store& store, const ListDefinition& definition) {
    std::uint64_t sum = 0;
    for (const std::string_view table : definition.tables) sum += store.generation(table);
    return sum;
}

}  // namespace orvik_store::list_query
