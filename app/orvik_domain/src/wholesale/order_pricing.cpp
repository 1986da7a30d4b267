#include "orvik_domain/wholesale/order_pricing.hpp"

#include <mutex>
#include <stdexcept>
#include <unordered_map>

#include "orvik_bridge/api/domain/wholesale.hpp"

namespace orvik_domain::wholesale {

namespace core = orvik_bridge::api::domain;
using nlohmann::ordered_json;

namespace {

double pricing_number(const ordered_json& map, const char* key) {
    const auto found = map.find(key);
    if (found == map.end() || !found->is_number()) return 0;
    return found->get<double>();
}

std::optional<double> pricing_optional_number(const ordered_json& map, const char* key) {
    const auto found = map.find(key);
    if (found == map.end() || !found->is_number()) return std::nullopt;
    return found->get<double>();
}

double pricing_required_number(const ordered_json& map, const char* key) {
    const auto found = map.find(key);
    if (found == map.end() || !found->is_number())
        throw std::invalid_argument(std::string("A ladder step lacks its \"") + key + "\".");
    return found->get<double>();
}

}  // namespace

ordered_json WholesaleLine::toJson() const {
    return ordered_json{{"id", id},
                        {"productId", productId},
                        {"productUnitId", productUnitId ? ordered_json(*productUnitId) : ordered_json(nullptr)},
                        {"quantity", quantity},
                        {"manualUnitPrice", manualUnitPrice ? ordered_json(*manualUnitPrice) : ordered_json(nullptr)}};
}

double WholesalePricedLine::unitPrice() const { return pricing_number(map_, "unitPrice"); }
double WholesalePricedLine::listUnitPrice() const { return pricing_number(map_, "listUnitPrice"); }
double WholesalePricedLine::standardUnitPrice() const { return pricing_number(map_, "standardUnitPrice"); }
double WholesalePricedLine::unitCost() const { return pricing_number(map_, "unitCost"); }
std::optional<double> WholesalePricedLine::margin() const { return pricing_optional_number(map_, "margin"); }
std::optional<double> WholesalePricedLine::breakMinQuantity() const {
    return pricing_optional_number(map_, "breakMinQuantity");
}
std::optional<double> WholesalePricedLine::nextBreakUnitPrice() const {
    return pricing_optional_number(map_, "nextBreakUnitPrice");
}
std::optional<double> WholesalePricedLine::nextBreakMore() const {
    return pricing_optional_number(map_, "nextBreakMore");
}

std::string WholesalePricedLine::listBasis() const {
    const auto found = map_.find("listBasis");
    if (found == map_.end() || !found->is_string()) throw std::invalid_argument("A priced line lacks its list basis.");
    return found->get<std::string>();
}

std::vector<LadderStep> WholesalePricedLine::ladder() const {
    std::vector<LadderStep> out;
    const auto found = map_.find("ladder");
    if (found == map_.end() || found->is_null()) return out;
    for (const ordered_json& step : *found)
        out.push_back({pricing_required_number(step, "from"), pricing_optional_number(step, "to"),
                       pricing_required_number(step, "unitPrice")});
    return out;
}

struct OrderPricing::Index {
    std::once_flag once;
    std::unordered_map<std::string, std::size_t> byId;
};

OrderPricing::OrderPricing(ordered_json answer) : map_(std::move(answer)), index_(std::make_shared<Index>()) {
    const auto found = map_.find("lines");
    if (found == map_.end() || !found->is_array()) throw std::invalid_argument("The order pricing has no line list.");
    for (const ordered_json& line : *found) {
        if (!line.is_object()) throw std::invalid_argument("A priced line is not an object.");
        lines_.emplace_back(line);
    }
}

const WholesalePricedLine* OrderPricing::line(const std::string& id) const {
    std::call_once(index_->once, [this] {
        std::unordered_map<std::string, std::size_t> byId;
        // From the last line to the first, so that the first of equal ids wins.
        for (std::size_t index = lines_.size(); index-- > 0;) {
            const ordered_json& map = lines_[index].toJson();
            const auto lineId = map.find("id");
            if (lineId == map.end() || !lineId->is_string()) throw std::invalid_argument("A priced line lacks its id.");
            byId[lineId->get<std::string>()] = index;
        }
        index_->byId = std::move(byId);
    });
    const auto found = index_->byId.find(id);
    return found == index_->byId.end() ? nullptr : &lines_[found->second];
}

std::int64_t OrderPricing::manualLines() const {
    return static_cast<std::int64_t>(pricing_number(map_, "manualLines"));
}
std::int64_t OrderPricing::breakLines() const { return static_cast<std::int64_t>(pricing_number(map_, "breakLines")); }
double OrderPricing::manualSavings() const { return pricing_number(map_, "manualSavings"); }
double OrderPricing::breakSavings() const { return pricing_number(map_, "breakSavings"); }
double OrderPricing::listSavings() const { return pricing_number(map_, "listSavings"); }
double OrderPricing::atStandard() const { return pricing_number(map_, "atStandard"); }
double OrderPricing::total() const { return pricing_number(map_, "total"); }

OrderPricing priceOrder(const WholesaleCatalog& catalog, const std::string& pricingDate,
                        const std::vector<WholesaleLine>& lines, const std::optional<std::string>& priceListId) {
    std::vector<std::string> productIds;
    std::vector<std::string> unitIds;
    ordered_json lineList = ordered_json::array();
    for (const WholesaleLine& line : lines) {
        productIds.push_back(line.productId);
        if (line.productUnitId) unitIds.push_back(*line.productUnitId);
        lineList.push_back(line.toJson());
    }
    return OrderPricing(ordered_json::parse(core::domain_wholesale_price_order(
        catalog.jsonFor(productIds, unitIds), priceListId, pricingDate, lineList.dump())));
}

}  // namespace orvik_domain::wholesale
