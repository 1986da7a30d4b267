#pragma once
// Revisions of a sales order: recording one, listing and trimming an order's
// revisions, the preview and blocker of a revert, and putting a snapshot back.
// Orders, snapshots and revisions are JSON objects with camelCase keys; the
// rules are the core's, handed JSON text. Nothing is caught: a text the core
// cannot read fails with the core's own sentence.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace orvik_domain::revisions {

// An order keeps at most this many revisions.
inline constexpr double kRevisionsKeptPerOrder = 50;

struct RevisionFieldChange {
    std::string field;  // one of the sixteen header keys
    std::string from;   // the order's current value as display text
    std::string to;     // the revision's value as display text

    nlohmann::json toJson() const;
    bool operator==(const RevisionFieldChange&) const = default;
};

struct RevisionLineChange {
    std::string change;  // "changed", "removed" or "added"
    std::string id;
    std::string sku;

    nlohmann::json toJson() const;
    bool operator==(const RevisionLineChange&) const = default;
};

// What reverting the order to a revision would change.
struct RevisionRevertPreview {
    std::vector<RevisionFieldChange> fields;
    bool isEmpty = true;  // no field and no line changes
    std::vector<RevisionLineChange> lines;

    nlohmann::json toJson() const;
    bool operator==(const RevisionRevertPreview&) const = default;
};

// The next revision of the order, numbered after its highest stored one.
nlohmann::json buildSalesOrderRevision(const std::optional<std::string>& actorId, const std::string& companyId,
                                       const std::string& now, const nlohmann::json& order, const std::string& reason,
                                       const std::string& revisionId, const std::vector<nlohmann::json>& existing);
// The revisions to keep: the order's newest 50 and every revision of other orders.
std::vector<nlohmann::json> trimSalesOrderRevisions(const std::vector<nlohmann::json>& revisions,
                                                    const std::string& orderId);
// The order's revisions, newest first.
std::vector<nlohmann::json> salesOrderRevisionsFor(const std::string& orderId,
                                                   const std::vector<nlohmann::json>& revisions);
RevisionRevertPreview planSalesOrderRevert(const nlohmann::json& order, const nlohmann::json& revision);
// "cancelled", "fulfilled", "returned", "invoiced", "paid" or "shipped"; none
// when the order may be reverted.
std::optional<std::string> salesOrderRevertBlocker(const std::vector<nlohmann::json>& customerPayments,
                                                   const std::vector<nlohmann::json>& invoices,
                                                   const nlohmann::json& order,
                                                   const std::vector<nlohmann::json>& shipments,
                                                   const std::vector<nlohmann::json>& stockMovements);
nlohmann::json applySalesOrderSnapshot(const nlohmann::json& order, const nlohmann::json& snapshot);

}  // namespace orvik_domain::revisions
