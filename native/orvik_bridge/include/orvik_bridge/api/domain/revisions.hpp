#pragma once
// Sales order revisions (snapshots, revision records, listing, trimming,
// revert preview, blocker and audit entry), the order form's status rules, the
// order list's view and the order-level discount.
//
// Orders, revisions and the lists around them cross as JSON text in the data
// set's camelCase form; the JSON written back is compact with keys in
// ascending order, computed numbers as reals (1.0) and non-finite ones null.
//
// Every operation that takes JSON text is fallible: a text that does not
// parse fails with the reader's message, and so does a list argument that is
// not an array or a discount line that is not an object with numeric
// "quantity" and "unitPrice". Nothing else is refused: unexpected shapes
// inside valid JSON read as missing.

#include <optional>
#include <string>
#include <vector>

namespace orvik_bridge::api::domain {

struct DomainRevisionFieldChange {
    std::string field;  // the snapshot key
    std::string from;   // the current order's value for display
    std::string to;     // the revision's value for display

    bool operator==(const DomainRevisionFieldChange&) const = default;
};

struct DomainRevisionLineChange {
    std::string change;  // "changed", "removed" or "added"
    std::string id;      // the line id
    std::string sku;

    bool operator==(const DomainRevisionLineChange&) const = default;
};

// What reverting an order to a revision would change.
struct DomainRevisionRevertPreview {
    std::vector<DomainRevisionFieldChange> field_changes;
    bool is_empty = true;  // no field and no line changes
    // "changed" lines first, then "removed", then "added".
    std::vector<DomainRevisionLineChange> line_changes;

    bool operator==(const DomainRevisionRevertPreview&) const = default;
};

// --- Snapshots and revision records ------------------------------------------

std::string domain_capture_sales_order_snapshot_json(const std::string& order_json);
// The order with each snapshot key set from the snapshot, or removed when the
// snapshot lacks it; other keys stay.
std::string domain_apply_sales_order_snapshot_json(const std::string& order_json, const std::string& snapshot_json);
// The next revision record of the order, numbered after revisions_json.
std::string domain_build_sales_order_revision_json(const std::optional<std::string>& actor_id,
                                                   const std::string& company_id, const std::string& now,
                                                   const std::string& order_json, const std::string& reason,
                                                   std::optional<double> reverted_from_revision,
                                                   const std::string& revision_id, const std::string& revisions_json);
// The order's revisions, newest first.
std::string domain_sales_order_revisions_for_json(const std::string& order_id, const std::string& revisions_json);
// Keeps the order's newest `keep` revisions and every revision of other orders, in the given order.
std::string domain_trim_sales_order_revisions_json(const std::string& revisions_json, const std::string& order_id,
                                                   double keep);
double domain_next_sales_order_revision_number_json(const std::string& order_id, const std::string& revisions_json);

// --- Reverting ---------------------------------------------------------------------

DomainRevisionRevertPreview domain_plan_sales_order_revert_json(const std::string& order_json,
                                                                const std::string& revision_json);
// "cancelled", "returned", "fulfilled", "invoiced", "paid" or "shipped"; none
// when the order may be reverted.
std::optional<std::string> domain_sales_order_revert_blocker_json(const std::string& payments_json,
                                                                  const std::string& invoices_json,
                                                                  const std::string& order_json,
                                                                  const std::string& shipments_json,
                                                                  const std::string& movements_json);
std::string domain_sales_order_revert_audit_log_json(const std::optional<std::string>& actor_id,
                                                     const std::string& audit_id, const std::string& company_id,
                                                     const std::string& created_at, const std::string& order_json,
                                                     double to_revision, const DomainRevisionRevertPreview& preview);

// --- Status and list view ---------------------------------------------------------------

// The requested status when a user may choose it; else the current one; else "open".
std::string domain_resolve_sales_order_save_status(const std::optional<std::string>& current,
                                                   const std::string& requested);
// "open", "draft" and "cancelled".
bool domain_is_selectable_sales_order_status(const std::string& status);
// The list view a JSON string names exactly; "all" for anything else.
std::string domain_sales_order_list_view_from_query(const std::string& query_json);

// --- Order discount -------------------------------------------------------------------------
// lines_json: [{"quantity": number, "unitPrice": number}, ...].

// "percent" of the subtotal, or a fixed amount for any other type; capped at
// the subtotal, in cents.
double domain_order_discount_amount(const std::string& lines_json, const std::string& discount_type, double value);
// [{"type","value","lineTotal"}] per line, in order.
std::string domain_allocate_order_discount(const std::string& lines_json, const std::string& discount_type,
                                           double value);
// A new order's starting percent: a positive percent held to 100 at two
// decimals; none otherwise.
std::optional<double> domain_starting_order_discount_percent(double percent);

}  // namespace orvik_bridge::api::domain
