#pragma once
// The untyped core calls of the document repositories, as JSON texts. Writes
// run the workspace's write gate first; saveDocument is translated (a
// hub-managed refusal becomes HubManagedWrite), the conversion and review
// submissions are not.

#include <QCoroTask>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "orvik_native/workspace/document_kind.hpp"
#include "orvik_native/workspace/write_wiring.hpp"

namespace orvik_native::workspace {

class NativeWorkspace;

namespace document_calls {

struct Target {
    std::shared_ptr<NativeWorkspace> workspace;
    DocumentKind kind;
    WriteWiring writes;
    std::string headerTable;
    std::string lineTable;
};

QCoro::Task<void> saveDocument(Target target, std::string header, std::string lines);
// Gated with no tables, translated.
QCoro::Task<void> saveDocumentEdit(Target target, std::string header, std::string lines, std::string view,
                                   std::string pricing);
QCoro::Task<std::string> nextNumber(Target target, std::string prefix);
QCoro::Task<std::string> documentEditView(Target target, std::string documentId, std::string pricing);
QCoro::Task<std::string> archiveDocumentConflict(Target target, std::string documentId, std::string pricing);
QCoro::Task<std::string> quoteConversionView(Target target, std::string quoteId);
QCoro::Task<std::string> submitQuoteConversion(Target target, std::string quoteId, std::string view,
                                               std::string orderId, std::string orderNumber, std::string issueDate);
QCoro::Task<std::string> archiveQuoteConversion(Target target, std::string quoteId);
QCoro::Task<std::string> legacyQuoteReviewView(Target target, std::string quoteId);
QCoro::Task<std::string> legacyQuoteReviewContext(Target target, std::string quoteId,
                                                  std::optional<std::string> linkedOrderId, std::string reviewerId,
                                                  std::optional<std::string> connection);
QCoro::Task<std::string> submitLegacyQuoteReview(Target target, std::string context, std::string decision,
                                                 std::string orderDraft, std::string localUserId, std::string note);
QCoro::Task<std::string> archiveLegacyQuoteReview(Target target, std::string quoteId, std::string reviewerId);

}  // namespace document_calls
}  // namespace orvik_native::workspace
