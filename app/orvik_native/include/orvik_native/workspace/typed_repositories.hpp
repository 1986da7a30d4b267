#pragma once
// The repositories of the entity classes: the searchable customer, supplier
// and product repositories and the three document repositories.

#include "orvik_native/entities/entities.hpp"
#include "orvik_native/workspace/document_repository.hpp"
#include "orvik_native/workspace/entity_repository.hpp"
#include "orvik_native/workspace/native_workspace.hpp"

namespace orvik_native::workspace {

using NativeCustomersRepository = NativeCustomersRepositoryOf<entities::CustomerEntity>;
using NativeSuppliersRepository = NativeSuppliersRepositoryOf<entities::SupplierEntity>;
using NativeProductsRepository = NativeProductsRepositoryOf<entities::ProductEntity>;

using SalesOrderRepository = NativeDocumentRepository<entities::SalesOrderEntity, entities::SalesOrderLineEntity>;
using SalesQuoteRepository = NativeDocumentRepository<entities::SalesQuoteEntity, entities::SalesQuoteLineEntity>;
using PurchaseOrderRepository =
    NativeDocumentRepository<entities::PurchaseOrderEntity, entities::PurchaseOrderLineEntity>;

SalesOrderRepository salesOrders(NativeWorkspace& workspace);
SalesQuoteRepository salesQuotes(NativeWorkspace& workspace);
PurchaseOrderRepository purchaseOrders(NativeWorkspace& workspace);

}  // namespace orvik_native::workspace
