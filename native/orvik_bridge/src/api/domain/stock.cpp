// On-hand sums, stock counts, transfers, low stock and availability.

#include "orvik_bridge/api/domain/stock.hpp"

#include <cmath>
#include <utility>

#include "api/domain/frame_guard.hpp"
#include "api/domain/stock_records.hpp"
#include "orvik_core/stock/inventory_onhand.hpp"
#include "orvik_core/stock/inventory_operations.hpp"
#include "orvik_core/stock/low_stock_alert.hpp"
#include "orvik_core/stock/stock_adjustment.hpp"

namespace orvik_bridge::api::domain {

namespace core = orvik_core::stock;

namespace {

std::vector<DomainOnHandTotal> stock_totals(const core::OrderedQuantities& totals) {
    std::vector<DomainOnHandTotal> out;
    out.reserve(totals.size());
    for (const auto& [key, quantity] : totals) out.push_back({key, quantity});
    return out;
}

DomainStockCountRow stock_count_row(const core::StockCountRow& r) {
    return {r.product_id, r.sku, r.product, r.expected, r.counted, r.variance, r.unit_cost, r.value_change};
}

core::StockCountRow core_stock_count_row(const DomainStockCountRow& r) {
    return {r.product_id, r.sku, r.product, r.expected, r.counted, r.variance, r.unit_cost, r.value_change};
}

std::vector<core::LowStockProduct> core_low_stock_products(const std::vector<DomainLowStockProduct>& products) {
    std::vector<core::LowStockProduct> out;
    out.reserve(products.size());
    for (const auto& p : products)
        out.push_back({p.id, p.sku, p.name, p.is_active, p.product_type, p.on_hand, p.reorder_point, p.deleted_at,
                       p.tracks_stock});
    return out;
}

std::vector<DomainLowStockProduct> low_stock_records(const std::vector<core::LowStockProduct>& products) {
    std::vector<DomainLowStockProduct> out;
    out.reserve(products.size());
    for (const auto& p : products)
        out.push_back({p.product_id, p.sku, p.name, p.active, p.product_type, p.on_hand, p.reorder_point, p.deleted_at,
                       p.tracks_inventory});
    return out;
}

}  // namespace

double domain_compute_product_on_hand(const std::string& product_id,
                                      const std::vector<DomainOnHandMovement>& movements) {
    return fallible([&] { return core::compute_product_on_hand(product_id, core_on_hand_movements(movements)); });
}

double domain_compute_location_on_hand(const std::string& product_id, const std::string& location_id,
                                       const std::vector<DomainOnHandMovement>& movements) {
    return fallible(
        [&] { return core::compute_location_on_hand(product_id, location_id, core_on_hand_movements(movements)); });
}

double domain_compute_sublocation_on_hand(const std::string& product_id, const std::string& location_id,
                                          const std::optional<std::string>& sublocation_id,
                                          const std::vector<DomainOnHandMovement>& movements) {
    return fallible([&] {
        return core::compute_sublocation_on_hand(product_id, location_id, sublocation_id,
                                                 core_on_hand_movements(movements));
    });
}

std::vector<DomainOnHandTotal> domain_compute_on_hand_by_product(const std::vector<DomainOnHandMovement>& movements) {
    return fallible([&] { return stock_totals(core::compute_on_hand_by_product(core_on_hand_movements(movements))); });
}

std::vector<DomainOnHandTotal> domain_compute_on_hand_by_product_location(
    const std::vector<DomainOnHandMovement>& movements) {
    return fallible(
        [&] { return stock_totals(core::compute_on_hand_by_product_location(core_on_hand_movements(movements))); });
}

std::string domain_on_hand_by_product_location_key(const std::string& product_id, const std::string& location_id) {
    return infallible([&] { return core::on_hand_by_product_location_key(product_id, location_id); });
}

std::vector<DomainStockCountRow> domain_build_stock_count_rows(const std::map<std::string, std::string>& counted,
                                                               const std::string& location_id,
                                                               const std::vector<DomainInventoryProduct>& products,
                                                               const std::vector<DomainOnHandMovement>& movements) {
    return fallible([&] {
        const auto core_movements = core_on_hand_movements(movements);
        std::vector<DomainStockCountRow> out;
        for (const auto& row :
             core::build_stock_count_rows(counted, location_id, core_inventory_products(products), core_movements))
            out.push_back(stock_count_row(row));
        return out;
    });
}

void domain_build_stock_count_rows_async(
    std::map<std::string, std::string> counted, std::string location_id, std::vector<DomainInventoryProduct> products,
    std::vector<DomainOnHandMovement> movements,
    std::function<void(registry::Answer<std::vector<DomainStockCountRow>>)> reply) {
    registry::answer_async(
        [counted = std::move(counted), location_id = std::move(location_id), products = std::move(products),
         movements = std::move(movements)] {
            return domain_build_stock_count_rows(counted, location_id, products, movements);
        },
        std::move(reply));
}

std::vector<DomainStockCountRow> domain_stock_count_adjustments(const std::vector<DomainStockCountRow>& rows) {
    return infallible([&] {
        std::vector<core::StockCountRow> core_rows;
        core_rows.reserve(rows.size());
        for (const auto& r : rows) core_rows.push_back(core_stock_count_row(r));
        std::vector<DomainStockCountRow> out;
        for (const auto& r : core::stock_count_adjustments(core_rows)) out.push_back(stock_count_row(r));
        return out;
    });
}

bool domain_is_countable_product(const DomainInventoryProduct& product) {
    return infallible([&] { return core::can_add_stock(product.is_active, product.product_type); });
}

DomainStockTransferPlan domain_plan_stock_transfer(double available, const std::string& from_location_id,
                                                   const std::string& from_location_name, const std::string& product_id,
                                                   double quantity, const std::string& to_location_id,
                                                   const std::string& to_location_name, double unit_cost,
                                                   const std::optional<std::string>& note) {
    return infallible([&] {
        const auto plan = core::plan_stock_transfer(from_location_id, from_location_name, product_id, to_location_id,
                                                    to_location_name, available, quantity, unit_cost, note);
        DomainStockTransferPlan out;
        for (const auto& m : plan.movements)
            out.movements.push_back({m.product_id, m.location_id, m.qty, m.type, m.note, m.unit_cost});
        out.refused = plan.error;
        return out;
    });
}

std::vector<DomainLowStockProduct> domain_low_stock_products(const std::vector<DomainLowStockProduct>& products) {
    return infallible([&] { return low_stock_records(core::low_stock_products(core_low_stock_products(products))); });
}

std::optional<DomainLowStockAlert> domain_build_low_stock_alert(const std::vector<DomainLowStockProduct>& products) {
    return infallible([&]() -> std::optional<DomainLowStockAlert> {
        const auto alert = core::build_low_stock_alert(core_low_stock_products(products));
        if (!alert) return std::nullopt;
        return DomainLowStockAlert{low_stock_records(alert->products), alert->count, alert->message};
    });
}

bool domain_should_notify_low_stock(const std::optional<std::string>& last_notified, const std::string& current) {
    return infallible([&] { return !(last_notified && *last_notified == current); });
}

DomainStockAvailability domain_stock_availability(double on_hand, double reserved) {
    return infallible([&] {
        // fmax, not std::max: a reservation that is not a number counts as none.
        const double held = std::fmax(reserved, 0.0);
        const double on_shelf = std::fmax(on_hand, 0.0);
        const double free = on_hand - held;
        if (free >= 0) return DomainStockAvailability{free, 0.0};
        return DomainStockAvailability{0.0, held - on_shelf};
    });
}

}  // namespace orvik_bridge::api::domain
