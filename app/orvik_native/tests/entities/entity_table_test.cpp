// The entity table against the family of row classes: names, tables, field
// counts, kinds, hash coverage, defaults and the copy arguments of each class.

#include "entities/entity_table_reader.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using orvik_native::entities::table_test::entityTableFolder;
using orvik_native::entities::table_test::readEntityTables;
using orvik_native::entities::table_test::TableClass;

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

// What a copy of each class can replace: plain arguments (required fields)
// and Value arguments (optional fields). Every other field is always kept.
struct CopyRow {
    const char* name;
    const char* plain;
    const char* value;
};

const CopyRow kListedCopies[] = {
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
};

// Classes whose copy takes an argument for every field.
const std::set<std::string> kCopyAllClasses = {
    "RestaurantKitchenItemEntity",
    "RestaurantOrderLineEntity",
    "SalesQuoteEntity",
    "SalesOrderEntity",
    "CustomerEntity",
    "ProductEntity",
};

std::set<std::string> table_test_word_set(const char* words) {
    std::istringstream in(words);
    std::set<std::string> out;
    for (std::string word; in >> word;) out.insert(word);
    return out;
}

class EntityTableTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { classes_ = readEntityTables(entityTableFolder()); }

    static const TableClass* find(const std::string& name) {
        for (const auto& cls : classes_) {
            if (cls.name == name) return &cls;
        }
        return nullptr;
    }

    static inline std::vector<TableClass> classes_;
};

TEST_F(EntityTableTest, EveryClassOfTheFamilyWithItsTableFieldCountAndHash) {
    std::set<std::string> expected;
    for (const auto& row : kFamily) {
        expected.insert(row.name);
        const TableClass* cls = find(row.name);
        ASSERT_NE(cls, nullptr) << row.name << " is missing from the table";
        EXPECT_EQ(cls->table, row.table) << row.name;
        EXPECT_EQ(cls->fields.size(), row.fields) << row.name;
        EXPECT_EQ(cls->hashed, row.hashed) << row.name;
    }
    std::set<std::string> seen;
    std::size_t total = 0;
    for (const auto& cls : classes_) {
        EXPECT_TRUE(expected.count(cls.name)) << cls.name << " (" << cls.file << ") is not of the family";
        EXPECT_TRUE(seen.insert(cls.name).second) << cls.name << " is listed twice";
        total += cls.fields.size();
    }
    EXPECT_EQ(classes_.size(), 55u);
    EXPECT_EQ(total, 938u);
}

TEST_F(EntityTableTest, KindTotalsOfTheWholeFamily) {
    std::map<std::string, int> totals;
    for (const auto& cls : classes_) {
        for (const auto& field : cls.fields) {
            const bool textual = field.kind == "text" || field.kind == "json";
            totals[(textual ? std::string("text") : field.kind) + (field.nullable && !textual ? "?" : "")] += 1;
        }
    }
    const std::map<std::string, int> expected = {
        {"text", 742}, {"int", 76}, {"int?", 8}, {"real", 77}, {"real?", 15}, {"bool", 19}, {"bool?", 1},
    };
    EXPECT_EQ(totals, expected);
}

TEST_F(EntityTableTest, EveryClassStartsWithTheEntityRowFieldsAndNamesEachKeyOnce) {
    const std::vector<std::pair<std::string, std::string>> base = {
        {"id", "text"},         {"company_id", "text"}, {"created_at", "text"},
        {"updated_at", "text"}, {"version", "int"},     {"deleted_at", "text?"},
    };
    for (const auto& cls : classes_) {
        std::set<std::string> keys;
        for (const auto& field : cls.fields) {
            EXPECT_TRUE(keys.insert(field.key).second) << cls.name << " names " << field.key << " twice";
            EXPECT_TRUE(field.kind == "text" || field.kind == "json" || field.kind == "int" || field.kind == "real" ||
                        field.kind == "bool")
                << cls.name << "." << field.key << " has kind " << field.kind;
        }
        const std::size_t leading = cls.name == "PendingMutationRow" ? 2 : base.size();
        ASSERT_GE(cls.fields.size(), leading) << cls.name;
        for (std::size_t i = 0; i < leading; ++i) {
            const auto& field = cls.fields[i];
            EXPECT_EQ(field.key, base[i].first) << cls.name << " field " << i + 1;
            EXPECT_EQ(field.kind + (field.nullable ? "?" : ""), base[i].second) << cls.name << "." << field.key;
        }
    }
}

TEST_F(EntityTableTest, PendingMutationRowHasNoEntityRowTail) {
    const TableClass* cls = find("PendingMutationRow");
    ASSERT_NE(cls, nullptr);
    std::vector<std::string> keys;
    for (const auto& field : cls->fields) keys.push_back(field.key + " " + field.kind + (field.nullable ? "?" : ""));
    const std::vector<std::string> expected = {
        "id text",        "company_id text", "table text",      "operation text",
        "record_id text", "payload json?",   "created_at text", "sequence int?",
    };
    EXPECT_EQ(keys, expected);
}

TEST_F(EntityTableTest, OnlyTheKnownFieldsCarryADefault) {
    std::set<std::string> defaults;
    for (const auto& cls : classes_) {
        for (const auto& field : cls.fields) {
            if (!field.defaultLiteral) continue;
            EXPECT_FALSE(field.nullable) << cls.name << "." << field.key << ": a nullable field takes no default";
            defaults.insert(cls.name + "." + field.key + "=" + *field.defaultLiteral);
        }
    }
    const std::set<std::string> expected = {
        "SalesOrderLineEntity.unit_factor=1.0",
        "SalesOrderLineEntity.price_overridden=false",
        "SalesQuoteLineEntity.unit_factor=1.0",
        "SalesQuoteLineEntity.price_overridden=false",
        "PurchaseOrderLineEntity.unit_factor=1.0",
        "RestaurantOrderLineEntity.unit_factor=1.0",
        "CustomerEntity.default_discount_percent=0.0",
        "StockMovementEntity.reason_code=\"\"",
        "ProductEntity.sell_at_pos=true",
        "ProductEntity.recipe_mode=\"\"",
        "ProductEntity.recipe_yield=1.0",
    };
    EXPECT_EQ(defaults, expected);
}

TEST_F(EntityTableTest, CopyArgumentsOfEachClassWithAListedCopy) {
    std::set<std::string> listed;
    for (const auto& row : kListedCopies) {
        listed.insert(row.name);
        const TableClass* cls = find(row.name);
        ASSERT_NE(cls, nullptr) << row.name;
        EXPECT_EQ(cls->copy, "listed") << row.name;
        std::set<std::string> plain;
        std::set<std::string> value;
        for (const auto& field : cls->fields) {
            if (field.copyArgument) (field.nullable ? value : plain).insert(field.key);
        }
        EXPECT_EQ(plain, table_test_word_set(row.plain)) << row.name << " plain arguments";
        EXPECT_EQ(value, table_test_word_set(row.value)) << row.name << " Value arguments";
    }
    EXPECT_EQ(listed.size(), 18u);
    for (const auto& cls : classes_) {
        const bool anyArgument =
            std::any_of(cls.fields.begin(), cls.fields.end(), [](const auto& field) { return field.copyArgument; });
        if (kCopyAllClasses.count(cls.name)) {
            EXPECT_EQ(cls.copy, "all") << cls.name;
            EXPECT_FALSE(anyArgument) << cls.name << ": arg marks mean nothing on a copy of every field";
        } else if (!listed.count(cls.name)) {
            EXPECT_EQ(cls.copy, "none") << cls.name;
            EXPECT_FALSE(anyArgument) << cls.name << " has no copy, yet marks arguments";
        }
    }
}

}  // namespace
