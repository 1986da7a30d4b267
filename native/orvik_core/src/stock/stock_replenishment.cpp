#include "stock/stock_replenishment.hpp"

#include <cmath>
#include <cstdio>
#include <unordered_set>

#include "orvik_core/text/unicode_text.hpp"

namespace orvik_core::stock {

namespace {

std::string_view kind_name(CountRefusal::Kind kind) {
    switch (kind) {
        case CountRefusal::Kind::DuplicateProduct:
            return "DuplicateProduct";
        case CountRefusal::Kind::UnexpectedProduct:
            return "UnexpectedProduct";
        case CountRefusal::Kind::MissingCount:
            return "MissingCount";
        case CountRefusal::Kind::InvalidQuantity:
            return "InvalidQuantity";
        case CountRefusal::Kind::ChangedStock:
            return "ChangedStock";
    }
    return "MissingCount";
}

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    char buf[12];
                    std::snprintf(buf, sizeof buf, "\\u{%x}", c);
                    out += buf;
                } else {
                    out.push_back(static_cast<char>(c));
                }
        }
    }
    out += '"';
    return out;
}

}  // namespace

std::string CountRefusal::text() const { return std::string(kind_name(kind)) + "(" + quoted(product_id) + ")"; }

std::optional<CountRefusal> validate_count(const std::map<std::string, std::string>& expected,
                                           const std::vector<CountedItem>& items) {
    using K = CountRefusal::Kind;
    std::unordered_set<std::string> seen;
    for (const CountedItem& item : items) {
        if (!seen.insert(item.product_id).second) return CountRefusal{K::DuplicateProduct, item.product_id};
        auto revision = expected.find(item.product_id);
        if (revision == expected.end()) return CountRefusal{K::UnexpectedProduct, item.product_id};
        if (!item.counted) return CountRefusal{K::MissingCount, item.product_id};
        if (!std::isfinite(*item.counted) || *item.counted < 0)
            return CountRefusal{K::InvalidQuantity, item.product_id};
        if (item.observed_revision != revision->second) return CountRefusal{K::ChangedStock, item.product_id};
    }
    for (const auto& [product, revision] : expected)
        if (!seen.count(product)) return CountRefusal{K::MissingCount, product};
    return std::nullopt;
}

std::variant<BuyingGroups, BuyingRefusal> group_buying_lines(const std::vector<BuyingLine>& lines,
                                                             const std::set<std::string>& active_products,
                                                             const std::set<std::string>& active_suppliers) {
    using K = BuyingRefusal::Kind;
    if (lines.empty()) return BuyingRefusal{K::NoLines, ""};
    BuyingGroups groups;
    std::unordered_set<std::string> seen;
    for (const BuyingLine& line : lines) {
        const std::string id = text::trim_ecma(line.line_id);
        if (id.empty() || !seen.insert(id).second) return BuyingRefusal{K::RepeatedLine, line.line_id};
        if (!active_products.count(line.product_id)) return BuyingRefusal{K::InactiveProduct, line.line_id};
        if (!(std::isfinite(line.quantity) && line.quantity > 0)) return BuyingRefusal{K::BadQuantity, line.line_id};
        if (!line.supplier_id || text::trim_ecma(*line.supplier_id).empty())
            return BuyingRefusal{K::NoSupplier, line.line_id};
        if (!active_suppliers.count(*line.supplier_id)) return BuyingRefusal{K::InactiveSupplier, line.line_id};
        if (!line.unit_cost) return BuyingRefusal{K::NoUnitCost, line.line_id};
        if (!(std::isfinite(*line.unit_cost) && *line.unit_cost >= 0))
            return BuyingRefusal{K::BadUnitCost, line.line_id};
        groups[*line.supplier_id].push_back(line);
    }
    return groups;
}

}  // namespace orvik_core::stock
