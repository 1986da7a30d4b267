#include "features/navigation/menu_attention/orders_to_receive.hpp"

#include "orvik_domain/purchasing/purchase_order_facts.hpp"

#include <QHash>

#include <algorithm>

namespace orvik_app::navigation {

int purchaseOrdersToReceive(const std::vector<ReceivableOrder>& orders, const std::vector<ReceivableLine>& lines) {
    using orvik_domain::purchasing::PurchaseOrderLineProgress;
    QHash<QString, std::vector<PurchaseOrderLineProgress>> progress;
    for (const ReceivableLine& line : lines) {
        if (line.deletedAt) continue;
        const double received = std::clamp(line.receivedQuantity, 0.0, std::max(0.0, line.quantity));
        progress[line.purchaseOrderId].push_back({line.productId.toStdString(), line.quantity, received});
    }
    int count = 0;
    for (const ReceivableOrder& order : orders)
        if (orvik_domain::purchasing::canReceivePurchaseOrder(progress.value(order.id), order.status.toStdString()))
            ++count;
    return count;
}

}  // namespace orvik_app::navigation
