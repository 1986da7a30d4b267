#include "activity/entries.hpp"

#include <nlohmann/json.hpp>
#include <string>

#include "activity/entries_work.hpp"
#include "orvik_common/json/json_fields.hpp"
#include "orvik_common/json/json_writer.hpp"
#include "orvik_common/time/time_text.hpp"
#include "orvik_core/activity/activity_taxonomy.hpp"
#include "orvik_store/store/entity_repository.hpp"
#include "orvik_store/outbox/pending_mutation_sink.hpp"
#include "orvik_store/schema/schema.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::activity {

using orvik_common::json::Fields;

namespace {

namespace taxonomy = orvik_core::activity;
using entries::Change;
using entries::Counts;
using entries::Entry;
using entries::Key;
using entries::Work;
using nlohmann::json;
using Kind = taxonomy::ActivityRole::Kind;

constexpr std::uint32_t kCounterWrap = 100000;
constexpr std::string_view kMutationPrefix = "mutation-";

constexpr std::string_view kDocumentTables[] = {
    "invoices",          "shipments",         "sales_orders",      "sales_quotes",        "purchase_orders",
    "restaurant_orders", "customer_payments", "supplier_payments", "shift_stock_reports", "purchase_requisitions"};

constexpr const char* kMergeConfirmation =
    "SELECT 1 FROM restaurant_order_lines l JOIN restaurant_orders o ON o.id = l.restaurant_order_id "
    "WHERE o.number = ?1 AND o.id <> ?2 AND l.updated_at = ?3 LIMIT 1";

bool is_document_table(std::string_view table) {
    for (const auto name : kDocumentTables)
        if (name == table) return true;
    return false;
}

void merge_observations(Work& work, std::vector<Observation> observations) {
    for (auto& observation : observations) {
        const Key key{std::move(observation.table), std::move(observation.record_id)};
        if (Change* stored = work.changes.find(key)) {
            if (observation.operation == "delete" || stored->operation != "insert")
                stored->operation = std::move(observation.operation);
            stored->context = std::move(observation.context);
        } else {
            work.changes.put(key, Change{std::move(observation.operation), std::move(observation.context)});
        }
    }
}

void read_after_images(Work& work) {
    auto& connection = work.store.connection();
    for (const auto& [key, change] : work.changes.items()) {
        try {
            if (auto row = read(connection, key.first, key.second)) work.after.emplace(key, std::move(*row));
        } catch (...) {
            // An unreadable row gets no entry, like a removed one.
        }
    }
}

bool numbers_differ(const json& a, const json& b) { return a.get<double>() != b.get<double>(); }

json payload_of(const json& row) {
    const auto found = row.find("payload");
    if (found == row.end()) return nullptr;
    if (!found->is_string()) return *found;
    json parsed = json::parse(found->get_ref<const std::string&>(), nullptr, false);
    return parsed.is_discarded() ? json(nullptr) : parsed;
}

bool merge_confirmed(Work& work, const Key& key, const json& after, const std::string& target) {
    for (const auto& [other, change] : work.changes.items()) {
        if (other.first != "restaurant_orders" || other.second == key.second) continue;
        if (const json* row = work.after_of(other)) {
            if (const auto number = non_empty(*row, "number"); number && *number == target) return true;
        }
    }
    const auto updated_at = non_empty(after, "updated_at");
    if (!updated_at) return false;
    try {
        auto& statement = work.store.connection().cached(kMergeConfirmation);
        statement.bind(1, target).bind(2, key.second).bind(3, *updated_at);
        const bool found = statement.step();
        statement.reset();
        return found;
    } catch (...) {
        return false;
    }
}

void put_line_count(Work& work, const std::string& table, const std::string& id, json& metadata) {
    for (const auto& desc : taxonomy::line_specs()) {
        if (desc.parent != table || !desc.table.ends_with("_lines")) continue;
        if (schema::table(desc.table) == nullptr) return;
        try {
            auto statement = work.store.connection().prepare("SELECT COUNT(*) FROM \"" + std::string(desc.table) +
                                                             "\" WHERE \"" + std::string(desc.parent_key) +
                                                             "\" = ?1 AND company_id = ?2 AND deleted_at IS NULL");
            statement.bind(1, id).bind(2, work.store.company_id());
            if (statement.step()) metadata["lines"] = statement.column_int(0);
        } catch (...) {
            // Without the count the entry simply has no "lines".
        }
        return;
    }
}

void root_record(Work& work, const Key& key, const Change& change, const json& after, const taxonomy::RootSpec& desc) {
    const auto& [table, id] = key;
    Counts children;
    if (const auto found = work.children.find(key); found != work.children.end()) {
        children = std::move(found->second);
        work.children.erase(found);
    }
    const auto* image = work.before_entry(key);
    const json* before = image != nullptr ? image->get() : nullptr;

    taxonomy::WriteKind kind;
    std::vector<std::string> changed;
    json metadata = json::object();
    const bool deleted_now = non_empty(after, "deleted_at").has_value();
    if (deleted_now && (before == nullptr || !non_empty(*before, "deleted_at"))) {
        kind = taxonomy::WriteKind::Deleted;
    } else if (image == nullptr) {
        kind = change.operation == "insert"   ? taxonomy::WriteKind::Created
               : change.operation == "delete" ? taxonomy::WriteKind::Deleted
                                              : taxonomy::WriteKind::Updated;
    } else {
        kind = before == nullptr ? taxonomy::WriteKind::Created : taxonomy::WriteKind::Updated;
    }

    if (kind == taxonomy::WriteKind::Updated) {
        if (table == "company_settings") {
            changed = settings_keys(before != nullptr ? *before : json::object(), after);
        } else if (before != nullptr) {
            auto diff = taxonomy::diff(before, after);
            changed = std::move(diff.changed);
            if (!diff.values.empty()) metadata["diff"] = std::move(diff.values);
        }
        if (before != nullptr && changed.empty() && children.empty()) return;
    }

    auto action = taxonomy::action_for(desc, kind, before, after, changed);
    if (!action) return;
    if (*action == "restaurant.order.merged") {
        const auto target = taxonomy::merged_into(after);
        if (!target || !merge_confirmed(work, key, after, *target)) action = "restaurant.order.voided";
    }
    if (!changed.empty()) metadata["changed"] = changed;

    std::string entity(desc.entity);
    std::string entity_id = id;
    if (*action == "pos.sale.refunded") {
        if (const auto sale = non_empty(after, "sales_order_id")) {
            entity = "sales_order";
            entity_id = *sale;
        }
    }
    if (const auto label = taxonomy::label(table, after)) metadata["label"] = *label;
    for (const char* amount : {"total", "amount"}) {
        if (const auto found = after.find(amount); found != after.end() && found->is_number())
            metadata[amount] = *found;
    }
    if (kind == taxonomy::WriteKind::Created) put_line_count(work, table, id, metadata);
    if (const auto found = work.line_changes.find(key); found != work.line_changes.end()) {
        const auto line_changes = std::move(found->second);
        work.line_changes.erase(found);
        put_line_changes(metadata, line_changes);
    }
    if (kind == taxonomy::WriteKind::Updated && before != nullptr &&
        taxonomy::itemizes_lines_of(table, before, &after)) {
        const auto old_total = before->find("total");
        const auto new_total = after.find("total");
        if (old_total != before->end() && new_total != after.end() && old_total->is_number() &&
            new_total->is_number() && numbers_differ(*old_total, *new_total))
            metadata["totalBefore"] = *old_total;
    }
    if (*action == "restaurant.order.merged") metadata["mergedInto"] = *taxonomy::merged_into(after);
    if (*action == "sales.order.voided" || *action == "restaurant.order.voided" ||
        *action == "restaurant.order.merged" ||
        (*action == "sales.order.deleted" && taxonomy::itemizes_lines_of(table, before, nullptr)))
        entries::put_held_lines(work, table, id, metadata);
    if (*action == "restaurant.order.closed") {
        if (const auto sale = non_empty(after, "sales_order_id"))
            put_closing_sale(work.store.connection(), work.store.company_id(), after, *sale, metadata);
    }

    const Key entry_key{entity, entity_id};
    if (Entry* existing = work.entries.find(entry_key)) {
        for (auto& [name, value] : metadata.items()) existing->metadata[name] = value;
        existing->children[table] += 1;
        for (const auto& [child, count] : children) existing->children[child] += count;
        return;
    }
    work.entries.put(entry_key, Entry{std::move(*action), std::move(entity), std::move(entity_id), stamp_of(after),
                                      change.context, std::move(metadata), std::move(children)});
}

void second_pass(Work& work) {
    for (const auto& [key, change] : work.changes.items()) {
        if (work.absorbed.count(key) > 0) continue;
        const json* after = work.after_of(key);
        if (after == nullptr) continue;
        const auto role = taxonomy::role(key.first);
        if (role.kind == Kind::Root && role.root) {
            root_record(work, key, change, *after, *role.root);
        } else if (role.kind == Kind::StockMovement && work.no_documents) {
            entries::stock_step(work, change, *after);
        }
    }
}

std::string entry_id(std::uint32_t counter) {
    const std::string fresh = outbox::default_mutation_id();
    const auto at = fresh.find(kMutationPrefix);
    const std::string rest = at == std::string::npos ? fresh : fresh.substr(at + kMutationPrefix.size());
    return "activity-" + rest + "-" + std::to_string(counter);
}

json nullable(const std::optional<std::string>& text) { return text ? json(*text) : json(nullptr); }

json audit_row(const std::string& company_id, const Entry& entry, std::uint32_t counter) {
    json metadata = entry.metadata;
    if (!entry.children.empty()) {
        json children = json::object();
        for (const auto& [table, count] : entry.children) children[table] = count;
        metadata["children"] = std::move(children);
    }
    const ActivityContext none;
    const ActivityContext& context = entry.context ? *entry.context : none;
    metadata["source"] = "capture";
    metadata["deviceId"] = nullable(context.device_id);
    metadata["deviceName"] = nullable(context.device_name);
    metadata["terminalName"] = nullable(context.terminal_name);

    std::string actor = "System";
    if (context.actor_name && !entries::blank(*context.actor_name)) {
        const auto& name = *context.actor_name;
        const auto first = name.find_first_not_of(" \t\n\r\f\v");
        const auto last = name.find_last_not_of(" \t\n\r\f\v");
        actor = name.substr(first, last - first + 1);
    }
    return json{{"id", entry_id(counter)},
                {"company_id", company_id},
                {"created_at", entry.time},
                {"updated_at", entry.time},
                {"version", 1},
                {"deleted_at", nullptr},
                {"actor_id", nullable(context.actor_id)},
                {"actor", actor},
                {"action", entry.action},
                {"entity", entry.entity},
                {"entity_id", entry.entity_id},
                {"metadata", orvik_common::json::write_json(metadata)}};
}

}  // namespace

void write_entries(store::Store& store, std::uint32_t& entry_counter, std::vector<Observation> observations,
                   BeforeImages before_images, const AuditSinkMaker& make_sink) {
    Work work(store);
    work.before_images = std::move(before_images);
    merge_observations(work, std::move(observations));
    read_after_images(work);
    for (const auto& [key, change] : work.changes.items())
        if (is_document_table(key.first)) work.no_documents = false;
    entries::first_pass(work);
    second_pass(work);
    entries::append_stock_group_entries(work);
    entries::append_touched_parent_entries(work);

    auto repository = store::EntityRepository(store, "audit_logs");
    repository.set_mutations(make_sink ? make_sink(store)
                                       : std::make_unique<outbox::PendingMutationSink>(store.company_id()));
    for (const auto& [key, entry] : work.entries.items()) {
        entry_counter = (entry_counter + 1) % kCounterWrap;
        repository.save(audit_row(store.company_id(), entry, entry_counter));
    }
}

std::optional<std::string> non_empty(const json& row, std::string_view key) {
    const std::string* text = Fields(row).find_text(key);
    if (text == nullptr || entries::blank(*text)) return std::nullopt;
    return *text;
}

std::vector<std::string> settings_keys(const json& before, const json& after) {
    std::vector<std::string> keys;
    for (const char* name : {"company_name", "currency", "date_format"}) {
        const auto old_value = before.is_object() ? before.find(name) : before.end();
        const auto new_value = after.is_object() ? after.find(name) : after.end();
        const bool had = before.is_object() && old_value != before.end();
        const bool has = after.is_object() && new_value != after.end();
        if (had != has || (had && *old_value != *new_value)) keys.emplace_back(name);
    }
    for (auto& key : taxonomy::changed_setting_keys(payload_of(before), payload_of(after)))
        keys.push_back(std::move(key));
    return keys;
}

}  // namespace orvik_store::activity
