// Strict reading of the wholesale records from JSON.

#include <vector>

#include <nlohmann/json.hpp>

#include "orvik_common/json/json_fields.hpp"
#include "orvik_common/json/json_parse.hpp"
#include "orvik_core/purchasing/wholesale_pricing.hpp"

namespace orvik_core::purchasing {

using nlohmann::json;

namespace {

std::string type_word(const json& v) {
    switch (v.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "boolean `" + v.dump() + "`";
        case json::value_t::string:
            return "string " + v.dump();
        case json::value_t::array:
            return "sequence";
        case json::value_t::object:
            return "map";
        case json::value_t::number_float:
            return "floating point `" + v.dump() + "`";
        default:
            return "integer `" + v.dump() + "`";
    }
}

// A value of the wrong shape; remembers the offending node so that a reader
// of JSON text can say where in the text it stands.
class NodeError : public RecordError {
  public:
    NodeError(const std::string& message, const json* node) : RecordError(message), node_(node) {}
    const json* node() const { return node_; }

  private:
    const json* node_;
};

[[noreturn]] void wrong_type(const json& v, const std::string& expected) {
    throw NodeError("invalid type: " + type_word(v) + ", expected " + expected, &v);
}

// Path of object keys and array positions from the root to a node of the same tree.
bool path_to(const json& root, const json* node, std::vector<std::string>& path) {
    if (&root == node) return true;
    if (root.is_object()) {
        for (auto it = root.begin(); it != root.end(); ++it) {
            path.push_back(it.key());
            if (path_to(it.value(), node, path)) return true;
            path.pop_back();
        }
    } else if (root.is_array()) {
        for (std::size_t i = 0; i < root.size(); ++i) {
            path.push_back(std::to_string(i));
            if (path_to(root[i], node, path)) return true;
            path.pop_back();
        }
    }
    return false;
}

// A small scanner over well-formed JSON text, used only to locate a value.
class Locator {
  public:
    explicit Locator(std::string_view text) : text_(text) {}

    std::size_t find(const std::vector<std::string>& path) {
        pos_ = 0;
        for (const auto& step : path) {
            space();
            if (pos_ >= text_.size()) return pos_;
            if (text_[pos_] == '{') {
                ++pos_;
                while (true) {
                    space();
                    if (pos_ >= text_.size() || text_[pos_] == '}') return pos_;
                    const std::string key = string();
                    space();
                    ++pos_;  // ':'
                    space();
                    if (key == step) break;
                    skip_value();
                    space();
                    if (pos_ < text_.size() && text_[pos_] == ',') ++pos_;
                }
            } else if (text_[pos_] == '[') {
                ++pos_;
                const std::size_t index = std::stoul(step);
                for (std::size_t i = 0; i < index; ++i) {
                    space();
                    skip_value();
                    space();
                    if (pos_ < text_.size() && text_[pos_] == ',') ++pos_;
                }
                space();
            } else {
                return pos_;
            }
        }
        space();
        return pos_;
    }

  private:
    void space() {
        while (pos_ < text_.size() &&
               (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r'))
            ++pos_;
    }

    std::string string() {
        std::string raw;
        ++pos_;  // opening quote
        while (pos_ < text_.size() && text_[pos_] != '"') {
            if (text_[pos_] == '\\') {
                raw.push_back(text_[pos_++]);
                if (pos_ >= text_.size()) break;
            }
            raw.push_back(text_[pos_++]);
        }
        ++pos_;  // closing quote
        // Decode escapes by the JSON parser itself.
        const json decoded = json::parse("\"" + raw + "\"", nullptr, false);
        return decoded.is_string() ? decoded.get<std::string>() : raw;
    }

    void skip_value() {
        if (pos_ >= text_.size()) return;
        if (text_[pos_] == '"') {
            string();
            return;
        }
        if (text_[pos_] == '{' || text_[pos_] == '[') {
            int depth = 0;
            while (pos_ < text_.size()) {
                const char c = text_[pos_];
                if (c == '"') {
                    string();
                    continue;
                }
                if (c == '{' || c == '[') ++depth;
                if (c == '}' || c == ']') --depth;
                ++pos_;
                if (depth == 0) return;
            }
            return;
        }
        while (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != '}' && text_[pos_] != ']') ++pos_;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

// Runs a reader over parsed text; a shape error is told with its line and column.
template <typename F>
auto read_text(std::string_view text, const json& root, F read) {
    try {
        return read(root);
    } catch (const NodeError& e) {
        std::vector<std::string> path;
        if (!path_to(root, e.node(), path)) throw;
        const std::size_t offset = Locator(text).find(path);
        std::size_t line = 1;
        std::size_t column = 1;
        for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        throw RecordError(std::string(e.what()) + " at line " + std::to_string(line) + " column " +
                          std::to_string(column));
    }
}

// The records' own words for what a field had to hold.
std::string expected_word(orvik_common::json::Expect expected) {
    using orvik_common::json::Expect;
    switch (expected) {
        case Expect::Text:
        case Expect::TextOrNull:
            return "a string";
        case Expect::Number:
        case Expect::NumberOrNull:
            return "f64";
        case Expect::Integer:
            return "i64";
        case Expect::Flag:
        case Expect::FlagOrNull:
            return "a boolean";
        case Expect::List:
            return "a sequence";
        case Expect::Any:
            break;
    }
    return "a value";
}

[[noreturn]] void refuse_field(const orvik_common::json::FieldFault& fault) {
    const std::string key(fault.key);
    // An integer past i64 is a value out of range, not of the wrong type.
    if (fault.expected == orvik_common::json::Expect::Integer && fault.found->is_number_unsigned())
        throw RecordError("invalid value: integer `" + fault.found->dump() + "`, expected i64 for `" + key + "`");
    wrong_type(*fault.found, expected_word(fault.expected) + " for `" + key + "`");
}

// Field access over one record object: a missing field reads its default, a
// field of another type is refused.
class Fields : public orvik_common::json::Fields {
  public:
    Fields(const json& value, const char* record) : orvik_common::json::Fields(value, refuse_field) {
        if (!value.is_object()) wrong_type(value, std::string("struct ") + record);
    }

    template <typename T, typename F>
    std::vector<T> list(const char* key, F read) const {
        std::vector<T> out;
        for (const json& e : orvik_common::json::Fields::list(key)) out.push_back(read(e));
        return out;
    }
};

ListPrice list_price_from_json(const json& value) {
    Fields f(value, "ListPrice");
    return ListPrice{.id = f.text("id"),
                     .price_level_id = f.text("priceLevelId"),
                     .product_id = f.text("productId"),
                     .product_unit_id = f.optional_text("productUnitId"),
                     .unit_price = f.number("unitPrice"),
                     .min_quantity = f.number("minQuantity"),
                     .effective_from = f.optional_text("effectiveFrom"),
                     .effective_to = f.optional_text("effectiveTo"),
                     .deleted_at = f.optional_text("deletedAt")};
}

// Parses text, refusing a key given twice in one object.
json parse_strict(std::string_view text) {
    try {
        return orvik_common::json::parse(text, orvik_common::json::Keys::Unique);
    } catch (const orvik_common::json::ParseError& e) {
        throw RecordError(e.reader_text());
    }
}

template <typename T, typename F>
std::vector<T> array_from_text(std::string_view text, F read) {
    const json root = parse_strict(text);
    return read_text(text, root, [&](const json& value) {
        if (!value.is_array()) wrong_type(value, "a sequence");
        std::vector<T> out;
        for (const json& e : value) out.push_back(read(e));
        return out;
    });
}

}  // namespace

Product product_from_json(const json& value) {
    Fields f(value, "Product");
    return Product{.id = f.text("id"),
                   .unit_price = f.number("unitPrice"),
                   .unit_cost = f.number("unitCost"),
                   .unit = f.text("unit"),
                   .unit_plural = f.optional_text("unitPlural"),
                   .stock_unit_id = f.optional_text("stockUnitId"),
                   .barcode = f.text("barcode")};
}

Unit unit_from_json(const json& value) {
    Fields f(value, "Unit");
    return Unit{.id = f.text("id"),
                .product_id = f.text("productId"),
                .name = f.text("name"),
                .plural_name = f.text("pluralName"),
                .factor = f.number("factor"),
                .barcode = f.text("barcode"),
                .unit_price = f.number("unitPrice"),
                .is_purchase_unit = f.flag("isPurchaseUnit"),
                .is_till_default = f.flag("isTillDefault"),
                .sort_order = f.integer("sortOrder"),
                .deleted_at = f.optional_text("deletedAt")};
}

PriceList list_from_json(const json& value) {
    Fields f(value, "PriceList");
    return PriceList{.id = f.text("id"),
                     .name = f.text("name"),
                     .status = f.text("status"),
                     .pricing_mode = f.text("pricingMode"),
                     .percent_off = f.number("percentOff"),
                     .rounding = f.number("rounding"),
                     .starts_on = f.optional_text("startsOn"),
                     .ends_on = f.optional_text("endsOn"),
                     .deleted_at = f.optional_text("deletedAt")};
}

LineInput line_from_json(const json& value) {
    Fields f(value, "LineInput");
    return LineInput{.id = f.text("id"),
                     .product_id = f.text("productId"),
                     .product_unit_id = f.optional_text("productUnitId"),
                     .quantity = f.number("quantity"),
                     .manual_unit_price = f.optional_number("manualUnitPrice")};
}

NamedProduct named_product_from_json(const json& value) {
    Fields f(value, "NamedProduct");
    return {f.text("id"), f.text("name"), f.flag("isActive")};
}

Catalog catalog_from_json(const json& value) {
    Fields f(value, "Catalog");
    return Catalog{.products = f.list<Product>("products", product_from_json),
                   .units = f.list<Unit>("units", unit_from_json),
                   .lists = f.list<PriceList>("lists", list_from_json),
                   .prices = f.list<ListPrice>("prices", list_price_from_json)};
}

Catalog catalog_from_text(std::string_view text) {
    const json root = parse_strict(text);
    return read_text(text, root, [](const json& value) { return catalog_from_json(value); });
}
std::vector<LineInput> lines_from_text(std::string_view text) {
    return array_from_text<LineInput>(text, line_from_json);
}
std::vector<PriceList> lists_from_text(std::string_view text) {
    return array_from_text<PriceList>(text, list_from_json);
}
std::vector<Unit> units_from_text(std::string_view text) { return array_from_text<Unit>(text, unit_from_json); }
std::vector<Product> products_from_text(std::string_view text) {
    return array_from_text<Product>(text, product_from_json);
}
std::vector<NamedProduct> named_products_from_text(std::string_view text) {
    return array_from_text<NamedProduct>(text, named_product_from_json);
}

}  // namespace orvik_core::purchasing
