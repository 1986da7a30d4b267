#pragma once
// The one catalogue text the core's wholesale pricing rules read: products,
// pack units, price lists and list prices as JSON objects with camelCase keys.
// Built once per change of its source rows and shared by every screen; the
// groupings behind jsonFor are built on first use and then kept.

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "orvik_native/entities/entities.hpp"

namespace orvik_domain::wholesale {

using orvik_native::entities::PriceLevelEntity;
using orvik_native::entities::ProductEntity;
using orvik_native::entities::ProductPriceEntity;
using orvik_native::entities::ProductUnitEntity;

// A request naming more distinct products than this is sent the whole catalogue.
inline constexpr std::size_t kPartialCatalogProductLimit = 200;

class WholesaleCatalog {
  public:
    // Units whose deleted_at is neither null nor empty are left out; lists and
    // prices are kept whole, deleted ones included (the core skips them).
    static WholesaleCatalog fromEntities(const std::vector<ProductEntity>& products,
                                         const std::vector<ProductUnitEntity>& units,
                                         const std::vector<PriceLevelEntity>& lists = {},
                                         const std::vector<ProductPriceEntity>& prices = {});

    // The catalogue text for pricing these products: their product, unit and
    // price objects, the units named by id, and every list.
    std::string jsonFor(const std::vector<std::string>& productIds, const std::vector<std::string>& unitIds = {}) const;
    // The whole catalogue text, encoded once.
    const std::string& json() const;
    // The map {"products", "units", "lists", "prices"}.
    const nlohmann::ordered_json& catalogMap() const;

    // The product's kept pack units, by factor ascending.
    std::vector<ProductUnitEntity> unitsOf(const std::string& productId) const;
    // The kept pack unit, or null for an absent, empty or unknown id.
    const ProductUnitEntity* unit(const std::optional<std::string>& unitId) const;
    const ProductEntity* product(const std::string& productId) const;
    // The unit's factor; 1 for an unknown unit or a factor not above 0.
    double factorOf(const std::optional<std::string>& unitId) const;

  private:
    struct State;
    explicit WholesaleCatalog(std::shared_ptr<State> state);
    std::shared_ptr<State> state_;
};

// A scanned code resolved to a product, or to one of its pack units.
struct BarcodeMatch {
    std::string productId;
    std::optional<std::string> productUnitId;  // none: the product's base unit

    bool operator==(const BarcodeMatch&) const = default;
};

// Pack-unit barcodes win over product barcodes; the code is trimmed, case counts.
std::optional<BarcodeMatch> matchBarcode(const WholesaleCatalog& catalog, const std::string& code);

// The order's own list when it is usable, else the customer's, else none.
std::optional<std::string> orderPriceListId(const std::optional<std::string>& customerListId,
                                            const std::vector<PriceLevelEntity>& lists,
                                            const std::optional<std::string>& orderListId);

}  // namespace orvik_domain::wholesale
