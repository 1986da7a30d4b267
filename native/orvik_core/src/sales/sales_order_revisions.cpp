#include "orvik_core/sales/sales_order_revisions.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>

#include "orvik_common/json/json_fields.hpp"
#include "orvik_common/json/json_writer.hpp"
#include "orvik_core/text/js_number.hpp"

namespace orvik_core::sales {

using orvik_common::json::Fields;

namespace {

using nlohmann::json;

constexpr const char* kUnitSeparator = "\x1f";

const json kNull = nullptr;

bool has(const json& object, const char* key) { return object.is_object() && object.contains(key); }

double number_value(const json& value) { return text::js_to_number(value, 0); }

std::string text_or_empty(const json& value) { return value.is_string() ? value.get<std::string>() : std::string(); }

json object_lines(const json& lines) {
    json out = json::array();
    if (lines.is_array())
        for (const auto& line : lines)
            if (line.is_object()) out.push_back(line);
    return out;
}

bool order_matches(const json& revision, std::string_view order_id) {
    const json& id = Fields(revision).at("salesOrderId");
    return id.is_string() && id.get_ref<const std::string&>() == order_id;
}

std::vector<json> newest_first(std::vector<json> records) {
    std::stable_sort(records.begin(), records.end(),
                     [](const json& a, const json& b) { return revision_number(a) > revision_number(b); });
    return records;
}

std::string line_id(const json& line) { return text_or_empty(Fields(line).at("id")); }

}  // namespace

nlohmann::json field_change_json(const RevisionFieldChange& change) {
    return {{"field", change.field}, {"from", change.from}, {"to", change.to}};
}

nlohmann::json line_change_json(const RevisionLineChange& change) {
    return {{"change", change.change}, {"id", change.id}, {"sku", change.sku}};
}

nlohmann::json RevisionRevertPreview::to_json() const {
    json field_list = json::array();
    for (const auto& f : fields) field_list.push_back(field_change_json(f));
    json line_list = json::array();
    for (const auto& l : lines) line_list.push_back(line_change_json(l));
    return {{"fields", std::move(field_list)}, {"isEmpty", is_empty}, {"lines", std::move(line_list)}};
}

bool loosely_equal(const json& a, const json& b) {
    if (a.is_number() && b.is_number()) return a.get<double>() == b.get<double>();
    if (a.is_structured() || b.is_structured()) return false;
    return a == b;
}

std::string display_value(const json& value) {
    if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
    if (value.is_number()) return text::js_number_to_string(value.get<double>());
    if (value.is_string()) return value.get_ref<const std::string&>().empty() ? "\u2014" : value.get<std::string>();
    if (value.is_null()) return "\u2014";
    return orvik_common::json::write_json(value);
}

std::string line_signature(const json& line) {
    std::vector<std::string> parts;
    auto json_text = [](const json& v) { return orvik_common::json::write_json(v); };
    auto number_text = [](const json& v) { return text::js_number_to_string(number_value(v)); };
    if (has(line, "description")) parts.push_back("description=" + json_text(Fields(line).at("description")));
    parts.push_back("discountType=" + json_text(Fields(line).at("discountType")));
    parts.push_back("discountValue=" + number_text(Fields(line).at("discountValue")));
    const json& overridden = Fields(line).at("priceOverridden");
    parts.push_back("priceOverridden=" + (overridden.is_null() ? std::string("false") : json_text(overridden)));
    if (has(line, "productId")) parts.push_back("productId=" + json_text(Fields(line).at("productId")));
    parts.push_back("quantity=" + number_text(Fields(line).at("quantity")));
    if (has(line, "sku")) parts.push_back("sku=" + json_text(Fields(line).at("sku")));
    parts.push_back("taxCodeId=" + json_text(Fields(line).at("taxCodeId")));
    parts.push_back("unitId=" + json_text(Fields(line).at("unitId")));
    parts.push_back("unitPrice=" + number_text(Fields(line).at("unitPrice")));
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out += kUnitSeparator;
        out += parts[i];
    }
    return out;
}

nlohmann::json capture_sales_order_snapshot(const json& order) {
    json snapshot = json::object();
    for (const char* key : {"billingAddressId", "paymentTermId", "priceLevelId", "salesRepId", "shippingAddressId",
                            "taxCodeId", "validUntil"})
        snapshot[key] = Fields(order).at(key);
    const json& reference = Fields(order).at("customerReference");
    snapshot["customerReference"] = reference.is_null() ? json("") : reference;
    snapshot["freight"] = number_value(Fields(order).at("freight"));
    snapshot["tax"] = number_value(Fields(order).at("tax"));
    snapshot["lines"] = object_lines(Fields(order).at("lines"));
    for (const char* key : {"customer", "customerId", "date", "remarks", "salesRep", "terms"})
        if (has(order, key)) snapshot[key] = Fields(order).at(key);
    return snapshot;
}

nlohmann::json apply_sales_order_snapshot(const json& order, const json& snapshot) {
    json result = order.is_object() ? order : json::object();
    for (const char* key : {"billingAddressId", "customer", "customerId", "customerReference", "date", "freight",
                            "lines", "paymentTermId", "priceLevelId", "remarks", "salesRep", "salesRepId",
                            "shippingAddressId", "tax", "taxCodeId", "terms", "validUntil"}) {
        if (!has(snapshot, key)) {
            result.erase(key);
            continue;
        }
        result[key] =
            std::string_view(key) == "lines" ? object_lines(Fields(snapshot).at(key)) : Fields(snapshot).at(key);
    }
    return result;
}

double revision_number(const json& revision) { return number_value(Fields(revision).at("revision")); }

double next_sales_order_revision_number(std::string_view order_id, std::span<const json> revisions) {
    double highest = 0;
    for (const auto& revision : revisions) {
        if (!order_matches(revision, order_id)) continue;
        const json& value = Fields(revision).at("revision");
        if (value.is_number()) highest = std::max(highest, value.get<double>());
    }
    return highest + 1;
}

nlohmann::json build_sales_order_revision(const std::optional<std::string>& actor_id, std::string_view company_id,
                                          std::string_view timestamp, std::optional<double> reverted_from_revision,
                                          const json& order, std::string_view reason, std::string_view revision_id,
                                          std::span<const json> revisions) {
    const std::string order_id = text_or_empty(Fields(order).at("id"));
    const std::string stamp(timestamp);
    return {{"id", std::string(revision_id)},
            {"companyId", std::string(company_id)},
            {"createdAt", stamp},
            {"updatedAt", stamp},
            {"recordedAt", stamp},
            {"deletedAt", nullptr},
            {"version", 1},
            {"actorId", actor_id ? json(*actor_id) : json(nullptr)},
            {"reason", std::string(reason)},
            {"revertedFromRevision", reverted_from_revision ? json(*reverted_from_revision) : json(nullptr)},
            {"revision", next_sales_order_revision_number(order_id, revisions)},
            {"salesOrderId", Fields(order).at("id")},
            {"snapshot", capture_sales_order_snapshot(order)}};
}

std::vector<nlohmann::json> sales_order_revisions_for(std::string_view order_id, std::span<const json> revisions) {
    std::vector<json> records;
    for (const auto& revision : revisions)
        if (order_matches(revision, order_id)) records.push_back(revision);
    return newest_first(std::move(records));
}

std::vector<nlohmann::json> trim_sales_order_revisions(std::span<const json> revisions, std::string_view order_id,
                                                       double keep) {
    std::vector<json> mine;
    for (const auto& revision : revisions)
        if (order_matches(revision, order_id)) mine.push_back(revision);
    if (keep >= static_cast<double>(mine.size())) return {revisions.begin(), revisions.end()};
    std::int64_t k = 0;
    if (!std::isnan(keep)) {
        if (keep >= 9223372036854775807.0)
            k = std::numeric_limits<std::int64_t>::max();
        else if (keep <= -9223372036854775808.0)
            k = std::numeric_limits<std::int64_t>::min();
        else
            k = static_cast<std::int64_t>(keep);
    }
    const auto sorted = newest_first(std::move(mine));
    const auto count = static_cast<std::int64_t>(sorted.size());
    std::int64_t kept_count = k >= 0 ? std::min(k, count) : (k <= -count ? 0 : count + k);
    std::vector<const json*> kept_ids;
    for (std::int64_t i = 0; i < kept_count; ++i)
        kept_ids.push_back(&Fields(sorted[static_cast<std::size_t>(i)]).at("id"));

    std::vector<json> out;
    for (const auto& revision : revisions) {
        if (!order_matches(revision, order_id)) {
            out.push_back(revision);
            continue;
        }
        const json& id = Fields(revision).at("id");
        if (std::any_of(kept_ids.begin(), kept_ids.end(), [&](const json* k_id) { return loosely_equal(id, *k_id); }))
            out.push_back(revision);
    }
    return out;
}

RevisionRevertPreview plan_sales_order_revert(const json& order, const json& revision) {
    const json current = capture_sales_order_snapshot(order);
    const json& target = Fields(revision).at("snapshot");
    RevisionRevertPreview preview;
    for (const char* key : {"customerId", "customer", "date", "terms", "salesRep", "customerReference", "remarks",
                            "paymentTermId", "priceLevelId", "taxCodeId", "billingAddressId", "shippingAddressId",
                            "salesRepId", "validUntil", "tax", "freight"}) {
        const bool in_current = has(current, key), in_target = has(target, key);
        if (!in_current && !in_target) continue;
        if (in_current && in_target && loosely_equal(Fields(current).at(key), Fields(target).at(key))) continue;
        preview.fields.push_back({key, display_value(Fields(current).at(key)), display_value(Fields(target).at(key))});
    }

    const json current_lines = object_lines(Fields(current).at("lines"));
    const json target_lines = object_lines(Fields(target).at("lines"));
    std::map<std::string, const json*> current_index, target_index;
    for (const auto& line : current_lines) current_index[line_id(line)] = &line;
    for (const auto& line : target_lines) target_index[line_id(line)] = &line;

    std::vector<RevisionLineChange> changed, removed, added;
    for (const auto& line : current_lines) {
        const std::string id = line_id(line);
        auto it = target_index.find(id);
        const std::string sku = text_or_empty(Fields(line).at("sku"));
        if (it == target_index.end()) {
            removed.push_back({"removed", id, sku});
            continue;
        }
        const json& other = *it->second;
        const json& a = Fields(line).at("lineNumber");
        const json& b = Fields(other).at("lineNumber");
        const bool moved = !a.is_null() && !b.is_null() && number_value(a) != number_value(b);
        if (moved || line_signature(line) != line_signature(other)) changed.push_back({"changed", id, sku});
    }
    for (const auto& line : target_lines)
        if (!current_index.contains(line_id(line)))
            added.push_back({"added", line_id(line), text_or_empty(Fields(line).at("sku"))});
    for (auto* group : {&changed, &removed, &added})
        preview.lines.insert(preview.lines.end(), group->begin(), group->end());
    preview.is_empty = preview.fields.empty() && preview.lines.empty();
    return preview;
}

std::optional<std::string> sales_order_revert_blocker(std::span<const json> customer_payments,
                                                      std::span<const json> invoices, const json& order,
                                                      std::span<const json> shipments,
                                                      std::span<const json> stock_movements) {
    const json& status = Fields(order).at("status");
    const json& id = Fields(order).at("id");
    if (status.is_string() && status == "cancelled") return "cancelled";
    for (const auto& movement : stock_movements) {
        if (!loosely_equal(Fields(movement).at("relatedDocumentId"), id)) continue;
        const json& type = Fields(movement).at("type");
        if (!type.is_string()) continue;
        if (type == "sales_return") return "returned";
        if (type == "sale") return "fulfilled";
    }
    if (status.is_string() && status == "fulfilled") return "fulfilled";
    auto refers = [&](const json& row) { return loosely_equal(Fields(row).at("salesOrderId"), id); };
    if (std::any_of(invoices.begin(), invoices.end(), refers)) return "invoiced";
    if (std::any_of(customer_payments.begin(), customer_payments.end(), refers)) return "paid";
    if (std::any_of(shipments.begin(), shipments.end(), [&](const json& s) {
            const json& s_status = Fields(s).at("status");
            return refers(s) && !(s_status.is_string() && s_status == "cancelled");
        }))
        return "shipped";
    return std::nullopt;
}

nlohmann::json sales_order_revert_audit_log(const std::optional<std::string>& actor_id, std::string_view audit_id,
                                            std::string_view company_id, double to_revision, std::string_view timestamp,
                                            const json& order, const RevisionRevertPreview& preview) {
    const json preview_json = preview.to_json();
    return {{"id", std::string(audit_id)},
            {"companyId", std::string(company_id)},
            {"actorId", actor_id ? json(*actor_id) : json(nullptr)},
            {"action", "sales_orders.reverted"},
            {"entity", "sales_orders"},
            {"entityId", Fields(order).at("id")},
            {"metadata",
             {{"fields", preview_json["fields"]},
              {"lines", preview_json["lines"]},
              {"number", Fields(order).at("number")},
              {"toRevision", to_revision}}},
            {"createdAt", std::string(timestamp)}};
}

}  // namespace orvik_core::sales
