#include "orvik_domain/revisions/sales_order_revisions.hpp"

#include <nlohmann/json.hpp>

#include "orvik_bridge/api/domain/revisions.hpp"
#include "support/json_answer.hpp"

namespace orvik_domain::revisions {

namespace core = orvik_bridge::api::domain;
using support::decodeObject;
using support::decodeObjectList;
using support::encodeList;

nlohmann::json RevisionFieldChange::toJson() const { return {{"field", field}, {"from", from}, {"to", to}}; }

nlohmann::json RevisionLineChange::toJson() const { return {{"change", change}, {"id", id}, {"sku", sku}}; }

nlohmann::json RevisionRevertPreview::toJson() const {
    nlohmann::json fieldList = nlohmann::json::array();
    for (const RevisionFieldChange& change : fields) fieldList.push_back(change.toJson());
    nlohmann::json lineList = nlohmann::json::array();
    for (const RevisionLineChange& change : lines) lineList.push_back(change.toJson());
    return {{"fields", fieldList}, {"isEmpty", isEmpty}, {"lines", lineList}};
}

nlohmann::json buildSalesOrderRevision(const std::optional<std::string>& actorId, const std::string& companyId,
                                       const std::string& now, const nlohmann::json& order, const std::string& reason,
                                       const std::string& revisionId, const std::vector<nlohmann::json>& existing) {
    // Revisions recorded from the App never come from a revert of another one.
    return decodeObject(core::domain_build_sales_order_revision_json(actorId, companyId, now, order.dump(), reason,
                                                                     std::nullopt, revisionId, encodeList(existing)));
}

std::vector<nlohmann::json> trimSalesOrderRevisions(const std::vector<nlohmann::json>& revisions,
                                                    const std::string& orderId) {
    return decodeObjectList(
        core::domain_trim_sales_order_revisions_json(encodeList(revisions), orderId, kRevisionsKeptPerOrder));
}

std::vector<nlohmann::json> salesOrderRevisionsFor(const std::string& orderId,
                                                   const std::vector<nlohmann::json>& revisions) {
    return decodeObjectList(core::domain_sales_order_revisions_for_json(orderId, encodeList(revisions)));
}

RevisionRevertPreview planSalesOrderRevert(const nlohmann::json& order, const nlohmann::json& revision) {
    const core::DomainRevisionRevertPreview answer =
        core::domain_plan_sales_order_revert_json(order.dump(), revision.dump());
    RevisionRevertPreview preview;
    for (const core::DomainRevisionFieldChange& change : answer.field_changes)
        preview.fields.push_back({change.field, change.from, change.to});
    preview.isEmpty = answer.is_empty;
    for (const core::DomainRevisionLineChange& change : answer.line_changes)
        preview.lines.push_back({change.change, change.id, change.sku});
    return preview;
}

std::optional<std::string> salesOrderRevertBlocker(const std::vector<nlohmann::json>& customerPayments,
                                                   const std::vector<nlohmann::json>& invoices,
                                                   const nlohmann::json& order,
                                                   const std::vector<nlohmann::json>& shipments,
                                                   const std::vector<nlohmann::json>& stockMovements) {
    return core::domain_sales_order_revert_blocker_json(encodeList(customerPayments), encodeList(invoices),
                                                        order.dump(), encodeList(shipments),
                                                        encodeList(stockMovements));
}

nlohmann::json applySalesOrderSnapshot(const nlohmann::json& order, const nlohmann::json& snapshot) {
    return decodeObject(core::domain_apply_sales_order_snapshot_json(order.dump(), snapshot.dump()));
}

}  // namespace orvik_domain::revisions
