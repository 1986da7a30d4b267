// The generated catalogue against the family of row classes: names, tables,
// field counts, kinds, hash coverage and the fields that carry a default.

#include "orvik_native/entities/entity_catalogue.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

using orvik_native::entities::ClassInfo;
using orvik_native::entities::entityClasses;
using orvik_native::entities::FieldInfo;
using orvik_native::entities::FieldKind;

struct FamilyRow {
    const char* name;
    const char* table;
    std::size_t fields;
    bool hashed;
};

// The whole family: every class, its store table, the number of fields that
// equality compares and whether it has a hash code.
const FamilyRow kFamily[] = {
    {"AppUserEntity", "app_users", 10, true},
    {"ApprovalPolicy", "approval_policies", 12, true},
    {"AuditLogEntity", "audit_logs", 12, false},
    {"CashMovementEntity", "cash_movements", 12, true},
    {"CustomerEntity", "customers", 22, true},
    {"CustomerPaymentEntity", "customer_payments", 28, true},
    {"DigitalReceiptDeliveryEntity", "digital_receipt_deliveries", 18, true},
    {"ExpenseCategoryEntity", "expense_categories", 8, true},
    {"ExpenseCommandReceiptEntity", "expense_command_receipts", 11, true},
    {"ExpenseEntity", "expenses", 23, true},
    {"ExpenseEvidenceEntity", "expense_evidence", 14, true},
    {"ExpensePaymentEntity", "expense_payments", 18, true},
    {"InvoiceEntity", "invoices", 14, true},
    {"LocalCredentialEntity", "local_credentials", 15, true},
    {"LocationEntity", "locations", 9, true},
    {"LoyaltyAccountEntity", "loyalty_accounts", 11, false},
    {"LoyaltyTransactionEntity", "loyalty_transactions", 13, true},
    {"OperationAuthority", "operation_authorities", 14, true},
    {"PendingMutationRow", "pending_mutations", 8, true},
    {"PosApprovalRequestEntity", "pos_approval_requests", 37, true},
    {"PosShiftEntity", "pos_shifts", 19, true},
    {"PriceLevelEntity", "price_levels", 16, true},
    {"ProductBomComponentEntity", "product_bom_components", 11, true},
    {"ProductCategoryEntity", "product_categories", 10, true},
    {"ProductEntity", "products", 38, true},
    {"ProductImageEntity", "product_images", 18, true},
    {"ProductPriceEntity", "product_prices", 15, true},
    {"ProductUnitEntity", "product_units", 15, true},
    {"PurchaseOrderEntity", "purchase_orders", 20, true},
    {"PurchaseOrderLineEntity", "purchase_order_lines", 20, true},
    {"PurchaseRequisitionEntity", "purchase_requisitions", 16, true},
    {"PurchaseRequisitionLineEntity", "purchase_requisition_lines", 17, true},
    {"ReplenishmentCommandReceiptEntity", "replenishment_command_receipts", 12, true},
    {"ReservationEntity", "reservations", 19, true},
    {"RestaurantAreaEntity", "restaurant_areas", 9, true},
    {"RestaurantKitchenItemEntity", "restaurant_kitchen_items", 20, true},
    {"RestaurantOrderEntity", "restaurant_orders", 40, true},
    {"RestaurantOrderLineEntity", "restaurant_order_lines", 22, true},
    {"RestaurantTableEntity", "restaurant_tables", 18, true},
    {"RestaurantTableStateEntity", "restaurant_table_states", 9, true},
    {"SalesOrderEntity", "sales_orders", 25, true},
    {"SalesOrderLineEntity", "sales_order_lines", 26, true},
    {"SalesOrderRevisionEntity", "sales_order_revisions", 13, true},
    {"SalesQuoteEntity", "sales_quotes", 17, true},
    {"SalesQuoteLineEntity", "sales_quote_lines", 23, true},
    {"SettingsEntity", "company_settings", 11, false},
    {"ShiftStockReportEntity", "shift_stock_reports", 15, true},
    {"ShiftStockReportLineEntity", "shift_stock_report_lines", 14, true},
    {"ShipmentEntity", "shipments", 21, true},
    {"StockMovementEntity", "stock_movements", 31, true},
    {"SublocationEntity", "sublocations", 11, true},
    {"SupplierEntity", "suppliers", 17, true},
    {"SupplierPaymentEntity", "supplier_payments", 18, true},
    {"TaxCodeEntity", "tax_codes", 12, true},
    {"TimeEntryEntity", "time_entries", 11, false},
};

std::string table_test_kind(const FieldInfo& field) {
    std::string name;
    switch (field.kind) {
        case FieldKind::Text:
            name = "text";
            break;
        case FieldKind::Json:
            name = "json";
            break;
        case FieldKind::Integer:
            name = "int";
            break;
        case FieldKind::Real:
            name = "real";
            break;
        case FieldKind::Boolean:
            name = "bool";
            break;
    }
    return field.nullable ? name + "?" : name;
}

const ClassInfo* table_test_find(std::string_view name) {
    for (const auto& cls : entityClasses()) {
        if (cls.name == name) return &cls;
    }
    return nullptr;
}

TEST(EntityTableTest, EveryClassOfTheFamilyWithItsTableFieldCountAndHash) {
    std::set<std::string, std::less<>> expected;
    for (const auto& row : kFamily) {
        expected.insert(row.name);
        const ClassInfo* cls = table_test_find(row.name);
        ASSERT_NE(cls, nullptr) << row.name << " is missing from the table";
        EXPECT_EQ(cls->table, row.table) << row.name;
        EXPECT_EQ(cls->fields.size(), row.fields) << row.name;
        EXPECT_EQ(cls->hashed, row.hashed) << row.name;
    }
    std::set<std::string_view> seen;
    std::size_t total = 0;
    for (const auto& cls : entityClasses()) {
        EXPECT_TRUE(expected.count(cls.name)) << cls.name << " is not of the family";
        EXPECT_TRUE(seen.insert(cls.name).second) << cls.name << " is listed twice";
        total += cls.fields.size();
    }
    EXPECT_EQ(entityClasses().size(), 55u);
    EXPECT_EQ(total, 938u);
}

TEST(EntityTableTest, KindTotalsOfTheWholeFamily) {
    std::map<std::string, int> totals;
    for (const auto& cls : entityClasses()) {
        for (const auto& field : cls.fields) {
            // Texts count together, optional or not, JSON text included.
            const bool textual = field.kind == FieldKind::Text || field.kind == FieldKind::Json;
            totals[textual ? std::string("text") : table_test_kind(field)] += 1;
        }
    }
    const std::map<std::string, int> expected = {
        {"text", 742}, {"int", 76}, {"int?", 8}, {"real", 77}, {"real?", 15}, {"bool", 19}, {"bool?", 1},
    };
    EXPECT_EQ(totals, expected);
}

TEST(EntityTableTest, EveryClassStartsWithTheEntityRowFieldsAndNamesEachKeyOnce) {
    const std::vector<std::pair<std::string, std::string>> base = {
        {"id", "text"},         {"company_id", "text"}, {"created_at", "text"},
        {"updated_at", "text"}, {"version", "int"},     {"deleted_at", "text?"},
    };
    for (const auto& cls : entityClasses()) {
        std::set<std::string_view> keys;
        for (const auto& field : cls.fields) {
            EXPECT_TRUE(keys.insert(field.key).second) << cls.name << " names " << field.key << " twice";
        }
        const std::size_t leading = cls.name == "PendingMutationRow" ? 2 : base.size();
        ASSERT_GE(cls.fields.size(), leading) << cls.name;
        for (std::size_t i = 0; i < leading; ++i) {
            const auto& field = cls.fields[i];
            EXPECT_EQ(field.key, base[i].first) << cls.name << " field " << i + 1;
            EXPECT_EQ(table_test_kind(field), base[i].second) << cls.name << "." << field.key;
        }
    }
}

TEST(EntityTableTest, PendingMutationRowHasNoEntityRowTail) {
    const ClassInfo* cls = table_test_find("PendingMutationRow");
    ASSERT_NE(cls, nullptr);
    std::vector<std::string> keys;
    for (const auto& field : cls->fields) keys.push_back(std::string(field.key) + " " + table_test_kind(field));
    const std::vector<std::string> expected = {
        "id text",        "company_id text", "table text",      "operation text",
        "record_id text", "payload json?",   "created_at text", "sequence int?",
    };
    EXPECT_EQ(keys, expected);
}

TEST(EntityTableTest, OnlyTheKnownFieldsCarryADefault) {
    std::set<std::string> defaults;
    for (const auto& cls : entityClasses()) {
        for (const auto& field : cls.fields) {
            if (!field.hasDefault) continue;
            EXPECT_FALSE(field.nullable) << cls.name << "." << field.key << ": a nullable field takes no default";
            defaults.insert(std::string(cls.name) + "." + std::string(field.key));
        }
    }
    const std::set<std::string> expected = {
        "SalesOrderLineEntity.unit_factor",
        "SalesOrderLineEntity.price_overridden",
        "SalesQuoteLineEntity.unit_factor",
        "SalesQuoteLineEntity.price_overridden",
        "PurchaseOrderLineEntity.unit_factor",
        "RestaurantOrderLineEntity.unit_factor",
        "CustomerEntity.default_discount_percent",
        "StockMovementEntity.reason_code",
        "ProductEntity.sell_at_pos",
        "ProductEntity.recipe_mode",
        "ProductEntity.recipe_yield",
    };
    EXPECT_EQ(defaults, expected);
}

}  // namespace
