#include "orvik_store/operation_receipts/sale_steps.hpp"

#include <limits>
#include <vector>
#include <nlohmann/json.hpp>

#include "operation_receipts/order_invoice_steps.hpp"
#include "orvik_core/accounts/payment_allocation.hpp"
#include "orvik_store/cloud_commands/refusal.hpp"
#include "orvik_store/operation_receipts/row_reading.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::operation_receipts {

using nlohmann::json;

namespace {

bool positive_number(const json& row, const char* key) {
    const auto found = row.find(key);
    return found != row.end() && found->is_number() && found->get<double>() > 0;
}

// The index narrows the movements to the order's; the shared rule decides.
bool picked(store::Store& store, const json& order) {
    auto& query = store.connection().cached("SELECT id FROM stock_movements WHERE related_document_id=?1");
    query.bind(1, text_of(order, "id"));
    std::vector<std::string> ids;
    while (query.step()) ids.push_back(query.column_text(0));
    query.reset();
    std::vector<json> movements;
    for (const auto& id : ids)
        if (auto row = store.entity("stock_movements").by_id(id)) movements.push_back(std::move(*row));
    return order_picked(movements, order);
}

}  // namespace

std::optional<std::int64_t> integer_of(const json& value, const char* key) {
    if (!value.is_object()) return std::nullopt;
    const auto found = value.find(key);
    if (found == value.end()) return std::nullopt;
    if (found->is_number_unsigned()) {
        const auto n = found->get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        return static_cast<std::int64_t>(n);
    }
    if (found->is_number_integer()) return found->get<std::int64_t>();
    return std::nullopt;
}

json untouched_order(store::Store& store, const json& payload, std::string_view verb) {
    const auto order =
        live_owned_row(store.entity("sales_orders").by_id(text_of(payload, "salesOrderId")), store.company_id());
    if (!order) throw cloud_commands::fail("This sales order is no longer available.");
    if (integer_of(payload, "expectedVersion") != integer_of(*order, "version"))
        throw cloud_commands::fail("This sales order changed. Review it again before you " + std::string(verb) +
                                   " it.");
    const std::string status = text_of(*order, "status");
    if (status != "draft" && status != "open")
        throw cloud_commands::fail("Only an open sales order can be " + std::string(verb) + "ed here.");
    if (positive_number(*order, "invoiced") || positive_number(*order, "paid") || picked(store, *order))
        throw cloud_commands::fail(
            "This order has been invoiced, paid or picked, so it can no longer be changed here.");
    return *order;
}

std::vector<Allocation> reversal_record(const json& payment, std::string_view order_key) {
    std::optional<std::string> text;
    if (const auto found = payment.find("allocations_json"); found != payment.end() && found->is_string())
        text = found->get<std::string>();
    if (auto entries = orvik_core::accounts::parse_allocation_record(text)) return *entries;
    const std::string order = text_of(payment, order_key);
    if (!order.empty()) {
        const auto amount = payment.find("amount");
        return {{order, amount != payment.end() && amount->is_number() ? amount->get<double>() : 0.0}};
    }
    throw cloud_commands::fail(
        "This payment has no record of the orders it paid. Reverse it on the device that recorded it.");
}

std::optional<std::string> drawer_shift(std::span<const json> shifts, const std::optional<std::string>& shift_id) {
    if (!shift_id) return std::nullopt;
    const json* shift = nullptr;
    for (const auto& candidate : shifts)
        if (text_of(candidate, "id") == *shift_id) {
            shift = &candidate;
            break;
        }
    if (!shift) return std::nullopt;
    if (text_of(*shift, "status") == "open") return text_of(*shift, "id");
    const std::string device = text_of(*shift, "device_id");
    for (const auto& candidate : shifts)
        if (text_of(candidate, "device_id") == device && text_of(candidate, "status") == "open")
            return text_of(candidate, "id");
    return std::nullopt;
}

}  // namespace orvik_store::operation_receipts
