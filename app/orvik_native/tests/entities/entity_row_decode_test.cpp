// Decoding rows of each class: optional fields left out come back as null,
// and a table of edge rows per class either decodes to the values shown or
// fails naming the first field that breaks its kind.

#include "entities/entity_probe.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "orvik_native/codec/conversions.hpp"
#include "orvik_native/entities/entity_catalogue.hpp"

namespace {

using orvik_native::entities::ClassInfo;
using orvik_native::entities::entityClasses;
using orvik_native::entities::probe::entityProbe;
using orvik_native::entities::probe::fullRow;
using orvik_native::entities::probe::jsonCategory;

TEST(EntityRowDecodeTest, OptionalFieldsLeftOutAreWrittenAsNull) {
    for (const ClassInfo& info : entityClasses()) {
        SCOPED_TRACE(std::string(info.name));
        nlohmann::json row = fullRow(info);
        for (const auto& field : info.fields) {
            if (field.nullable) row.erase(std::string(field.key));
        }
        const auto written = entityProbe(info.name).decodeEncode(row);
        EXPECT_EQ(written.size(), info.fields.size());
        for (const auto& field : info.fields) {
            if (!field.nullable) continue;
            EXPECT_TRUE(written.at(std::string(field.key)).is_null()) << field.key;
        }
    }
}

// One edge row: the class's full row, then `set` merged into it and the keys
// of `without` removed. Either it decodes and its toJson holds the values of
// `expect` (with their JSON type: 5.0 is not 5), or it fails on `failsOn`.
struct EdgeCase {
    const char* className;
    const char* set;
    const char* without;
    const char* expect;
    const char* failsOn;
};

const EdgeCase kEdgeCases[] = {
    // Entity row fields.
    {"ProductCategoryEntity", "{}", "deleted_at", R"({"deleted_at": null})", nullptr},
    {"TaxCodeEntity", R"({"version": 3.0})", "", R"({"version": 3})", nullptr},
    {"TaxCodeEntity", R"({"version": "3"})", "", nullptr, "version"},
    {"ProductEntity", R"({"version": 3.9})", "", R"({"version": 3})", nullptr},
    {"ProductEntity", R"({"version": -3.9})", "", R"({"version": -3})", nullptr},
    {"ProductEntity", R"({"version": 0})", "", R"({"version": 0})", nullptr},
    {"ProductEntity", R"({"id": 12})", "", nullptr, "id"},
    {"ProductEntity", R"({"created_at": ["2024"]})", "", nullptr, "created_at"},
    {"ProductEntity", R"({"deleted_at": {"at": 1}})", "", nullptr, "deleted_at"},
    // The first field that breaks its kind is the one named.
    {"ProductEntity", R"({"version": "x", "sku": 5})", "", nullptr, "version"},
    {"ProductEntity", R"({"sku": 5, "on_hand": "5"})", "", nullptr, "sku"},
    {"ProductEntity", R"({"unknown": [1, 2]})", "", R"({"sku": "sku-7"})", nullptr},

    // Products and their pictures.
    {"ProductEntity", "{}", "sell_at_pos recipe_mode recipe_yield",
     R"({"sell_at_pos": true, "recipe_mode": "", "recipe_yield": 1.0})", nullptr},
    {"ProductEntity", R"({"sell_at_pos": null, "recipe_mode": null, "recipe_yield": null})", "",
     R"({"sell_at_pos": true, "recipe_mode": "", "recipe_yield": 1.0})", nullptr},
    {"ProductEntity", R"({"sell_at_pos": 0, "recipe_yield": 0})", "", R"({"sell_at_pos": false, "recipe_yield": 0.0})",
     nullptr},
    {"ProductEntity", R"({"sell_at_pos": "yes"})", "", nullptr, "sell_at_pos"},
    {"ProductEntity", R"({"recipe_mode": 1})", "", nullptr, "recipe_mode"},
    {"ProductEntity", R"({"on_hand": 5})", "", R"({"on_hand": 5.0})", nullptr},
    {"ProductEntity", R"({"track_inventory": 1, "is_active": 0.0})", "",
     R"({"track_inventory": true, "is_active": false})", nullptr},
    {"ProductEntity", "{}", "deleted_at", R"({"deleted_at": null})", nullptr},
    {"ProductEntity", "{}", "company_id", nullptr, "company_id"},
    {"ProductEntity", R"({"barcode": 5012345678900})", "", nullptr, "barcode"},
    {"ProductEntity", R"({"barcode": "5012345678900"})", "", R"({"barcode": "5012345678900"})", nullptr},
    {"ProductEntity", R"({"option_values": "not json {"})", "", R"({"option_values": "not json {"})", nullptr},
    {"ProductEntity", R"({"option_values": {"size": "L"}})", "", nullptr, "option_values"},
    {"ProductImageEntity", "{}", "width height", R"({"width": null, "height": null})", nullptr},
    {"ProductImageEntity", R"({"byte_size": -1, "width": 640.7})", "", R"({"byte_size": -1, "width": 640})", nullptr},

    // Sales documents.
    {"SalesOrderLineEntity", "{}", "unit_factor price_overridden", R"({"unit_factor": 1.0, "price_overridden": false})",
     nullptr},
    {"SalesOrderLineEntity", R"({"unit_factor": null, "price_overridden": null})", "",
     R"({"unit_factor": 1.0, "price_overridden": false})", nullptr},
    {"SalesOrderLineEntity", R"({"unit_factor": 0, "price_overridden": 1})", "",
     R"({"unit_factor": 0.0, "price_overridden": true})", nullptr},
    {"SalesQuoteLineEntity", "{}", "unit_factor price_overridden", R"({"unit_factor": 1.0, "price_overridden": false})",
     nullptr},
    {"SalesQuoteLineEntity", R"({"unit_factor": 12, "price_overridden": true})", "",
     R"({"unit_factor": 12.0, "price_overridden": true})", nullptr},
    {"SalesQuoteLineEntity", R"({"price_overridden": "false"})", "", nullptr, "price_overridden"},
    {"SalesOrderEntity", "{}", "price_level_id tax_code_id valid_until",
     R"({"price_level_id": null, "tax_code_id": null, "valid_until": null})", nullptr},
    {"SalesOrderEntity", "{}", "sales_rep_id", nullptr, "sales_rep_id"},
    {"SalesOrderEntity", "{}", "customer_reference", nullptr, "customer_reference"},
    {"InvoiceEntity", R"({"sales_order_id": null})", "", R"({"sales_order_id": null})", nullptr},
    {"ShipmentEntity", "{}", "lines", nullptr, "lines"},
    {"ShipmentEntity", R"({"lines": null})", "", nullptr, "lines"},
    {"ShipmentEntity", R"({"lines": []})", "", nullptr, "lines"},
    {"ShipmentEntity", R"({"lines": "[]"})", "", R"({"lines": "[]"})", nullptr},

    // Purchasing.
    {"PurchaseOrderLineEntity", "{}", "received_quantity", nullptr, "received_quantity"},
    {"PurchaseOrderLineEntity", "{}", "unit_factor", R"({"unit_factor": 1.0})", nullptr},
    {"PurchaseRequisitionLineEntity", "{}", "supplier_id unit_cost purchase_order_id purchase_order_line_id",
     R"({"supplier_id": null, "unit_cost": null, "purchase_order_id": null, "purchase_order_line_id": null})", nullptr},
    {"PurchaseRequisitionEntity", "{}", "needed_by", nullptr, "needed_by"},

    // Payments, shifts and cash.
    {"CustomerPaymentEntity", R"({"allocations_json": "[{\"documentId\": oops"})", "",
     R"({"allocations_json": "[{\"documentId\": oops"})", nullptr},
    {"SupplierPaymentEntity", R"({"allocations_json": [{"documentId": "po-1"}]})", "", nullptr, "allocations_json"},
    {"PosShiftEntity", "{}", "counted_cash difference", R"({"counted_cash": null, "difference": null})", nullptr},
    {"PosShiftEntity", R"({"counted_cash": 0})", "", R"({"counted_cash": 0.0})", nullptr},
    {"PosShiftEntity", "{}", "expected_cash", nullptr, "expected_cash"},
    {"CashMovementEntity", R"({"amount": 5000})", "", R"({"amount": 5000.0})", nullptr},
    {"CashMovementEntity", R"({"amount": "5000"})", "", nullptr, "amount"},

    // Catalogue side tables.
    {"ProductUnitEntity", R"({"is_purchase_unit": 1, "is_till_default": 0})", "",
     R"({"is_purchase_unit": true, "is_till_default": false})", nullptr},
    {"ProductUnitEntity", R"({"sort_order": 2.0})", "", R"({"sort_order": 2})", nullptr},
    {"ProductPriceEntity", "{}", "product_unit_id effective_from effective_to",
     R"({"product_unit_id": null, "effective_from": null, "effective_to": null})", nullptr},
    {"ProductPriceEntity", "{}", "min_quantity", nullptr, "min_quantity"},
    {"ProductCategoryEntity", "{}", "parent_id color icon", R"({"parent_id": null, "color": null, "icon": null})",
     nullptr},
    {"TaxCodeEntity", R"({"is_default": -1, "is_active": 0.5})", "", R"({"is_default": true, "is_active": true})",
     nullptr},
    {"TaxCodeEntity", R"({"is_default": "true"})", "", nullptr, "is_default"},
    {"TaxCodeEntity", R"({"is_active": null})", "", nullptr, "is_active"},

    // Parties.
    {"CustomerEntity", "{}", "default_discount_percent", R"({"default_discount_percent": 0.0})", nullptr},
    {"CustomerEntity", R"({"default_discount_percent": 5})", "", R"({"default_discount_percent": 5.0})", nullptr},
    {"CustomerEntity", R"({"payment_terms_days": 30.0})", "", R"({"payment_terms_days": 30})", nullptr},
    {"CustomerEntity", R"({"payment_terms_days": null})", "", R"({"payment_terms_days": null})", nullptr},
    {"CustomerEntity", R"({"payment_terms_days": "30"})", "", nullptr, "payment_terms_days"},
    {"CustomerEntity", "{}", "tin vrn", R"({"tin": null, "vrn": null})", nullptr},
    {"CustomerEntity", "{}", "credit_limit", nullptr, "credit_limit"},
    {"SupplierEntity", R"({"payment_terms_days": 30.0})", "", R"({"payment_terms_days": 30})", nullptr},
    {"SupplierEntity", "{}", "payment_terms_days", R"({"payment_terms_days": null})", nullptr},
    {"SupplierEntity", "{}", "outstanding", nullptr, "outstanding"},

    // Stock.
    {"StockMovementEntity", "{}", "reason_code", R"({"reason_code": ""})", nullptr},
    {"StockMovementEntity", R"({"reason_code": null})", "", R"({"reason_code": ""})", nullptr},
    {"StockMovementEntity", R"({"reason_code": "damaged"})", "", R"({"reason_code": "damaged"})", nullptr},
    {"StockMovementEntity", R"({"reason_code": 4})", "", nullptr, "reason_code"},
    {"StockMovementEntity", "{}", "cost_lots cost_status sublocation_id",
     R"({"cost_lots": null, "cost_status": null, "sublocation_id": null})", nullptr},
    {"StockMovementEntity", R"({"qty": -3})", "", R"({"qty": -3.0})", nullptr},
    {"LocationEntity", R"({"is_active": 1})", "", R"({"is_active": true})", nullptr},
    {"SublocationEntity", R"({"is_active": 1})", "", R"({"is_active": true})", nullptr},

    // Restaurant.
    {"RestaurantOrderEntity", "{}", "delivery_fee_taxed", R"({"delivery_fee_taxed": null})", nullptr},
    {"RestaurantOrderEntity", R"({"delivery_fee_taxed": 1})", "", R"({"delivery_fee_taxed": true})", nullptr},
    {"RestaurantOrderEntity", R"({"delivery_fee_taxed": 0.0})", "", R"({"delivery_fee_taxed": false})", nullptr},
    {"RestaurantOrderEntity", R"({"delivery_fee_taxed": "no"})", "", nullptr, "delivery_fee_taxed"},
    {"RestaurantOrderEntity", "{}", "cancel_reason", nullptr, "cancel_reason"},
    {"RestaurantOrderEntity", "{}", "notes", nullptr, "notes"},
    {"RestaurantOrderEntity", "{}", "delivery_instructions", nullptr, "delivery_instructions"},
    {"RestaurantOrderLineEntity", "{}", "unit_factor standard_unit_price",
     R"({"unit_factor": 1.0, "standard_unit_price": null})", nullptr},
    {"RestaurantTableEntity", R"({"x": 120, "capacity": 4.0})", "", R"({"x": 120.0, "capacity": 4})", nullptr},
    {"RestaurantKitchenItemEntity", "{}", "sent_at", nullptr, "sent_at"},

    // Expenses.
    {"ExpenseEntity", "{}", "shift_id reversed_at reversal_reason",
     R"({"shift_id": null, "reversed_at": null, "reversal_reason": null})", nullptr},
    {"ExpenseEntity", "{}", "source", nullptr, "source"},
    {"ExpenseEntity", "{}", "device_id", nullptr, "device_id"},
    {"ExpensePaymentEntity", R"({"amount": 15000})", "", R"({"amount": 15000.0})", nullptr},
    {"ExpenseCategoryEntity", "{}", "is_active", nullptr, "is_active"},

    // Users, credentials, settings and audit.
    {"LocalCredentialEntity", "{}", "password_hash pin_hash", R"({"password_hash": null, "pin_hash": null})", nullptr},
    {"LocalCredentialEntity", R"({"force_password_change": 0})", "", R"({"force_password_change": false})", nullptr},
    {"LocalCredentialEntity", "{}", "failed_attempt_count", nullptr, "failed_attempt_count"},
    {"SettingsEntity", R"({"payload": null})", "", R"({"payload": null})", nullptr},
    {"SettingsEntity", "{}", "currency", nullptr, "currency"},
    {"SettingsEntity", "{}", "date_format", nullptr, "date_format"},
    {"AuditLogEntity", "{}", "actor_id", R"({"actor_id": null})", nullptr},
    {"AuditLogEntity", "{}", "actor", nullptr, "actor"},

    // Till approval requests.
    {"PosApprovalRequestEntity", "{}",
     "request_kind channel policy_version authority target_revision evidence_ids execution_receipt_id "
     "execution_status location_id request_reason authority_epoch policy_context_json",
     R"({"request_kind": null, "policy_version": null, "authority_epoch": null, "policy_context_json": null})",
     nullptr},
    {"PosApprovalRequestEntity", R"({"policy_version": 4.0})", "", R"({"policy_version": 4})", nullptr},
    {"PosApprovalRequestEntity", R"({"policy_version": null})", "", R"({"policy_version": null})", nullptr},
    {"PosApprovalRequestEntity", R"({"policy_version": "4"})", "", nullptr, "policy_version"},
    {"PosApprovalRequestEntity", "{}", "expires_at", nullptr, "expires_at"},
    {"PosApprovalRequestEntity", "{}", "payload_hash", nullptr, "payload_hash"},
    {"PosApprovalRequestEntity", R"({"target_id": null})", "", R"({"target_id": null})", nullptr},
    {"PosApprovalRequestEntity", R"({"requested_by_user_id": null})", "", nullptr, "requested_by_user_id"},
    {"PosApprovalRequestEntity", R"({"payload_json": "{not json"})", "", R"({"payload_json": "{not json"})", nullptr},

    // Till activity.
    {"TimeEntryEntity", R"({"clocked_out_at": null})", "", R"({"clocked_out_at": null})", nullptr},
    {"LoyaltyTransactionEntity", R"({"points": 10})", "", R"({"points": 10.0})", nullptr},
    {"LoyaltyTransactionEntity", R"({"points": -2.5})", "", R"({"points": -2.5})", nullptr},
    {"LoyaltyTransactionEntity", R"({"points": "10"})", "", nullptr, "points"},
    {"DigitalReceiptDeliveryEntity", R"({"attempts": 2.0})", "", R"({"attempts": 2})", nullptr},
    {"DigitalReceiptDeliveryEntity", "{}", "requested_by_user_id", R"({"requested_by_user_id": null})", nullptr},
    {"DigitalReceiptDeliveryEntity", "{}", "requested_by", nullptr, "requested_by"},
    {"LoyaltyAccountEntity", R"({"note": null})", "", nullptr, "note"},
    {"LoyaltyTransactionEntity", R"({"note": null})", "", nullptr, "note"},
    {"TimeEntryEntity", R"({"note": null})", "", nullptr, "note"},
    {"RestaurantTableStateEntity", R"({"note": null})", "", nullptr, "note"},

    // Command receipts, governance and the outbox.
    {"PendingMutationRow", R"({"payload": null})", "", R"({"payload": null})", nullptr},
    {"PendingMutationRow", "{}", "sequence", R"({"sequence": null})", nullptr},
    {"PendingMutationRow", R"({"sequence": 7.0})", "", R"({"sequence": 7})", nullptr},
    {"PendingMutationRow", "{}", "table", nullptr, "table"},
    {"OperationAuthority", "{}", "final_upload_cursor pending_authority authority_incarnation scope_location_id",
     R"({"final_upload_cursor": null, "pending_authority": null, "authority_incarnation": null,
         "scope_location_id": null})",
     nullptr},
    {"OperationAuthority", "{}", "authority_epoch", nullptr, "authority_epoch"},
    {"ApprovalPolicy", R"({"supersedes_version": null})", "", nullptr, "supersedes_version"},
    {"ReplenishmentCommandReceiptEntity", R"({"result_json": "not json"})", "", R"({"result_json": "not json"})",
     nullptr},
    {"ExpenseCommandReceiptEntity", R"({"request_json": {"a": 1}})", "", nullptr, "request_json"},

    // Stock reports, evidence and revisions.
    {"ShiftStockReportLineEntity", R"({"counted_quantity": null})", "", R"({"counted_quantity": null})", nullptr},
    {"ShiftStockReportLineEntity", R"({"counted_quantity": 4})", "", R"({"counted_quantity": 4.0})", nullptr},
    {"ShiftStockReportLineEntity", R"({"expected_quantity": "4"})", "", nullptr, "expected_quantity"},
    {"SalesOrderRevisionEntity", "{}", "reverted_from_revision", R"({"reverted_from_revision": null})", nullptr},
    {"SalesOrderRevisionEntity", R"({"revision": 2.0})", "", R"({"revision": 2})", nullptr},
    {"SalesOrderRevisionEntity", R"({"snapshot": {"id": "so-1"}})", "", nullptr, "snapshot"},
    {"SalesOrderRevisionEntity", "{}", "actor_id", R"({"actor_id": null})", nullptr},
    {"SalesOrderRevisionEntity", "{}", "reason", nullptr, "reason"},
    {"ShiftStockReportEntity", "{}", "submitted_at", R"({"submitted_at": null})", nullptr},
    {"ShiftStockReportEntity", "{}", "policy_version", nullptr, "policy_version"},
    {"ExpenseEvidenceEntity", R"({"byte_size": 2048.9})", "", R"({"byte_size": 2048})", nullptr},
};

const ClassInfo& decode_test_info(std::string_view name) { return *entityProbe(name).info; }

TEST(EntityRowDecodeTest, EdgeRowsOfEachClass) {
    for (const EdgeCase& edge : kEdgeCases) {
        const ClassInfo& info = decode_test_info(edge.className);
        std::ostringstream label;
        label << edge.className << " set " << edge.set << " without [" << edge.without << "]";
        SCOPED_TRACE(label.str());
        nlohmann::json row = fullRow(info);
        row.update(nlohmann::json::parse(edge.set));
        std::istringstream without(edge.without);
        for (std::string key; without >> key;) {
            ASSERT_TRUE(row.contains(key)) << key << " is not a field";
            row.erase(key);
        }
        if (edge.failsOn) {
            try {
                entityProbe(info.name).decodeEncode(row);
                ADD_FAILURE() << "decoded, expected to fail on " << edge.failsOn;
            } catch (const orvik_native::codec::DecodeError& error) {
                EXPECT_EQ(error.field(), std::string(info.table) + "." + edge.failsOn) << error.what();
            }
            continue;
        }
        const auto written = entityProbe(info.name).decodeEncode(row);
        EXPECT_EQ(written.size(), info.fields.size());
        const auto expected = nlohmann::ordered_json::parse(edge.expect);
        for (const auto& [key, value] : expected.items()) {
            ASSERT_TRUE(written.contains(key)) << key;
            EXPECT_EQ(written[key], value) << key;
            EXPECT_EQ(jsonCategory(written[key]), jsonCategory(value)) << key;
        }
    }
}

}  // namespace
