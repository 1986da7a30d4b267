#include "orvik_core/stock/costing/stock_costing_records.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>

#include "orvik_common/json/json_fields.hpp"
#include "orvik_common/json/json_parse.hpp"
#include "orvik_common/number/number_text.hpp"
#include "orvik_core/text/js_number.hpp"
#include "orvik_core/text/unicode_text.hpp"
#include "stock/costing/stock_costing_internal.hpp"

namespace orvik_core::stock {

using nlohmann::json;

namespace {

const json* find_key(const json& row, std::string_view key) {
    if (!row.is_object()) return nullptr;
    auto it = row.find(key);
    if (it == row.end() || it->is_null()) return nullptr;
    return &*it;
}

// The first of two keys that is present and not null.
const json* first_of(const json& row, std::string_view key, std::string_view second) {
    if (const json* v = find_key(row, key)) return v;
    return find_key(row, second);
}

std::optional<std::string> non_empty(std::string text) {
    if (text.empty()) return std::nullopt;
    return text;
}

bool is_white_space_only(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    });
}

struct DrawFormError {};

// A draw's fields: a field of another type makes the whole draw unreadable.
orvik_common::json::Fields draw_fields(const json& object) {
    return orvik_common::json::Fields(object, [](const orvik_common::json::FieldFault&) { throw DrawFormError{}; });
}

std::optional<std::vector<LotDraw>> read_draws(const json& array) {
    if (!array.is_array()) return std::nullopt;
    std::vector<LotDraw> draws;
    draws.reserve(array.size());
    try {
        for (const json& element : array) {
            if (!element.is_object()) return std::nullopt;
            const auto fields = draw_fields(element);
            LotDraw draw;
            draw.lot = fields.optional_text("lot");
            draw.origin = fields.optional_text("origin");
            draw.date = fields.optional_text("date");
            draw.qty = fields.number("qty");
            draw.cost = fields.number("cost");
            draw.estimated = fields.flag("estimated");
            draw.expensed = fields.flag("expensed");
            draws.push_back(std::move(draw));
        }
    } catch (const DrawFormError&) {
        return std::nullopt;
    }
    return draws;
}

// Parses JSON text, refusing objects that give a key twice.
std::optional<json> parse_strict(const std::string& text) {
    try {
        return orvik_common::json::parse(text, orvik_common::json::Keys::Unique);
    } catch (const orvik_common::json::ParseError&) {
        return std::nullopt;
    }
}

void write_number(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    out += orvik_common::number::core_real_text(value);
}

void write_text(std::string& out, const std::string& text) { out += json(text).dump(); }

Period read_period(const json& element) {
    Period period;
    if (!element.is_object()) return period;
    auto method = element.find("method");
    if (method != element.end() && method->is_string()) {
        const auto& m = method->get_ref<const std::string&>();
        if (m == "average" || m == "weighted_average") period.method = Method::Average;
    }
    auto from = element.find("from");
    if (from != element.end() && from->is_string()) {
        std::string d = day(from->get_ref<const std::string&>());
        if (!d.empty()) period.from = std::move(d);
    }
    return period;
}

}  // namespace

std::string_view method_text(Method method) { return method == Method::Average ? "average" : "fifo"; }

CostingSettings CostingSettings::from_value(const json& value) {
    CostingSettings settings;
    if (!value.is_object()) return settings;
    auto periods = value.find("periods");
    if (periods != value.end() && periods->is_array()) {
        for (const json& element : *periods) settings.periods.push_back(read_period(element));
        std::stable_sort(settings.periods.begin(), settings.periods.end(),
                         [](const Period& a, const Period& b) { return a.from.value_or("") < b.from.value_or(""); });
    }
    auto suggest = value.find("suggestPrices");
    if (suggest != value.end() && suggest->is_boolean()) settings.suggest_prices = suggest->get<bool>();
    auto lower = value.find("suggestLower");
    if (lower != value.end() && lower->is_boolean()) settings.suggest_lower = lower->get<bool>();
    auto round_to = value.find("roundTo");
    if (round_to != value.end()) {
        const double r = text::js_to_number(*round_to, 100);
        if (r > 0) settings.round_to = r;
    }
    return settings;
}

CostingSettings CostingSettings::from_settings(const json& settings) {
    if (settings.is_object()) {
        auto inventory = settings.find("inventory");
        if (inventory != settings.end() && inventory->is_object()) {
            auto costing = inventory->find("costing");
            if (costing != inventory->end()) return from_value(*costing);
        }
        auto costing = settings.find("costing");
        if (costing != settings.end()) return from_value(*costing);
    }
    return CostingSettings{};
}

Method CostingSettings::method_on(std::string_view when) const {
    const std::string d = day(when);
    if (periods.empty()) return Method::Fifo;
    Method method = periods.front().method;
    for (const Period& period : periods) {
        if (period.from && *period.from > d) break;
        method = period.method;
    }
    return method;
}

std::optional<Period> CostingSettings::current_period(std::string_view when) const {
    const std::string d = day(when);
    for (auto it = periods.rbegin(); it != periods.rend(); ++it)
        if (!it->from || *it->from <= d) return *it;
    return std::nullopt;
}

std::optional<Period> CostingSettings::scheduled_change(std::string_view when) const {
    const std::string d = day(when);
    for (const Period& period : periods)
        if (period.from && *period.from > d) return period;
    return std::nullopt;
}

std::optional<std::string> CostingSettings::lots_began() const {
    if (periods.empty()) return std::nullopt;
    return periods.front().from;
}

json CostingSettings::to_value() const {
    json list = json::array();
    for (const Period& period : periods) {
        json p = json::object();
        p["method"] = std::string(method_text(period.method));
        p["from"] = period.from ? json(*period.from) : json(nullptr);
        list.push_back(std::move(p));
    }
    json out = json::object();
    out["periods"] = std::move(list);
    out["suggestPrices"] = suggest_prices;
    out["roundTo"] = round_to;
    out["suggestLower"] = suggest_lower;
    return out;
}

json normalize_costing(const json& value) { return CostingSettings::from_value(value).to_value(); }

CostMovement CostMovement::from_row(const json& row) {
    CostMovement m;
    m.id = text_of(row, "id", "id");
    m.product_id = text_of(row, "product_id", "productId");
    m.location_id = text_of(row, "location_id", "locationId");
    m.type = text_of(row, "type", "type");
    m.day = stock::day(text_of(row, "date", "date"));
    m.created_at = text_of(row, "created_at", "createdAt");
    m.number = text_of(row, "number", "number");
    m.related_document_id = non_empty(text_of(row, "related_document_id", "relatedDocumentId"));
    m.related_document_line_id = non_empty(text_of(row, "related_document_line_id", "relatedDocumentLineId"));
    m.related_document_type = non_empty(text_of(row, "related_document_type", "relatedDocumentType"));
    m.cost_lots = parse_cost_lots(first_of(row, "cost_lots", "costLots"));
    m.cost_status = non_empty(text_of(row, "cost_status", "costStatus"));
    if (const json* qty = find_key(row, "qty")) m.qty = text::js_to_number(*qty, 0);
    if (const json* cost = first_of(row, "unit_cost", "unitCost")) m.unit_cost = text::js_to_number(*cost, 0);
    if (const json* deleted = first_of(row, "deleted_at", "deletedAt"))
        m.deleted = deleted->is_string() && !deleted->get_ref<const std::string&>().empty();
    return m;
}

std::optional<std::string> CostMovement::delivery() const {
    if (type == "landed_cost" || type == "receipt_correction" || type == "cost_correction")
        return related_document_line_id;
    return std::nullopt;
}

std::string lot_kind(const CostMovement& m) {
    if (m.type == "receipt_correction") return "correction";
    if (m.type == "work_order_produce") return "assembly";
    if (m.type == "receipt") return "receipt";
    if (m.type == "transfer") return "transfer";
    if (m.type == "count_adjustment") return "count";
    if (m.related_document_type && *m.related_document_type == "stock_transfer") return "transfer";
    if (m.qty > 0 && (m.type == "void" || m.type == "sale_void" || m.type == "sales_return")) return "return";
    return "adjustment";
}

std::optional<std::vector<LotDraw>> parse_cost_lots(const json* value) {
    if (value == nullptr) return std::nullopt;
    if (value->is_array()) return read_draws(*value);
    if (!value->is_string()) return std::nullopt;
    const auto& text = value->get_ref<const std::string&>();
    if (is_white_space_only(text)) return std::nullopt;
    auto parsed = parse_strict(text);
    if (!parsed) return std::nullopt;
    return read_draws(*parsed);
}

std::optional<std::vector<LotDraw>> parse_cost_lots(const std::optional<json>& value) {
    return parse_cost_lots(value ? &*value : nullptr);
}

std::string cost_lots_text(const std::vector<LotDraw>& draws) {
    std::string out = "[";
    bool first = true;
    for (const LotDraw& d : draws) {
        if (!first) out += ',';
        first = false;
        out += "{\"lot\":";
        if (d.lot)
            write_text(out, *d.lot);
        else
            out += "null";
        if (d.origin) {
            out += ",\"origin\":";
            write_text(out, *d.origin);
        }
        out += ",\"date\":";
        if (d.date)
            write_text(out, *d.date);
        else
            out += "null";
        out += ",\"qty\":";
        write_number(out, d.qty);
        out += ",\"cost\":";
        write_number(out, d.cost);
        if (d.estimated) out += ",\"estimated\":true";
        if (d.expensed) out += ",\"expensed\":true";
        out += '}';
    }
    out += ']';
    return out;
}

json lot_draw_value(const LotDraw& d) {
    json out = json::object();
    out["lot"] = d.lot ? json(*d.lot) : json(nullptr);
    if (d.origin) out["origin"] = *d.origin;
    out["date"] = d.date ? json(*d.date) : json(nullptr);
    out["qty"] = d.qty;
    out["cost"] = d.cost;
    if (d.estimated) out["estimated"] = true;
    if (d.expensed) out["expensed"] = true;
    return out;
}

std::string text_of(const json& row, std::string_view key, std::string_view second_key) {
    const json* value = first_of(row, key, second_key);
    if (value == nullptr) return {};
    if (value->is_string()) return value->get<std::string>();
    if (value->is_number_integer()) return value->dump();
    if (value->is_number_float()) return orvik_common::number::core_real_text(value->get<double>());
    return {};
}

std::string day(std::string_view text) { return text::truncate_code_points(text, 10); }

std::optional<std::chrono::sys_days> read_date(std::string_view text) {
    // "%Y-%m-%d": numbers separated by "-".
    auto read_int = [&](std::size_t& pos, int& out, std::size_t max_digits) {
        std::size_t start = pos;
        bool negative = false;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
            negative = text[pos] == '-';
            ++pos;
        }
        std::size_t digits_start = pos;
        long long v = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && pos - digits_start < max_digits) {
            v = v * 10 + (text[pos] - '0');
            ++pos;
        }
        if (pos == digits_start) {
            pos = start;
            return false;
        }
        out = static_cast<int>(negative ? -v : v);
        return true;
    };
    std::size_t pos = 0;
    int y = 0, m = 0, d = 0;
    if (!read_int(pos, y, 4)) return std::nullopt;
    if (pos >= text.size() || text[pos] != '-') return std::nullopt;
    ++pos;
    if (!read_int(pos, m, 2)) return std::nullopt;
    if (pos >= text.size() || text[pos] != '-') return std::nullopt;
    ++pos;
    if (!read_int(pos, d, 2)) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(m)},
                                           std::chrono::day{static_cast<unsigned>(d)}};
    if (!date.ok()) return std::nullopt;
    return std::chrono::sys_days{date};
}

json text_or_null(const std::optional<std::string>& text) { return text ? json(*text) : json(nullptr); }

bool is_return_type(std::string_view type) { return type == "void" || type == "sale_void" || type == "sales_return"; }

std::int64_t days_between(std::string_view first, std::string_view second) {
    const std::string a = day(first);
    const std::string b = day(second);
    auto da = read_date(a);
    auto db = read_date(b);
    if (!da || !db) return 0;
    return (*db - *da).count();
}

double draws_qty(const std::vector<LotDraw>& draws) {
    double sum = 0;
    for (const LotDraw& d : draws) sum += d.qty;
    return sum;
}

double draws_value(const std::vector<LotDraw>& draws) {
    double sum = 0;
    for (const LotDraw& d : draws) sum += d.qty * d.cost;
    return sum;
}

}  // namespace orvik_core::stock
