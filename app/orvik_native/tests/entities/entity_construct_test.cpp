// Rows made in code: the constructor takes every field by name, leaves
// optional fields absent and applies the defaults the decoder applies.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "orvik_native/entities/entities.hpp"

namespace orvik_native::entities {
namespace {

TEST(EntityConstructTest, ACashMovementTakesItsTwelveFieldsByNameAndDeletedAtMayBeLeftOut) {
    const CashMovementEntity movement({
        .id = "cm-1",
        .companyId = "co-1",
        .createdAt = "2024-05-01T09:00:00.000Z",
        .updatedAt = "2024-05-01T09:00:00.000Z",
        .version = 1,
        .shiftId = "sh-1",
        .type = "pay_out",
        .amount = 5000.0,
        .reason = "Milk for the kitchen",
        .recordedByUserId = "u-1",
        .recordedAt = "2024-05-01T09:00:00.000Z",
    });
    EXPECT_EQ(movement.deletedAt(), std::nullopt);
    EXPECT_EQ(movement.shiftId(), "sh-1");
    EXPECT_EQ(movement.type(), "pay_out");
    EXPECT_EQ(movement.amount(), 5000.0);
    EXPECT_EQ(movement.reason(), "Milk for the kitchen");
    EXPECT_EQ(movement.recordedByUserId(), "u-1");
    const auto written = movement.toJson();
    EXPECT_EQ(written.size(), 12u);
    EXPECT_TRUE(written["deleted_at"].is_null());
    EXPECT_TRUE(written["amount"].is_number_float());
    EXPECT_TRUE(CashMovementEntity::fromJson(nlohmann::json::parse(written.dump())) == movement);

    const CashMovementEntity deleted({
        .id = "cm-1",
        .companyId = "co-1",
        .createdAt = "2024-05-01T09:00:00.000Z",
        .updatedAt = "2024-05-01T09:00:00.000Z",
        .version = 1,
        .deletedAt = "2024-05-02T09:00:00.000Z",
        .shiftId = "sh-1",
        .type = "pay_out",
        .amount = 5000.0,
        .reason = "Milk for the kitchen",
        .recordedByUserId = "u-1",
        .recordedAt = "2024-05-01T09:00:00.000Z",
    });
    EXPECT_EQ(deleted.deletedAt(), "2024-05-02T09:00:00.000Z");
    EXPECT_FALSE(deleted == movement);
}

TEST(EntityConstructTest, FieldsWithADefaultCarryItWhenLeftOut) {
    const SalesOrderLineEntity line({.id = "sol-1",
                                     .companyId = "co-1",
                                     .createdAt = "t",
                                     .updatedAt = "t",
                                     .version = 1,
                                     .salesOrderId = "so-1",
                                     .lineNumber = 1,
                                     .productId = "p-1",
                                     .sku = "SKU",
                                     .description = "Soap",
                                     .quantity = 2.0,
                                     .unitPrice = 1500.0,
                                     .lineTotal = 3000.0});
    EXPECT_EQ(line.unitFactor(), 1.0);
    EXPECT_FALSE(line.priceOverridden());
    EXPECT_EQ(line.discountValue(), std::nullopt);
    EXPECT_TRUE(line.toJson()["unit_factor"].is_number_float());

    const SalesQuoteLineEntity quoteLine({.id = "sql-1",
                                          .companyId = "co-1",
                                          .createdAt = "t",
                                          .updatedAt = "t",
                                          .version = 1,
                                          .salesQuoteId = "sq-1",
                                          .lineNumber = 1,
                                          .productId = "p-1",
                                          .sku = "SKU",
                                          .description = "Soap",
                                          .quantity = 2.0,
                                          .unitPrice = 1500.0,
                                          .lineTotal = 3000.0});
    EXPECT_EQ(quoteLine.unitFactor(), 1.0);
    EXPECT_FALSE(quoteLine.priceOverridden());

    const PurchaseOrderLineEntity purchaseLine({.id = "pol-1",
                                                .companyId = "co-1",
                                                .createdAt = "t",
                                                .updatedAt = "t",
                                                .version = 1,
                                                .purchaseOrderId = "po-1",
                                                .lineNumber = 1,
                                                .productId = "p-1",
                                                .sku = "SKU",
                                                .description = "Soap",
                                                .quantity = 2.0,
                                                .unitPrice = 1000.0,
                                                .lineTotal = 2000.0,
                                                .receivedQuantity = 0.0});
    EXPECT_EQ(purchaseLine.unitFactor(), 1.0);

    const RestaurantOrderLineEntity ticketLine({.id = "rol-1",
                                                .companyId = "co-1",
                                                .createdAt = "t",
                                                .updatedAt = "t",
                                                .version = 1,
                                                .restaurantOrderId = "ro-1",
                                                .lineNumber = 1,
                                                .productId = "p-1",
                                                .sku = "SKU",
                                                .description = "Chips",
                                                .quantity = 1.0,
                                                .unitPrice = 3000.0,
                                                .lineTotal = 3000.0,
                                                .note = "",
                                                .sentQuantity = 0.0,
                                                .cancelledQuantity = 0.0});
    EXPECT_EQ(ticketLine.unitFactor(), 1.0);

    const CustomerEntity customer({.id = "c-1",
                                   .companyId = "co-1",
                                   .createdAt = "t",
                                   .updatedAt = "t",
                                   .version = 1,
                                   .name = "Asha",
                                   .contactName = "",
                                   .phone = "",
                                   .email = "",
                                   .billingAddress = "",
                                   .status = "active",
                                   .creditLimit = 0.0,
                                   .balance = 0.0});
    EXPECT_EQ(customer.defaultDiscountPercent(), 0.0);
    EXPECT_EQ(customer.paymentTermsDays(), std::nullopt);

    const StockMovementEntity movement({.id = "sm-1",
                                        .companyId = "co-1",
                                        .createdAt = "t",
                                        .updatedAt = "t",
                                        .version = 1,
                                        .number = "SM-1",
                                        .date = "2024-05-01",
                                        .productId = "p-1",
                                        .product = "Soap",
                                        .type = "adjustment",
                                        .qty = -3.0,
                                        .locationId = "loc-1",
                                        .location = "Shop",
                                        .unitCost = 900.0,
                                        .note = ""});
    EXPECT_EQ(movement.reasonCode(), "");
    EXPECT_EQ(movement.toJson()["reason_code"], "");

    const ProductEntity product({.id = "p-1",
                                 .companyId = "co-1",
                                 .createdAt = "t",
                                 .updatedAt = "t",
                                 .version = 1,
                                 .sku = "SKU",
                                 .name = "Soap",
                                 .description = "",
                                 .category = "",
                                 .type = "stocked",
                                 .unit = "pcs",
                                 .onHand = 0.0,
                                 .reorderPoint = 0.0,
                                 .unitCost = 900.0,
                                 .unitPrice = 1500.0,
                                 .trackInventory = true,
                                 .isActive = true});
    EXPECT_TRUE(product.sellAtPos());
    EXPECT_EQ(product.recipeMode(), "");
    EXPECT_EQ(product.recipeYield(), 1.0);
    EXPECT_EQ(product.barcode(), std::nullopt);
}

TEST(EntityConstructTest, AGivenValueIsNeverReplacedByTheDefault) {
    const ProductEntity product({.id = "p-1",
                                 .companyId = "co-1",
                                 .createdAt = "t",
                                 .updatedAt = "t",
                                 .version = 1,
                                 .sku = "SKU",
                                 .name = "Bread",
                                 .description = "",
                                 .category = "",
                                 .type = "stocked",
                                 .unit = "pcs",
                                 .onHand = 0.0,
                                 .reorderPoint = 0.0,
                                 .unitCost = 0.0,
                                 .unitPrice = 0.0,
                                 .trackInventory = false,
                                 .isActive = true,
                                 .sellAtPos = false,
                                 .recipeMode = "batch",
                                 .recipeYield = 0.0});
    EXPECT_FALSE(product.sellAtPos());
    EXPECT_EQ(product.recipeMode(), "batch");
    EXPECT_EQ(product.recipeYield(), 0.0);
    const auto written = product.toJson();
    EXPECT_EQ(written["sell_at_pos"], false);
    EXPECT_EQ(written["recipe_yield"], 0.0);
}

}  // namespace
}  // namespace orvik_native::entities
