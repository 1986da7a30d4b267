#include <QCoroFuture>
#include <QFuture>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>
#include <coroutine>
#include <exception>
#include <nlohmann/json.hpp>
#include <utility>

#include "inventory/on_hand_records.hpp"
#include "inventory_planning/planning_records.hpp"
#include "orvik_bridge/registry/worker_pool.hpp"
#include "orvik_domain/inventory_planning/inventory_planning.hpp"
#include "orvik_native/bridge/bridge_call.hpp"

namespace orvik_domain::inventory_planning {

namespace core = orvik_bridge::api::domain;

// Named, not anonymous: the coroutine frame of expectedStockCountRows holds
// these, and a frame with members of internal linkage draws a warning.
namespace stock_count_detail {

// The converted movements, or the failure of the conversion, carried back
// from the worker as they are (QFuture would wrap a foreign exception).
struct ConvertedCountMovements {
    std::vector<core::DomainOnHandMovement> movements;
    std::exception_ptr failure;
};

ConvertedCountMovements convert_count_movements(const std::vector<OnHandMovement>& movements) {
    ConvertedCountMovements out;
    try {
        out.movements = inventory::toDomainOnHandMovements(movements);
    } catch (...) {
        out.failure = std::current_exception();
    }
    return out;
}

// Awaits the core's asynchronous count rows and resumes on the application's thread.
class CountRowsAwaiter {
  public:
    CountRowsAwaiter(std::string locationId, std::vector<core::DomainInventoryProduct> products,
                     std::vector<core::DomainOnHandMovement> movements)
        : locationId_(std::move(locationId)), products_(std::move(products)), movements_(std::move(movements)) {}

    bool await_ready() const noexcept { return false; }

    void await_suspend(std::coroutine_handle<> waiting) {
        QPointer<QObject> context = orvik_native::bridge::answerContext();
        core::domain_build_stock_count_rows_async(
            {}, std::move(locationId_), std::move(products_), std::move(movements_),
            [this, waiting, context](orvik_bridge::registry::Answer<std::vector<core::DomainStockCountRow>> answer) {
                answer_ = std::move(answer);
                // Without an application nothing can resume the caller; it is dropped.
                if (context)
                    QMetaObject::invokeMethod(
                        context, [waiting]() { waiting.resume(); }, Qt::QueuedConnection);
            });
    }

    std::vector<core::DomainStockCountRow> await_resume() {
        if (!answer_.ok()) throw core::DomainError(answer_.error);
        return std::move(*answer_.value);
    }

  private:
    std::string locationId_;
    std::vector<core::DomainInventoryProduct> products_;
    std::vector<core::DomainOnHandMovement> movements_;
    orvik_bridge::registry::Answer<std::vector<core::DomainStockCountRow>> answer_;
};

}  // namespace stock_count_detail

using stock_count_detail::convert_count_movements;
using stock_count_detail::ConvertedCountMovements;
using stock_count_detail::CountRowsAwaiter;

core::DomainInventoryProduct toDomainProduct(const InventoryProduct& product) {
    return {product.id, product.sku, product.name, product.onHand, product.unitCost, product.type, product.isActive};
}

std::vector<core::DomainInventoryProduct> toDomainProducts(const std::vector<InventoryProduct>& products) {
    std::vector<core::DomainInventoryProduct> out;
    out.reserve(products.size());
    for (const InventoryProduct& product : products) out.push_back(toDomainProduct(product));
    return out;
}

core::DomainStockCountRow toDomainCountRow(const StockCountRow& row) {
    return {row.productId, row.sku,      row.product,  row.expected,
            row.counted,   row.variance, row.unitCost, row.valueChange};
}

StockCountRow fromDomainCountRow(const core::DomainStockCountRow& row) {
    return {row.product_id, row.sku,      row.product,   row.expected,
            row.counted,    row.variance, row.unit_cost, row.value_change};
}

std::vector<StockCountRow> fromDomainCountRows(const std::vector<core::DomainStockCountRow>& rows) {
    std::vector<StockCountRow> out;
    out.reserve(rows.size());
    for (const core::DomainStockCountRow& row : rows) out.push_back(fromDomainCountRow(row));
    return out;
}

nlohmann::json StockCountRow::toJson() const {
    return {{"counted", counted}, {"expected", expected}, {"product", product},         {"productId", productId},
            {"sku", sku},         {"unitCost", unitCost}, {"valueChange", valueChange}, {"variance", variance}};
}

std::vector<StockCountRow> buildStockCountRows(const std::map<std::string, std::string>& counts,
                                               const std::string& locationId,
                                               const std::vector<InventoryProduct>& products,
                                               const std::vector<OnHandMovement>& movements) {
    return fromDomainCountRows(core::domain_build_stock_count_rows(counts, locationId, toDomainProducts(products),
                                                                   inventory::toDomainOnHandMovements(movements)));
}

QCoro::Task<std::vector<StockCountRow>> expectedStockCountRows(std::string locationId,
                                                               std::vector<InventoryProduct> products,
                                                               std::vector<OnHandMovement> movements) {
    ConvertedCountMovements converted;
    if (movements.size() > kOnHandMovementsOnWorker) {
        // The movements are moved into the worker; nothing of the caller is shared.
        QFuture<ConvertedCountMovements> onHandMovements =
            QtConcurrent::run([moved = std::move(movements)]() { return convert_count_movements(moved); });
        converted = co_await onHandMovements;
    } else {
        converted = convert_count_movements(movements);
    }
    if (converted.failure) std::rethrow_exception(converted.failure);
    CountRowsAwaiter rows(std::move(locationId), toDomainProducts(products), std::move(converted.movements));
    co_return fromDomainCountRows(co_await rows);
}

std::vector<StockCountRow> stockCountAdjustments(const std::vector<StockCountRow>& rows) {
    std::vector<core::DomainStockCountRow> coreRows;
    coreRows.reserve(rows.size());
    for (const StockCountRow& row : rows) coreRows.push_back(toDomainCountRow(row));
    return fromDomainCountRows(core::domain_stock_count_adjustments(coreRows));
}

std::vector<StockCountRow> applyStockCounts(const std::vector<StockCountRow>& rows,
                                            const std::map<std::string, std::string>& counts) {
    std::map<std::string, std::string> pickedCounts;
    std::vector<core::DomainInventoryProduct> picked;
    for (const StockCountRow& row : rows) {
        const auto count = counts.find(row.productId);
        if (count == counts.end()) continue;
        pickedCounts[row.productId] = count->second;
        // The row's expected quantity stands in as the product's on-hand.
        picked.push_back({row.productId, row.sku, row.product, row.expected, row.unitCost, "stocked", true});
    }
    if (picked.empty()) return rows;
    std::map<std::string, StockCountRow> answered;
    for (const core::DomainStockCountRow& row : core::domain_build_stock_count_rows(pickedCounts, "", picked, {}))
        answered.emplace(row.product_id, fromDomainCountRow(row));
    std::vector<StockCountRow> out;
    out.reserve(rows.size());
    for (const StockCountRow& row : rows) {
        const auto found = answered.find(row.productId);
        out.push_back(found == answered.end() ? row : found->second);
    }
    return out;
}

}  // namespace orvik_domain::inventory_planning
