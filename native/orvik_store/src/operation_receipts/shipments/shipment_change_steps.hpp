#pragma once
// The steps "order.ship.edit" and "order.ship.cancel" share: loading the
// shipment the sender saw, and writing a planned change with its receipt.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <variant>

#include "orvik_core/sales/sales_order_shipment_rules.hpp"
#include "orvik_store/operation_receipts/receipts.hpp"

namespace orvik_store::store {
class Store;
}

namespace orvik_store::operation_receipts::shipments {

// The payload's "shipmentId" row (stored form): live, of this company and at
// the payload's whole-number "expectedVersion"; else refused.
nlohmann::json current(store::Store& store, const nlohmann::json& payload);

// Turns a refusal code of the plan into its sentence, else saves the changed
// shipment over `before` and writes the receipt; returns the result.
nlohmann::json apply(store::Store& store, std::string_view command, const OperationCall& call,
                     const nlohmann::json& before,
                     const std::variant<orvik_core::sales::PlannedShipmentChange, std::string>& planned,
                     const std::string& now);

}  // namespace orvik_store::operation_receipts::shipments
