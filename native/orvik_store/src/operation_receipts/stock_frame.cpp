#include "orvik_store/operation_receipts/stock_frame.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <span>
#include <stdexcept>

#include "orvik_core/text/unicode_text.hpp"
#include "orvik_store/cloud_commands/refusal.hpp"
#include "orvik_store/operation_receipts/row_reading.hpp"
#include "orvik_store/stock/movement_author.hpp"
#include "orvik_store/store/entity_repository.hpp"
#include "orvik_store/stock/replenishment.hpp"
#include "orvik_store/stock/replenishment_settings.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::operation_receipts {

using nlohmann::json;

namespace {

constexpr StockPermission kStockFramePermissions[] = {
    {"stock.adjust", "inventory.adjust", "Stock adjustment permission is required."},
    {"stock.count", "inventory.adjust", "Inventory permission is required to post a count."},
    {"stock.transfer.dispatch", "inventory.write", "Inventory permission is required to transfer stock."},
    {"stock.assemble", "inventory.write", "Inventory permission is required to build an assembly."},
    {"stock.receive", "purchasing.receive", "Receiving permission is required."},
    {"order.fulfill", "sales.ship", "Shipping permission is required to fulfil an order."},
    {"order.ship", "sales.ship", "Shipment permission is required to manage shipments."},
    {"order.ship.edit", "sales.shipManage", "Shipment permission is required to manage shipments."},
    {"order.ship.cancel", "sales.shipManage", "Shipment permission is required to manage shipments."},
};

// A cell's text, or "" for any other value (as text_of reads a row).
std::string stock_frame_text(json& cell) { return cell.is_string() ? std::move(cell.get_ref<std::string&>()) : ""; }

}  // namespace

const StockPermission* stock_permission(std::string_view command) {
    for (const auto& entry : kStockFramePermissions)
        if (command == entry.command) return &entry;
    return nullptr;
}

void require_stock_permission(store::Store& store, std::string_view command, std::string_view actor_id) {
    const StockPermission* permission = stock_permission(command);
    // A command outside the table is a programming slip, not a user's refusal.
    if (!permission) throw std::invalid_argument("not a stock command: " + std::string(command));
    if (!stock::allowed(store, actor_id, permission->key)) throw cloud_commands::fail(permission->refusal);
}

std::optional<double> payload_number(const json& payload, std::string_view key) {
    if (!payload.is_object()) return std::nullopt;
    const auto found = payload.find(key);
    if (found == payload.end() || !found->is_number()) return std::nullopt;
    return found->get<double>();
}

json copied(const json& row, std::string_view key) {
    if (!row.is_object()) return nullptr;
    const auto found = row.find(key);
    return found != row.end() ? *found : json(nullptr);
}

std::optional<json> active_location(store::Store& store, std::string_view location_id) {
    auto row = live_row(store.entity("locations").by_id(location_id));
    if (!row) return std::nullopt;
    const auto active = row->find("is_active");
    if (active == row->end() || !active->is_boolean() || !active->get<bool>()) return std::nullopt;
    return row;
}

json require_active_location(store::Store& store, std::string_view location_id) {
    auto row = active_location(store, location_id);
    if (!row) throw cloud_commands::fail(kSelectActiveLocation);
    return std::move(*row);
}

std::string movement_prefix(const json& settings) {
    const json::json_pointer pointer("/numbering/stockMovementPrefix");
    if (!settings.is_object() || !settings.contains(pointer)) return "M";
    const json& value = settings.at(pointer);
    if (!value.is_string()) return "M";
    std::string prefix = orvik_core::text::trim_white_space(value.get_ref<const std::string&>());
    return prefix.empty() ? "M" : prefix;
}

StockMoment stock_moment(store::Store& store, std::string_view actor_id) {
    StockMoment moment;
    moment.prefix = movement_prefix(stock::settings_document(store));
    moment.actor_id = std::string(actor_id);
    moment.actor_name = stock::user_name(store, actor_id);
    moment.now = operation_time();
    moment.date = local_document_date(moment.now);
    return moment;
}

json write_movement(store::Store& store, const StockMoment& moment, std::string_view actor_id, json row,
                    std::string_view numbering_location_id) {
    if (!row.contains("number"))
        row["number"] = stock::next_location_number(store, kMovementsTable, moment.prefix, numbering_location_id);
    row["company_id"] = store.company_id();
    row["created_at"] = moment.now;
    row["updated_at"] = moment.now;
    row["version"] = 1;
    if (!row.contains("date")) row["date"] = moment.date;
    // The operation writes no users: the name read with the moment still holds.
    if (actor_id == moment.actor_id) {
        const auto& name = moment.actor_name;
        stock::stamp_new(store, row, actor_id, name ? std::optional<std::string_view>(*name) : std::nullopt);
    } else {
        stock::stamp_user(store, row, actor_id);
    }
    store.transaction([&](store::Store& s) { s.entity(kMovementsTable).save(row); });
    const std::string id = text_of(row, "id");
    return write_entry(kMovementsTable, std::nullopt, read_back(store, kMovementsTable, id, kMovementNotSaved));
}

json write_movements(store::Store& store, const StockMoment& moment, std::string_view actor_id, std::vector<json> rows,
                     std::string_view numbering_location_id) {
    json entries = json::array();
    auto movements = store.entity(kMovementsTable);
    const bool numbered = std::all_of(rows.begin(), rows.end(), [](const json& row) { return row.contains("number"); });
    if (!numbered || actor_id != moment.actor_id || !movements.none_stored(rows)) {
        for (auto& row : rows)
            entries.push_back(write_movement(store, moment, actor_id, std::move(row), numbering_location_id));
        return entries;
    }
    const auto& name = moment.actor_name;
    for (auto& row : rows) {
        row["company_id"] = store.company_id();
        row["created_at"] = moment.now;
        row["updated_at"] = moment.now;
        row["version"] = 1;
        if (!row.contains("date")) row["date"] = moment.date;
        stock::stamp_unstored(row, actor_id, name ? std::optional<std::string_view>(*name) : std::nullopt);
    }
    std::vector<std::string> ids;
    ids.reserve(rows.size());
    for (const auto& row : rows) ids.push_back(text_of(row, "id"));
    store.transaction([&](store::Store&) { movements.save_new(std::move(rows)); });
    for (const auto& id : ids)
        entries.push_back(
            write_entry(kMovementsTable, std::nullopt, read_back(store, kMovementsTable, id, kMovementNotSaved)));
    return entries;
}

json finish_stock_operation(store::Store& store, std::string_view command, const OperationCall& call,
                            json write_entries, const StockMoment& moment) {
    return sales_receipt(store, command, call, std::move(write_entries), moment.now);
}

std::vector<orvik_core::stock::InventoryProduct> inventory_products(store::Store& store) {
    std::vector<orvik_core::stock::InventoryProduct> products;
    // A count reads every product and movement: only the columns it plans with, cell by cell.
    static constexpr std::string_view kColumns[] = {"id", "sku", "name", "type", "on_hand", "unit_cost", "is_active"};
    store.entity("products").each_of(kColumns, [&](std::span<json> cell) {
        orvik_core::stock::InventoryProduct product;
        product.id = stock_frame_text(cell[0]);
        product.sku = stock_frame_text(cell[1]);
        product.name = stock_frame_text(cell[2]);
        product.type = cell[3].is_string() ? std::move(cell[3].get_ref<std::string&>()) : "stock";
        product.on_hand = cell[4].is_number() ? cell[4].get<double>() : 0.0;
        product.unit_cost = cell[5].is_number() ? cell[5].get<double>() : 0.0;
        product.active = cell[6].is_boolean() && cell[6].get<bool>();
        products.push_back(std::move(product));
    });
    return products;
}

std::vector<orvik_core::stock::OnHandMovement> on_hand_movements(store::Store& store) {
    std::vector<orvik_core::stock::OnHandMovement> movements;
    static constexpr std::string_view kColumns[] = {"product_id", "location_id", "sublocation_id", "qty"};
    store.entity(kMovementsTable).each_of(kColumns, [&](std::span<json> cell) {
        std::optional<std::string> sublocation_id;
        if (cell[2].is_string()) sublocation_id = std::move(cell[2].get_ref<std::string&>());
        movements.push_back(orvik_core::stock::OnHandMovement::from(
            stock_frame_text(cell[0]), stock_frame_text(cell[1]), std::move(sublocation_id), cell[3]));
    });
    return movements;
}

}  // namespace orvik_store::operation_receipts
