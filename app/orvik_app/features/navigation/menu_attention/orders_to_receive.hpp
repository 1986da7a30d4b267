#pragma once
// The count behind "Deliveries to receive".

#include <QString>

#include <optional>
#include <vector>

namespace orvik_app::navigation {

struct ReceivableOrder {
    QString id;
    QString status;
};

struct ReceivableLine {
    QString purchaseOrderId;
    QString productId;
    double quantity = 0;
    double receivedQuantity = 0;
    std::optional<QString> deletedAt;  // a deleted line does not count
};

// The orders that can still be received, each judged by its lines that are not deleted.
int purchaseOrdersToReceive(const std::vector<ReceivableOrder>& orders, const std::vector<ReceivableLine>& lines);

}  // namespace orvik_app::navigation
