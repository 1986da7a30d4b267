// The shared rules on the store's own entity classes: decoding edge values,
// defaults, text form, copy-with arguments and the constructor's required fields.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "entities/every_class_round_trip.hpp"
#include "orvik_native/codec/conversions.hpp"
#include "orvik_native/entities/entities.hpp"
#include "orvik_native/entities/entity_catalogue.hpp"

namespace {

namespace e = orvik_native::entities;
using nlohmann::json;
using orvik_native::codec::DecodeError;
using orvik_native::codec::Value;
using RulesText = Value<std::optional<std::string>>;

// A valid row of T with a value of each field's kind.
template <class T>
json rulesRow() {
    for (const auto& info : e::entityClasses()) {
        if (info.name == T::entityName) return orvik_native::entity_checks::catalogueRow(info.fields, 0);
    }
    ADD_FAILURE() << T::entityName << " is not in the catalogue";
    return json::object();
}

template <class T>
std::string rulesFailingField(const json& row) {
    try {
        T::fromJson(row);
    } catch (const DecodeError& error) {
        return error.field();
    }
    return "(decoded)";
}

TEST(EntityRulesTest, MissingDeletedAtDecodesAsNullAndIsWrittenAsNull) {
    json row = rulesRow<e::SalesOrderEntity>();
    row.erase("deleted_at");
    auto order = e::SalesOrderEntity::fromJson(row);
    EXPECT_EQ(order.deletedAt(), std::nullopt);
    auto back = order.toJson();
    ASSERT_TRUE(back.contains("deleted_at"));
    EXPECT_TRUE(back["deleted_at"].is_null());
}

TEST(EntityRulesTest, VersionWrittenAsARealIsTruncatedAndATextIsRefused) {
    json row = rulesRow<e::SalesOrderEntity>();
    row["version"] = 3.0;
    auto back = e::SalesOrderEntity::fromJson(row).toJson();
    EXPECT_EQ(back["version"], 3);
    EXPECT_TRUE(back["version"].is_number_integer());
    row["version"] = "3";
    EXPECT_EQ(rulesFailingField<e::SalesOrderEntity>(row), "sales_orders.version");
}

TEST(EntityRulesTest, BooleansFromNumbersAndNullsByNullability) {
    json row = rulesRow<e::AppUserEntity>();
    struct Case {
        json value;
        std::optional<bool> active;  // nullopt: refused
    } cases[] = {
        {1, true}, {0, false}, {0.0, false}, {-1, true}, {0.5, true}, {"true", std::nullopt}, {nullptr, std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.dump());
        row["is_active"] = c.value;
        if (c.active) {
            EXPECT_EQ(e::AppUserEntity::fromJson(row).isActive(), *c.active);
        } else {
            EXPECT_EQ(rulesFailingField<e::AppUserEntity>(row), "app_users.is_active");
        }
    }
    json order = rulesRow<e::RestaurantOrderEntity>();
    order["delivery_fee_taxed"] = nullptr;
    EXPECT_EQ(e::RestaurantOrderEntity::fromJson(order).deliveryFeeTaxed(), std::nullopt);
    order["delivery_fee_taxed"] = 0;
    EXPECT_EQ(e::RestaurantOrderEntity::fromJson(order).deliveryFeeTaxed(), false);
}

// Decodes T from its row with key missing, null and present, and reads the field back.
template <class T, class Read, class V>
void rulesDefault(const char* key, Read read, V fallback, const json& present, V presentValue) {
    SCOPED_TRACE(std::string(T::entityName) + "." + key);
    json row = rulesRow<T>();
    row.erase(key);
    EXPECT_EQ(read(T::fromJson(row)), fallback);
    EXPECT_EQ(T::fromJson(row).toJson()[key].dump(), json(fallback).dump());
    row[key] = nullptr;
    EXPECT_EQ(read(T::fromJson(row)), fallback);
    row[key] = present;
    EXPECT_EQ(read(T::fromJson(row)), presentValue);
}

TEST(EntityRulesTest, DefaultsApplyOnlyWhenTheKeyIsMissingOrNull) {
    rulesDefault<e::SalesOrderLineEntity>(
        "unit_factor", [](const auto& r) { return r.unitFactor(); }, 1.0, 0, 0.0);
    rulesDefault<e::SalesQuoteLineEntity>(
        "unit_factor", [](const auto& r) { return r.unitFactor(); }, 1.0, 2.5, 2.5);
    rulesDefault<e::PurchaseOrderLineEntity>(
        "unit_factor", [](const auto& r) { return r.unitFactor(); }, 1.0, 12, 12.0);
    rulesDefault<e::RestaurantOrderLineEntity>(
        "unit_factor", [](const auto& r) { return r.unitFactor(); }, 1.0, 0, 0.0);
    rulesDefault<e::SalesOrderLineEntity>(
        "price_overridden", [](const auto& r) { return r.priceOverridden(); }, false, true, true);
    rulesDefault<e::SalesQuoteLineEntity>(
        "price_overridden", [](const auto& r) { return r.priceOverridden(); }, false, 1, true);
    rulesDefault<e::CustomerEntity>(
        "default_discount_percent", [](const auto& r) { return r.defaultDiscountPercent(); }, 0.0, 5, 5.0);
    rulesDefault<e::StockMovementEntity>(
        "reason_code", [](const auto& r) { return r.reasonCode(); }, std::string(), "damaged", std::string("damaged"));
    rulesDefault<e::ProductEntity>(
        "sell_at_pos", [](const auto& r) { return r.sellAtPos(); }, true, false, false);
    rulesDefault<e::ProductEntity>(
        "recipe_mode", [](const auto& r) { return r.recipeMode(); }, std::string(), "batch", std::string("batch"));
    rulesDefault<e::ProductEntity>(
        "recipe_yield", [](const auto& r) { return r.recipeYield(); }, 1.0, 0, 0.0);
}

TEST(EntityRulesTest, WrongTypesWithADefaultAreStillRefused) {
    json line = rulesRow<e::SalesOrderLineEntity>();
    line["unit_factor"] = "1";
    EXPECT_EQ(rulesFailingField<e::SalesOrderLineEntity>(line), "sales_order_lines.unit_factor");
    json movement = rulesRow<e::StockMovementEntity>();
    movement["reason_code"] = 0;
    EXPECT_EQ(rulesFailingField<e::StockMovementEntity>(movement), "stock_movements.reason_code");
}

TEST(EntityRulesTest, ARealFieldGivenAnIntegerIsWrittenBackAsAReal) {
    json row = rulesRow<e::SalesOrderEntity>();
    row["total"] = 5;
    auto back = e::SalesOrderEntity::fromJson(row).toJson();
    EXPECT_TRUE(back["total"].is_number_float());
    EXPECT_EQ(back["total"].get<double>(), 5.0);
}

TEST(EntityRulesTest, RestaurantOrderTextFormHasFortyEntriesInKeyOrder) {
    json row = rulesRow<e::RestaurantOrderEntity>();
    row.erase("deleted_at");
    auto order = e::RestaurantOrderEntity::fromJson(row);
    std::string text = order.toString();
    ASSERT_EQ(text.rfind("RestaurantOrderEntity({", 0), 0u);
    std::size_t at = 0;
    std::size_t entries = 0;
    const auto encoded = order.toJson();
    for (auto it = encoded.begin(); it != encoded.end(); ++it) {
        // Each key appears after the previous one.
        std::string needle = (entries == 0 ? "({" : ", ") + it.key() + ": ";
        std::size_t found = text.find(needle, at);
        ASSERT_NE(found, std::string::npos) << it.key();
        at = found + needle.size();
        ++entries;
    }
    EXPECT_EQ(entries, 40u);
    EXPECT_NE(text.find(", deleted_at: null, "), std::string::npos);
}

TEST(EntityRulesTest, RowsOfTwoClassesWithTheSameFieldsAreNotEqual) {
    json quoteRow = rulesRow<e::SalesQuoteLineEntity>();
    json orderRow = rulesRow<e::SalesOrderLineEntity>();
    for (auto it = quoteRow.begin(); it != quoteRow.end(); ++it) orderRow[it.key()] = it.value();
    auto quoteLine = e::SalesQuoteLineEntity::fromJson(orderRow);
    auto orderLine = e::SalesOrderLineEntity::fromJson(orderRow);
    EXPECT_EQ(quoteLine.id(), orderLine.id());
    EXPECT_FALSE(quoteLine == orderLine);
    EXPECT_FALSE(orderLine == quoteLine);
}

TEST(EntityRulesTest, PosShiftCopyKeepsPlainFieldsGivenNothingAndClearsThroughValue) {
    json row = rulesRow<e::PosShiftEntity>();
    auto shift = e::PosShiftEntity::fromJson(row);
    ASSERT_TRUE(shift.closedAt().has_value());
    EXPECT_EQ(shift.copyWith({.note = std::nullopt}).note(), shift.note());
    EXPECT_EQ(shift.copyWith({.note = ""}).note(), "");
    EXPECT_EQ(shift.copyWith({.closedAt = RulesText(std::nullopt)}).closedAt(), std::nullopt);
    EXPECT_EQ(shift.copyWith({.closedAt = RulesText::absent()}).closedAt(), shift.closedAt());
    EXPECT_EQ(shift.copyWith({.countedCash = Value<std::optional<double>>(std::nullopt)}).countedCash(), std::nullopt);
    auto closed = shift.copyWith({.status = "closed"});
    EXPECT_EQ(closed.version(), shift.version());
    EXPECT_EQ(closed.updatedAt(), shift.updatedAt());
    EXPECT_TRUE(shift.copyWith() == shift);
}

template <class T>
void rulesDeletedAtClears() {
    SCOPED_TRACE(std::string(T::entityName));
    auto row = T::fromJson(rulesRow<T>());
    ASSERT_TRUE(row.deletedAt().has_value());
    EXPECT_EQ(row.copyWith({.deletedAt = RulesText(std::nullopt)}).deletedAt(), std::nullopt);
    EXPECT_EQ(row.copyWith({.deletedAt = RulesText("2024-06-01T00:00:00.000Z")}).deletedAt(),
              "2024-06-01T00:00:00.000Z");
    EXPECT_EQ(row.copyWith({}).deletedAt(), row.deletedAt());
}

TEST(EntityRulesTest, DeletedAtCanBeClearedOrSetWhereTheCopyTakesIt) {
    rulesDeletedAtClears<e::RestaurantTableEntity>();
    rulesDeletedAtClears<e::RestaurantAreaEntity>();
    rulesDeletedAtClears<e::AppUserEntity>();
    rulesDeletedAtClears<e::InvoiceEntity>();
}

template <class C>
concept RulesCopiesCustomerId = requires(C c) {
    c.customerId;
};
template <class C>
concept RulesCopiesLocationId = requires(C c) {
    c.locationId;
};
template <class C>
concept RulesCopiesWantedAt = requires(C c) {
    c.wantedAt;
};
template <class C>
concept RulesCopiesCompanyId = requires(C c) {
    c.companyId;
};
template <class C>
concept RulesCopiesDeletedAt = requires(C c) {
    c.deletedAt;
};
template <class C>
concept RulesCopiesAttempts = requires(C c) {
    c.attempts;
};
template <class C>
concept RulesCopiesSentAt = requires(C c) {
    c.sentAt;
};
template <class C>
concept RulesCopiesTableId = requires(C c) {
    c.tableId;
};

// What a copy can never change is not among its arguments at all.
static_assert(!RulesCopiesCustomerId<e::RestaurantOrderEntity::Copy>);
static_assert(!RulesCopiesLocationId<e::RestaurantOrderEntity::Copy>);
static_assert(!RulesCopiesWantedAt<e::RestaurantOrderEntity::Copy>);
static_assert(!RulesCopiesCompanyId<e::RestaurantOrderEntity::Copy>);
static_assert(!RulesCopiesDeletedAt<e::RestaurantOrderEntity::Copy>);
static_assert(RulesCopiesTableId<e::RestaurantOrderEntity::Copy>);
static_assert(!RulesCopiesAttempts<e::DigitalReceiptDeliveryEntity::Copy>);
static_assert(!RulesCopiesSentAt<e::DigitalReceiptDeliveryEntity::Copy>);
static_assert(RulesCopiesCompanyId<e::PriceLevelEntity::Copy>);

TEST(EntityRulesTest, RestaurantOrderCopyKeepsWhatItCannotChange) {
    auto order = e::RestaurantOrderEntity::fromJson(rulesRow<e::RestaurantOrderEntity>());
    auto copy = order.copyWith({.status = "paid",
                                .tableId = RulesText(std::nullopt),
                                .deliveryFeeTaxed = Value<std::optional<bool>>(std::nullopt)});
    EXPECT_EQ(copy.tableId(), std::nullopt);
    EXPECT_EQ(copy.deliveryFeeTaxed(), std::nullopt);
    EXPECT_EQ(copy.status(), "paid");
    EXPECT_EQ(copy.customerId(), order.customerId());
    EXPECT_EQ(copy.locationId(), order.locationId());
    EXPECT_EQ(copy.wantedAt(), order.wantedAt());
    EXPECT_EQ(copy.companyId(), order.companyId());
    EXPECT_EQ(copy.deletedAt(), order.deletedAt());
}

TEST(EntityRulesTest, PriceLevelCopyCanServeAsANewPriceList) {
    auto level = e::PriceLevelEntity::fromJson(rulesRow<e::PriceLevelEntity>());
    auto fresh = level.copyWith({.id = "pl-2", .companyId = "co-2", .createdAt = "2024-07-01T00:00:00.000Z"});
    EXPECT_EQ(fresh.id(), "pl-2");
    EXPECT_EQ(fresh.companyId(), "co-2");
    EXPECT_EQ(fresh.createdAt(), "2024-07-01T00:00:00.000Z");
    EXPECT_EQ(fresh.currency(), level.currency());
    EXPECT_FALSE(fresh == level);
}

TEST(EntityRulesTest, DigitalReceiptCopyKeepsAttemptsAndSentAt) {
    auto delivery = e::DigitalReceiptDeliveryEntity::fromJson(rulesRow<e::DigitalReceiptDeliveryEntity>());
    auto copy = delivery.copyWith({.status = "queued", .lastError = RulesText(std::nullopt)});
    EXPECT_EQ(copy.attempts(), delivery.attempts());
    EXPECT_EQ(copy.sentAt(), delivery.sentAt());
    EXPECT_EQ(copy.lastError(), std::nullopt);
}

// The cash movement's constructor: deletedAt may be left out, the other eleven may not.
template <class F>
concept RulesCashWithoutDeletedAt = requires {
    F{.id = "cm-1",
      .companyId = "co-1",
      .createdAt = "c",
      .updatedAt = "u",
      .version = 1,
      .shiftId = "s",
      .type = "pay_in",
      .amount = 5.0,
      .reason = "r",
      .recordedByUserId = "u-1",
      .recordedAt = "t"};
};
template <class F>
concept RulesCashWithoutShift = requires {
    F{.id = "cm-1",
      .companyId = "co-1",
      .createdAt = "c",
      .updatedAt = "u",
      .version = 1,
      .type = "pay_in",
      .amount = 5.0,
      .reason = "r",
      .recordedByUserId = "u-1",
      .recordedAt = "t"};
};
static_assert(RulesCashWithoutDeletedAt<e::CashMovementEntity::Fields>);
static_assert(!RulesCashWithoutShift<e::CashMovementEntity::Fields>);

TEST(EntityRulesTest, CashMovementIsBuiltFromNamedFields) {
    e::CashMovementEntity movement({.id = "cm-1",
                                    .companyId = "co-1",
                                    .createdAt = "2024-05-01T08:00:00.000Z",
                                    .updatedAt = "2024-05-01T08:00:00.000Z",
                                    .version = 1,
                                    .shiftId = "sh-1",
                                    .type = "pay_in",
                                    .amount = 5,
                                    .reason = "float top-up",
                                    .recordedByUserId = "u-1",
                                    .recordedAt = "2024-05-01T08:00:00.000Z"});
    EXPECT_EQ(movement.deletedAt(), std::nullopt);
    EXPECT_EQ(movement.toString(),
              "CashMovementEntity({id: cm-1, company_id: co-1, created_at: 2024-05-01T08:00:00.000Z, updated_at: "
              "2024-05-01T08:00:00.000Z, version: 1, deleted_at: null, shift_id: sh-1, type: pay_in, amount: 5.0, "
              "reason: float top-up, recorded_by_user_id: u-1, recorded_at: 2024-05-01T08:00:00.000Z})");
    EXPECT_TRUE(e::CashMovementEntity::fromJson(movement.toJson()) == movement);
}

template <class T>
concept RulesHashed = requires(const T& t) {
    t.hashCode();
};
static_assert(!RulesHashed<e::AuditLogEntity>);
static_assert(!RulesHashed<e::SettingsEntity>);
static_assert(!RulesHashed<e::LoyaltyAccountEntity>);
static_assert(!RulesHashed<e::TimeEntryEntity>);
static_assert(RulesHashed<e::ProductEntity>);
static_assert(RulesHashed<e::PendingMutationRow>);

TEST(EntityRulesTest, CodecConstantsAreNamedAfterTheirClasses) {
    EXPECT_EQ(e::salesOrderEntityCodec().table, "sales_orders");
    EXPECT_EQ(e::settingsEntityCodec().table, "company_settings");
    EXPECT_EQ(e::pendingMutationRowCodec().table, "pending_mutations");
    EXPECT_EQ(e::productEntityCodec().table, "products");
    EXPECT_EQ(&e::customerEntityCodec(), &e::entityCodecOf<e::CustomerEntity>());
}

}  // namespace
