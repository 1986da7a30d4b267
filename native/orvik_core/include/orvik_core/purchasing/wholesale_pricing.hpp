#pragma once
// Wholesale prices: price lists, quantity breaks, manual overrides and pack
// units, over a catalogue snapshot the caller hands in.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvik_core::purchasing {

// Records that do not read as their JSON shapes; what() names the problem.
class RecordError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct Product {
    std::string id;
    double unit_price = 0;
    double unit_cost = 0;
    std::string unit;
    std::optional<std::string> unit_plural;
    std::optional<std::string> stock_unit_id;
    std::string barcode;
};

struct Unit {
    std::string id;
    std::string product_id;
    std::string name;
    std::string plural_name;
    double factor = 0;
    std::string barcode;
    double unit_price = 0;
    bool is_purchase_unit = false;
    bool is_till_default = false;
    std::int64_t sort_order = 0;
    std::optional<std::string> deleted_at;
};

struct PriceList {
    std::string id;
    std::string name;
    std::string status;
    std::string pricing_mode;
    double percent_off = 0;
    double rounding = 0;
    std::optional<std::string> starts_on;
    std::optional<std::string> ends_on;
    std::optional<std::string> deleted_at;
};

struct ListPrice {
    std::string id;
    std::string price_level_id;
    std::string product_id;
    std::optional<std::string> product_unit_id;
    double unit_price = 0;
    double min_quantity = 0;
    std::optional<std::string> effective_from;
    std::optional<std::string> effective_to;
    std::optional<std::string> deleted_at;
};

struct Catalog {
    std::vector<Product> products;
    std::vector<Unit> units;
    std::vector<PriceList> lists;
    std::vector<ListPrice> prices;
};

struct LineInput {
    std::string id;
    std::string product_id;
    std::optional<std::string> product_unit_id;
    double quantity = 0;
    std::optional<double> manual_unit_price;
};

struct NamedProduct {
    std::string id;
    std::string name;
    bool is_active = false;
};

// Strict readers: wrong types, nulls where not allowed, duplicated keys throw RecordError.
Catalog catalog_from_json(const nlohmann::json& value);
Catalog catalog_from_text(std::string_view text);
std::vector<LineInput> lines_from_text(std::string_view text);
std::vector<PriceList> lists_from_text(std::string_view text);
std::vector<Unit> units_from_text(std::string_view text);
std::vector<Product> products_from_text(std::string_view text);
std::vector<NamedProduct> named_products_from_text(std::string_view text);
LineInput line_from_json(const nlohmann::json& value);
PriceList list_from_json(const nlohmann::json& value);
Unit unit_from_json(const nlohmann::json& value);
Product product_from_json(const nlohmann::json& value);
NamedProduct named_product_from_json(const nlohmann::json& value);

bool is_live(const std::optional<std::string>& deleted_at);
bool within(std::string_view date, const std::optional<std::string>& from, const std::optional<std::string>& to);
bool list_in_force(const PriceList& list, std::string_view date);
bool same_unit(const std::optional<std::string>& entry_unit, const std::optional<std::string>& wanted_unit);
double unit_factor(const Catalog& catalog, const std::optional<std::string>& unit_id);

enum class ListBasis { Standard, Typed, ByHand, Percent };
std::string_view list_basis_text(ListBasis basis);

struct Break {
    double min_quantity = 0;
    double unit_price = 0;
};

struct LadderStep {
    double from = 0;
    std::optional<double> to;
    double unit_price = 0;
};

struct PricedLine {
    std::string id;
    std::string source;
    double unit_price = 0;
    double standard_unit_price = 0;
    double list_unit_price = 0;
    std::optional<double> break_unit_price;
    std::optional<double> break_min_quantity;
    double auto_unit_price = 0;
    ListBasis list_basis = ListBasis::Standard;
    double order_quantity = 0;
    std::vector<LadderStep> ladder;
    std::optional<double> next_break_quantity;
    std::optional<double> next_break_more;
    std::optional<double> next_break_unit_price;
    double factor = 1;
    double base_quantity = 0;
    double line_total = 0;
    double unit_cost = 0;
    std::optional<double> margin;
    bool below_list = false;
    bool below_cost = false;
};

struct OrderPricing {
    std::vector<PricedLine> lines;
    double at_standard = 0;
    double list_savings = 0;
    double break_savings = 0;
    std::int64_t break_lines = 0;
    double manual_savings = 0;
    std::int64_t manual_lines = 0;
    double total = 0;
};

double standard_price(const Catalog& catalog, std::string_view product_id, const std::optional<std::string>& unit_id);
std::vector<const ListPrice*> prices_for(const std::vector<ListPrice>& prices, std::string_view list_id,
                                         std::string_view product_id, const std::optional<std::string>& unit_id,
                                         std::string_view date);
const ListPrice& better(const ListPrice& kept, const ListPrice& newcomer);
std::pair<double, ListBasis> list_price(const Catalog& catalog, const PriceList* list, std::string_view product_id,
                                        const std::optional<std::string>& unit_id, std::string_view date);
std::vector<Break> breaks(const Catalog& catalog, const PriceList* list, std::string_view product_id,
                          const std::optional<std::string>& unit_id, std::string_view date);
std::vector<LadderStep> ladder(const std::vector<Break>& breaks, double list_unit_price);
OrderPricing price_order(const Catalog& catalog, const std::optional<std::string>& list_id,
                         std::string_view pricing_date, const std::vector<LineInput>& lines);
std::optional<std::string> order_price_list_id(const std::optional<std::string>& chosen_list_id,
                                               const std::optional<std::string>& customer_list_id,
                                               const std::vector<PriceList>& lists);

// JSON text in declared field order.
std::string order_pricing_json(const OrderPricing& pricing);

// Pack units, unit labels, barcodes and pack merge candidates.
struct StockSplit {
    std::optional<double> packs;
    std::optional<std::string> pack_name;
    std::optional<std::string> pack_plural;
    double loose = 0;
    std::string base_name;
    std::string base_plural;
    double base_quantity = 0;
};

struct ScanMatch {
    std::string product_id;
    std::optional<std::string> product_unit_id;
};

struct MergeCandidate {
    std::string pack_product_id;
    std::string base_product_id;
    double factor = 0;
};

std::string english_plural(std::string_view word);
std::string unit_label(std::string_view name, const std::optional<std::string>& plural, double quantity);
StockSplit split_stock(const Catalog& catalog, std::string_view product_id, double quantity);
double packs_to_base(double packs, double factor, double loose);
std::optional<std::string> till_unit_id(const Catalog& catalog, std::string_view product_id);
std::optional<ScanMatch> match_barcode(const Catalog& catalog, std::string_view code);
std::vector<MergeCandidate> merge_candidates(const std::vector<NamedProduct>& products);

std::string stock_split_json(const StockSplit& split);
std::string scan_match_json(const std::optional<ScanMatch>& match);
std::string merge_candidates_json(const std::vector<MergeCandidate>& candidates);

}  // namespace orvik_core::purchasing
