// The entity classes against the store: every class's fields against the
// columns of its table in a freshly made workspace, and every store table
// against the classes. A difference that is not listed below fails.

#include "orvik_native/entities/entity_catalogue.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "orvik_store/schema/schema.hpp"
#include "orvik_store/store/store.hpp"

namespace {

using orvik_native::entities::entityClasses;
using orvik_native::entities::FieldKind;

struct ComparedField {
    std::string key;
    std::string kind;  // text, json, int, real or bool
    bool nullable = false;
};

struct ComparedClass {
    std::string name;
    std::string table;
    std::vector<ComparedField> fields;
};

// Differences that are meant, each with why.
struct KnownDifference {
    const char* text;
    const char* reason;
};

const KnownDifference kKnownDifferences[] = {
    {"store table inventory_balances has no class",
     "on-hand balances are kept by the store's stock step; the App sums movements and never reads the table"},
    {"store table backoffice_operation_receipts has no class",
     "operation receipts are written and admitted by the store alone; the App reads them through no repository"},
};

std::string catalogue_kind_name(FieldKind kind) {
    switch (kind) {
        case FieldKind::Text:
            return "text";
        case FieldKind::Json:
            return "json";
        case FieldKind::Integer:
            return "int";
        case FieldKind::Real:
            return "real";
        case FieldKind::Boolean:
            return "bool";
    }
    return "unknown";
}

std::vector<ComparedClass> catalogue_classes_from_table() {
    std::vector<ComparedClass> out;
    for (const auto& cls : entityClasses()) {
        ComparedClass compared{std::string(cls.name), std::string(cls.table), {}};
        for (const auto& field : cls.fields) {
            compared.fields.push_back({std::string(field.key), catalogue_kind_name(field.kind), field.nullable});
        }
        out.push_back(std::move(compared));
    }
    return out;
}

struct LiveColumn {
    std::string type;  // declared type: TEXT, INTEGER or REAL
    bool notNull = false;
};

std::map<std::string, LiveColumn> catalogue_live_columns(orvik_store::store::Store& store, const std::string& table) {
    std::map<std::string, LiveColumn> columns;
    auto statement =
        store.connection().prepare("PRAGMA table_info(" + orvik_store::sqlite::quote_identifier(table) + ")");
    while (statement.step()) {
        columns[statement.column_text(1)] = LiveColumn{statement.column_text(2), statement.column_int(3) != 0};
    }
    return columns;
}

std::string catalogue_store_kind(const std::string& appKind) {
    if (appKind == "real") return "REAL";
    if (appKind == "int" || appKind == "bool") return "INTEGER";
    return "TEXT";
}

// Every difference between the classes and the store's tables, one line each.
// Nullability counts too: a required field over a column that may hold NULL
// makes every read of such a row fail.
std::vector<std::string> catalogue_differences(const std::vector<ComparedClass>& classes,
                                               orvik_store::store::Store& store) {
    std::vector<std::string> found;
    std::set<std::string> classTables;
    for (const auto& cls : classes) {
        classTables.insert(cls.table);
        const auto columns = catalogue_live_columns(store, cls.table);
        if (columns.empty()) {
            found.push_back("class " + cls.name + ": no store table " + cls.table);
            continue;
        }
        const orvik_store::schema::TableSpec* storeTable = orvik_store::schema::table(cls.table);
        std::set<std::string> keys;
        for (const auto& field : cls.fields) {
            keys.insert(field.key);
            const std::string where = cls.table + "." + field.key;
            auto column = columns.find(field.key);
            if (column == columns.end()) {
                found.push_back("field " + where + " of " + cls.name + " has no store column");
                continue;
            }
            if (column->second.type != catalogue_store_kind(field.kind)) {
                found.push_back("field " + where + " is " + field.kind + ", the column " + column->second.type);
            }
            const orvik_store::schema::ColumnSpec* storeColumn = storeTable ? storeTable->column(field.key) : nullptr;
            if (storeColumn && column->second.type == "INTEGER" &&
                storeColumn->is_boolean() != (field.kind == "bool")) {
                found.push_back("field " + where + " is " + field.kind + ", the column " +
                                (storeColumn->is_boolean() ? "a 0/1 flag" : "a plain integer"));
            }
            if (field.nullable == column->second.notNull) {
                found.push_back(
                    "field " + where +
                    (field.nullable ? " is nullable, the column NOT NULL" : " is required, the column nullable"));
            }
        }
        for (const auto& [name, column] : columns) {
            if (!keys.count(name)) found.push_back("column " + cls.table + "." + name + " has no field in " + cls.name);
        }
    }
    for (const auto& table : orvik_store::schema::tables()) {
        if (!classTables.count(std::string(table.name))) {
            found.push_back("store table " + std::string(table.name) + " has no class");
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

class StoreCatalogueTest : public ::testing::Test {
  protected:
    void SetUp() override { store_ = orvik_store::store::Store::open_memory("co-catalogue"); }
    std::unique_ptr<orvik_store::store::Store> store_;
};

TEST_F(StoreCatalogueTest, ClassesAndStoreTablesAgreeButForTheListedDifferences) {
    const auto found = catalogue_differences(catalogue_classes_from_table(), *store_);
    std::set<std::string> known;
    for (const auto& difference : kKnownDifferences) known.insert(difference.text);
    for (const auto& line : found) EXPECT_TRUE(known.count(line)) << "unlisted difference: " << line;
    for (const auto& line : known) {
        EXPECT_TRUE(std::find(found.begin(), found.end(), line) != found.end())
            << "listed difference no longer seen, remove it: " << line;
    }
}

TEST_F(StoreCatalogueTest, EveryKindOfDifferenceIsReported) {
    auto classes = catalogue_classes_from_table();
    auto product =
        std::find_if(classes.begin(), classes.end(), [](const auto& c) { return c.name == "ProductEntity"; });
    ASSERT_NE(product, classes.end());
    auto& fields = product->fields;
    auto field = [&fields](const std::string& key) -> ComparedField& {
        return *std::find_if(fields.begin(), fields.end(), [&key](const auto& f) { return f.key == key; });
    };
    field("on_hand").kind = "int";      // REAL column
    field("is_active").kind = "int";    // a 0/1 flag read as a count
    field("barcode").nullable = false;  // nullable column
    field("sku").nullable = true;       // NOT NULL column
    fields.push_back({"shelf_life_days", "int", true});
    fields.erase(std::find_if(fields.begin(), fields.end(), [](const auto& f) { return f.key == "brand"; }));
    classes.push_back({"GhostEntity", "ghosts", {{"id", "text", false}}});
    classes.erase(std::find_if(classes.begin(), classes.end(), [](const auto& c) { return c.table == "tax_codes"; }));

    const auto found = catalogue_differences(classes, *store_);
    const std::vector<std::string> expected = {
        "class GhostEntity: no store table ghosts",
        "column products.brand has no field in ProductEntity",
        "field products.barcode is required, the column nullable",
        "field products.is_active is int, the column a 0/1 flag",
        "field products.on_hand is int, the column REAL",
        "field products.shelf_life_days of ProductEntity has no store column",
        "field products.sku is nullable, the column NOT NULL",
        "store table backoffice_operation_receipts has no class",
        "store table inventory_balances has no class",
        "store table tax_codes has no class",
    };
    EXPECT_EQ(found, expected);
}

}  // namespace
