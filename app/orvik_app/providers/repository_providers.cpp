#include "providers/repository_providers.hpp"

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "orvik_domain/inventory/on_hand.hpp"
#include "orvik_native/workspace/subscription.hpp"
#include "providers/store_providers.hpp"

namespace orvik_app::providers {

using namespace repositories;
using Store = std::shared_ptr<ws::NativeWorkspace>;

namespace {

// A repository bound to the current store; making it does no input or output.
template <class R>
FutureProvider<R> repositoryOnStore(std::function<R(const Store&)> make, const char* name) {
    return FutureProvider<R>(
        [make](Ref& ref) -> QCoro::Task<R> {
            auto storeReading = ref.watchFuture(storeProvider);
            const Store store = co_await storeReading;
            co_return make(store);
        },
        {.name = name});
}

template <class T>
FutureProvider<Entity<T>> entityRepositoryOnStore(const orvik_native::codec::EntityCodec<T>& (*codec)(),
                                                  const char* name,
                                                  ws::WriteWiring writes = ws::WriteWiring::BusinessWrites) {
    return repositoryOnStore<Entity<T>>(
        [codec, writes](const Store& store) { return store->repository(codec(), writes); }, name);
}

// Passes every list of the stream the repository gives until the build ends.
template <class R, class T>
QCoro::Task<void> repositoryListPump(std::shared_ptr<Ref> ref, StreamSink<Rows<T>> sink,
                                     const FutureProvider<R>* repository,
                                     std::function<ws::LiveStream<Rows<T>>(R&)> stream,
                                     std::function<bool(const T&)> keep) {
    auto reading = ref->watchFuture(*repository);
    std::optional<R> bound;
    try {
        bound = co_await reading;
    } catch (...) {
        sink.error(std::current_exception());
        co_return;
    }
    if (!ref->mounted()) co_return;
    auto live = stream(*bound);
    auto held = std::make_shared<ws::Subscription>(live.listen(
        [sink, keep](const Rows<T>& rows) {
            if (!keep) {
                sink.data(rows);
                return;
            }
            Rows<T> kept;
            for (const auto& row : rows) {
                if (keep(row)) kept.push_back(row);
            }
            sink.data(std::move(kept));
        },
        [sink](std::exception_ptr error) { sink.error(std::move(error)); }));
    ref->onDispose([held] { held->cancel(); });
}

template <class R, class T>
StreamProvider<Rows<T>> rowList(const FutureProvider<R>* repository, const char* name,
                                std::function<ws::LiveStream<Rows<T>>(R&)> stream,
                                std::function<bool(const T&)> keep = {}) {
    return StreamProvider<Rows<T>>(
        [repository, stream, keep](Ref& ref, StreamSink<Rows<T>> sink) {
            repositoryListPump<R, T>(ref.self(), sink, repository, stream, keep);
        },
        {.name = name});
}

template <class C>
struct RepositoryRowType;
template <class T>
struct RepositoryRowType<orvik_native::codec::EntityCodec<T>> {
    using type = T;
};

template <class R>
auto allRowsOf(const FutureProvider<R>* repository, const char* name) {
    using T = typename RepositoryRowType<std::decay_t<decltype(std::declval<R&>().codec())>>::type;
    return rowList<R, T>(repository, name, [](R& bound) { return bound.watchAll(); });
}

}  // namespace

const FutureProvider<ws::NativeCustomersRepository> customersRepositoryProvider =
    repositoryOnStore<ws::NativeCustomersRepository>([](const Store& s) { return s->customers(); },
                                                     "customersRepository");
const FutureProvider<ws::NativeSuppliersRepository> suppliersRepositoryProvider =
    repositoryOnStore<ws::NativeSuppliersRepository>([](const Store& s) { return s->suppliers(); },
                                                     "suppliersRepository");
const FutureProvider<ws::NativeProductsRepository> productsRepositoryProvider =
    repositoryOnStore<ws::NativeProductsRepository>([](const Store& s) { return s->products(); }, "productsRepository");
const FutureProvider<ws::NativeProductsRepository> posProductsRepositoryProvider =
    repositoryOnStore<ws::NativeProductsRepository>([](const Store& s) { return s->products(); },
                                                    "posProductsRepository");
const FutureProvider<ws::SalesOrderRepository> salesOrdersRepositoryProvider =
    repositoryOnStore<ws::SalesOrderRepository>([](const Store& s) { return ws::salesOrders(*s); },
                                                "salesOrdersRepository");
const FutureProvider<ws::SalesOrderRepository> posSalesOrdersRepositoryProvider =
    repositoryOnStore<ws::SalesOrderRepository>([](const Store& s) { return ws::salesOrders(*s); },
                                                "posSalesOrdersRepository");
const FutureProvider<ws::SalesQuoteRepository> quotesRepositoryProvider =
    repositoryOnStore<ws::SalesQuoteRepository>([](const Store& s) { return ws::salesQuotes(*s); }, "quotesRepository");
const FutureProvider<ws::PurchaseOrderRepository> purchaseOrdersRepositoryProvider =
    repositoryOnStore<ws::PurchaseOrderRepository>([](const Store& s) { return ws::purchaseOrders(*s); },
                                                   "purchaseOrdersRepository");
const FutureProvider<Entity<en::SalesOrderLineEntity>> salesOrderLinesRepositoryProvider =
    entityRepositoryOnStore(&en::salesOrderLineEntityCodec, "salesOrderLinesRepository");
const FutureProvider<Entity<en::StockMovementEntity>> stockMovementsRepositoryProvider =
    entityRepositoryOnStore(&en::stockMovementEntityCodec, "stockMovementsRepository");
const FutureProvider<Entity<en::StockMovementEntity>> posStockMovementsRepositoryProvider =
    entityRepositoryOnStore(&en::stockMovementEntityCodec, "posStockMovementsRepository");
const FutureProvider<Entity<en::TaxCodeEntity>> taxCodesRepositoryProvider =
    entityRepositoryOnStore(&en::taxCodeEntityCodec, "taxCodesRepository");
const FutureProvider<Entity<en::InvoiceEntity>> invoicesRepositoryProvider =
    entityRepositoryOnStore(&en::invoiceEntityCodec, "invoicesRepository");
const FutureProvider<Entity<en::CustomerPaymentEntity>> customerPaymentsRepositoryProvider =
    entityRepositoryOnStore(&en::customerPaymentEntityCodec, "customerPaymentsRepository");
const FutureProvider<Entity<en::CustomerPaymentEntity>> posCustomerPaymentsRepositoryProvider =
    entityRepositoryOnStore(&en::customerPaymentEntityCodec, "posCustomerPaymentsRepository");
const FutureProvider<Entity<en::SupplierPaymentEntity>> supplierPaymentsRepositoryProvider =
    entityRepositoryOnStore(&en::supplierPaymentEntityCodec, "supplierPaymentsRepository");
const FutureProvider<Entity<en::ProductCategoryEntity>> categoriesRepositoryProvider =
    entityRepositoryOnStore(&en::productCategoryEntityCodec, "categoriesRepository");
const FutureProvider<Entity<en::LocationEntity>> locationsRepositoryProvider =
    entityRepositoryOnStore(&en::locationEntityCodec, "locationsRepository");
const FutureProvider<Entity<en::SublocationEntity>> sublocationsRepositoryProvider =
    entityRepositoryOnStore(&en::sublocationEntityCodec, "sublocationsRepository");
const FutureProvider<Entity<en::PosApprovalRequestEntity>> posApprovalRequestsRepositoryProvider =
    entityRepositoryOnStore(&en::posApprovalRequestEntityCodec, "posApprovalRequestsRepository");
const FutureProvider<Entity<en::DigitalReceiptDeliveryEntity>> digitalReceiptDeliveriesRepositoryProvider =
    entityRepositoryOnStore(&en::digitalReceiptDeliveryEntityCodec, "digitalReceiptDeliveriesRepository");
const FutureProvider<Entity<en::AuditLogEntity>> auditLogsRepositoryProvider =
    entityRepositoryOnStore(&en::auditLogEntityCodec, "auditLogsRepository", ws::WriteWiring::ActivationRecoveryWrites);

// The purchase-order lines have no repository provider of their own: the list makes one.
namespace {
const FutureProvider<Entity<en::PurchaseOrderLineEntity>> purchaseOrderLinesListRepository =
    entityRepositoryOnStore(&en::purchaseOrderLineEntityCodec, "purchaseOrderLinesRepository");
}

const StreamProvider<Rows<en::CustomerEntity>> allCustomersProvider =
    allRowsOf(&customersRepositoryProvider, "allCustomers");
const StreamProvider<Rows<en::SupplierEntity>> allSuppliersProvider =
    allRowsOf(&suppliersRepositoryProvider, "allSuppliers");
const StreamProvider<Rows<en::ProductEntity>> storedProductsProvider =
    allRowsOf(&productsRepositoryProvider, "storedProducts");
const StreamProvider<Rows<en::SalesOrderEntity>> allSalesOrdersProvider =
    allRowsOf(&salesOrdersRepositoryProvider, "allSalesOrders");
const StreamProvider<Rows<en::SalesOrderLineEntity>> allSalesOrderLinesProvider =
    allRowsOf(&salesOrderLinesRepositoryProvider, "allSalesOrderLines");
const StreamProvider<Rows<en::SalesQuoteEntity>> allQuotesProvider = allRowsOf(&quotesRepositoryProvider, "allQuotes");
const StreamProvider<Rows<en::PurchaseOrderEntity>> allPurchaseOrdersProvider =
    allRowsOf(&purchaseOrdersRepositoryProvider, "allPurchaseOrders");
const StreamProvider<Rows<en::PurchaseOrderLineEntity>> allPurchaseOrderLinesProvider =
    allRowsOf(&purchaseOrderLinesListRepository, "allPurchaseOrderLines");
const StreamProvider<Rows<en::StockMovementEntity>> allStockMovementsProvider =
    allRowsOf(&stockMovementsRepositoryProvider, "allStockMovements");
const StreamProvider<Rows<en::TaxCodeEntity>> allTaxCodesProvider =
    allRowsOf(&taxCodesRepositoryProvider, "allTaxCodes");
const StreamProvider<Rows<en::InvoiceEntity>> allInvoicesProvider =
    allRowsOf(&invoicesRepositoryProvider, "allInvoices");
const StreamProvider<Rows<en::CustomerPaymentEntity>> allCustomerPaymentsProvider =
    allRowsOf(&customerPaymentsRepositoryProvider, "allCustomerPayments");
const StreamProvider<Rows<en::SupplierPaymentEntity>> allSupplierPaymentsProvider =
    allRowsOf(&supplierPaymentsRepositoryProvider, "allSupplierPayments");
const StreamProvider<Rows<en::ProductCategoryEntity>> allCategoriesProvider =
    allRowsOf(&categoriesRepositoryProvider, "allCategories");
const StreamProvider<Rows<en::LocationEntity>> allLocationsProvider =
    allRowsOf(&locationsRepositoryProvider, "allLocations");
const StreamProvider<Rows<en::SublocationEntity>> allSublocationsProvider =
    allRowsOf(&sublocationsRepositoryProvider, "allSublocations");
const StreamProvider<Rows<en::PosApprovalRequestEntity>> allPosApprovalRequestsProvider =
    allRowsOf(&posApprovalRequestsRepositoryProvider, "allPosApprovalRequests");
const StreamProvider<Rows<en::AuditLogEntity>> allAuditLogsProvider =
    allRowsOf(&auditLogsRepositoryProvider, "allAuditLogs");
const StreamProvider<Rows<en::DigitalReceiptDeliveryEntity>> allDigitalReceiptDeliveriesProvider =
    allRowsOf(&digitalReceiptDeliveriesRepositoryProvider, "allDigitalReceiptDeliveries");

Rows<en::ProductEntity> productsWithMovementOnHand(const Rows<en::ProductEntity>& products,
                                                   const Rows<en::StockMovementEntity>& movements) {
    std::vector<orvik_domain::inventory::OnHandMovement> counted;
    counted.reserve(movements.size());
    for (const auto& movement : movements) {
        counted.push_back({movement.productId(), movement.locationId(), movement.qty(), std::nullopt});
    }
    std::unordered_map<std::string, double> onHand;
    for (const auto& [productId, quantity] : orvik_domain::inventory::computeOnHandByProduct(counted)) {
        onHand[productId] = quantity;
    }
    Rows<en::ProductEntity> result;
    result.reserve(products.size());
    for (const auto& product : products) {
        const auto found = onHand.find(product.id());
        const double computed = found == onHand.end() ? 0.0 : found->second;
        if (product.onHand() == computed) {
            result.push_back(product);
        } else {
            en::ProductEntity::Copy changes;
            changes.onHand = computed;
            result.push_back(product.copyWith(changes));
        }
    }
    return result;
}

const Provider<AsyncValue<Rows<en::ProductEntity>>> allProductsProvider(
    [](Ref& ref) -> AsyncValue<Rows<en::ProductEntity>> {
        const auto products = ref.watch(storedProductsProvider);
        const auto movements = ref.watch(allStockMovementsProvider);
        if (products.isLoading() || movements.isLoading()) return AsyncValue<Rows<en::ProductEntity>>::loading();
        static const Rows<en::StockMovementEntity> noMovements;
        const auto& counted = movements.hasValue() ? movements.value() : noMovements;
        return products.map(
            [&counted](const Rows<en::ProductEntity>& stored) { return productsWithMovementOnHand(stored, counted); });
    },
    {.name = "allProducts"});

const StreamProvider<Rows<en::ProductEntity>> sellableProductsProvider =
    rowList<ws::NativeProductsRepository, en::ProductEntity>(
        &productsRepositoryProvider, "sellableProducts",
        [](ws::NativeProductsRepository& products) { return products.watchSellable(); },
        [](const en::ProductEntity& product) { return product.isActive() && product.sellAtPos(); });

}  // namespace orvik_app::providers
