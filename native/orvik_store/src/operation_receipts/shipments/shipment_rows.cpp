#include "orvik_store/operation_receipts/shipments/shipment_rows.hpp"

#include <nlohmann/json.hpp>
#include <string>

#include "orvik_common/json/json_parse.hpp"
#include "orvik_common/json/json_writer.hpp"
#include "orvik_store/backup/key_case.hpp"
#include "orvik_store/operation_receipts/receipts.hpp"
#include "orvik_store/operation_receipts/row_reading.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::operation_receipts::shipments {

using nlohmann::json;

namespace {

json shipment_rows_parsed_lines(const json& value) {
    if (!value.is_string()) return json::array();
    try {
        return orvik_common::json::parse(value.get_ref<const std::string&>());
    } catch (const orvik_common::json::ParseError&) {
        return json::array();
    }
}

}  // namespace

json camel(const json& row) {
    json shipment = json::object();
    if (!row.is_object()) return shipment;
    for (const auto& [key, value] : row.items()) {
        if (key == "lines")
            shipment["lines"] = shipment_rows_parsed_lines(value);
        else
            shipment[backup::camel_case(key)] = value;
    }
    return shipment;
}

json stored(const json& shipment) {
    json row = json::object();
    if (!shipment.is_object()) return row;
    for (const auto& [key, value] : shipment.items()) {
        if (key == "lines")
            row["lines"] = orvik_common::json::write_json(value);
        else
            row[backup::snake_case(key)] = value;
    }
    return row;
}

std::vector<json> shipments(store::Store& store) {
    std::vector<json> list;
    for (const json& row : store.entity(kShipmentsTable).all())
        if (is_live(row)) list.push_back(camel(row));
    return list;
}

json save(store::Store& store, const json& row) {
    store.transaction([&](store::Store& s) { s.entity(kShipmentsTable).save(row); });
    return read_back(store, kShipmentsTable, text_of(row, "id"), kShipmentNotSaved);
}

}  // namespace orvik_store::operation_receipts::shipments
