#include "features/shared/bulk_actions/document_batches.hpp"

#include "features/sales_orders/document_sources.hpp"
#include "orvik_native/entities/entities.hpp"
#include "orvik_native/workspace/document_repository.hpp"
#include "orvik_native/workspace/entity_repository.hpp"
#include "orvik_native/workspace/native_workspace.hpp"

namespace orvik_app::shared {

namespace ent = orvik_native::entities;
namespace docs = orvik_domain::documents;
namespace paper = orvik_app::sales_orders;
using orvik_native::workspace::DocumentKind;
using orvik_native::workspace::NativeWorkspace;
using orvik_native::workspace::WriteWiring;

DocumentBatches::DocumentBatches(std::shared_ptr<NativeWorkspace> workspace, BrandingForKind brandingForKind)
    : workspace_(std::move(workspace)), brandingForKind_(std::move(brandingForKind)) {}

// Each run works on copies of the workspace and the branding reader, so it does not depend on
// this object living until it ends.

namespace {

QCoro::Task<std::optional<docs::DocumentBranding>> documentBatchesBranding(DocumentBatches::BrandingForKind read,
                                                                           docs::DocumentTemplateKind kind) {
    if (!read) co_return std::nullopt;
    auto reading = read(kind);
    co_return co_await reading;
}

}  // namespace

QCoro::Task<std::vector<docs::DocumentDraft>> DocumentBatches::purchaseOrders(
    std::vector<ent::PurchaseOrderEntity> documents) {
    const auto read = brandingForKind_;
    auto repository = workspace_->document(ent::purchaseOrderEntityCodec(), DocumentKind::purchaseOrder,
                                           ent::purchaseOrderLineEntityCodec(), WriteWiring::BusinessWrites);
    std::vector<docs::DocumentDraft> drafts;
    for (const auto& order : documents) {
        auto reading = repository.linesFor(order.id());
        const auto lines = co_await reading;
        auto brandingRead = documentBatchesBranding(read, DocumentTemplateKind::purchaseOrder);
        const auto branding = co_await brandingRead;
        drafts.push_back(docs::purchaseOrderDocumentDraft(paper::purchaseOrderSource(order, lines), branding));
    }
    co_return drafts;
}

QCoro::Task<std::vector<docs::DocumentDraft>> DocumentBatches::quotes(std::vector<ent::SalesQuoteEntity> documents) {
    const auto read = brandingForKind_;
    auto repository = workspace_->document(ent::salesQuoteEntityCodec(), DocumentKind::salesQuote,
                                           ent::salesQuoteLineEntityCodec(), WriteWiring::BusinessWrites);
    std::vector<docs::DocumentDraft> drafts;
    for (const auto& quote : documents) {
        auto reading = repository.linesFor(quote.id());
        const auto lines = co_await reading;
        auto brandingRead = documentBatchesBranding(read, DocumentTemplateKind::quote);
        const auto branding = co_await brandingRead;
        drafts.push_back(docs::salesQuoteDocumentDraft(paper::salesQuoteSource(quote, lines), branding));
    }
    co_return drafts;
}

QCoro::Task<std::vector<docs::DocumentDraft>> DocumentBatches::salesOrders(
    std::vector<ent::SalesOrderEntity> documents) {
    const auto read = brandingForKind_;
    auto repository = workspace_->document(ent::salesOrderEntityCodec(), DocumentKind::salesOrder,
                                           ent::salesOrderLineEntityCodec(), WriteWiring::BusinessWrites);
    auto customers = workspace_->repository(ent::customerEntityCodec(), WriteWiring::BusinessWrites);
    std::vector<docs::DocumentDraft> drafts;
    for (const auto& order : documents) {
        auto reading = repository.linesFor(order.id());
        const auto lines = co_await reading;
        auto brandingRead = documentBatchesBranding(read, DocumentTemplateKind::salesOrder);
        const auto branding = co_await brandingRead;
        docs::DocumentDraft draft = docs::salesOrderDocumentDraft(paper::salesOrderSource(order, lines), branding);
        auto finding = paper::customerOnPaper(customers, order.customerId());
        const auto customer = co_await finding;
        drafts.push_back(paper::withCustomerOnPaper(std::move(draft), customer,
                                                    paper::salesOrderPaperDueDate(order.date(), order.terms())));
    }
    co_return drafts;
}

}  // namespace orvik_app::shared
