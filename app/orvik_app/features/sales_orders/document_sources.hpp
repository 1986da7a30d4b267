#pragma once
// From stored documents to paper: the document source of a sales order, quote or purchase order
// and its lines (the facts its draft is built from), and the customer put on a finished draft
// (printed tax ids and the payment due date).

#include "orvik_domain/documents/document_model.hpp"

#include <QCoroTask>

#include <optional>
#include <string>
#include <vector>

namespace orvik_native::entities {
class SalesOrderEntity;
class SalesOrderLineEntity;
class SalesQuoteEntity;
class SalesQuoteLineEntity;
class PurchaseOrderEntity;
class PurchaseOrderLineEntity;
class CustomerEntity;
}  // namespace orvik_native::entities

namespace orvik_native::workspace {
template <class T>
class NativeEntityRepository;
}

namespace orvik_app::sales_orders {

using orvik_domain::documents::DocumentDraft;
using orvik_domain::documents::DocumentSource;

// Terms and reference stay empty: the due date reaches the paper through the customer instead.
DocumentSource salesOrderSource(const orvik_native::entities::SalesOrderEntity& order,
                                const std::vector<orvik_native::entities::SalesOrderLineEntity>& lines);
// Paid 0 and no sales rep.
DocumentSource salesQuoteSource(const orvik_native::entities::SalesQuoteEntity& quote,
                                const std::vector<orvik_native::entities::SalesQuoteLineEntity>& lines);
// The supplier is the party; no sales rep.
DocumentSource purchaseOrderSource(const orvik_native::entities::PurchaseOrderEntity& order,
                                   const std::vector<orvik_native::entities::PurchaseOrderLineEntity>& lines);

// The customer row, or none; an empty id answers none without a lookup.
QCoro::Task<std::optional<orvik_native::entities::CustomerEntity>> customerOnPaper(
    orvik_native::workspace::NativeEntityRepository<orvik_native::entities::CustomerEntity> customers,
    std::string customerId);

// A copy of the draft with the customer's printed tax ids for the shop's country (none without a
// customer, and none on quotes and purchase orders) and the given due date, trimmed; a blank or
// absent due date keeps the draft's own.
DocumentDraft withCustomerOnPaper(DocumentDraft draft,
                                  const std::optional<orvik_native::entities::CustomerEntity>& customer,
                                  const std::optional<std::string>& dueDate);

// The order's date plus the days its terms give (held to 0..365); none when the terms give no
// days or the date is not an ISO-8601 date or date and time.
std::optional<std::string> salesOrderPaperDueDate(const std::string& date, const std::string& terms);

}  // namespace orvik_app::sales_orders
