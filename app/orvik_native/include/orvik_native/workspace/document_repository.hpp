#pragma once
// The repository of one kind of header-plus-lines document: a repository of
// its headers, plus the operations that treat a document whole (a header and
// its lines saved in one core call, line reads, numbering) and the core's
// collaborative-edit, quote-conversion and older-quote-review operations.

#include <QCoroTask>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "orvik_native/workspace/document_calls.hpp"
#include "orvik_native/workspace/entity_repository.hpp"
#include "orvik_native/workspace/write_errors.hpp"

namespace orvik_native::workspace {

inline constexpr const char* kHistoryStillSyncing =
    "Document history is still syncing. Try again after sync completes.";
inline constexpr const char* kRefreshBeforeReapply = "Refresh cloud data before reapplying this document.";
inline constexpr const char* kImportOnlyDrafts =
    "The document sync trial currently imports/reverts only draft documents without tax. This document was not "
    "changed.";
inline constexpr const char* kReviewSourceMismatch = "Review source does not match captured context.";
inline constexpr const char* kImportNeedsId = "an imported document header must carry its id";
inline constexpr const char* kReviewNeedsLocalUser = "a quote review needs the reviewer's localUserId";

// The pricing map of imports: tax switched off.
nlohmann::json importPricing();
// True when the entry is present and exactly true.
bool viewFlag(const nlohmann::json& view, const char* key);
// The import rule: with collaborative editing on, only an untaxed draft.
bool importAllowed(const nlohmann::json& view, const nlohmann::ordered_json& header);

template <class H, class L>
class NativeDocumentRepository : public NativeEntityRepository<H> {
  public:
    NativeDocumentRepository(std::shared_ptr<NativeWorkspace> workspace, const codec::EntityCodec<H>& headerCodec,
                             DocumentKind kind, const codec::EntityCodec<L>& lineCodec, WriteWiring writes)
        : NativeEntityRepository<H>(std::move(workspace), headerCodec, writes), kind_(kind), lineCodec_(&lineCodec) {}

    DocumentKind kind() const { return kind_; }

    // fromStored: which stored values win over the editor's ("fields", "status").
    QCoro::Task<void> saveWithLines(H header, std::vector<L> lines,
                                    std::optional<nlohmann::json> fromStored = std::nullopt) {
        return document_calls::saveDocument(target(), headerText(header, fromStored), linesText(lines));
    }
    QCoro::Task<std::vector<L>> linesFor(std::string documentId) {
        return core_reads::onWorker<std::vector<L>>(
            [handle = this->workspace()->handle(), kind = kind_, codec = lineCodec_, id = std::move(documentId)]() {
                return decodeRows(*codec, core_reads::documentLines(handle, kind, id));
            });
    }
    QCoro::Task<std::string> nextNumber(std::string prefix) {
        return document_calls::nextNumber(target(), std::move(prefix));
    }
    QCoro::Task<nlohmann::json> documentEditView(std::string documentId, nlohmann::json pricing) {
        const std::string text =
            co_await document_calls::documentEditView(target(), std::move(documentId), pricing.dump());
        co_return parseObjectAnswer(text);
    }
    QCoro::Task<void> saveDocumentEdit(H header, std::vector<L> lines, nlohmann::json pricing, nlohmann::json view,
                                       std::optional<nlohmann::json> fromStored = std::nullopt) {
        if (viewFlag(view, "needsHistory")) throw StateError(kHistoryStillSyncing);
        if (viewFlag(view, "needsRefresh")) throw StateError(kRefreshBeforeReapply);
        if (!viewFlag(view, "enabled")) {
            co_await saveWithLines(std::move(header), std::move(lines), std::move(fromStored));
            co_return;
        }
        co_await document_calls::saveDocumentEdit(target(), headerText(header, fromStored), linesText(lines),
                                                  view.dump(), pricing.dump());
    }
    // Imported or reverted documents.
    QCoro::Task<void> saveDocumentImport(H header, std::vector<L> lines) {
        const nlohmann::ordered_json encoded = this->codec().toJson(header);
        auto id = encoded.find("id");
        if (id == encoded.end() || !id->is_string()) throw std::logic_error(kImportNeedsId);
        const nlohmann::json pricing = importPricing();
        nlohmann::json view = co_await documentEditView(id->template get<std::string>(), pricing);
        if (!importAllowed(view, encoded)) throw StateError(kImportOnlyDrafts);
        co_await saveDocumentEdit(std::move(header), std::move(lines), pricing, std::move(view));
    }
    QCoro::Task<nlohmann::json> archiveDocumentConflict(std::string documentId, nlohmann::json pricing) {
        co_return parseObjectAnswer(
            co_await document_calls::archiveDocumentConflict(target(), std::move(documentId), pricing.dump()));
    }
    QCoro::Task<nlohmann::json> quoteConversionView(std::string quoteId) {
        co_return parseObjectAnswer(co_await document_calls::quoteConversionView(target(), std::move(quoteId)));
    }
    // issueDate: the local date "YYYY-MM-DD"; view: the last quoteConversionView.
    QCoro::Task<nlohmann::json> submitQuoteConversion(std::string quoteId, std::string issueDate, std::string orderId,
                                                      std::string orderNumber, nlohmann::json view) {
        co_return parseObjectAnswer(co_await document_calls::submitQuoteConversion(
            target(), std::move(quoteId), view.dump(), std::move(orderId), std::move(orderNumber),
            std::move(issueDate)));
    }
    QCoro::Task<nlohmann::json> archiveQuoteConversion(std::string quoteId) {
        co_return parseObjectAnswer(co_await document_calls::archiveQuoteConversion(target(), std::move(quoteId)));
    }
    QCoro::Task<nlohmann::json> legacyQuoteReviewView(std::string quoteId) {
        co_return parseObjectAnswer(co_await document_calls::legacyQuoteReviewView(target(), std::move(quoteId)));
    }
    QCoro::Task<nlohmann::json> legacyQuoteReviewContext(std::string quoteId, std::optional<std::string> connection,
                                                         std::string reviewerId,
                                                         std::optional<std::string> linkedOrderId = std::nullopt) {
        co_return parseObjectAnswer(co_await document_calls::legacyQuoteReviewContext(
            target(), std::move(quoteId), std::move(linkedOrderId), std::move(reviewerId), std::move(connection)));
    }
    // reviewer: {"localUserId", "localName"}; orderDraft absent is sent as null.
    QCoro::Task<nlohmann::json> submitLegacyQuoteReview(std::string quoteId, nlohmann::json context,
                                                        std::string decision, std::string note, nlohmann::json reviewer,
                                                        std::optional<nlohmann::json> orderDraft = std::nullopt) {
        auto source = context.find("sourceId");
        if (source == context.end() || !source->is_string() || source->template get<std::string>() != quoteId) {
            throw StateError(kReviewSourceMismatch);
        }
        auto user = reviewer.find("localUserId");
        if (user == reviewer.end() || !user->is_string()) throw std::invalid_argument(kReviewNeedsLocalUser);
        const std::string draft = orderDraft ? orderDraft->dump() : std::string("null");
        co_return parseObjectAnswer(co_await document_calls::submitLegacyQuoteReview(
            target(), context.dump(), std::move(decision), draft, user->template get<std::string>(), std::move(note)));
    }
    QCoro::Task<nlohmann::json> archiveLegacyQuoteReview(std::string quoteId, std::string reviewerId) {
        co_return parseObjectAnswer(
            co_await document_calls::archiveLegacyQuoteReview(target(), std::move(quoteId), std::move(reviewerId)));
    }

  private:
    document_calls::Target target() const {
        return document_calls::Target{this->workspace(), kind_, this->writes(), this->table(), lineCodec_->table};
    }
    std::string headerText(const H& header, const std::optional<nlohmann::json>& fromStored) const {
        nlohmann::ordered_json encoded = this->codec().toJson(header);
        if (fromStored) encoded["__from_stored"] = *fromStored;
        return encoded.dump();
    }
    std::string linesText(const std::vector<L>& lines) const {
        nlohmann::ordered_json encoded = nlohmann::ordered_json::array();
        for (const auto& line : lines) encoded.push_back(lineCodec_->toJson(line));
        return encoded.dump();
    }

    DocumentKind kind_;
    const codec::EntityCodec<L>* lineCodec_;
};

template <class H, class L>
NativeDocumentRepository<H, L> NativeWorkspace::document(const codec::EntityCodec<H>& headerCodec, DocumentKind kind,
                                                         const codec::EntityCodec<L>& lineCodec, WriteWiring writes) {
    return NativeDocumentRepository<H, L>(shared_from_this(), headerCodec, kind, lineCodec, writes);
}

}  // namespace orvik_native::workspace
