#pragma once
// Pack units over the wholesale catalogue: the till's default unit, the word
// for a quantity in a unit, on-hand shown as packs and loose base units, packs
// typed back into base units, and products that look like packs of another.
// The rules are the core's.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "orvik_domain/wholesale/wholesale_catalog.hpp"

namespace orvik_domain::packs {

using wholesale::ProductEntity;
using wholesale::WholesaleCatalog;

// One product's quantity as whole packs and loose base units, kept as the
// core's JSON map.
class StockSplit {
  public:
    explicit StockSplit(nlohmann::ordered_json map) : map_(std::move(map)) {}

    const nlohmann::ordered_json& toJson() const { return map_; }
    std::optional<double> packs() const;  // none: the product has no usable pack unit
    double loose() const;
    std::optional<std::string> packName() const;
    std::optional<std::string> packPlural() const;
    std::string baseName() const;
    std::string basePlural() const;

    bool operator==(const StockSplit&) const = default;

  private:
    nlohmann::ordered_json map_;
};

// packProductId looks like a pack of factor units of baseProductId.
struct MergeCandidate {
    std::string baseProductId;
    double factor = 0;
    std::string packProductId;

    bool operator==(const MergeCandidate&) const = default;
};

// The pack unit the till sells by default; none sells the base unit. A product
// without pack units is answered without asking the core.
std::optional<std::string> tillUnitId(const WholesaleCatalog& catalog, const std::string& productId);
std::string unitLabel(double quantity, const std::string& name,
                      const std::optional<std::string>& pluralName = std::nullopt);
StockSplit splitStock(const WholesaleCatalog& catalog, const std::string& productId, double quantity);
double packsToBase(double packs, double loose, double factor);
std::vector<MergeCandidate> mergeCandidates(const std::vector<ProductEntity>& products);

}  // namespace orvik_domain::packs
