#include "features/shared/bulk_actions/document_deletes.hpp"

#include "orvik_native/entities/entities.hpp"
#include "orvik_native/workspace/entity_repository.hpp"
#include "orvik_native/workspace/native_workspace.hpp"

#include <nlohmann/json.hpp>

#include <set>
#include <string>

namespace orvik_app::shared {

namespace ent = orvik_native::entities;
using orvik_native::codec::EntityCodec;
using orvik_native::workspace::NativeWorkspace;
using orvik_native::workspace::TransactionScope;
using orvik_native::workspace::WriteWiring;

namespace {

template <class T>
T deletedCopy(const EntityCodec<T>& codec, const T& row, const std::string& stamp) {
    nlohmann::ordered_json fields = codec.toJson(row);
    fields["updated_at"] = stamp;
    fields["deleted_at"] = stamp;
    fields["version"] = fields["version"].template get<std::int64_t>() + 1;
    return codec.fromJson(nlohmann::json(fields));
}

// Every write of the call in one transaction, in the given order: the documents, then (for
// orders) their stock movements.
template <class T>
QCoro::Task<int> deleteDocuments(std::shared_ptr<NativeWorkspace> workspace, const EntityCodec<T>& codec,
                                 std::vector<T> documents, std::string stamp, bool withMovements) {
    auto repository = workspace->repository(codec, WriteWiring::BusinessWrites);
    auto movements = workspace->repository(ent::stockMovementEntityCodec(), WriteWiring::BusinessWrites);
    std::vector<ent::StockMovementEntity> cascade;
    if (withMovements && !documents.empty()) {
        std::set<std::string> ids;
        for (const T& d : documents) ids.insert(d.id());
        auto reading = movements.all();
        for (auto& m : co_await reading)
            if (m.relatedDocumentId() && ids.count(*m.relatedDocumentId()) > 0) cascade.push_back(std::move(m));
    }
    const int count = static_cast<int>(documents.size());
    if (documents.empty()) co_return 0;
    auto writing = workspace->transaction([&](TransactionScope) -> QCoro::Task<void> {
        for (const T& d : documents) {
            auto saving = repository.save(deletedCopy(codec, d, stamp));
            co_await saving;
        }
        for (const auto& m : cascade) {
            auto saving = movements.save(deletedCopy(ent::stockMovementEntityCodec(), m, stamp));
            co_await saving;
        }
    });
    co_await writing;
    co_return count;
}

}  // namespace

QString deletionStamp(const QDateTime& time) {
    return time.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QLatin1Char('Z');
}

DocumentDeletes::DocumentDeletes(std::shared_ptr<NativeWorkspace> workspace, Clock clock)
    : workspace_(std::move(workspace)), clock_(std::move(clock)) {}

QCoro::Task<int> DocumentDeletes::invoices(std::vector<ent::InvoiceEntity> documents) {
    const std::string stamp = deletionStamp(clock_ ? clock_() : QDateTime::currentDateTime()).toStdString();
    auto deleting = deleteDocuments(workspace_, ent::invoiceEntityCodec(), std::move(documents), stamp, false);
    co_return co_await deleting;
}

QCoro::Task<int> DocumentDeletes::quotes(std::vector<ent::SalesQuoteEntity> documents) {
    const std::string stamp = deletionStamp(clock_ ? clock_() : QDateTime::currentDateTime()).toStdString();
    auto deleting = deleteDocuments(workspace_, ent::salesQuoteEntityCodec(), std::move(documents), stamp, false);
    co_return co_await deleting;
}

QCoro::Task<int> DocumentDeletes::purchaseOrders(std::vector<ent::PurchaseOrderEntity> documents) {
    const std::string stamp = deletionStamp(clock_ ? clock_() : QDateTime::currentDateTime()).toStdString();
    auto deleting = deleteDocuments(workspace_, ent::purchaseOrderEntityCodec(), std::move(documents), stamp, true);
    co_return co_await deleting;
}

QCoro::Task<int> DocumentDeletes::salesOrders(std::vector<ent::SalesOrderEntity> documents) {
    const std::string stamp = deletionStamp(clock_ ? clock_() : QDateTime::currentDateTime()).toStdString();
    auto deleting = deleteDocuments(workspace_, ent::salesOrderEntityCodec(), std::move(documents), stamp, true);
    co_return co_await deleting;
}

}  // namespace orvik_app::shared
