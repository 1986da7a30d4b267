#pragma once
// Print drafts of the documents a list prints at once: for each document, in the given order, its
// lines are read, its source built, the branding of its kind read and its draft made; a sales
// order also gets its customer and due date on paper. The drafts go to the print page only.

#include "orvik_domain/documents/document_model.hpp"

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace orvik_native::workspace {
class NativeWorkspace;
}
namespace orvik_native::entities {
class SalesQuoteEntity;
class PurchaseOrderEntity;
class SalesOrderEntity;
}  // namespace orvik_native::entities

namespace orvik_app::shared {

class DocumentBatches {
  public:
    using DocumentDraft = orvik_domain::documents::DocumentDraft;
    using DocumentTemplateKind = orvik_domain::documents::DocumentTemplateKind;
    // The shop's branding for a kind of document; none prints without branding.
    using BrandingForKind =
        std::function<QCoro::Task<std::optional<orvik_domain::documents::DocumentBranding>>(DocumentTemplateKind)>;

    // Without a branding reader every draft is built without branding.
    explicit DocumentBatches(std::shared_ptr<orvik_native::workspace::NativeWorkspace> workspace,
                             BrandingForKind brandingForKind = {});

    // One draft per document, in the given order.
    QCoro::Task<std::vector<DocumentDraft>> purchaseOrders(
        std::vector<orvik_native::entities::PurchaseOrderEntity> documents);
    QCoro::Task<std::vector<DocumentDraft>> quotes(std::vector<orvik_native::entities::SalesQuoteEntity> documents);
    QCoro::Task<std::vector<DocumentDraft>> salesOrders(
        std::vector<orvik_native::entities::SalesOrderEntity> documents);

  private:
    std::shared_ptr<orvik_native::workspace::NativeWorkspace> workspace_;
    BrandingForKind brandingForKind_;
};

}  // namespace orvik_app::shared
