// Reverting an order to a revision: the preview, what forbids it, and the
// audit entry of a revert.

#include "api/domain/frame_guard.hpp"
#include "api/domain/revisions_reading.hpp"
#include "orvik_bridge/api/domain/revisions.hpp"
#include "orvik_common/json/json_writer.hpp"
#include "orvik_core/sales/sales_order_revisions.hpp"

namespace orvik_bridge::api::domain {

namespace {

namespace revert_sales = orvik_core::sales;

DomainRevisionRevertPreview revert_domain_preview(const revert_sales::RevisionRevertPreview& preview) {
    DomainRevisionRevertPreview out;
    for (const auto& f : preview.fields) out.field_changes.push_back({f.field, f.from, f.to});
    out.is_empty = preview.is_empty;
    for (const auto& l : preview.lines) out.line_changes.push_back({l.change, l.id, l.sku});
    return out;
}

revert_sales::RevisionRevertPreview revert_core_preview(const DomainRevisionRevertPreview& preview) {
    revert_sales::RevisionRevertPreview out;
    for (const auto& f : preview.field_changes) out.fields.push_back({f.field, f.from, f.to});
    out.is_empty = preview.is_empty;
    for (const auto& l : preview.line_changes) out.lines.push_back({l.change, l.id, l.sku});
    return out;
}

}  // namespace

DomainRevisionRevertPreview domain_plan_sales_order_revert_json(const std::string& order_json,
                                                                const std::string& revision_json) {
    return fallible([&] {
        const auto order = revisions_reading::value(order_json);
        const auto revision = revisions_reading::value(revision_json);
        return revert_domain_preview(revert_sales::plan_sales_order_revert(order, revision));
    });
}

std::optional<std::string> domain_sales_order_revert_blocker_json(const std::string& payments_json,
                                                                  const std::string& invoices_json,
                                                                  const std::string& order_json,
                                                                  const std::string& shipments_json,
                                                                  const std::string& movements_json) {
    return fallible([&] {
        const auto payments = revisions_reading::list(payments_json);
        const auto invoices = revisions_reading::list(invoices_json);
        const auto order = revisions_reading::value(order_json);
        const auto shipments = revisions_reading::list(shipments_json);
        const auto movements = revisions_reading::list(movements_json);
        return revert_sales::sales_order_revert_blocker(payments, invoices, order, shipments, movements);
    });
}

std::string domain_sales_order_revert_audit_log_json(const std::optional<std::string>& actor_id,
                                                     const std::string& audit_id, const std::string& company_id,
                                                     const std::string& created_at, const std::string& order_json,
                                                     double to_revision, const DomainRevisionRevertPreview& preview) {
    return fallible([&] {
        const auto order = revisions_reading::value(order_json);
        return orvik_common::json::write_json(revert_sales::sales_order_revert_audit_log(
            actor_id, audit_id, company_id, to_revision, created_at, order, revert_core_preview(preview)));
    });
}

}  // namespace orvik_bridge::api::domain
