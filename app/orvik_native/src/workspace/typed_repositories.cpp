#include "orvik_native/workspace/typed_repositories.hpp"

namespace orvik_native::workspace {

NativeCustomersRepository NativeWorkspace::customers(WriteWiring writes) {
    return NativeCustomersRepository(shared_from_this(), entities::customerEntityCodec(), writes);
}

NativeSuppliersRepository NativeWorkspace::suppliers(WriteWiring writes) {
    return NativeSuppliersRepository(shared_from_this(), entities::supplierEntityCodec(), writes);
}

NativeProductsRepository NativeWorkspace::products(WriteWiring writes) {
    return NativeProductsRepository(shared_from_this(), entities::productEntityCodec(), writes);
}

SalesOrderRepository salesOrders(NativeWorkspace& workspace) {
    return workspace.document(entities::salesOrderEntityCodec(), DocumentKind::salesOrder,
                              entities::salesOrderLineEntityCodec());
}

SalesQuoteRepository salesQuotes(NativeWorkspace& workspace) {
    return workspace.document(entities::salesQuoteEntityCodec(), DocumentKind::salesQuote,
                              entities::salesQuoteLineEntityCodec());
}

PurchaseOrderRepository purchaseOrders(NativeWorkspace& workspace) {
    return workspace.document(entities::purchaseOrderEntityCodec(), DocumentKind::purchaseOrder,
                              entities::purchaseOrderLineEntityCodec());
}

}  // namespace orvik_native::workspace
