// Pack units: unit labels, stock as packs and loose units, the till's default
// unit, barcode matches and products that look like packs of another.

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "orvik_core/money/rounding.hpp"
#include "orvik_core/purchasing/wholesale_pricing.hpp"
#include "orvik_core/text/js_number.hpp"
#include "orvik_core/text/unicode_text.hpp"

namespace orvik_core::purchasing {

namespace {

bool is_vowel_or_y(char32_t c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'y'; }
bool is_vowel(char32_t c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }

bool ends_with(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

bool is_pack_separator(char32_t c) { return c == '*' || c == 'x' || c == 'X' || c == 0xD7; }

std::optional<double> plain_number(std::string_view text) {
    if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E')) return std::nullopt;
    double out = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), out);
    if (res.ec != std::errc{} || res.ptr != text.data() + text.size()) return std::nullopt;
    return out;
}

std::string trim_end_white_space(std::string_view text) {
    auto points = text::code_points(text);
    while (!points.empty() && text::is_white_space(points.back())) points.pop_back();
    return text::to_utf8(points);
}

using oj = nlohmann::ordered_json;

oj optional_text(const std::optional<std::string>& v) { return v ? oj(*v) : oj(); }
oj optional_number(const std::optional<double>& v) { return v ? oj(text::js_number_value(*v)) : oj(); }

}  // namespace

std::string english_plural(std::string_view word) {
    static constexpr std::string_view kUnitWords[] = {"g",  "l",  "m",  "pc", "kg",  "gm",  "lt",  "ml",
                                                      "cm", "mm", "dz", "km", "pcs", "kgs", "gms", "ltr"};
    if (word.empty()) return "";
    const std::string lower = text::lower(word);
    for (auto w : kUnitWords)
        if (lower == w) return std::string(word);
    const auto points = text::code_points(lower);
    if (points.size() <= 3) {
        bool any = false;
        for (char32_t c : points) any = any || is_vowel_or_y(c);
        if (!any) return std::string(word);
    }
    if (ends_with(lower, "s") || ends_with(lower, "x") || ends_with(lower, "z") || ends_with(lower, "ch") ||
        ends_with(lower, "sh"))
        return std::string(word) + "es";
    if (ends_with(lower, "y")) {
        if (points.size() > 1 && is_vowel(points[points.size() - 2])) return std::string(word) + "s";
        auto original = text::code_points(word);
        original.pop_back();
        return text::to_utf8(original) + "ies";
    }
    return std::string(word) + "s";
}

std::string unit_label(std::string_view name, const std::optional<std::string>& plural, double quantity) {
    if (quantity == 1) return std::string(name);
    if (plural && !plural->empty()) return *plural;
    return english_plural(name);
}

StockSplit split_stock(const Catalog& catalog, std::string_view product_id, double quantity) {
    StockSplit out;
    const double q = money::round_half_away_plain_zero(quantity, 6);
    out.loose = q;
    out.base_quantity = q;
    const Product* product = nullptr;
    for (const auto& p : catalog.products) {
        if (p.id == product_id) {
            product = &p;
            break;
        }
    }
    if (product == nullptr) return out;
    out.base_name = product->unit;
    out.base_plural =
        product->unit_plural && !product->unit_plural->empty() ? *product->unit_plural : english_plural(product->unit);
    if (!product->stock_unit_id || product->stock_unit_id->empty()) return out;
    const Unit* unit = nullptr;
    for (const auto& u : catalog.units) {
        if (u.id == *product->stock_unit_id && is_live(u.deleted_at)) {
            unit = &u;
            break;
        }
    }
    if (unit == nullptr || !(q >= 0) || !(unit->factor > 1)) return out;
    const double packs = std::floor(q / unit->factor + 0.000000001);
    out.packs = packs;
    out.loose = money::round_half_away_plain_zero(q - unit->factor * packs, 6);
    out.pack_name = unit->name;
    out.pack_plural = !unit->plural_name.empty() ? unit->plural_name : english_plural(unit->name);
    return out;
}

double packs_to_base(double packs, double factor, double loose) {
    return money::round_half_away_plain_zero(packs * (factor > 1 ? factor : 1) + loose, 6);
}

std::optional<std::string> till_unit_id(const Catalog& catalog, std::string_view product_id) {
    const Unit* best = nullptr;
    for (const auto& u : catalog.units) {
        if (u.product_id != product_id || !u.is_till_default || !is_live(u.deleted_at)) continue;
        if (best == nullptr || u.sort_order < best->sort_order) best = &u;
    }
    if (best == nullptr) return std::nullopt;
    return best->id;
}

std::optional<ScanMatch> match_barcode(const Catalog& catalog, std::string_view code) {
    const std::string wanted = text::trim_white_space(code);
    if (wanted.empty()) return std::nullopt;
    for (const auto& u : catalog.units)
        if (is_live(u.deleted_at) && text::trim_white_space(u.barcode) == wanted) return ScanMatch{u.product_id, u.id};
    for (const auto& p : catalog.products)
        if (text::trim_white_space(p.barcode) == wanted) return ScanMatch{p.id, std::nullopt};
    return std::nullopt;
}

std::vector<MergeCandidate> merge_candidates(const std::vector<NamedProduct>& products) {
    std::vector<MergeCandidate> out;
    for (const auto& p : products) {
        if (!p.is_active) continue;
        const auto name = text::code_points(text::trim_white_space(p.name));
        std::size_t at = name.size();
        while (at > 0 && !is_pack_separator(name[at - 1])) --at;
        if (at == 0) continue;
        const std::size_t sep = at - 1;
        const std::string left = trim_end_white_space(
            text::to_utf8(std::vector<char32_t>(name.begin(), name.begin() + static_cast<std::ptrdiff_t>(sep))));
        const std::string right = text::trim_white_space(
            text::to_utf8(std::vector<char32_t>(name.begin() + static_cast<std::ptrdiff_t>(sep) + 1, name.end())));
        if (left.empty()) continue;
        if (name[sep] != 0xD7 && (sep == 0 || name[sep - 1] != ' ')) continue;
        const auto factor = plain_number(right);
        if (!factor || !(*factor > 1) || std::trunc(*factor) != *factor || !std::isfinite(*factor)) continue;
        const std::string base = text::lower(left);
        for (const auto& q : products) {
            if (!q.is_active || q.id == p.id) continue;
            if (text::lower(text::trim_white_space(q.name)) == base) {
                out.push_back({p.id, q.id, *factor});
                break;
            }
        }
    }
    return out;
}

std::string stock_split_json(const StockSplit& s) {
    oj out = oj::object();
    out["packs"] = optional_number(s.packs);
    out["packName"] = optional_text(s.pack_name);
    out["packPlural"] = optional_text(s.pack_plural);
    out["loose"] = text::js_number_value(s.loose);
    out["baseName"] = s.base_name;
    out["basePlural"] = s.base_plural;
    out["baseQuantity"] = text::js_number_value(s.base_quantity);
    return out.dump();
}

std::string scan_match_json(const std::optional<ScanMatch>& match) {
    if (!match) return "null";
    oj out = oj::object();
    out["productId"] = match->product_id;
    out["productUnitId"] = optional_text(match->product_unit_id);
    return out.dump();
}

std::string merge_candidates_json(const std::vector<MergeCandidate>& candidates) {
    oj out = oj::array();
    for (const auto& c : candidates) {
        oj item = oj::object();
        item["packProductId"] = c.pack_product_id;
        item["baseProductId"] = c.base_product_id;
        item["factor"] = text::js_number_value(c.factor);
        out.push_back(item);
    }
    return out.dump();
}

}  // namespace orvik_core::purchasing
