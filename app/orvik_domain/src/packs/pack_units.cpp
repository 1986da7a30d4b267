#include "orvik_domain/packs/pack_units.hpp"

#include <stdexcept>

#include "orvik_bridge/api/domain/wholesale.hpp"

namespace orvik_domain::packs {

namespace core = orvik_bridge::api::domain;
using nlohmann::ordered_json;

namespace {

std::optional<std::string> stock_split_text(const ordered_json& map, const char* key) {
    const auto found = map.find(key);
    if (found == map.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

const ordered_json& merge_field(const ordered_json& candidate, const char* key, bool number) {
    const auto found = candidate.find(key);
    if (found == candidate.end() || (number ? !found->is_number() : !found->is_string()))
        throw std::invalid_argument(std::string("A merge candidate lacks its \"") + key + "\".");
    return *found;
}

}  // namespace

std::optional<double> StockSplit::packs() const {
    const auto found = map_.find("packs");
    if (found == map_.end() || !found->is_number()) return std::nullopt;
    return found->get<double>();
}

double StockSplit::loose() const {
    const auto found = map_.find("loose");
    if (found == map_.end() || !found->is_number()) return 0;
    return found->get<double>();
}

std::optional<std::string> StockSplit::packName() const { return stock_split_text(map_, "packName"); }
std::optional<std::string> StockSplit::packPlural() const { return stock_split_text(map_, "packPlural"); }
std::string StockSplit::baseName() const { return stock_split_text(map_, "baseName").value_or(""); }
std::string StockSplit::basePlural() const { return stock_split_text(map_, "basePlural").value_or(""); }

std::optional<std::string> tillUnitId(const WholesaleCatalog& catalog, const std::string& productId) {
    if (catalog.unitsOf(productId).empty()) return std::nullopt;
    return core::domain_wholesale_till_unit_id(catalog.jsonFor({productId}), productId);
}

std::string unitLabel(double quantity, const std::string& name, const std::optional<std::string>& pluralName) {
    return core::domain_wholesale_unit_label(quantity, name, pluralName);
}

StockSplit splitStock(const WholesaleCatalog& catalog, const std::string& productId, double quantity) {
    ordered_json answer =
        ordered_json::parse(core::domain_wholesale_split_stock(catalog.jsonFor({productId}), productId, quantity));
    if (!answer.is_object()) throw std::invalid_argument("The stock split is not an object.");
    return StockSplit(std::move(answer));
}

double packsToBase(double packs, double loose, double factor) {
    return core::domain_wholesale_packs_to_base(packs, factor, loose);
}

std::vector<MergeCandidate> mergeCandidates(const std::vector<ProductEntity>& products) {
    ordered_json list = ordered_json::array();
    for (const ProductEntity& product : products)
        list.push_back(ordered_json{{"id", product.id()},
                                    {"name", product.name()},
                                    {"isActive", product.isActive() && !product.deletedAt().has_value()}});
    const ordered_json answer = ordered_json::parse(core::domain_wholesale_merge_candidates(list.dump()));
    if (!answer.is_array()) throw std::invalid_argument("The merge candidates are not a list.");
    std::vector<MergeCandidate> out;
    for (const ordered_json& candidate : answer)
        out.push_back({merge_field(candidate, "baseProductId", false).get<std::string>(),
                       merge_field(candidate, "factor", true).get<double>(),
                       merge_field(candidate, "packProductId", false).get<std::string>()});
    return out;
}

}  // namespace orvik_domain::packs
