#pragma once
// Sales order revisions: snapshots of an order's header and lines, revision
// records and their numbering, listing and trimming, and reverting an order to
// a revision (preview, refusal and audit record).

#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvik_core::sales {

struct RevisionFieldChange {
    std::string field;
    std::string from;
    std::string to;
};

struct RevisionLineChange {
    std::string change;  // "changed", "removed" or "added"
    std::string id;
    std::string sku;
};

struct RevisionRevertPreview {
    std::vector<RevisionFieldChange> fields;
    std::vector<RevisionLineChange> lines;
    bool is_empty = true;

    nlohmann::json to_json() const;
};

nlohmann::json field_change_json(const RevisionFieldChange& change);
nlohmann::json line_change_json(const RevisionLineChange& change);

// Numbers equal by value; arrays and objects never equal; otherwise the same value.
bool loosely_equal(const nlohmann::json& a, const nlohmann::json& b);
// "true"/"false", ECMAScript number text, the text itself, "—" for null and "",
// compact JSON for arrays and objects.
std::string display_value(const nlohmann::json& value);
std::string line_signature(const nlohmann::json& line);

nlohmann::json capture_sales_order_snapshot(const nlohmann::json& order);
nlohmann::json apply_sales_order_snapshot(const nlohmann::json& order, const nlohmann::json& snapshot);

double next_sales_order_revision_number(std::string_view order_id, std::span<const nlohmann::json> revisions);
double revision_number(const nlohmann::json& revision);
nlohmann::json build_sales_order_revision(const std::optional<std::string>& actor_id, std::string_view company_id,
                                          std::string_view timestamp, std::optional<double> reverted_from_revision,
                                          const nlohmann::json& order, std::string_view reason,
                                          std::string_view revision_id, std::span<const nlohmann::json> revisions);
// Newest first (stable).
std::vector<nlohmann::json> sales_order_revisions_for(std::string_view order_id,
                                                      std::span<const nlohmann::json> revisions);
// Drops the order's oldest revisions beyond the number to keep; others stay in place.
std::vector<nlohmann::json> trim_sales_order_revisions(std::span<const nlohmann::json> revisions,
                                                       std::string_view order_id, double keep);

RevisionRevertPreview plan_sales_order_revert(const nlohmann::json& order, const nlohmann::json& revision);
// "cancelled", "returned", "fulfilled", "invoiced", "paid" or "shipped"; none when the revert may go ahead.
std::optional<std::string> sales_order_revert_blocker(std::span<const nlohmann::json> customer_payments,
                                                      std::span<const nlohmann::json> invoices,
                                                      const nlohmann::json& order,
                                                      std::span<const nlohmann::json> shipments,
                                                      std::span<const nlohmann::json> stock_movements);
nlohmann::json sales_order_revert_audit_log(const std::optional<std::string>& actor_id, std::string_view audit_id,
                                            std::string_view company_id, double to_revision, std::string_view timestamp,
                                            const nlohmann::json& order, const RevisionRevertPreview& preview);

}  // namespace orvik_core::sales
