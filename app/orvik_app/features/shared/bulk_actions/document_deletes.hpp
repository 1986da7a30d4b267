#pragma once
// Soft deletes of the document lists: each document is saved again with "deleted_at" and
// "updated_at" set to one UTC stamp for the whole call and its version raised by 1; deleting
// sales or purchase orders does the same to the stock movements whose "related_document_id"
// names them. All writes of one call go in one workspace transaction. Lines stay as they are.

#include <QCoroTask>
#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace orvik_native::workspace {
class NativeWorkspace;
}
namespace orvik_native::entities {
class InvoiceEntity;
class SalesQuoteEntity;
class PurchaseOrderEntity;
class SalesOrderEntity;
}  // namespace orvik_native::entities

namespace orvik_app::shared {

// "2025-03-07T06:30:15.250Z": the time in UTC with milliseconds.
QString deletionStamp(const QDateTime& time);

class DocumentDeletes {
  public:
    using Clock = std::function<QDateTime()>;
    // The clock is the system's current time unless one is given.
    explicit DocumentDeletes(std::shared_ptr<orvik_native::workspace::NativeWorkspace> workspace, Clock clock = {});

    // Each yields how many documents were given.
    QCoro::Task<int> invoices(std::vector<orvik_native::entities::InvoiceEntity> documents);
    QCoro::Task<int> quotes(std::vector<orvik_native::entities::SalesQuoteEntity> documents);
    QCoro::Task<int> purchaseOrders(std::vector<orvik_native::entities::PurchaseOrderEntity> documents);
    QCoro::Task<int> salesOrders(std::vector<orvik_native::entities::SalesOrderEntity> documents);

  private:
    std::shared_ptr<orvik_native::workspace::NativeWorkspace> workspace_;
    Clock clock_;
};

}  // namespace orvik_app::shared
