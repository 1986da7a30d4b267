// How lines, child documents and stock movements of a commit fold into the
// entries of the records the user acted on.

#include <chrono>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "activity/entries_work.hpp"
#include "orvik_common/json/json_fields.hpp"
#include "orvik_common/time/time_text.hpp"
#include "orvik_core/activity/activity_taxonomy.hpp"
#include "activity/entries.hpp"
#include "orvik_store/store/row.hpp"
#include "orvik_store/schema/schema.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::activity {

using orvik_common::json::Fields;

namespace entries {

constexpr std::size_t kListCap = 50;
constexpr std::int64_t kRecentMinutes = 10;

namespace {

namespace taxonomy = orvik_core::activity;
using nlohmann::json;
using Kind = taxonomy::ActivityRole::Kind;

std::optional<json> read_quietly(Work& work, std::string_view table, const std::string& id) {
    try {
        return read(work.store.connection(), table, id);
    } catch (...) {
        return std::nullopt;
    }
}

void line_first_pass(Work& work, const Key& key, const Change& change, const json& row,
                     const taxonomy::LineSpec& desc) {
    const auto& table = key.first;
    const bool itemized = taxonomy::itemizes(table);
    const auto* image = work.before_entry(key);
    const json* line_before = image != nullptr ? image->get() : nullptr;
    if (line_before != nullptr) {
        const auto diff = taxonomy::diff(line_before, row);
        if (diff.changed.empty() && !(itemized && taxonomy::line_change(line_before, row))) {
            work.absorbed.insert(key);
            return;
        }
    }
    const auto parent_id = non_empty(row, desc.parent_key);
    if (!parent_id) return;
    work.absorbed.insert(key);
    const Key parent{std::string(desc.parent), *parent_id};
    const bool parent_changed = work.changes.contains(parent);

    if (itemized) {
        std::optional<json> new_parent;
        if (parent_changed) {
            if (const json* after = work.after_of(parent)) new_parent = *after;
        } else {
            new_parent = read_quietly(work, desc.parent, *parent_id);
        }
        const json* new_row = new_parent ? &*new_parent : nullptr;
        const auto* parent_image = work.before_entry(parent);
        const json* old_row = parent_image != nullptr ? parent_image->get() : new_row;
        if (taxonomy::itemizes_lines_of(desc.parent, old_row, new_row)) {
            std::optional<json> described;
            if (image != nullptr)
                described = taxonomy::line_change(line_before, row);
            else if (change.operation == "insert")
                described = taxonomy::line_change(nullptr, row);
            if (described) work.line_changes[parent].push_back(std::move(*described));
        }
    }

    if (parent_changed) {
        work.children[parent][table] += 1;
        return;
    }
    const std::string time = stamp_of(row);
    if (desc.parent == "sales_orders" && recent_pos_sale(work.store.connection(), *parent_id, time)) return;
    if (!read_quietly(work, desc.parent, *parent_id)) return;
    TouchedParent* touched = work.touched.find(parent);
    if (touched == nullptr) {
        touched = &work.touched.put(parent, TouchedParent{time, change.context, {}});
    } else if (time > touched->time) {
        touched->time = time;
    }
    touched->children[table] += 1;
}

void document_first_pass(Work& work, const Key& key, const json& row) {
    const auto sale_id = non_empty(row, "sales_order_id");
    if (!sale_id) return;
    const Key sale{"sales_orders", *sale_id};
    if (work.changes.contains(sale)) {
        work.absorbed.insert(key);
        work.children[sale][key.first] += 1;
        return;
    }
    const auto amount = row.find("amount");
    if (amount != row.end() && amount->is_number() && amount->get<double>() < 0) return;
    if (const auto* status = Fields(row).find_text("lifecycle_status"); status && *status == "refunded") return;
    if (recent_pos_sale(work.store.connection(), *sale_id, stamp_of(row))) work.absorbed.insert(key);
}

std::vector<json> cap_list(const std::vector<json>& items) {
    const auto kept = std::min(items.size(), kListCap);
    return std::vector<json>(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(kept));
}

}  // namespace

bool blank(std::string_view text) { return text.find_first_not_of(" \t\n\r\f\v") == std::string_view::npos; }

void first_pass(Work& work) {
    for (const auto& [key, change] : work.changes.items()) {
        const json* row = work.after_of(key);
        if (row == nullptr) continue;
        const auto role = taxonomy::role(key.first);
        if (role.kind == Kind::Line && role.line) {
            line_first_pass(work, key, change, *row, *role.line);
        } else if (role.kind == Kind::Root && key.first != "sales_orders" && key.first != "restaurant_orders") {
            document_first_pass(work, key, *row);
        }
    }
}

void stock_step(Work& work, const Change& change, const json& row) {
    const std::string type = taxonomy::text(row, "type");
    const auto related = non_empty(row, "related_document_id");
    if (type == "sales_return") {
        if (!related) return;
        const Key key{"sales_order", *related};
        Entry* entry = work.entries.find(key);
        if (entry == nullptr)
            entry = &work.entries.put(
                key,
                Entry{"pos.sale.refunded", "sales_order", *related, stamp_of(row), change.context, json::object(), {}});
        entry->children["stock_movements"] += 1;
        return;
    }
    if (related) return;
    const std::string action = taxonomy::stock_action(type);
    for (auto& [name, group] : work.stock_groups) {
        if (name == action) {
            group.rows.push_back(row);
            return;
        }
    }
    work.stock_groups.emplace_back(action, StockGroup{change.context, {row}});
}

void put_held_lines(Work& work, const std::string& table, const std::string& id, json& metadata) {
    std::vector<json> items;
    for (const auto& line : live_lines(work.store.connection(), work.store.company_id(), table, id))
        if (auto item = taxonomy::held_line(line)) items.push_back(std::move(*item));
    if (items.empty()) return;
    metadata["heldLines"] = cap_list(items);
    if (items.size() > kListCap) metadata["heldLinesMore"] = items.size() - kListCap;
}

void append_stock_group_entries(Work& work) {
    for (auto& [action, group] : work.stock_groups) {
        const json& first = group.rows.front();
        json metadata = json::object();
        if (const auto number = non_empty(first, "number")) metadata["label"] = *number;
        metadata["movements"] = group.rows.size();
        std::set<std::string> products;
        for (const auto& row : group.rows)
            if (const auto product = non_empty(row, "product_id")) products.insert(*product);
        metadata["products"] = products.size();
        if (group.rows.size() == 1) {
            if (const auto qty = first.find("qty"); qty != first.end() && qty->is_number()) metadata["qty"] = *qty;
            if (const auto product = non_empty(first, "product")) metadata["product"] = *product;
        }
        const std::string id = non_empty(first, "id").value_or("");
        work.entries.put(Key{"stock_movement", id},
                         Entry{action, "stock_movement", id, stamp_of(first), group.context, std::move(metadata), {}});
    }
}

void append_touched_parent_entries(Work& work) {
    for (auto& [key, parent] : work.touched.items()) {
        const auto desc = taxonomy::root_spec(key.first);
        if (!desc) continue;
        std::vector<json> changes;
        if (const auto found = work.line_changes.find(key); found != work.line_changes.end()) {
            changes = std::move(found->second);
            work.line_changes.erase(found);
        }
        const Key entry_key{std::string(desc->entity), key.second};
        if (Entry* existing = work.entries.find(entry_key)) {
            for (const auto& [table, count] : parent.children) existing->children[table] += count;
            put_line_changes(existing->metadata, changes);
            continue;
        }
        json metadata = json::object();
        put_line_changes(metadata, changes);
        if (const auto row = read_quietly(work, key.first, key.second)) {
            if (const auto label = taxonomy::label(key.first, *row)) metadata["label"] = *label;
        }
        work.entries.put(entry_key, Entry{std::string(desc->prefix) + ".updated", std::string(desc->entity), key.second,
                                          parent.time, parent.context, std::move(metadata), parent.children});
    }
}

}  // namespace entries

std::vector<nlohmann::json> live_lines(sqlite::Connection& connection, std::string_view company_id,
                                       std::string_view table, std::string_view record_id) {
    std::string_view line_table;
    std::string_view parent_key;
    if (table == "sales_orders") {
        line_table = "sales_order_lines";
        parent_key = "sales_order_id";
    } else if (table == "restaurant_orders") {
        line_table = "restaurant_order_lines";
        parent_key = "restaurant_order_id";
    } else {
        return {};
    }
    std::vector<nlohmann::json> rows;
    try {
        const auto* desc = schema::table(line_table);
        if (desc == nullptr) return {};
        auto& statement = connection.cached(
            "SELECT * FROM \"" + std::string(line_table) + "\"\n         WHERE \"" + std::string(parent_key) +
            "\" = ?1 AND \"company_id\" = ?2 AND \"deleted_at\" IS NULL\n         ORDER BY \"line_number\", "
            "\"id\"");
        statement.bind(1, record_id).bind(2, company_id);
        while (statement.step()) rows.push_back(store::read_row(*desc, statement));
        statement.reset();
    } catch (...) {
        return {};
    }
    return rows;
}

void put_line_changes(nlohmann::json& metadata, const std::vector<nlohmann::json>& changes) {
    nlohmann::json list = nlohmann::json::array();
    std::uint64_t more = 0;
    if (const auto found = metadata.find("lineChanges"); found != metadata.end()) {
        if (found->is_array()) list = std::move(*found);
        metadata.erase(found);
    }
    if (const auto found = metadata.find("lineChangesMore"); found != metadata.end()) {
        if (found->is_number_unsigned() || (found->is_number_integer() && found->get<std::int64_t>() >= 0))
            more = found->get<std::uint64_t>();
        metadata.erase(found);
    }
    for (const auto& change : changes) {
        if (list.size() < entries::kListCap)
            list.push_back(change);
        else
            ++more;
    }
    if (!list.empty()) metadata["lineChanges"] = std::move(list);
    if (more > 0) metadata["lineChangesMore"] = more;
}

bool recent_pos_sale(sqlite::Connection& connection, std::string_view sales_order_id, std::string_view time) {
    std::optional<nlohmann::json> sale;
    try {
        sale = read(connection, "sales_orders", sales_order_id);
    } catch (...) {
        return false;
    }
    if (!sale || !orvik_core::activity::is_pos_sale(*sale)) return false;
    const auto sale_time = orvik_common::time::parse_rfc3339(stamp_of(*sale));
    const auto other_time = orvik_common::time::parse_rfc3339(time);
    if (!sale_time || !other_time) return false;
    const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(*sale_time - *other_time).count();
    return std::llabs(minutes) <= entries::kRecentMinutes;
}

}  // namespace orvik_store::activity
