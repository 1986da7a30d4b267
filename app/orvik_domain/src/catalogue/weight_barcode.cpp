#include "orvik_domain/catalogue/weight_barcode.hpp"

#include <nlohmann/json.hpp>

#include "orvik_bridge/api/domain/wholesale.hpp"

namespace orvik_domain::catalogue {

namespace {

namespace core = orvik_bridge::api::domain;

// The till's fixed label layout; built once, since it is read on every scan.
const core::DomainWeightBarcodeSettings& tillScaleLabels() {
    static const core::DomainWeightBarcodeSettings settings{{"20", "21", "22"}, 5, 5, 2, "price"};
    return settings;
}

}  // namespace

nlohmann::ordered_json WeightBarcode::toJson() const {
    return {{"itemCode", itemCode}, {"mode", mode}, {"value", value}};
}

nlohmann::ordered_json WeightBarcodeCartLine::toJson() const {
    return {{"quantity", quantity}, {"unitPrice", unitPrice}};
}

std::optional<WeightBarcode> parseWeightBarcode(const std::string& code) {
    auto parsed = core::domain_parse_weight_barcode(code, tillScaleLabels());
    if (!parsed) return std::nullopt;
    return WeightBarcode{std::move(parsed->item_code), std::move(parsed->value_kind), parsed->value};
}

WeightBarcodeCartLine weightBarcodeCartLine(const WeightBarcode& barcode, double unitPrice) {
    const auto line = core::domain_weight_barcode_cart_line({barcode.itemCode, barcode.mode, barcode.value}, unitPrice);
    return {line.quantity, line.unit_price};
}

}  // namespace orvik_domain::catalogue
