// The order form's status rules, the order list's view and the order-level discount.

#include <nlohmann/json.hpp>

#include "api/domain/frame_guard.hpp"
#include "api/domain/revisions_reading.hpp"
#include "orvik_bridge/api/domain/revisions.hpp"
#include "orvik_core/accounts/party_terms.hpp"
#include "orvik_core/sales/order_discount.hpp"
#include "orvik_core/sales/sales_order_status.hpp"
#include "orvik_core/sales/sales_order_views.hpp"

namespace orvik_bridge::api::domain {

namespace orders_sales = orvik_core::sales;

std::string domain_resolve_sales_order_save_status(const std::optional<std::string>& current,
                                                   const std::string& requested) {
    return infallible([&] { return orders_sales::resolve_sales_order_save_status(current, requested); });
}

bool domain_is_selectable_sales_order_status(const std::string& status) {
    return infallible([&] { return orders_sales::is_selectable_sales_order_status(status); });
}

std::string domain_sales_order_list_view_from_query(const std::string& query_json) {
    return fallible([&] {
        const auto query = revisions_reading::value(query_json);
        return orders_sales::sales_order_list_view_from_query(&query);
    });
}

double domain_order_discount_amount(const std::string& lines_json, const std::string& discount_type, double value) {
    return fallible([&] {
        const auto lines = revisions_reading::discount_lines(lines_json);
        return orders_sales::order_discount_amount(lines, discount_type, value);
    });
}

std::string domain_allocate_order_discount(const std::string& lines_json, const std::string& discount_type,
                                           double value) {
    return fallible([&] {
        const auto lines = revisions_reading::discount_lines(lines_json);
        std::string out = "[";
        for (const auto& line : orders_sales::allocate_order_discount(lines, discount_type, value)) {
            if (out.size() > 1) out += ',';
            out += line.to_json_text();  // keys in the order type, value, lineTotal
        }
        return out + "]";
    });
}

std::optional<double> domain_starting_order_discount_percent(double percent) {
    return infallible([&]() -> std::optional<double> {
        const auto discount = orvik_core::accounts::starting_order_discount(percent);
        if (!discount) return std::nullopt;
        return discount->value;
    });
}

}  // namespace orvik_bridge::api::domain
