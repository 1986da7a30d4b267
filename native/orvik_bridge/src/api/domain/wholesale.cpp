// Wholesale pricing, pack unit, weight barcode and price-level operations.

#include "orvik_bridge/api/domain/wholesale.hpp"

#include <nlohmann/json.hpp>

#include "api/domain/frame_guard.hpp"
#include "orvik_core/catalog/weight_barcode.hpp"
#include "orvik_core/purchasing/wholesale_pricing.hpp"
#include "orvik_core/sales/sales_order_pricing.hpp"

namespace orvik_bridge::api::domain {

namespace {

namespace purchasing = orvik_core::purchasing;
namespace sales = orvik_core::sales;

// A wholesale body: the records' reader speaks for JSON that does not read
// into its shape.
template <class F>
decltype(auto) wholesale_reading(F&& body) {
    return fallible([&]() -> decltype(auto) {
        try {
            return body();
        } catch (const purchasing::RecordError& e) {
            throw DomainError(e.what());
        }
    });
}

std::vector<sales::ProductPrice> wholesale_core_prices(const std::vector<DomainProductPrice>& prices) {
    std::vector<sales::ProductPrice> out;
    out.reserve(prices.size());
    for (const auto& p : prices)
        out.push_back({p.id, p.product_id, p.price_level_id, p.effective_from, p.effective_to, p.deleted_at,
                       p.unit_price.into_json(), p.is_default});
    return out;
}

std::vector<sales::Product> wholesale_core_products(const std::vector<DomainPricingProduct>& products) {
    std::vector<sales::Product> out;
    out.reserve(products.size());
    for (const auto& p : products) out.push_back({p.id, p.unit_price.into_json()});
    return out;
}

std::vector<sales::PricedLine> wholesale_core_lines(const std::vector<DomainPricedLine>& lines) {
    std::vector<sales::PricedLine> out;
    out.reserve(lines.size());
    for (const auto& l : lines)
        out.push_back({l.id, l.product_id, l.unit_price.into_json(), nlohmann::json::object(), l.price_overridden});
    return out;
}

}  // namespace

std::string domain_wholesale_price_order(const std::string& catalog_json,
                                         const std::optional<std::string>& price_list_id, const std::string& date,
                                         const std::string& lines_json) {
    return wholesale_reading([&] {
        const auto catalog = purchasing::catalog_from_text(catalog_json);
        const auto lines = purchasing::lines_from_text(lines_json);
        return purchasing::order_pricing_json(purchasing::price_order(catalog, price_list_id, date, lines));
    });
}

std::string domain_wholesale_split_stock(const std::string& catalog_json, const std::string& product_id,
                                         double quantity) {
    return wholesale_reading([&] {
        const auto catalog = purchasing::catalog_from_text(catalog_json);
        return purchasing::stock_split_json(purchasing::split_stock(catalog, product_id, quantity));
    });
}

std::optional<std::string> domain_wholesale_till_unit_id(const std::string& catalog_json,
                                                         const std::string& product_id) {
    return wholesale_reading(
        [&] { return purchasing::till_unit_id(purchasing::catalog_from_text(catalog_json), product_id); });
}

std::string domain_wholesale_match_barcode(const std::string& catalog_json, const std::string& code) {
    return wholesale_reading([&] {
        const auto catalog = purchasing::catalog_from_text(catalog_json);
        return purchasing::scan_match_json(purchasing::match_barcode(catalog, code));
    });
}

std::string domain_wholesale_merge_candidates(const std::string& products_json) {
    return wholesale_reading([&] {
        return purchasing::merge_candidates_json(
            purchasing::merge_candidates(purchasing::named_products_from_text(products_json)));
    });
}

std::optional<std::string> domain_wholesale_order_list_id(const std::optional<std::string>& primary_list_id,
                                                          const std::optional<std::string>& fallback_list_id,
                                                          const std::string& lists_json) {
    return wholesale_reading([&] {
        return purchasing::order_price_list_id(primary_list_id, fallback_list_id,
                                               purchasing::lists_from_text(lists_json));
    });
}

std::string domain_wholesale_unit_label(double quantity, const std::string& name,
                                        const std::optional<std::string>& plural_name) {
    return infallible([&] { return purchasing::unit_label(name, plural_name, quantity); });
}

double domain_wholesale_packs_to_base(double packs, double factor, double loose) {
    return infallible([&] { return purchasing::packs_to_base(packs, factor, loose); });
}

std::optional<DomainWeightBarcode> domain_parse_weight_barcode(const std::string& code,
                                                               const DomainWeightBarcodeSettings& settings) {
    return infallible([&]() -> std::optional<DomainWeightBarcode> {
        const orvik_core::catalog::WeightBarcodeSettings core{
            settings.prefixes, settings.item_digits, settings.value_digits, settings.decimals, settings.value_kind};
        auto barcode = orvik_core::catalog::parse_weight_barcode(code, core);
        if (!barcode) return std::nullopt;
        return DomainWeightBarcode{std::move(barcode->item_code), std::move(barcode->mode), barcode->value};
    });
}

DomainWeightBarcodeCartLine domain_weight_barcode_cart_line(const DomainWeightBarcode& barcode, double unit_price) {
    return infallible([&] {
        if (barcode.value_kind == "price") return DomainWeightBarcodeCartLine{1, barcode.value};
        return DomainWeightBarcodeCartLine{barcode.value, unit_price};
    });
}

std::optional<std::string> domain_resolve_order_price_level_id(
    const std::optional<std::string>& customer_price_level_id, const std::optional<std::string>& order_price_level_id,
    const std::vector<DomainPriceLevel>& levels) {
    return infallible([&] {
        std::vector<sales::PriceLevel> rows;
        rows.reserve(levels.size());
        for (const auto& l : levels) rows.push_back({l.id, l.is_default, l.is_active});
        return sales::resolve_order_price_level_id(sales::PricingCustomer{customer_price_level_id},
                                                   order_price_level_id, rows);
    });
}

std::optional<double> domain_resolve_product_unit_price(const std::string& date,
                                                        const std::optional<std::string>& price_level_id,
                                                        const std::string& product_id,
                                                        const std::vector<DomainProductPrice>& prices,
                                                        const std::vector<DomainPricingProduct>& products) {
    return infallible([&] {
        return sales::resolve_product_unit_price(date, price_level_id, product_id, wholesale_core_prices(prices),
                                                 wholesale_core_products(products));
    });
}

bool domain_is_line_price_overridden(const std::string& date, const std::optional<std::string>& price_level_id,
                                     const std::string& product_id, const std::vector<DomainProductPrice>& prices,
                                     const std::vector<DomainPricingProduct>& products,
                                     const DomainJsValue& unit_price) {
    return infallible([&] {
        return sales::is_line_price_overridden(date, price_level_id, product_id, wholesale_core_prices(prices),
                                               wholesale_core_products(products), unit_price.into_json());
    });
}

std::vector<DomainPriceSchemeChange> domain_plan_price_scheme_change(
    const std::string& date, const std::vector<DomainPricedLine>& lines,
    const std::optional<std::string>& price_level_id, const std::vector<DomainProductPrice>& prices,
    const std::vector<DomainPricingProduct>& products) {
    return infallible([&] {
        std::vector<DomainPriceSchemeChange> out;
        for (const auto& c :
             sales::plan_price_scheme_change(date, price_level_id, wholesale_core_lines(lines),
                                             wholesale_core_prices(prices), wholesale_core_products(products)))
            out.push_back({c.current_unit_price, c.line_id, c.new_unit_price});
        return out;
    });
}

std::vector<DomainPricedLine> domain_apply_price_override_policy(bool allow_override, const std::string& date,
                                                                 const std::vector<DomainPricedLine>& lines,
                                                                 const std::optional<std::string>& price_level_id,
                                                                 const std::vector<DomainProductPrice>& prices,
                                                                 const std::vector<DomainPricingProduct>& products) {
    return infallible([&] {
        std::vector<DomainPricedLine> out;
        for (const auto& l :
             sales::apply_price_override_policy(allow_override, date, wholesale_core_lines(lines), price_level_id,
                                                wholesale_core_prices(prices), wholesale_core_products(products)))
            out.push_back({l.id, l.product_id, DomainJsValue::from(l.unit_price), l.price_overridden});
        return out;
    });
}

}  // namespace orvik_bridge::api::domain
