#include "orvik_domain/restaurant/restaurant_records.hpp"

#include <nlohmann/json.hpp>

namespace orvik_domain::restaurant {

namespace {

nlohmann::ordered_json looseJson(const availability::LooseValue& value) {
    if (const auto* number = std::get_if<double>(&value)) return *number;
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    return nullptr;
}

nlohmann::ordered_json optionalTextJson(const std::optional<std::string>& text) {
    return text ? nlohmann::ordered_json(*text) : nlohmann::ordered_json(nullptr);
}

}  // namespace

nlohmann::ordered_json RestaurantOrderLine::toJson() const {
    nlohmann::ordered_json out = {{"cancelledQuantity", looseJson(cancelledQuantity)},
                                  {"description", optionalTextJson(description)},
                                  {"id", id},
                                  {"lineTotal", lineTotal}};
    if (lineNumber) out["lineNumber"] = *lineNumber;
    out["note"] = optionalTextJson(note);
    out["productId"] = productId;
    out["quantity"] = looseJson(quantity);
    out["sentQuantity"] = looseJson(sentQuantity);
    out["sku"] = optionalTextJson(sku);
    out["unitPrice"] = looseJson(unitPrice);
    return out;
}

}  // namespace orvik_domain::restaurant
