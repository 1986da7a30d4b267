#pragma once
// Catalogue rows for the wholesale and pack-unit tests: only the fields the
// rules read are arguments, the rest are fixed.

#include <optional>
#include <string>

#include "orvik_native/entities/entities.hpp"

namespace orvik_domain::test_rows {

struct ProductRowValues {
    std::string id{};
    std::string name{};
    double unitPrice = 0;
    double unitCost = 0;
    std::string unit = "piece";
    std::optional<std::string> unitPlural = std::nullopt;
    std::optional<std::string> stockUnitId = std::nullopt;
    std::optional<std::string> barcode = std::nullopt;
    bool isActive = true;
    std::optional<std::string> deletedAt = std::nullopt;
};

inline orvik_native::entities::ProductEntity productRow(const ProductRowValues& s) {
    return orvik_native::entities::ProductEntity({.id = s.id,
                                                  .companyId = "co-1",
                                                  .createdAt = "2026-01-01T00:00:00.000Z",
                                                  .updatedAt = "2026-01-01T00:00:00.000Z",
                                                  .version = 1,
                                                  .deletedAt = s.deletedAt,
                                                  .sku = "SKU-" + s.id,
                                                  .name = s.name,
                                                  .description = "",
                                                  .category = "",
                                                  .type = "stocked",
                                                  .unit = s.unit,
                                                  .barcode = s.barcode,
                                                  .onHand = 0.0,
                                                  .reorderPoint = 0.0,
                                                  .unitCost = s.unitCost,
                                                  .unitPrice = s.unitPrice,
                                                  .trackInventory = true,
                                                  .isActive = s.isActive,
                                                  .unitPlural = s.unitPlural,
                                                  .stockUnitId = s.stockUnitId});
}

struct UnitRowValues {
    std::string id{};
    std::string productId{};
    std::string name{};
    double factor = 1;
    std::string barcode{};
    double unitPrice = 0;
    bool isTillDefault = false;
    std::int64_t sortOrder = 0;
    std::optional<std::string> deletedAt = std::nullopt;
    std::string pluralName{};
};

inline orvik_native::entities::ProductUnitEntity unitRow(const UnitRowValues& s) {
    return orvik_native::entities::ProductUnitEntity({.id = s.id,
                                                      .companyId = "co-1",
                                                      .createdAt = "2026-01-01T00:00:00.000Z",
                                                      .updatedAt = "2026-01-01T00:00:00.000Z",
                                                      .version = 1,
                                                      .deletedAt = s.deletedAt,
                                                      .productId = s.productId,
                                                      .name = s.name,
                                                      .pluralName = s.pluralName,
                                                      .factor = s.factor,
                                                      .barcode = s.barcode,
                                                      .unitPrice = s.unitPrice,
                                                      .isPurchaseUnit = false,
                                                      .isTillDefault = s.isTillDefault,
                                                      .sortOrder = s.sortOrder});
}

struct ListRowValues {
    std::string id{};
    std::string status = "active";
    std::string pricingMode = "fixed";
    double percentOff = 0;
    double rounding = 0;
    std::optional<std::string> startsOn = std::nullopt;
    std::optional<std::string> endsOn = std::nullopt;
    std::optional<std::string> deletedAt = std::nullopt;
};

inline orvik_native::entities::PriceLevelEntity listRow(const ListRowValues& s) {
    return orvik_native::entities::PriceLevelEntity({.id = s.id,
                                                     .companyId = "co-1",
                                                     .createdAt = "2026-01-01T00:00:00.000Z",
                                                     .updatedAt = "2026-01-01T00:00:00.000Z",
                                                     .version = 1,
                                                     .deletedAt = s.deletedAt,
                                                     .name = "List " + s.id,
                                                     .currency = "TZS",
                                                     .isDefault = false,
                                                     .isActive = true,
                                                     .status = s.status,
                                                     .pricingMode = s.pricingMode,
                                                     .percentOff = s.percentOff,
                                                     .rounding = s.rounding,
                                                     .startsOn = s.startsOn,
                                                     .endsOn = s.endsOn});
}

struct PriceRowValues {
    std::string id{};
    std::string listId{};
    std::string productId{};
    std::optional<std::string> productUnitId = std::nullopt;
    double unitPrice = 0;
    double minQuantity = 0;
    std::optional<std::string> effectiveFrom = std::nullopt;
    std::optional<std::string> effectiveTo = std::nullopt;
};

inline orvik_native::entities::ProductPriceEntity priceRow(const PriceRowValues& s) {
    return orvik_native::entities::ProductPriceEntity({.id = s.id,
                                                       .companyId = "co-1",
                                                       .createdAt = "2026-01-01T00:00:00.000Z",
                                                       .updatedAt = "2026-01-01T00:00:00.000Z",
                                                       .version = 1,
                                                       .productId = s.productId,
                                                       .priceLevelId = s.listId,
                                                       .productUnitId = s.productUnitId,
                                                       .unitPrice = s.unitPrice,
                                                       .minQuantity = s.minQuantity,
                                                       .currency = "TZS",
                                                       .isDefault = false,
                                                       .effectiveFrom = s.effectiveFrom,
                                                       .effectiveTo = s.effectiveTo});
}

}  // namespace orvik_domain::test_rows
