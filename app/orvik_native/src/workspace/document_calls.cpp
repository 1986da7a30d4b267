#include "orvik_native/workspace/document_calls.hpp"

#include "orvik_bridge/api/documents/documents.hpp"
#include "orvik_bridge/api/documents/edit_views.hpp"
#include "orvik_bridge/api/quotes/quotes.hpp"
#include "orvik_native/bridge/bridge_call.hpp"
#include "orvik_native/workspace/native_workspace.hpp"
#include "orvik_native/workspace/repository_base.hpp"
#include "orvik_native/workspace/write_errors.hpp"
#include "translated_write.hpp"

namespace orvik_native::workspace::document_calls {

namespace documents = orvik_bridge::api::documents;
namespace quotes = orvik_bridge::api::quotes;

namespace {

documents::DocumentKind document_calls_kind(const Target& target) {
    return static_cast<documents::DocumentKind>(coreDocumentKind(target.kind));
}

std::uint32_t document_calls_access(const Target& target) { return coreAccess(accessOf(target.writes)); }

}  // namespace

QCoro::Task<void> saveDocument(Target target, std::string header, std::string lines) {
    std::vector<std::string> tables;
    tables.push_back(target.headerTable);
    tables.push_back(target.lineTable);
    co_await target.workspace->passWriteGate(target.writes, std::move(tables));
    co_await translatedCore(&documents::save_document, target.workspace->handle(), document_calls_kind(target),
                            std::move(header), std::move(lines), document_calls_access(target));
}

QCoro::Task<void> saveDocumentEdit(Target target, std::string header, std::string lines, std::string view,
                                   std::string pricing) {
    co_await target.workspace->passWriteGate(target.writes, std::vector<std::string>());
    co_await translatedCore(&documents::save_document_edit, target.workspace->handle(), document_calls_kind(target),
                            std::move(header), std::move(lines), std::move(view), std::move(pricing),
                            document_calls_access(target));
}

QCoro::Task<std::string> nextNumber(Target target, std::string prefix) {
    return callCore(&documents::next_document_number, target.workspace->handle(), document_calls_kind(target),
                    std::move(prefix));
}

QCoro::Task<std::string> documentEditView(Target target, std::string documentId, std::string pricing) {
    return callCore(&documents::document_edit_view, target.workspace->handle(), document_calls_kind(target),
                    std::move(documentId), std::move(pricing));
}

QCoro::Task<std::string> archiveDocumentConflict(Target target, std::string documentId, std::string pricing) {
    return callCore(&documents::archive_document_conflict, target.workspace->handle(), document_calls_kind(target),
                    std::move(documentId), std::move(pricing));
}

QCoro::Task<std::string> quoteConversionView(Target target, std::string quoteId) {
    return callCore(&quotes::quote_conversion_view, target.workspace->handle(), std::move(quoteId));
}

QCoro::Task<std::string> submitQuoteConversion(Target target, std::string quoteId, std::string view,
                                               std::string orderId, std::string orderNumber, std::string issueDate) {
    co_await target.workspace->passWriteGate(target.writes, std::vector<std::string>());
    co_return co_await callCore(&quotes::submit_quote_conversion, target.workspace->handle(), std::move(quoteId),
                                std::move(view), std::move(orderId), std::move(orderNumber), std::move(issueDate),
                                document_calls_access(target));
}

QCoro::Task<std::string> archiveQuoteConversion(Target target, std::string quoteId) {
    return callCore(&quotes::archive_quote_conversion, target.workspace->handle(), std::move(quoteId));
}

QCoro::Task<std::string> legacyQuoteReviewView(Target target, std::string quoteId) {
    return callCore(&quotes::legacy_quote_review_view, target.workspace->handle(), std::move(quoteId));
}

QCoro::Task<std::string> legacyQuoteReviewContext(Target target, std::string quoteId,
                                                  std::optional<std::string> linkedOrderId, std::string reviewerId,
                                                  std::optional<std::string> connection) {
    // The time the core allows for gathering the context, in seconds.
    constexpr std::int64_t kReviewContextSeconds = 30;
    return callCore(&quotes::legacy_quote_review_context, target.workspace->handle(), std::move(quoteId),
                    std::move(linkedOrderId), std::move(reviewerId), std::move(connection), kReviewContextSeconds);
}

QCoro::Task<std::string> submitLegacyQuoteReview(Target target, std::string context, std::string decision,
                                                 std::string orderDraft, std::string localUserId, std::string note) {
    co_await target.workspace->passWriteGate(target.writes, std::vector<std::string>());
    co_return co_await callCore(&quotes::submit_legacy_quote_review, target.workspace->handle(), std::move(context),
                                std::move(decision), std::move(orderDraft), std::move(localUserId), std::move(note),
                                document_calls_access(target));
}

QCoro::Task<std::string> archiveLegacyQuoteReview(Target target, std::string quoteId, std::string reviewerId) {
    return callCore(&quotes::archive_legacy_quote_review, target.workspace->handle(), std::move(quoteId),
                    std::move(reviewerId));
}

}  // namespace orvik_native::workspace::document_calls
