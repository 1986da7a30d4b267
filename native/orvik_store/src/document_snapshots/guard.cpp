// Checks that keep direct row writes, and commands of documents no longer
// editable, away from the commercial content of governed documents.

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "document_snapshots/detail.hpp"
#include "orvik_common/json/json_fields.hpp"
#include "orvik_store/document_snapshots/document_snapshots.hpp"
#include "orvik_store/store/entity_repository.hpp"
#include "orvik_store/quotes/conversion_tables.hpp"
#include "orvik_store/store/row.hpp"
#include "orvik_store/store/store.hpp"
#include "orvik_store/outbox/sync_retirements.hpp"

namespace orvik_store::document_snapshots {

using orvik_common::json::Fields;

using nlohmann::json;

namespace {

// The governed parent of a line table: (parent table, parent column).
std::optional<std::pair<std::string_view, std::string_view>> governed_parent(std::string_view table) {
    auto parent = outbox::parent_for(table);
    if (!parent || !governed(parent->first)) return std::nullopt;
    return parent;
}

// The stored row; a table outside the schema fails with the store's error.
std::optional<json> stored_row(store::Store& store, std::string_view table, std::string_view id) {
    return store::EntityRepository(store, table).by_id(id);
}

// The row carries the column with a value other than the stored one.
bool differs(const json& row, const json& stored, const std::string& column) {
    auto given = row.find(column);
    if (given == row.end()) return false;
    auto kept = stored.find(column);
    return kept == stored.end() || *kept != *given;
}

// The first commercial field (a key of the defaults) that the row changes.
bool changes_commercial(const json& defaults, const json& row, const json& stored) {
    if (!defaults.is_object()) throw internal("manifest defaults");
    for (const auto& [key, ignored] : defaults.items())
        if (differs(row, stored, snake(key))) return true;
    return false;
}

bool positive_number(const json& row, const char* key) {
    auto found = row.find(key);
    return found != row.end() && found->is_number() && found->get<double>() > 0;
}

bool non_negative_finite(const json& line, const char* key) {
    auto found = line.find(key);
    if (found == line.end() || !found->is_number()) return false;
    double value = found->get<double>();
    return std::isfinite(value) && value >= 0;
}

std::optional<std::string> guard_line(store::Store& store, std::string_view table, const json& row,
                                      std::string_view parent_table, const std::string& parent_column,
                                      const std::string& id) {
    std::optional<json> stored = stored_row(store, table, id);
    std::optional<std::string> owner = Fields(row).optional_text(parent_column);
    if (!owner && stored) owner = Fields(*stored).optional_text(parent_column);
    if (!owner || !enrolled(store, parent_table, *owner)) return std::nullopt;
    if (!stored) return kNewChildNeedsAggregate;
    if (changes_commercial(entry_object(parent_table, "lineDefaults"), row, *stored)) return kResolutionRequired;
    return std::nullopt;
}

}  // namespace

std::optional<std::string> guard_legacy_row(store::Store& store, std::string_view table, const json& row) {
    const std::optional<std::string> id = Fields(row).optional_text("id");

    // A converted quote shows the status its result fixed.
    if (table == "sales_quotes" && row.is_object() && row.contains("status")) {
        const json& status = row["status"];
        if (!(status.is_string() && status == "accepted") && id && quotes::conversion_for_source(store, *id))
            return kConvertedStatusFixed;
    }
    if (id) {
        if (auto refused = quotes::guard_conversion(store, table, *id)) return refused;
    }

    const bool empty = !row.is_object() || row.empty();
    if (auto parent = governed_parent(table); parent && !empty && id) {
        const std::string parent_column(parent->second);
        if (auto target = Fields(row).optional_text(parent_column); target && enrolled(store, parent->first, *target)) {
            std::optional<json> stored = stored_row(store, table, *id);
            if (stored && Fields(*stored).optional_text(parent_column) != target) return kMovedIntoEnrolled;
        }
        if (std::optional<json> stored = stored_row(store, table, *id)) {
            std::string owner = Fields(*stored).optional_text(parent_column).value_or("");
            if (enrolled(store, parent->first, owner) &&
                (differs(row, *stored, parent_column) || differs(row, *stored, "deleted_at")))
                return kMembershipThroughDocument;
        }
    }
    if (empty || !id) return std::nullopt;

    if (governed(table)) {
        if (!enrolled(store, table, *id)) return std::nullopt;
        std::optional<json> stored = stored_row(store, table, *id);
        if (!stored) return kMissingEnrolledDocument;
        if (changes_commercial(entry_object(table, "headerDefaults"), row, *stored)) return kResolutionRequired;
        return std::nullopt;
    }
    if (auto parent = governed_parent(table))
        return guard_line(store, table, row, parent->first, std::string(parent->second), *id);
    return std::nullopt;
}

std::optional<std::string> refuse_downstream(store::Store& store, std::string_view table, std::string_view record_id) {
    store::DocumentRepository documents = repository(store, table);
    std::optional<json> stored = documents.header().by_id(record_id);
    if (!stored) return std::nullopt;

    const json& editable = entry(table).value("editableStatuses", json());
    if (!editable.is_array()) throw internal("editableStatuses");
    const json status = stored->value("status", json());
    bool editable_status = false;
    for (const json& allowed : editable) editable_status = editable_status || allowed == status;
    if (!editable_status) return kNotCommerciallyEditable;

    if (positive_number(*stored, "paid") || positive_number(*stored, "invoiced")) return kDownstreamFinancial;
    if (table == "purchase_orders") {
        for (const json& line : documents.lines_for(record_id))
            if (positive_number(line, "received_quantity")) return kPurchaseOrderReceipts;
    }

    std::vector<std::pair<std::string_view, std::string_view>> links{{"stock_movements", "related_document_id"}};
    if (table == "sales_orders") {
        links.insert(
            links.end(),
            {{"invoices", "sales_order_id"}, {"customer_payments", "sales_order_id"}, {"shipments", "sales_order_id"}});
    } else if (table == "purchase_orders") {
        links.emplace_back("supplier_payments", "purchase_order_id");
    }
    for (const auto& [link_table, column] : links) {
        const schema::TableSpec* linked = schema::table(link_table);
        if (linked == nullptr || linked->column(column) == nullptr) continue;
        // Both names come from the fixed list above, never from input.
        auto statement = store.connection().prepare("SELECT EXISTS(SELECT 1 FROM " + std::string(link_table) +
                                                    " WHERE company_id=?1 AND " + std::string(column) +
                                                    "=?2 AND deleted_at IS NULL)");
        statement.bind(1, store.company_id()).bind(2, record_id);
        if (statement.step() && statement.column_int(0) != 0) return kDownstreamActivity;
    }
    return std::nullopt;
}

std::optional<std::string> validate_membership(store::Store& store, std::string_view table, std::string_view record_id,
                                               const json& snapshot) {
    if (!governed(table) || outbox::is_retired(store, table, record_id)) return kIdentityRetired;
    const std::string& line_table = entry_text(table, "lineTable");
    const std::string parent_column = parent_column_of(table);
    auto found = snapshot.is_object() ? snapshot.find("lines") : snapshot.end();
    if (!snapshot.is_object() || found == snapshot.end() || !found->is_array()) return kMissingSnapshotLines;

    store::EntityRepository lines(store, line_table);
    std::set<std::string> ids;
    std::set<std::string> positions;
    for (const json& line : *found) {
        std::optional<std::string> id = line.is_object() ? Fields(line).optional_text("id") : std::nullopt;
        if (!id || id->empty()) return kMissingLineId;
        std::string position = line.value("lineNumber", json()).dump();
        if (!ids.insert(*id).second || !positions.insert(position).second || outbox::is_retired(store, line_table, *id))
            return kDuplicateLine;
        if (std::optional<json> stored = lines.by_id(*id)) {
            if (Fields(*stored).optional_text(parent_column) != std::optional<std::string>(record_id) ||
                Fields(*stored).optional_text("company_id") != std::optional<std::string>(store.company_id()))
                return kLineElsewhere;
        }
        if (!non_negative_finite(line, "quantity") || !non_negative_finite(line, "unitPrice") ||
            !non_negative_finite(line, "lineTotal"))
            return kInvalidLineNumber;
    }
    return std::nullopt;
}

}  // namespace orvik_store::document_snapshots
