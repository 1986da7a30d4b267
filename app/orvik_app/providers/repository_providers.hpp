#pragma once
// One shared repository and one live list of all rows per business table,
// rebuilt on the new store whenever the active workspace changes. Screens of
// a table share its list provider instead of each watching the table.

#include <vector>

#include "orvik_native/entities/entities.hpp"
#include "orvik_native/workspace/entity_repository.hpp"
#include "orvik_native/workspace/typed_repositories.hpp"
#include "providers/provider.hpp"

namespace orvik_app::providers {

namespace repositories {
namespace ws = orvik_native::workspace;
namespace en = orvik_native::entities;
template <class T>
using Entity = ws::NativeEntityRepository<T>;
template <class T>
using Rows = std::vector<T>;
}  // namespace repositories

// --- repositories (all opened with the business write wiring, except the audit log)
extern const FutureProvider<repositories::ws::NativeCustomersRepository> customersRepositoryProvider;
extern const FutureProvider<repositories::ws::NativeSuppliersRepository> suppliersRepositoryProvider;
extern const FutureProvider<repositories::ws::NativeProductsRepository> productsRepositoryProvider;
// The till's own instances of the same tables.
extern const FutureProvider<repositories::ws::NativeProductsRepository> posProductsRepositoryProvider;
extern const FutureProvider<repositories::ws::SalesOrderRepository> salesOrdersRepositoryProvider;
extern const FutureProvider<repositories::ws::SalesOrderRepository> posSalesOrdersRepositoryProvider;
extern const FutureProvider<repositories::ws::SalesQuoteRepository> quotesRepositoryProvider;
extern const FutureProvider<repositories::ws::PurchaseOrderRepository> purchaseOrdersRepositoryProvider;
extern const FutureProvider<repositories::Entity<repositories::en::SalesOrderLineEntity>>
    salesOrderLinesRepositoryProvider;
extern const FutureProvider<repositories::Entity<repositories::en::StockMovementEntity>>
    stockMovementsRepositoryProvider;
extern const FutureProvider<repositories::Entity<repositories::en::StockMovementEntity>>
    posStockMovementsRepositoryProvider;
extern const FutureProvider<repositories::Entity<repositories::en::TaxCodeEntity>> taxCodesRepositoryProvider;
extern const FutureProvider<repositories::Entity<repositories::en::InvoiceEntity>> invoicesRepositoryProvider;
extern const FutureProvider<repositories::Entity<repositories::en::CustomerPaymentEntity>>
    customerPaymentsRepositoryProvider;
extern const FutureProvider<repositories::Entity<repositories::en::CustomerPaymentEntity>>
    posCustomerPaymentsRepositoryProvider;
extern const FutureProvider<repositories::Entity<repositories::en::SupplierPaymentEntity>>
    supplierPaymentsRepositoryProvider;
extern const FutureProvider<repositories::Entity<repositories::en::ProductCategoryEntity>> categoriesRepositoryProvider;
extern const FutureProvider<repositories::Entity<repositories::en::LocationEntity>> locationsRepositoryProvider;
extern const FutureProvider<repositories::Entity<repositories::en::SublocationEntity>> sublocationsRepositoryProvider;
extern const FutureProvider<repositories::Entity<repositories::en::PosApprovalRequestEntity>>
    posApprovalRequestsRepositoryProvider;
extern const FutureProvider<repositories::Entity<repositories::en::DigitalReceiptDeliveryEntity>>
    digitalReceiptDeliveriesRepositoryProvider;
// Opened with the activation-recovery wiring: audit entries are written on every device.
extern const FutureProvider<repositories::Entity<repositories::en::AuditLogEntity>> auditLogsRepositoryProvider;

// --- live lists of whole tables
extern const StreamProvider<repositories::Rows<repositories::en::CustomerEntity>> allCustomersProvider;
extern const StreamProvider<repositories::Rows<repositories::en::SupplierEntity>> allSuppliersProvider;
// Products as stored (their "on_hand" column unchecked).
extern const StreamProvider<repositories::Rows<repositories::en::ProductEntity>> storedProductsProvider;
extern const StreamProvider<repositories::Rows<repositories::en::SalesOrderEntity>> allSalesOrdersProvider;
extern const StreamProvider<repositories::Rows<repositories::en::SalesOrderLineEntity>> allSalesOrderLinesProvider;
extern const StreamProvider<repositories::Rows<repositories::en::SalesQuoteEntity>> allQuotesProvider;
extern const StreamProvider<repositories::Rows<repositories::en::PurchaseOrderEntity>> allPurchaseOrdersProvider;
extern const StreamProvider<repositories::Rows<repositories::en::PurchaseOrderLineEntity>>
    allPurchaseOrderLinesProvider;
extern const StreamProvider<repositories::Rows<repositories::en::StockMovementEntity>> allStockMovementsProvider;
extern const StreamProvider<repositories::Rows<repositories::en::TaxCodeEntity>> allTaxCodesProvider;
extern const StreamProvider<repositories::Rows<repositories::en::InvoiceEntity>> allInvoicesProvider;
extern const StreamProvider<repositories::Rows<repositories::en::CustomerPaymentEntity>> allCustomerPaymentsProvider;
extern const StreamProvider<repositories::Rows<repositories::en::SupplierPaymentEntity>> allSupplierPaymentsProvider;
extern const StreamProvider<repositories::Rows<repositories::en::ProductCategoryEntity>> allCategoriesProvider;
extern const StreamProvider<repositories::Rows<repositories::en::LocationEntity>> allLocationsProvider;
extern const StreamProvider<repositories::Rows<repositories::en::SublocationEntity>> allSublocationsProvider;
extern const StreamProvider<repositories::Rows<repositories::en::PosApprovalRequestEntity>>
    allPosApprovalRequestsProvider;
extern const StreamProvider<repositories::Rows<repositories::en::AuditLogEntity>> allAuditLogsProvider;
extern const StreamProvider<repositories::Rows<repositories::en::DigitalReceiptDeliveryEntity>>
    allDigitalReceiptDeliveriesProvider;

// The stored products with "on_hand" replaced by the sum of each product's
// stock movements: loading while either list loads; a failed movement list
// counts as no movements; a failed product list passes its error on.
extern const Provider<AsyncValue<repositories::Rows<repositories::en::ProductEntity>>> allProductsProvider;
// The core's sellable products, keeping only active ones sold at the till.
extern const StreamProvider<repositories::Rows<repositories::en::ProductEntity>> sellableProductsProvider;

// The pure rule of allProductsProvider: each product's "on_hand" set to the
// sum of its movements (0 without any), order kept.
repositories::Rows<repositories::en::ProductEntity> productsWithMovementOnHand(
    const repositories::Rows<repositories::en::ProductEntity>& products,
    const repositories::Rows<repositories::en::StockMovementEntity>& movements);

}  // namespace orvik_app::providers
