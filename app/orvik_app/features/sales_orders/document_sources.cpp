#include "features/sales_orders/document_sources.hpp"

#include "orvik_bridge/api/domain/documents.hpp"
#include "orvik_domain/allocation/payment_allocation.hpp"
#include "orvik_domain/region/shop_region.hpp"
#include "orvik_native/entities/entities.hpp"
#include "orvik_native/workspace/entity_repository.hpp"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace orvik_app::sales_orders {

namespace ent = orvik_native::entities;
using orvik_domain::documents::DocumentSourceLine;

namespace {

template <class Line>
std::vector<DocumentSourceLine> documentSourceLines(const std::vector<Line>& lines) {
    std::vector<DocumentSourceLine> out;
    out.reserve(lines.size());
    for (const Line& l : lines) out.push_back({l.sku(), l.description(), l.quantity(), l.unitPrice(), l.lineTotal()});
    return out;
}

template <class Header>
DocumentSource documentSourceHeader(const Header& h, const std::string& party, double paid) {
    DocumentSource s;
    s.id = h.id();
    s.number = h.number();
    s.date = h.date();
    s.status = h.status();
    s.party_name = party;
    s.subtotal = h.subtotal();
    s.total = h.total();
    s.tax = h.tax();
    s.freight = h.freight();
    s.paid = paid;
    s.notes = h.remarks();
    return s;
}

std::string documentSourceTrimmed(const std::string& text) {
    return QString::fromStdString(text).trimmed().toStdString();
}

}  // namespace

DocumentSource salesOrderSource(const ent::SalesOrderEntity& order,
                                const std::vector<ent::SalesOrderLineEntity>& lines) {
    DocumentSource s = documentSourceHeader(order, order.customer(), order.paid());
    s.sales_rep = order.salesRep();
    s.lines = documentSourceLines(lines);
    return s;
}

DocumentSource salesQuoteSource(const ent::SalesQuoteEntity& quote,
                                const std::vector<ent::SalesQuoteLineEntity>& lines) {
    DocumentSource s = documentSourceHeader(quote, quote.customer(), 0);
    s.lines = documentSourceLines(lines);
    return s;
}

DocumentSource purchaseOrderSource(const ent::PurchaseOrderEntity& order,
                                   const std::vector<ent::PurchaseOrderLineEntity>& lines) {
    DocumentSource s = documentSourceHeader(order, order.supplier(), order.paid());
    s.lines = documentSourceLines(lines);
    return s;
}

QCoro::Task<std::optional<ent::CustomerEntity>> customerOnPaper(
    orvik_native::workspace::NativeEntityRepository<ent::CustomerEntity> customers, std::string customerId) {
    if (customerId.empty()) co_return std::nullopt;
    auto reading = customers.byId(std::move(customerId));
    co_return co_await reading;
}

DocumentDraft withCustomerOnPaper(DocumentDraft draft, const std::optional<ent::CustomerEntity>& customer,
                                  const std::optional<std::string>& dueDate) {
    draft.partyTaxIds.clear();
    if (customer) {
        const auto printed = orvik_domain::allocation::customerTaxIdsOnDocument(
            orvik_domain::region::shopCountry().code, draft.content.kind, customer->tin(), customer->vrn());
        for (const auto& id : printed) draft.partyTaxIds.push_back({id.label, id.value});
    }
    if (dueDate) {
        const std::string trimmed = documentSourceTrimmed(*dueDate);
        if (!trimmed.empty()) draft.dueDate = trimmed;
    }
    return draft;
}

std::optional<std::string> salesOrderPaperDueDate(const std::string& date, const std::string& terms) {
    if (!orvik_bridge::api::domain::domain_order_terms_days(terms)) return std::nullopt;
    const QString text = QString::fromStdString(date).trimmed();
    const bool parses =
        QDate::fromString(text, Qt::ISODate).isValid() || QDateTime::fromString(text, Qt::ISODateWithMs).isValid();
    if (!parses) return std::nullopt;
    std::string due = orvik_bridge::api::domain::domain_sales_order_due_date(date, terms);
    if (due.empty()) return std::nullopt;
    return due;
}

}  // namespace orvik_app::sales_orders
