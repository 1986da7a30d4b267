#include "orvik_core/stock/low_stock_alert.hpp"

#include <algorithm>
#include <limits>

namespace orvik_core::stock {

namespace {

bool is_low(const LowStockProduct& p) {
    if (p.deleted_at && !p.deleted_at->empty()) return false;
    if (!p.active) return false;
    if (p.product_type == "service" || p.product_type == "non_stocked") return false;
    if (p.tracks_inventory && !*p.tracks_inventory) return false;
    // Comparisons with NaN are false, so such a product is never low.
    return p.reorder_point > 0 && p.on_hand < p.reorder_point;
}

}  // namespace

std::vector<LowStockProduct> low_stock_products(const std::vector<LowStockProduct>& products) {
    std::vector<LowStockProduct> low;
    for (const auto& p : products)
        if (is_low(p)) low.push_back(p);
    std::stable_sort(low.begin(), low.end(),
                     [](const LowStockProduct& a, const LowStockProduct& b) { return a.on_hand < b.on_hand; });
    return low;
}

std::optional<LowStockAlert> build_low_stock_alert(const std::vector<LowStockProduct>& products) {
    auto low = low_stock_products(products);
    if (low.empty()) return std::nullopt;
    std::string message;
    const std::size_t named = std::min<std::size_t>(3, low.size());
    for (std::size_t i = 0; i < named; ++i) {
        if (i > 0) message += ", ";
        message += low[i].name.empty() ? low[i].sku : low[i].name;
    }
    if (low.size() > 3) message += " +" + std::to_string(low.size() - 3) + " more";
    LowStockAlert alert;
    alert.count = low.size() > static_cast<std::size_t>(std::numeric_limits<std::int64_t>::max())
                      ? std::numeric_limits<std::int64_t>::max()
                      : static_cast<std::int64_t>(low.size());
    alert.message = std::move(message);
    alert.products = std::move(low);
    return alert;
}

}  // namespace orvik_core::stock
