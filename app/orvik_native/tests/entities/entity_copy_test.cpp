// Copy-with of every class that has one: which fields a copy can change and
// which it always keeps, how optional fields are cleared, and that a copy
// never touches "updated_at" or "version" on its own.

#include "entities/entity_probe.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "orvik_native/codec/value.hpp"
#include "orvik_native/entities/entities.hpp"

namespace orvik_native::entities {
namespace {

using orvik_native::codec::Value;
using orvik_native::entities::probe::fullRow;
using OptText = Value<std::optional<std::string>>;
using OptReal = Value<std::optional<double>>;
using OptBool = Value<std::optional<bool>>;
using OptInt = Value<std::optional<std::int64_t>>;

// What a copy of each class can replace: plain arguments (required fields)
// and Value arguments (optional fields). Every other field is always kept.
// "*" stands for every field of the class.
struct CopyRow {
    const char* name;
    const char* plain;
    const char* value;
};

const CopyRow kCopyTable[] = {
    {"RestaurantOrderEntity",
     "id created_at updated_at version number channel payment_status status customer guest_count server_name "
     "opened_at cancel_reason delivery_contact_name delivery_phone delivery_address delivery_instructions "
     "delivery_fee subtotal tax discount total notes",
     "table_id server_user_id sent_at paid_at closed_at cancelled_at sales_order_id customer_payment_id promised_at "
     "rider_name delivery_fee_taxed rider_phone"},
    {"SettingsEntity", "updated_at version", "payload"},
    {"LocalCredentialEntity", "id updated_at version user_id failed_attempt_count force_password_change",
     "password_hash pin_hash pin_disabled_at disabled_at locked_until last_authenticated_at"},
    {"RestaurantTableStateEntity", "updated_at version service_status", ""},
    {"PosApprovalRequestEntity", "updated_at version status",
     "decided_by_user_id decided_by decision_reason decided_at grant_id approval_path consumed_at"},
    {"InvoiceEntity", "updated_at version status paid", "deleted_at"},
    {"PriceLevelEntity", "id company_id created_at updated_at version name is_active status", ""},
    {"PosShiftEntity", "updated_at version expected_cash note status",
     "closed_by_user_id closed_at counted_cash difference"},
    {"SublocationEntity", "updated_at version name code is_active", ""},
    {"LocationEntity", "updated_at version name code is_active", ""},
    {"TimeEntryEntity", "updated_at version", "clocked_out_at"},
    {"ReservationEntity",
     "updated_at version customer_name phone guest_count reserved_at duration_minutes status note cancel_reason",
     "table_id customer_id seated_at restaurant_order_id cancelled_at"},
    {"RestaurantTableEntity", "updated_at version area_id name code capacity x y shape is_active", "deleted_at"},
    {"RestaurantAreaEntity", "updated_at version name is_active", "deleted_at"},
    {"AppUserEntity", "updated_at version name email role is_active", "deleted_at"},
    {"DigitalReceiptDeliveryEntity", "updated_at version status", "last_error next_attempt_at"},
    {"CustomerPaymentEntity", "updated_at version reference",
     "provider_label card_last_four lifecycle_status voided_at voided_by_user_id voided_by"},
    {"ProductImageEntity", "updated_at version role status", ""},
    {"RestaurantKitchenItemEntity", "*", "*"},
    {"RestaurantOrderLineEntity", "*", "*"},
    {"SalesQuoteEntity", "*", "*"},
    {"SalesOrderEntity", "*", "*"},
    {"CustomerEntity", "*", "*"},
    {"ProductEntity", "*", "*"},
};

// The number of members of an aggregate: the most values it can be
// brace-initialised from. Tells whether a copy has arguments beyond the table's.
struct CopyTestAnyArgument {
    template <class U>
    operator U() const;
};

template <class T, std::size_t... I>
constexpr bool copy_test_takes(std::index_sequence<I...>) {
    return requires { T{(void(I), CopyTestAnyArgument{})...}; };
}

template <class T, std::size_t N = 0>
constexpr std::size_t copy_test_member_count() {
    if constexpr (N > 64) {
        return N;
    } else if constexpr (!copy_test_takes<T>(std::make_index_sequence<N + 1>{})) {
        return N;
    } else {
        return copy_test_member_count<T, N + 1>();
    }
}

// One class's copies, run on its full row: the source's JSON and the copy's.
struct CopyCase {
    std::string name;
    std::function<std::pair<nlohmann::ordered_json, nlohmann::ordered_json>()> changeEverything;
    std::function<std::pair<nlohmann::ordered_json, nlohmann::ordered_json>()> clearOptionals;  // may be empty
    std::function<void()> expectPlainCopyEqual;
    std::size_t argumentCount = 0;
};

template <class T, class Change, class Clear>
CopyCase copy_case(Change change, Clear clear) {
    CopyCase out;
    out.name = std::string(T::entityName);
    out.argumentCount = copy_test_member_count<typename T::Copy>();
    auto source = [] { return T::fromJson(fullRow(*probe::entityProbe(T::entityName).info)); };
    out.changeEverything = [source, change] {
        const T row = source();
        return std::pair{row.toJson(), change(row).toJson()};
    };
    if constexpr (!std::is_null_pointer_v<Clear>) {
        out.clearOptionals = [source, clear] {
            const T row = source();
            return std::pair{row.toJson(), clear(row).toJson()};
        };
    }
    out.expectPlainCopyEqual = [source] {
        const T row = source();
        EXPECT_TRUE(row.copyWith() == row) << T::entityName;
        EXPECT_TRUE(row.copyWith({}) == row) << T::entityName;
        if constexpr (requires { row.hashCode(); }) {
            EXPECT_EQ(row.copyWith({}).hashCode(), row.hashCode()) << T::entityName;
        }
    };
    return out;
}

std::vector<CopyCase> copy_test_cases() {
    return {
        copy_case<ProductEntity>(
            [](const ProductEntity& source) {
                return source.copyWith({.id = "c-id",
                                        .companyId = "c-company_id",
                                        .createdAt = "c-created_at",
                                        .updatedAt = "c-updated_at",
                                        .version = 9001,
                                        .deletedAt = OptText("c-deleted_at"),
                                        .sku = "c-sku",
                                        .name = "c-name",
                                        .description = "c-description",
                                        .category = "c-category",
                                        .categoryId = OptText("c-category_id"),
                                        .type = "c-type",
                                        .unit = "c-unit",
                                        .unitId = OptText("c-unit_id"),
                                        .barcode = OptText("c-barcode"),
                                        .brand = OptText("c-brand"),
                                        .parentProductId = OptText("c-parent_product_id"),
                                        .optionValues = OptText("c-option_values"),
                                        .modifierGroupIds = OptText("c-modifier_group_ids"),
                                        .defaultLocationId = OptText("c-default_location_id"),
                                        .defaultSublocationId = OptText("c-default_sublocation_id"),
                                        .manufacturerPartNumber = OptText("c-manufacturer_part_number"),
                                        .preferredSupplierId = OptText("c-preferred_supplier_id"),
                                        .onHand = 9.75,
                                        .reorderPoint = 9.75,
                                        .unitCost = 9.75,
                                        .unitPrice = 9.75,
                                        .trackInventory = !source.trackInventory(),
                                        .isActive = !source.isActive(),
                                        .sourceId = OptText("c-source_id"),
                                        .sourceSystem = OptText("c-source_system"),
                                        .sourceMetadata = OptText("c-source_metadata"),
                                        .sellAtPos = !source.sellAtPos(),
                                        .recipeMode = "c-recipe_mode",
                                        .recipeYield = 9.75,
                                        .unitPlural = OptText("c-unit_plural"),
                                        .stockUnitId = OptText("c-stock_unit_id"),
                                        .pictureId = OptText("c-picture_id")});
            },
            [](const ProductEntity& source) {
                return source.copyWith({.deletedAt = OptText(std::nullopt),
                                        .categoryId = OptText(std::nullopt),
                                        .unitId = OptText(std::nullopt),
                                        .barcode = OptText(std::nullopt),
                                        .brand = OptText(std::nullopt),
                                        .parentProductId = OptText(std::nullopt),
                                        .optionValues = OptText(std::nullopt),
                                        .modifierGroupIds = OptText(std::nullopt),
                                        .defaultLocationId = OptText(std::nullopt),
                                        .defaultSublocationId = OptText(std::nullopt),
                                        .manufacturerPartNumber = OptText(std::nullopt),
                                        .preferredSupplierId = OptText(std::nullopt),
                                        .sourceId = OptText(std::nullopt),
                                        .sourceSystem = OptText(std::nullopt),
                                        .sourceMetadata = OptText(std::nullopt),
                                        .unitPlural = OptText(std::nullopt),
                                        .stockUnitId = OptText(std::nullopt),
                                        .pictureId = OptText(std::nullopt)});
            }),
        copy_case<ProductImageEntity>(
            [](const ProductImageEntity& source) {
                return source.copyWith(
                    {.updatedAt = "c-updated_at", .version = 9001, .role = "c-role", .status = "c-status"});
            },
            nullptr),
        copy_case<PriceLevelEntity>(
            [](const PriceLevelEntity& source) {
                return source.copyWith({.id = "c-id",
                                        .companyId = "c-company_id",
                                        .createdAt = "c-created_at",
                                        .updatedAt = "c-updated_at",
                                        .version = 9001,
                                        .name = "c-name",
                                        .isActive = !source.isActive(),
                                        .status = "c-status"});
            },
            nullptr),
        copy_case<CustomerEntity>(
            [](const CustomerEntity& source) {
                return source.copyWith({.id = "c-id",
                                        .companyId = "c-company_id",
                                        .createdAt = "c-created_at",
                                        .updatedAt = "c-updated_at",
                                        .version = 9001,
                                        .deletedAt = OptText("c-deleted_at"),
                                        .name = "c-name",
                                        .contactName = "c-contact_name",
                                        .phone = "c-phone",
                                        .email = "c-email",
                                        .billingAddress = "c-billing_address",
                                        .status = "c-status",
                                        .creditLimit = 9.75,
                                        .balance = 9.75,
                                        .priceLevelId = OptText("c-price_level_id"),
                                        .sourceId = OptText("c-source_id"),
                                        .sourceSystem = OptText("c-source_system"),
                                        .sourceMetadata = OptText("c-source_metadata"),
                                        .paymentTermsDays = OptInt(9001),
                                        .defaultDiscountPercent = 9.75,
                                        .tin = OptText("c-tin"),
                                        .vrn = OptText("c-vrn")});
            },
            [](const CustomerEntity& source) {
                return source.copyWith({.deletedAt = OptText(std::nullopt),
                                        .priceLevelId = OptText(std::nullopt),
                                        .sourceId = OptText(std::nullopt),
                                        .sourceSystem = OptText(std::nullopt),
                                        .sourceMetadata = OptText(std::nullopt),
                                        .paymentTermsDays = OptInt(std::nullopt),
                                        .tin = OptText(std::nullopt),
                                        .vrn = OptText(std::nullopt)});
            }),
        copy_case<CustomerPaymentEntity>(
            [](const CustomerPaymentEntity& source) {
                return source.copyWith({.updatedAt = "c-updated_at",
                                        .version = 9001,
                                        .reference = "c-reference",
                                        .providerLabel = OptText("c-provider_label"),
                                        .cardLastFour = OptText("c-card_last_four"),
                                        .lifecycleStatus = OptText("c-lifecycle_status"),
                                        .voidedAt = OptText("c-voided_at"),
                                        .voidedByUserId = OptText("c-voided_by_user_id"),
                                        .voidedBy = OptText("c-voided_by")});
            },
            [](const CustomerPaymentEntity& source) {
                return source.copyWith({.providerLabel = OptText(std::nullopt),
                                        .cardLastFour = OptText(std::nullopt),
                                        .lifecycleStatus = OptText(std::nullopt),
                                        .voidedAt = OptText(std::nullopt),
                                        .voidedByUserId = OptText(std::nullopt),
                                        .voidedBy = OptText(std::nullopt)});
            }),
        copy_case<RestaurantAreaEntity>(
            [](const RestaurantAreaEntity& source) {
                return source.copyWith({.updatedAt = "c-updated_at",
                                        .version = 9001,
                                        .deletedAt = OptText("c-deleted_at"),
                                        .name = "c-name",
                                        .isActive = !source.isActive()});
            },
            [](const RestaurantAreaEntity& source) { return source.copyWith({.deletedAt = OptText(std::nullopt)}); }),
        copy_case<RestaurantTableEntity>(
            [](const RestaurantTableEntity& source) {
                return source.copyWith({.updatedAt = "c-updated_at",
                                        .version = 9001,
                                        .deletedAt = OptText("c-deleted_at"),
                                        .areaId = "c-area_id",
                                        .name = "c-name",
                                        .code = "c-code",
                                        .capacity = 9001,
                                        .x = 9.75,
                                        .y = 9.75,
                                        .shape = "c-shape",
                                        .isActive = !source.isActive()});
            },
            [](const RestaurantTableEntity& source) { return source.copyWith({.deletedAt = OptText(std::nullopt)}); }),
        copy_case<RestaurantTableStateEntity>(
            [](const RestaurantTableStateEntity& source) {
                return source.copyWith(
                    {.updatedAt = "c-updated_at", .version = 9001, .serviceStatus = "c-service_status"});
            },
            nullptr),
        copy_case<ReservationEntity>(
            [](const ReservationEntity& source) {
                return source.copyWith({.updatedAt = "c-updated_at",
                                        .version = 9001,
                                        .tableId = OptText("c-table_id"),
                                        .customerId = OptText("c-customer_id"),
                                        .customerName = "c-customer_name",
                                        .phone = "c-phone",
                                        .guestCount = 9001,
                                        .reservedAt = "c-reserved_at",
                                        .durationMinutes = 9001,
                                        .status = "c-status",
                                        .note = "c-note",
                                        .seatedAt = OptText("c-seated_at"),
                                        .restaurantOrderId = OptText("c-restaurant_order_id"),
                                        .cancelledAt = OptText("c-cancelled_at"),
                                        .cancelReason = "c-cancel_reason"});
            },
            [](const ReservationEntity& source) {
                return source.copyWith({.tableId = OptText(std::nullopt),
                                        .customerId = OptText(std::nullopt),
                                        .seatedAt = OptText(std::nullopt),
                                        .restaurantOrderId = OptText(std::nullopt),
                                        .cancelledAt = OptText(std::nullopt)});
            }),
        copy_case<RestaurantOrderEntity>(
            [](const RestaurantOrderEntity& source) {
                return source.copyWith({.id = "c-id",
                                        .createdAt = "c-created_at",
                                        .updatedAt = "c-updated_at",
                                        .version = 9001,
                                        .number = "c-number",
                                        .channel = "c-channel",
                                        .paymentStatus = "c-payment_status",
                                        .status = "c-status",
                                        .tableId = OptText("c-table_id"),
                                        .customer = "c-customer",
                                        .guestCount = 9001,
                                        .serverUserId = OptText("c-server_user_id"),
                                        .serverName = "c-server_name",
                                        .openedAt = "c-opened_at",
                                        .sentAt = OptText("c-sent_at"),
                                        .paidAt = OptText("c-paid_at"),
                                        .closedAt = OptText("c-closed_at"),
                                        .cancelledAt = OptText("c-cancelled_at"),
                                        .cancelReason = "c-cancel_reason",
                                        .salesOrderId = OptText("c-sales_order_id"),
                                        .customerPaymentId = OptText("c-customer_payment_id"),
                                        .deliveryContactName = "c-delivery_contact_name",
                                        .deliveryPhone = "c-delivery_phone",
                                        .deliveryAddress = "c-delivery_address",
                                        .deliveryInstructions = "c-delivery_instructions",
                                        .deliveryFee = 9.75,
                                        .subtotal = 9.75,
                                        .tax = 9.75,
                                        .discount = 9.75,
                                        .total = 9.75,
                                        .notes = "c-notes",
                                        .promisedAt = OptText("c-promised_at"),
                                        .riderName = OptText("c-rider_name"),
                                        .deliveryFeeTaxed = OptBool(!*source.deliveryFeeTaxed()),
                                        .riderPhone = OptText("c-rider_phone")});
            },
            [](const RestaurantOrderEntity& source) {
                return source.copyWith({.tableId = OptText(std::nullopt),
                                        .serverUserId = OptText(std::nullopt),
                                        .sentAt = OptText(std::nullopt),
                                        .paidAt = OptText(std::nullopt),
                                        .closedAt = OptText(std::nullopt),
                                        .cancelledAt = OptText(std::nullopt),
                                        .salesOrderId = OptText(std::nullopt),
                                        .customerPaymentId = OptText(std::nullopt),
                                        .promisedAt = OptText(std::nullopt),
                                        .riderName = OptText(std::nullopt),
                                        .deliveryFeeTaxed = OptBool(std::nullopt),
                                        .riderPhone = OptText(std::nullopt)});
            }),
        copy_case<RestaurantOrderLineEntity>(
            [](const RestaurantOrderLineEntity& source) {
                return source.copyWith({.id = "c-id",
                                        .companyId = "c-company_id",
                                        .createdAt = "c-created_at",
                                        .updatedAt = "c-updated_at",
                                        .version = 9001,
                                        .deletedAt = OptText("c-deleted_at"),
                                        .restaurantOrderId = "c-restaurant_order_id",
                                        .lineNumber = 9001,
                                        .productId = "c-product_id",
                                        .sku = "c-sku",
                                        .description = "c-description",
                                        .quantity = 9.75,
                                        .unitPrice = 9.75,
                                        .lineTotal = 9.75,
                                        .note = "c-note",
                                        .sentQuantity = 9.75,
                                        .cancelledQuantity = 9.75,
                                        .modifierLabels = OptText("c-modifier_labels"),
                                        .productUnitId = OptText("c-product_unit_id"),
                                        .unitName = OptText("c-unit_name"),
                                        .unitFactor = 9.75,
                                        .standardUnitPrice = OptReal(9.75)});
            },
            [](const RestaurantOrderLineEntity& source) {
                return source.copyWith({.deletedAt = OptText(std::nullopt),
                                        .modifierLabels = OptText(std::nullopt),
                                        .productUnitId = OptText(std::nullopt),
                                        .unitName = OptText(std::nullopt),
                                        .standardUnitPrice = OptReal(std::nullopt)});
            }),
        copy_case<RestaurantKitchenItemEntity>(
            [](const RestaurantKitchenItemEntity& source) {
                return source.copyWith({.id = "c-id",
                                        .companyId = "c-company_id",
                                        .createdAt = "c-created_at",
                                        .updatedAt = "c-updated_at",
                                        .version = 9001,
                                        .deletedAt = OptText("c-deleted_at"),
                                        .restaurantOrderId = "c-restaurant_order_id",
                                        .restaurantOrderLineId = "c-restaurant_order_line_id",
                                        .productId = "c-product_id",
                                        .tableId = OptText("c-table_id"),
                                        .channel = "c-channel",
                                        .quantity = 9.75,
                                        .status = "c-status",
                                        .note = "c-note",
                                        .sentAt = "c-sent_at",
                                        .startedAt = OptText("c-started_at"),
                                        .readyAt = OptText("c-ready_at"),
                                        .servedAt = OptText("c-served_at"),
                                        .cancelledAt = OptText("c-cancelled_at"),
                                        .cancelReason = "c-cancel_reason"});
            },
            [](const RestaurantKitchenItemEntity& source) {
                return source.copyWith({.deletedAt = OptText(std::nullopt),
                                        .tableId = OptText(std::nullopt),
                                        .startedAt = OptText(std::nullopt),
                                        .readyAt = OptText(std::nullopt),
                                        .servedAt = OptText(std::nullopt),
                                        .cancelledAt = OptText(std::nullopt)});
            }),
        copy_case<SalesOrderEntity>(
            [](const SalesOrderEntity& source) {
                return source.copyWith({.id = "c-id",
                                        .companyId = "c-company_id",
                                        .createdAt = "c-created_at",
                                        .updatedAt = "c-updated_at",
                                        .version = 9001,
                                        .deletedAt = OptText("c-deleted_at"),
                                        .number = "c-number",
                                        .date = "c-date",
                                        .customerId = "c-customer_id",
                                        .customer = "c-customer",
                                        .status = "c-status",
                                        .salesRep = "c-sales_rep",
                                        .salesRepId = "c-sales_rep_id",
                                        .remarks = "c-remarks",
                                        .terms = "c-terms",
                                        .customerReference = "c-customer_reference",
                                        .taxCodeId = OptText("c-tax_code_id"),
                                        .validUntil = OptText("c-valid_until"),
                                        .subtotal = 9.75,
                                        .tax = 9.75,
                                        .freight = 9.75,
                                        .total = 9.75,
                                        .invoiced = 9.75,
                                        .paid = 9.75,
                                        .priceLevelId = OptText("c-price_level_id")});
            },
            [](const SalesOrderEntity& source) {
                return source.copyWith({.deletedAt = OptText(std::nullopt),
                                        .taxCodeId = OptText(std::nullopt),
                                        .validUntil = OptText(std::nullopt),
                                        .priceLevelId = OptText(std::nullopt)});
            }),
        copy_case<SalesQuoteEntity>(
            [](const SalesQuoteEntity& source) {
                return source.copyWith({.id = "c-id",
                                        .companyId = "c-company_id",
                                        .createdAt = "c-created_at",
                                        .updatedAt = "c-updated_at",
                                        .version = 9001,
                                        .deletedAt = OptText("c-deleted_at"),
                                        .number = "c-number",
                                        .date = "c-date",
                                        .customerId = "c-customer_id",
                                        .customer = "c-customer",
                                        .status = "c-status",
                                        .remarks = "c-remarks",
                                        .subtotal = 9.75,
                                        .tax = 9.75,
                                        .freight = 9.75,
                                        .total = 9.75,
                                        .validUntil = OptText("c-valid_until")});
            },
            [](const SalesQuoteEntity& source) {
                return source.copyWith({.deletedAt = OptText(std::nullopt), .validUntil = OptText(std::nullopt)});
            }),
        copy_case<InvoiceEntity>(
            [](const InvoiceEntity& source) {
                return source.copyWith({.updatedAt = "c-updated_at",
                                        .version = 9001,
                                        .deletedAt = OptText("c-deleted_at"),
                                        .status = "c-status",
                                        .paid = 9.75});
            },
            [](const InvoiceEntity& source) { return source.copyWith({.deletedAt = OptText(std::nullopt)}); }),
        copy_case<LocationEntity>(
            [](const LocationEntity& source) {
                return source.copyWith({.updatedAt = "c-updated_at",
                                        .version = 9001,
                                        .name = "c-name",
                                        .code = "c-code",
                                        .isActive = !source.isActive()});
            },
            nullptr),
        copy_case<SublocationEntity>(
            [](const SublocationEntity& source) {
                return source.copyWith({.updatedAt = "c-updated_at",
                                        .version = 9001,
                                        .name = "c-name",
                                        .code = "c-code",
                                        .isActive = !source.isActive()});
            },
            nullptr),
        copy_case<PosShiftEntity>(
            [](const PosShiftEntity& source) {
                return source.copyWith({.updatedAt = "c-updated_at",
                                        .version = 9001,
                                        .closedByUserId = OptText("c-closed_by_user_id"),
                                        .closedAt = OptText("c-closed_at"),
                                        .expectedCash = 9.75,
                                        .countedCash = OptReal(9.75),
                                        .difference = OptReal(9.75),
                                        .note = "c-note",
                                        .status = "c-status"});
            },
            [](const PosShiftEntity& source) {
                return source.copyWith({.closedByUserId = OptText(std::nullopt),
                                        .closedAt = OptText(std::nullopt),
                                        .countedCash = OptReal(std::nullopt),
                                        .difference = OptReal(std::nullopt)});
            }),
        copy_case<PosApprovalRequestEntity>(
            [](const PosApprovalRequestEntity& source) {
                return source.copyWith({.updatedAt = "c-updated_at",
                                        .version = 9001,
                                        .status = "c-status",
                                        .decidedByUserId = OptText("c-decided_by_user_id"),
                                        .decidedBy = OptText("c-decided_by"),
                                        .decisionReason = OptText("c-decision_reason"),
                                        .decidedAt = OptText("c-decided_at"),
                                        .grantId = OptText("c-grant_id"),
                                        .approvalPath = OptText("c-approval_path"),
                                        .consumedAt = OptText("c-consumed_at")});
            },
            [](const PosApprovalRequestEntity& source) {
                return source.copyWith({.decidedByUserId = OptText(std::nullopt),
                                        .decidedBy = OptText(std::nullopt),
                                        .decisionReason = OptText(std::nullopt),
                                        .decidedAt = OptText(std::nullopt),
                                        .grantId = OptText(std::nullopt),
                                        .approvalPath = OptText(std::nullopt),
                                        .consumedAt = OptText(std::nullopt)});
            }),
        copy_case<TimeEntryEntity>(
            [](const TimeEntryEntity& source) {
                return source.copyWith(
                    {.updatedAt = "c-updated_at", .version = 9001, .clockedOutAt = OptText("c-clocked_out_at")});
            },
            [](const TimeEntryEntity& source) { return source.copyWith({.clockedOutAt = OptText(std::nullopt)}); }),
        copy_case<DigitalReceiptDeliveryEntity>(
            [](const DigitalReceiptDeliveryEntity& source) {
                return source.copyWith({.updatedAt = "c-updated_at",
                                        .version = 9001,
                                        .status = "c-status",
                                        .lastError = OptText("c-last_error"),
                                        .nextAttemptAt = OptText("c-next_attempt_at")});
            },
            [](const DigitalReceiptDeliveryEntity& source) {
                return source.copyWith({.lastError = OptText(std::nullopt), .nextAttemptAt = OptText(std::nullopt)});
            }),
        copy_case<AppUserEntity>(
            [](const AppUserEntity& source) {
                return source.copyWith({.updatedAt = "c-updated_at",
                                        .version = 9001,
                                        .deletedAt = OptText("c-deleted_at"),
                                        .name = "c-name",
                                        .email = "c-email",
                                        .role = "c-role",
                                        .isActive = !source.isActive()});
            },
            [](const AppUserEntity& source) { return source.copyWith({.deletedAt = OptText(std::nullopt)}); }),
        copy_case<LocalCredentialEntity>(
            [](const LocalCredentialEntity& source) {
                return source.copyWith({.id = "c-id",
                                        .updatedAt = "c-updated_at",
                                        .version = 9001,
                                        .userId = "c-user_id",
                                        .passwordHash = OptText("c-password_hash"),
                                        .pinHash = OptText("c-pin_hash"),
                                        .pinDisabledAt = OptText("c-pin_disabled_at"),
                                        .disabledAt = OptText("c-disabled_at"),
                                        .lockedUntil = OptText("c-locked_until"),
                                        .failedAttemptCount = 9001,
                                        .forcePasswordChange = !source.forcePasswordChange(),
                                        .lastAuthenticatedAt = OptText("c-last_authenticated_at")});
            },
            [](const LocalCredentialEntity& source) {
                return source.copyWith({.passwordHash = OptText(std::nullopt),
                                        .pinHash = OptText(std::nullopt),
                                        .pinDisabledAt = OptText(std::nullopt),
                                        .disabledAt = OptText(std::nullopt),
                                        .lockedUntil = OptText(std::nullopt),
                                        .lastAuthenticatedAt = OptText(std::nullopt)});
            }),
        copy_case<SettingsEntity>(
            [](const SettingsEntity& source) {
                return source.copyWith({.updatedAt = "c-updated_at", .version = 9001, .payload = OptText("c-payload")});
            },
            [](const SettingsEntity& source) { return source.copyWith({.payload = OptText(std::nullopt)}); }),

    };
}

std::set<std::string> copy_test_words(const char* words) {
    std::istringstream in(words);
    std::set<std::string> out;
    for (std::string word; in >> word;) out.insert(word);
    return out;
}

const CopyRow& copy_test_row(const std::string& name) {
    for (const auto& row : kCopyTable) {
        if (name == row.name) return row;
    }
    throw std::out_of_range(name);
}

TEST(EntityCopyTest, EachCopyChangesExactlyTheFieldsOfItsArgumentsToTheValuesGiven) {
    const auto cases = copy_test_cases();
    ASSERT_EQ(cases.size(), std::size(kCopyTable));
    for (const auto& copy : cases) {
        SCOPED_TRACE(copy.name);
        const CopyRow& row = copy_test_row(copy.name);
        const ClassInfo& info = *probe::entityProbe(copy.name).info;
        std::set<std::string> plain = copy_test_words(row.plain);
        std::set<std::string> value = copy_test_words(row.value);
        if (plain.count("*")) {
            plain.clear();
            value.clear();
            for (const auto& field : info.fields) (field.nullable ? value : plain).insert(std::string(field.key));
        }
        const auto [before, after] = copy.changeEverything();
        std::set<std::string> changedPlain;
        std::set<std::string> changedValue;
        for (const auto& field : info.fields) {
            const std::string key(field.key);
            if (before[key] == after[key]) continue;
            (field.nullable ? changedValue : changedPlain).insert(key);
            if (field.kind == FieldKind::Text || field.kind == FieldKind::Json) {
                EXPECT_EQ(after[key], "c-" + key) << "the argument of " << key << " landed elsewhere";
            } else if (field.kind == FieldKind::Integer) {
                EXPECT_EQ(after[key], 9001) << key;
            } else if (field.kind == FieldKind::Real) {
                EXPECT_EQ(after[key], 9.75) << key;
            }
        }
        EXPECT_EQ(changedPlain, plain) << "plain arguments";
        EXPECT_EQ(changedValue, value) << "Value arguments";
        EXPECT_EQ(copy.argumentCount, plain.size() + value.size()) << "the copy takes arguments beyond the table's";
    }
}

TEST(EntityCopyTest, APresentValueCarryingNullClearsEachOptionalArgumentAndNothingElse) {
    for (const auto& copy : copy_test_cases()) {
        SCOPED_TRACE(copy.name);
        const CopyRow& row = copy_test_row(copy.name);
        const bool every = std::string(row.plain) == "*";
        const ClassInfo& info = *probe::entityProbe(copy.name).info;
        std::set<std::string> expected = every ? std::set<std::string>{} : copy_test_words(row.value);
        if (every) {
            for (const auto& field : info.fields) {
                if (field.nullable) expected.insert(std::string(field.key));
            }
        }
        if (!copy.clearOptionals) {
            EXPECT_TRUE(expected.empty()) << "no optional argument was cleared";
            continue;
        }
        const auto [before, after] = copy.clearOptionals();
        std::set<std::string> cleared;
        for (const auto& field : info.fields) {
            const std::string key(field.key);
            if (before[key] == after[key]) continue;
            EXPECT_TRUE(after[key].is_null()) << key;
            cleared.insert(key);
        }
        EXPECT_EQ(cleared, expected);
    }
}

TEST(EntityCopyTest, ACopyWithoutArgumentsEqualsItsSource) {
    for (const auto& copy : copy_test_cases()) {
        SCOPED_TRACE(copy.name);
        copy.expectPlainCopyEqual();
    }
}

template <class T>
concept CopyTestHasCopy = requires(const T& row) {
    typename T::Copy;
    row.copyWith(typename T::Copy{});
};

template <class... T>
std::set<std::string> copy_test_classes_with_copy(EntityList<T...>) {
    std::set<std::string> names;
    ((CopyTestHasCopy<T> ? void(names.insert(std::string(T::entityName))) : void()), ...);
    return names;
}

TEST(EntityCopyTest, OnlyTheClassesOfTheTableHaveACopy) {
    std::set<std::string> expected;
    for (const auto& row : kCopyTable) expected.insert(row.name);
    EXPECT_EQ(copy_test_classes_with_copy(AllEntityClasses{}), expected);
}

// Fields a copy can never change: the copy has no argument for them.
#define ORVIK_COPY_TEST_HAS(member)                       \
    template <class C>                                    \
    constexpr bool copyTestHas_##member = requires(C c) { \
        c.member;                                         \
    };
ORVIK_COPY_TEST_HAS(customerId)
ORVIK_COPY_TEST_HAS(locationId)
ORVIK_COPY_TEST_HAS(wantedAt)
ORVIK_COPY_TEST_HAS(companyId)
ORVIK_COPY_TEST_HAS(deletedAt)
ORVIK_COPY_TEST_HAS(attempts)
ORVIK_COPY_TEST_HAS(sentAt)
#undef ORVIK_COPY_TEST_HAS
static_assert(!copyTestHas_customerId<RestaurantOrderEntity::Copy>);
static_assert(!copyTestHas_locationId<RestaurantOrderEntity::Copy>);
static_assert(!copyTestHas_wantedAt<RestaurantOrderEntity::Copy>);
static_assert(!copyTestHas_companyId<RestaurantOrderEntity::Copy>);
static_assert(!copyTestHas_deletedAt<RestaurantOrderEntity::Copy>);
static_assert(!copyTestHas_attempts<DigitalReceiptDeliveryEntity::Copy>);
static_assert(!copyTestHas_sentAt<DigitalReceiptDeliveryEntity::Copy>);
// The probe itself sees members that do exist.
static_assert(copyTestHas_deletedAt<InvoiceEntity::Copy> && copyTestHas_sentAt<RestaurantOrderEntity::Copy>);
// Plain arguments for required fields, Value arguments for optional ones.
static_assert(std::is_same_v<decltype(PosShiftEntity::Copy{}.note), std::optional<std::string>>);
static_assert(std::is_same_v<decltype(PosShiftEntity::Copy{}.countedCash), OptReal>);
static_assert(std::is_same_v<decltype(RestaurantOrderEntity::Copy{}.deliveryFeeTaxed), OptBool>);
static_assert(std::is_same_v<decltype(ProductEntity::Copy{}.sellAtPos), std::optional<bool>>);

class PosShiftCopyTest : public ::testing::Test {
  protected:
    PosShiftEntity shift_ = PosShiftEntity::fromJson(nlohmann::json::parse(R"({
        "id": "sh-1", "company_id": "co-1", "created_at": "2024-05-01T08:00:00.000Z",
        "updated_at": "2024-05-01T08:00:00.000Z", "version": 4, "deleted_at": null, "number": "SH-1",
        "location_id": "loc-1", "device_id": "dev-1", "opened_by_user_id": "u-1",
        "opened_at": "2024-05-01T08:00:00.000Z", "opening_float": 50000, "closed_by_user_id": "u-2",
        "closed_at": "2024-05-01T18:00:00.000Z", "expected_cash": 120000, "counted_cash": 119500,
        "difference": -500, "note": "short by 500", "status": "closed"})"));
};

TEST_F(PosShiftCopyTest, ANewStatusAloneKeepsVersionAndUpdatedAt) {
    const auto copy = shift_.copyWith({.status = "reopened"});
    EXPECT_EQ(copy.status(), "reopened");
    EXPECT_EQ(copy.version(), 4);
    EXPECT_EQ(copy.updatedAt(), "2024-05-01T08:00:00.000Z");
    EXPECT_EQ(shift_.status(), "closed") << "the source is left as it was";
}

TEST_F(PosShiftCopyTest, AnAbsentPlainArgumentKeepsTheTextAndOnlyAnEmptyTextEmptiesIt) {
    EXPECT_EQ(shift_.copyWith({.note = std::nullopt}).note(), "short by 500");
    EXPECT_EQ(shift_.copyWith({.note = ""}).note(), "");
}

TEST_F(PosShiftCopyTest, ClosedAtIsClearedOnlyByAPresentValueCarryingNull) {
    EXPECT_EQ(shift_.copyWith({.closedAt = OptText(std::nullopt)}).closedAt(), std::nullopt);
    EXPECT_EQ(shift_.copyWith({.closedAt = OptText::absent()}).closedAt(), "2024-05-01T18:00:00.000Z");
    EXPECT_EQ(shift_.copyWith({.countedCash = OptReal(0.0)}).countedCash(), 0.0);
    EXPECT_EQ(shift_.copyWith({}).countedCash(), 119500.0);
}

TEST(EntityCopyTest, APriceLevelCopyServesAsANewPriceList) {
    const auto level = PriceLevelEntity::fromJson(fullRow(*probe::entityProbe("PriceLevelEntity").info));
    const auto copy = level.copyWith(
        {.id = "pl-2", .companyId = "co-2", .createdAt = "2024-06-01T00:00:00.000Z", .version = 1, .name = "Trade"});
    EXPECT_EQ(copy.id(), "pl-2");
    EXPECT_EQ(copy.companyId(), "co-2");
    EXPECT_EQ(copy.createdAt(), "2024-06-01T00:00:00.000Z");
    EXPECT_EQ(copy.name(), "Trade");
    EXPECT_EQ(copy.currency(), level.currency());
    EXPECT_EQ(copy.percentOff(), level.percentOff());
    EXPECT_FALSE(copy == level);
}

TEST(EntityCopyTest, DeletedAtIsSetAndClearedThroughValueOnRowsThatCopyIt) {
    const auto area = RestaurantAreaEntity::fromJson(fullRow(*probe::entityProbe("RestaurantAreaEntity").info));
    const auto gone = area.copyWith({.deletedAt = OptText("2024-07-01T10:00:00.000Z")});
    EXPECT_EQ(gone.deletedAt(), "2024-07-01T10:00:00.000Z");
    EXPECT_EQ(gone.copyWith({.deletedAt = OptText(std::nullopt)}).deletedAt(), std::nullopt);
    EXPECT_EQ(gone.copyWith({.deletedAt = OptText::absent()}).deletedAt(), "2024-07-01T10:00:00.000Z");
}

}  // namespace
}  // namespace orvik_native::entities
