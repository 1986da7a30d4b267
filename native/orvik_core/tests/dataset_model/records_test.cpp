#include <gtest/gtest.h>

#include <random>
#include <typeinfo>

#include "orvik_common/json/json_writer.hpp"
#include "orvik_core/dataset_model/dataset.hpp"

namespace orvik_core::dataset_model {
namespace {

using nlohmann::json;

std::vector<std::string> keys_of(const json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) keys.push_back(key);
    return keys;
}

std::string words(const std::vector<std::string>& keys) {
    std::string text;
    for (const std::string& key : keys) text += (text.empty() ? "" : " ") + key;
    return text;
}

// Fills every field with a present, random value of its kind.
struct RandomFill {
    std::mt19937& random;
    int depth = 0;

    std::string text() { return "t" + std::to_string(random() % 1000); }
    void operator()(std::string_view, std::string& field) { field = text(); }
    void operator()(std::string_view, std::optional<std::string>& field) { field = random() % 4 ? text() : ""; }
    void operator()(std::string_view, double& field) { field = static_cast<double>(random() % 100000) / 8; }
    void operator()(std::string_view, std::optional<double>& field) { field = static_cast<double>(random() % 1000); }
    void operator()(std::string_view, bool& field) { field = random() % 2; }
    void operator()(std::string_view, std::optional<bool>& field) { field = random() % 2 == 0; }
    void operator()(std::string_view, std::vector<std::string>& field) { field = {text(), "", text()}; }
    void operator()(std::string_view, std::optional<std::vector<std::string>>& field) { field = {{text()}}; }
    void operator()(std::string_view, JsonObject& field) { field.value = {{"k", text()}, {"n", {1, {{"x", 2.5}}}}}; }
    void operator()(std::string_view, std::optional<JsonObject>& field) { field = JsonObject{json::object()}; }
    template <DatasetRecord R>
    void operator()(std::string_view, R& field) {
        fill(field);
    }
    template <DatasetRecord R>
    void operator()(std::string_view, std::optional<R>& field) {
        field.emplace();
        fill(*field);
    }
    template <DatasetRecord R>
    void operator()(std::string_view, std::vector<R>& field) {
        field.assign(depth < 2 ? 2 : 0, R{});
        for (R& element : field) fill(element);
    }
    template <DatasetRecord R>
    void operator()(std::string_view, std::optional<std::vector<R>>& field) {
        field.emplace(1);
        fill(field->front());
    }
    template <class R>
    void fill(R& record) {
        ++depth;
        R::fields(record, *this);
        --depth;
    }
};

template <class R>
std::size_t field_count() {
    std::size_t count = 0;
    R record;
    R::fields(record, [&](std::string_view, auto&) { ++count; });
    return count;
}

// Every record of the model: filled at random, written, read back and written
// again, it must come back equal, with every field under its own key.
template <class... Records>
void check_round_trips(std::mt19937& random) {
    (
        [&] {
            for (int round = 0; round < 20; ++round) {
                Records record;
                RandomFill{random}.fill(record);
                const json written = record.to_json();
                EXPECT_EQ(written.size(), field_count<Records>()) << typeid(Records).name() << ": a key repeats";
                const Records read = Records::from_json(written);
                EXPECT_EQ(read, record) << typeid(Records).name();
                EXPECT_EQ(orvik_common::json::write_json(read.to_json()), orvik_common::json::write_json(written));
                // A copy is deep: changing it leaves the original alone.
                Records copy = record;
                Records::fields(copy, [](std::string_view, auto& field) {
                    if constexpr (std::is_same_v<std::decay_t<decltype(field)>, std::string>) field += "!";
                });
                EXPECT_EQ(record, read);
            }
        }(),
        ...);
}

TEST(DatasetRecordsTest, EveryRecordRoundTripsEveryField) {
    std::mt19937 random(7);
    check_round_trips<Company, AppUser, Location, Sublocation, ProductCategory, UnitOfMeasure, PaymentTerm, TaxCode,
                      DocumentSequence, Product, ProductImage, ProductBomComponent, ProductPrice, PriceLevel,
                      ProductUnit, SupplierProduct, Customer, Supplier, CustomerAddress, SupplierAddress,
                      CustomerContact, SupplierContact, LoyaltyAccount, LoyaltyTransaction, SalesQuoteLine, SalesQuote,
                      SalesOrderLine, SalesOrder, SalesOrderSnapshot, SalesOrderRevision, ShipmentLine, Shipment,
                      Invoice, CustomerPaymentReceiptSnapshot, CustomerPayment, SupplierPayment, PurchaseOrderLine,
                      PurchaseOrder, StockMovement, InventoryBalance, PosShift, CashMovement, TimeEntry, AuditLog,
                      SyncSnapshot, RestaurantArea, RestaurantTable, RestaurantTableState, RestaurantOrderLine,
                      RestaurantOrder, RestaurantKitchenItem, OrvikSettings, OrvikDataset>(random);
}

template <class R>
std::string empty_keys() {
    return words(keys_of(R::from_json(json::object()).to_json()));
}

TEST(DatasetRecordsTest, AnEmptyObjectWritesExactlyTheRequiredKeys) {
    EXPECT_EQ(empty_keys<Company>(), "companyId createdAt currency id name timezone updatedAt version");
    EXPECT_EQ(keys_of(AppUser::from_json(nullptr).to_json()).size(), 9u);
    EXPECT_EQ(keys_of(Location::from_json("x").to_json()).size(), 8u);
    EXPECT_EQ(keys_of(Sublocation::from_json(json::array()).to_json()).size(), 9u);
    EXPECT_EQ(empty_keys<Customer>(),
              "balance billingAddress companyId contactName createdAt creditLimit email id name phone status "
              "updatedAt version");
    EXPECT_EQ(empty_keys<Supplier>(),
              "address companyId contact createdAt email id name outstanding phone status updatedAt version");
    EXPECT_EQ(empty_keys<CustomerAddress>(),
              "city companyId country createdAt customerId id isDefaultBilling isDefaultPurchasing "
              "isDefaultShipping label line1 line2 notes postalCode region type updatedAt version");
    EXPECT_EQ(empty_keys<SupplierAddress>(),
              "city companyId country createdAt id isDefaultBilling isDefaultPurchasing isDefaultShipping label "
              "line1 line2 notes postalCode region supplierId type updatedAt version");
    EXPECT_EQ(empty_keys<CustomerContact>(),
              "companyId createdAt customerId email id isPrimary name notes phone role updatedAt version");
    EXPECT_EQ(empty_keys<SupplierContact>(),
              "companyId createdAt email id isPrimary name notes phone role supplierId updatedAt version");
    EXPECT_EQ(empty_keys<Product>(),
              "category companyId createdAt description id isActive name onHand reorderPoint sku type unit "
              "unitCost unitPrice updatedAt version");
}

TEST(DatasetRecordsTest, PartyVariantsReadOnlyTheirOwnKeys) {
    const json party = {{"customerId", "c1"},
                        {"supplierId", "s1"},
                        {"contactName", "Asha"},
                        {"contact", "Juma"},
                        {"billingAddress", "B"},
                        {"address", "A"},
                        {"creditLimit", 5000},
                        {"outstanding", 7},
                        {"balance", "abc"},
                        {"paymentTermsDays", " 30 "},
                        {"tin", 5},
                        {"vrn", ""}};
    const Customer customer = Customer::from_json(party);
    EXPECT_EQ(customer.contactName, "Asha");
    EXPECT_EQ(customer.creditLimit, 5000.0);
    EXPECT_EQ(customer.balance, 0.0);
    EXPECT_EQ(customer.paymentTermsDays, 30.0);
    EXPECT_FALSE(customer.tin);
    EXPECT_EQ(customer.vrn, "");
    const json supplier = Supplier::from_json(party).to_json();
    EXPECT_EQ(supplier.at("contact"), "Juma");
    EXPECT_EQ(supplier.at("outstanding"), 7.0);
    EXPECT_FALSE(supplier.contains("contactName") || supplier.contains("balance") || supplier.contains("tin"));
    EXPECT_EQ(CustomerAddress::from_json(party).customerId, "c1");
    EXPECT_EQ(SupplierAddress::from_json(party).supplierId, "s1");
    EXPECT_FALSE(SupplierContact::from_json(party).to_json().contains("customerId"));
}

TEST(DatasetRecordsTest, ProductOptionalKindsFollowTheirRules) {
    const struct {
        json value;
        const char* written;  // modifierGroupIds as written, "-" when left out
    } groups[] = {
        {nullptr, "-"}, {json::array(), "[]"},  {"g1", "[]"},
        {7, "[]"},      {json::object(), "[]"}, {json::array({"a", 1, nullptr, "b"}), "[\"a\",\"\",\"\",\"b\"]"},
    };
    for (const auto& c : groups) {
        json source = {{"sku", "S"}};
        if (!c.value.is_null()) source["modifierGroupIds"] = c.value;
        const json written = Product::from_json(source).to_json();
        EXPECT_EQ(
            written.contains("modifierGroupIds") ? orvik_common::json::write_json(written["modifierGroupIds"]) : "-",
            c.written);
    }
    const Product product = Product::from_json({{"trackInventory", false},
                                                {"sellAtPos", 0},
                                                {"recipeYield", " 2.5 "},
                                                {"optionValues", json::array()},
                                                {"sourceMetadata", json::object()},
                                                {"isActive", "true"},
                                                {"onHand", "12"},
                                                {"unitCost", true},
                                                {"parentProductId", ""},
                                                {"brand", 3}});
    EXPECT_EQ(product.trackInventory, false);
    EXPECT_FALSE(product.sellAtPos);
    EXPECT_EQ(product.recipeYield, 2.5);
    EXPECT_FALSE(product.optionValues);
    EXPECT_EQ(product.sourceMetadata, JsonObject{});
    EXPECT_FALSE(product.isActive);
    EXPECT_EQ(product.onHand, 12.0);
    EXPECT_EQ(product.unitCost, 0.0);
    EXPECT_EQ(product.parentProductId, "");
    EXPECT_FALSE(product.brand);
    EXPECT_FALSE(Product::from_json({{"recipeYield", "abc"}}).recipeYield);
    EXPECT_EQ(Product::from_json({{"recipeYield", 0}}).to_json().at("recipeYield"), 0.0);
}

TEST(DatasetRecordsTest, ProductsAreKeyedByTrimmedLowerCaseSku) {
    auto product = [](std::string sku, std::string id) {
        Product p;
        p.sku = std::move(sku);
        p.id = std::move(id);
        return p;
    };
    const ProductsBySku map =
        index_products_by_sku({product(" ABC", "1"), product("abc", "2"), product("Xyz", "3"), product("", "4"),
                               product(" \u00a0", "5"), product("\u00c4PFEL\u03a3", "6")});
    std::vector<std::string> keys;
    for (const auto& [key, value] : map) keys.push_back(key + "=" + value.id);
    EXPECT_EQ(keys, (std::vector<std::string>{"abc=2", "xyz=3", "=5", "\u00e4pfel\u03c2=6"}));
    EXPECT_TRUE(index_products_by_sku({}).empty());
}

TEST(DatasetDocumentTest, AnEmptyObjectGivesEveryCollectionButProductUnits) {
    const json written = OrvikDataset::from_json(json::object()).to_json();
    EXPECT_EQ(written.size(), 44u);
    EXPECT_FALSE(written.contains("productUnits"));
    std::size_t arrays = 0;
    for (const auto& [key, value] : written.items()) arrays += value.is_array() ? 1 : 0;
    EXPECT_EQ(arrays, 41u);
    EXPECT_TRUE(written.at("company").is_object() && written.at("settings").is_object() &&
                written.at("sync").is_object());
    EXPECT_EQ(OrvikDataset::from_json("not an object"), OrvikDataset{});
}

TEST(DatasetDocumentTest, CollectionsKeepEveryElementAndProductUnitsItsPresence) {
    const struct {
        json units;
        const char* written;
    } units[] = {{json::array(), "[]"}, {nullptr, "-"}, {"x", "[]"}};
    for (const auto& c : units) {
        json source = {{"products", json::array({{{"sku", "A"}}, nullptr, {{"sku", "B"}}})},
                       {"customers", {{"name", "not in an array"}}}};
        if (!c.units.is_null()) source["productUnits"] = c.units;
        const OrvikDataset dataset = OrvikDataset::from_json(source);
        ASSERT_EQ(dataset.products.size(), 3u);
        EXPECT_EQ(dataset.products[1], Product{});
        EXPECT_TRUE(dataset.customers.empty());
        const json written = dataset.to_json();
        EXPECT_EQ(written.contains("productUnits") ? orvik_common::json::write_json(written["productUnits"]) : "-",
                  c.written);
        EXPECT_EQ(written.at("products").size(), 3u);
    }
    OrvikDataset first =
        OrvikDataset::from_json({{"salesOrders", json::array({{{"id", "s"}, {"lines", {{{"id", "l"}}}}}})}});
    OrvikDataset copy = first;
    copy.salesOrders[0].lines[0].sku = "changed";
    EXPECT_EQ(first.salesOrders[0].lines[0].sku, "");
}

}  // namespace
}  // namespace orvik_core::dataset_model
