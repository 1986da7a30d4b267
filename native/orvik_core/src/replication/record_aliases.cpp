#include "orvik_core/replication/record_aliases.hpp"

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string_view>
#include <utility>

#include "orvik_common/json/json_writer.hpp"
#include "orvik_core/text/key_case.hpp"

namespace orvik_core::replication {

using nlohmann::json;

namespace {

// Data set keys whose collections are tables of the store.
const std::set<std::string_view> kDatasetCollections{"auditLogs",
                                                     "customerAddresses",
                                                     "customerContacts",
                                                     "customerPayments",
                                                     "customers",
                                                     "documentSequences",
                                                     "inventoryBalances",
                                                     "invoices",
                                                     "locations",
                                                     "paymentTerms",
                                                     "priceLevels",
                                                     "products",
                                                     "productBomComponents",
                                                     "productCategories",
                                                     "productImages",
                                                     "productPrices",
                                                     "productUnits",
                                                     "purchaseOrders",
                                                     "restaurantAreas",
                                                     "restaurantKitchenItems",
                                                     "restaurantOrders",
                                                     "restaurantTables",
                                                     "restaurantTableStates",
                                                     "salesOrders",
                                                     "salesQuotes",
                                                     "salesOrderRevisions",
                                                     "shipments",
                                                     "posShifts",
                                                     "cashMovements",
                                                     "stockMovements",
                                                     "sublocations",
                                                     "supplierAddresses",
                                                     "supplierContacts",
                                                     "supplierPayments",
                                                     "supplierProducts",
                                                     "suppliers",
                                                     "taxCodes",
                                                     "unitsOfMeasure",
                                                     "users"};

std::string text_member(const json& value, const char* key) {
    if (!value.is_object()) return "";
    const auto found = value.find(key);
    return found != value.end() && found->is_string() ? found->get<std::string>() : "";
}

class AliasIndex {
  public:
    explicit AliasIndex(const std::vector<SyncRecordAlias>& aliases) {
        for (const auto& alias : aliases) {
            if (alias.table.empty() || alias.from_record_id.empty() || alias.to_record_id.empty()) continue;
            if (alias.from_record_id == alias.to_record_id) continue;
            to_[{alias.table, alias.from_record_id}] = alias.to_record_id;  // the later alias wins
        }
    }

    // Replaces record[key] when it is a non-empty text with an alias under table.
    void replace(json& record, const char* key, std::string_view table) const {
        const auto found = record.find(key);
        if (found == record.end() || !found->is_string()) return;
        const auto& id = found->get_ref<const std::string&>();
        if (id.empty()) return;
        const auto alias = to_.find({std::string(table), id});
        if (alias != to_.end()) *found = alias->second;
    }

    std::optional<std::string> alias_of(std::string_view table, const std::string& id) const {
        const auto alias = to_.find({std::string(table), id});
        if (alias == to_.end()) return std::nullopt;
        return alias->second;
    }

  private:
    std::map<std::pair<std::string, std::string>, std::string> to_;
};

void rewrite_record(json& record, const std::string* table, const AliasIndex& index) {
    if (!record.is_object()) return;
    if (table) index.replace(record, "id", *table);
    for (const char* key : {"assemblyProductId", "componentProductId", "productId"})
        index.replace(record, key, "products");
    index.replace(record, "customerId", "customers");
    for (const char* key : {"preferredSupplierId", "supplierId"}) index.replace(record, key, "suppliers");
    index.replace(record, "purchaseOrderId", "purchase_orders");
    index.replace(record, "salesOrderId", "sales_orders");
    const std::string type = text_member(record, "relatedDocumentType");
    if (type == "sales_order") index.replace(record, "relatedDocumentId", "sales_orders");
    if (type == "purchase_order") index.replace(record, "relatedDocumentId", "purchase_orders");
    if (!table || (*table != "sales_orders" && *table != "purchase_orders")) return;
    const auto lines = record.find("lines");
    if (lines == record.end() || !lines->is_array()) return;
    const std::string line_table = *table == "sales_orders" ? "sales_order_lines" : "purchase_order_lines";
    for (auto& line : *lines) rewrite_record(line, &line_table, index);
}

// The identity a record's "id" gives it within a collection; none when it has no id.
std::optional<std::string> record_identity(const json& record) {
    if (!record.is_object()) return std::nullopt;
    const auto found = record.find("id");
    if (found == record.end() || found->is_null()) return std::nullopt;
    if (found->is_string()) return "s" + found->get<std::string>();
    return "j" + orvik_common::json::write_json(*found);
}

}  // namespace

SyncRecordAlias SyncRecordAlias::from_json(const json& value) {
    return {text_member(value, "table"), text_member(value, "fromRecordId"), text_member(value, "toRecordId")};
}

std::vector<SyncRecordAlias> sync_record_aliases(const json& value) {
    std::vector<SyncRecordAlias> out;
    if (!value.is_array()) return out;
    out.reserve(value.size());
    for (const auto& element : value) out.push_back(SyncRecordAlias::from_json(element));
    return out;
}

json apply_record_aliases_to_dataset(const json& dataset, const std::vector<SyncRecordAlias>& aliases) {
    if (aliases.empty() || !dataset.is_object()) return dataset;
    const AliasIndex index(aliases);
    json out = dataset;
    for (auto& [key, collection] : out.items()) {
        if (!collection.is_array()) continue;
        std::optional<std::string> table;
        if (kDatasetCollections.count(key) != 0) table = text::snake_case(key);
        json kept = json::array();
        std::set<std::string> seen;
        for (auto& record : collection) {
            rewrite_record(record, table ? &*table : nullptr, index);
            if (const auto identity = record_identity(record); identity && !seen.insert(*identity).second) continue;
            kept.push_back(std::move(record));
        }
        collection = std::move(kept);
    }
    return out;
}

std::vector<json> rewrite_mutation_aliases(const std::vector<json>& mutations,
                                           const std::vector<SyncRecordAlias>& aliases) {
    if (aliases.empty()) return mutations;
    const AliasIndex index(aliases);
    std::vector<json> out;
    out.reserve(mutations.size());
    for (const auto& mutation : mutations) {
        if (!mutation.is_object()) {
            out.push_back(mutation);
            continue;
        }
        json copy = mutation;
        const std::string table = text_member(mutation, "table");
        std::string record_id = text_member(mutation, "recordId");
        if (!record_id.empty())
            if (auto alias = index.alias_of(table, record_id)) record_id = std::move(*alias);
        copy["recordId"] = record_id;
        json payload = mutation.contains("payload") ? mutation["payload"] : json(nullptr);
        rewrite_record(payload, &table, index);
        copy["payload"] = std::move(payload);
        out.push_back(std::move(copy));
    }
    return out;
}

}  // namespace orvik_core::replication
