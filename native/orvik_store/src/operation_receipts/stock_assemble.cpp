#include "orvik_store/operation_receipts/stock_assemble.hpp"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "orvik_common/number/number_text.hpp"
#include "orvik_core/stock/inventory_operations.hpp"
#include "orvik_core/text/unicode_text.hpp"
#include "orvik_store/cloud_commands/refusal.hpp"
#include "orvik_store/operation_receipts/row_reading.hpp"
#include "orvik_store/operation_receipts/stock_frame.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::operation_receipts {

using nlohmann::json;

namespace {

constexpr const char* kAssembleCommand = "stock.assemble";
constexpr const char* kAssembleOutputLocation = "Select an active location to receive the output.";
constexpr const char* kAssembleBadComponent = "Component quantities must be zero or more.";
constexpr const char* kAssembleNoOutput = "Choose what you are building.";

// The shortest decimal text of a quantity with no exponent, so that the
// planners' lenient number reading gets the same number back ("1.5e-7"
// would read as nothing).
std::string assemble_plain_number(double value) {
    std::string text = orvik_common::number::ecma_number_text(value);
    const auto e = text.find('e');
    if (e == std::string::npos) return text;
    const int exponent = std::stoi(text.substr(e + 1));
    std::string digits = text.substr(0, e);
    const auto point = digits.find('.');
    int whole = static_cast<int>(point == std::string::npos ? digits.size() : point);
    if (point != std::string::npos) digits.erase(point, 1);
    whole += exponent;
    if (whole <= 0) return "0." + std::string(static_cast<std::size_t>(-whole), '0') + digits;
    if (static_cast<std::size_t>(whole) >= digits.size())
        return digits + std::string(static_cast<std::size_t>(whole) - digits.size(), '0');
    return digits.substr(0, static_cast<std::size_t>(whole)) + "." + digits.substr(static_cast<std::size_t>(whole));
}

// The bill of materials per built unit, in ascending key order.
orvik_core::stock::TypedFigures assemble_components(const json& payload) {
    orvik_core::stock::TypedFigures components;
    const auto found = payload.find("components");
    if (found == payload.end() || !found->is_object()) return components;
    for (const auto& [product_id, quantity] : found->items()) {
        if (!quantity.is_number() || !(quantity.get<double>() >= 0)) throw cloud_commands::fail(kAssembleBadComponent);
        components[product_id] = assemble_plain_number(quantity.get<double>());
    }
    return components;
}

json assemble_number(double value) { return std::isfinite(value) ? json(value) : json(nullptr); }

}  // namespace

json execute_stock_assemble(store::Store& store, std::string_view actor_id, std::string_view device_id,
                            std::string_view request_id, const json& payload, const json& context) {
    if (auto stored = replay(store, request_id)) return std::move(*stored);
    require_stock_permission(store, kAssembleCommand, actor_id);

    const std::string location_id = text_of(payload, "locationId");
    const json location = require_active_location(store, location_id);
    std::string output_location_id = text_of(payload, "outputLocationId");
    if (output_location_id.empty()) output_location_id = location_id;
    json output_location = location;
    if (output_location_id != location_id) {
        auto found = active_location(store, output_location_id);
        if (!found) throw cloud_commands::fail(kAssembleOutputLocation);
        output_location = std::move(*found);
    }

    const std::string output_id = text_of(payload, "outputProductId");
    const double amount = payload_number(payload, "amount").value_or(0.0);
    const auto components = assemble_components(payload);
    const auto products = inventory_products(store);
    const orvik_core::stock::InventoryProduct* output = nullptr;
    for (const auto& product : products) {
        if (product.id != output_id) continue;
        output = &product;
        break;
    }
    if (!output) throw cloud_commands::fail(kAssembleNoOutput);

    const auto rows = orvik_core::stock::build_assembly_rows(components, location_id, output_id, amount, products,
                                                             on_hand_movements(store));
    if (const auto blocker = orvik_core::stock::assembly_blocker(output_id, rows, amount))
        throw cloud_commands::fail(*blocker);

    std::string note = orvik_core::text::trim_white_space(text_of(payload, "note"));
    if (note.empty()) note = "Build " + output->sku;
    const StockMoment moment = stock_moment(store, actor_id);
    const std::string work_order = "cloud-wo-" + std::string(request_id);
    const std::string id_prefix = "cloud-assemble-" + std::string(request_id) + "-";

    json entries = json::array();
    int position = 0;
    const auto write = [&](const std::string& product_id, const std::string& name, double qty, const char* type,
                           double unit_cost, const std::string& at, const json& at_row) {
        json row = {{"id", id_prefix + std::to_string(++position)},
                    {"product_id", product_id},
                    {"product", name},
                    {"type", type},
                    {"qty", assemble_number(qty)},
                    {"location_id", at},
                    {"location", copied(at_row, "name")},
                    {"related_document_id", work_order},
                    {"related_document_type", "work_order"},
                    {"unit_cost", assemble_number(unit_cost)},
                    {"note", note}};
        entries.push_back(write_movement(store, moment, actor_id, std::move(row), at));
    };
    double total_cost = 0;
    for (const auto& row : rows) {
        if (!(row.total_consume > 0)) continue;
        total_cost += row.value;
        write(row.product_id, row.product, -row.total_consume, "work_order_consume", row.unit_cost, location_id,
              location);
    }
    write(output->id, output->name, amount, "work_order_produce", total_cost / amount, output_location_id,
          output_location);

    const OperationCall call{std::string(actor_id), std::string(device_id), std::string(request_id), &context};
    return finish_stock_operation(store, kAssembleCommand, call, std::move(entries), moment);
}

}  // namespace orvik_store::operation_receipts
