#pragma once
// Products that fell below their reorder point, and the one-line alert.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvik_core::stock {

struct LowStockProduct {
    std::string product_id;
    std::string sku;
    std::string name;
    bool active = true;
    std::string product_type;
    double on_hand = 0;
    double reorder_point = 0;
    std::optional<std::string> deleted_at;
    std::optional<bool> tracks_inventory;

    bool operator==(const LowStockProduct&) const = default;
};

struct LowStockAlert {
    std::vector<LowStockProduct> products;
    std::string message;
    std::int64_t count = 0;
};

// The low products, least on hand first (stable).
std::vector<LowStockProduct> low_stock_products(const std::vector<LowStockProduct>& products);
std::optional<LowStockAlert> build_low_stock_alert(const std::vector<LowStockProduct>& products);

}  // namespace orvik_core::stock
