// Value behaviour of particular store classes: the text form of a known row,
// which classes hash, and rows that must not compare equal.

#include "entities/entity_probe.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "orvik_native/entities/entities.hpp"

namespace orvik_native::entities {
namespace {

using probe::entityProbe;
using probe::fullRow;

template <class T>
T value_test_full_row() {
    return T::fromJson(fullRow(*entityProbe(T::entityName).info));
}

template <class T>
T value_test_with(std::string_view key, const nlohmann::json& value) {
    nlohmann::json row = fullRow(*entityProbe(T::entityName).info);
    row[std::string(key)] = value;
    return T::fromJson(row);
}

TEST(EntityValueTest, AProductCategoryReadsAsItsClassNameAndEveryFieldInOrder) {
    const auto category = ProductCategoryEntity::fromJson(nlohmann::json::parse(R"({
        "id": "cat-1", "company_id": "co-1", "created_at": "2024-05-01T08:00:00.000Z",
        "updated_at": "2024-05-01T08:00:00.000Z", "version": 2, "name": "Drinks"})"));
    EXPECT_EQ(category.toString(),
              "ProductCategoryEntity({id: cat-1, company_id: co-1, created_at: 2024-05-01T08:00:00.000Z, "
              "updated_at: 2024-05-01T08:00:00.000Z, version: 2, deleted_at: null, name: Drinks, parent_id: null, "
              "color: null, icon: null})");
}

TEST(EntityValueTest, ARestaurantOrderReadsWithFortyEntriesInKeyOrder) {
    nlohmann::json row = fullRow(*entityProbe("RestaurantOrderEntity").info);
    row.erase("deleted_at");
    const auto order = RestaurantOrderEntity::fromJson(row);
    const std::string text = order.toString();
    ASSERT_TRUE(text.starts_with("RestaurantOrderEntity({")) << text;
    ASSERT_TRUE(text.ends_with("})")) << text;
    EXPECT_NE(text.find(", deleted_at: null, "), std::string::npos) << text;
    // Entries in key order: each key appears after the one before it.
    std::size_t at = 0;
    std::size_t entries = 0;
    const auto written = order.toJson();
    for (const auto& [key, value] : written.items()) {
        const auto found = text.find((entries == 0 ? "({" : ", ") + key + ": ", at);
        ASSERT_NE(found, std::string::npos) << key << " missing or out of order";
        at = found + key.size();
        ++entries;
    }
    EXPECT_EQ(entries, 40u);
}

TEST(EntityValueTest, AProductPictureWritesItsEighteenKeysInOrderWithAbsentSizesAsNull) {
    nlohmann::json row = fullRow(*entityProbe("ProductImageEntity").info);
    row.erase("width");
    row.erase("height");
    const auto written = ProductImageEntity::fromJson(row).toJson();
    std::vector<std::string> keys;
    for (const auto& [key, value] : written.items()) keys.push_back(key);
    const std::vector<std::string> expected = {
        "id",           "company_id", "created_at", "updated_at", "version",         "deleted_at",
        "product_id",   "media_id",   "role",       "sort_order", "alt_text",        "original_filename",
        "content_type", "byte_size",  "width",      "height",     "checksum_sha256", "status",
    };
    EXPECT_EQ(keys, expected);
    EXPECT_TRUE(written["width"].is_null());
    EXPECT_TRUE(written["height"].is_null());
}

template <class T>
concept ValueTestHashed = requires(const T& row) {
    { row.hashCode() } -> std::convertible_to<std::size_t>;
    std::hash<T>{}(row);
};

template <class... T>
std::set<std::string> value_test_unhashed(EntityList<T...>) {
    std::set<std::string> names;
    ((ValueTestHashed<T> ? void() : void(names.insert(std::string(T::entityName)))), ...);
    return names;
}

TEST(EntityValueTest, AllButFourClassesHaveAHashCode) {
    const std::set<std::string> expected = {"AuditLogEntity", "SettingsEntity", "LoyaltyAccountEntity",
                                            "TimeEntryEntity"};
    EXPECT_EQ(value_test_unhashed(AllEntityClasses{}), expected);
}

TEST(EntityValueTest, ASetOfRowsKeepsOneOfEqualRowsAndTellsChangedOnesApart) {
    const auto product = value_test_full_row<ProductEntity>();
    const auto saved = product.copyWith({.updatedAt = "2024-06-01T00:00:00.000Z", .version = product.version() + 1});
    std::unordered_set<ProductEntity> selection{product, value_test_full_row<ProductEntity>()};
    EXPECT_EQ(selection.size(), 1u);
    selection.insert(saved);
    EXPECT_EQ(selection.size(), 2u);
}

TEST(EntityValueTest, RealFieldsCompareAsNumbers) {
    const auto zero = value_test_with<ProductEntity>("on_hand", 0.0);
    const auto negativeZero = value_test_with<ProductEntity>("on_hand", -0.0);
    EXPECT_TRUE(zero == negativeZero);
    EXPECT_EQ(zero.hashCode(), negativeZero.hashCode());
    EXPECT_NE(zero.toString().find("on_hand: 0.0,"), std::string::npos);
    EXPECT_NE(negativeZero.toString().find("on_hand: -0.0,"), std::string::npos);

    const auto countedLine = [] {
        return ShiftStockReportLineEntity({.id = "l-1",
                                           .companyId = "co-1",
                                           .createdAt = "t",
                                           .updatedAt = "t",
                                           .version = 1,
                                           .reportId = "r-1",
                                           .productId = "p-1",
                                           .productName = "Soap",
                                           .unit = "pcs",
                                           .expectedQuantity = std::numeric_limits<double>::quiet_NaN(),
                                           .observedRevision = "rev-1"});
    };
    const auto counted = countedLine();
    const auto twin = countedLine();
    EXPECT_TRUE(counted == counted);
    EXPECT_FALSE(counted == twin);
}

TEST(EntityValueTest, AbsentDiffersFromEmptyAndZero) {
    const auto absent = value_test_with<ProductEntity>("barcode", nullptr);
    const auto empty = value_test_with<ProductEntity>("barcode", "");
    EXPECT_FALSE(absent == empty);
    EXPECT_NE(absent.toString().find("barcode: null, "), std::string::npos);
    EXPECT_NE(empty.toString().find("barcode: , "), std::string::npos);
    EXPECT_FALSE(value_test_with<ProductImageEntity>("width", nullptr) ==
                 value_test_with<ProductImageEntity>("width", 0));
    EXPECT_FALSE(value_test_with<RestaurantOrderEntity>("delivery_fee_taxed", nullptr) ==
                 value_test_with<RestaurantOrderEntity>("delivery_fee_taxed", false));
}

TEST(EntityValueTest, JsonTextComparesAsText) {
    const auto a = value_test_with<PosApprovalRequestEntity>("payload_json", R"({"a":1,"b":2})");
    EXPECT_FALSE(a == value_test_with<PosApprovalRequestEntity>("payload_json", R"({"b":2,"a":1})"));
    EXPECT_FALSE(a == value_test_with<PosApprovalRequestEntity>("payload_json", R"({"a": 1, "b": 2})"));
    EXPECT_TRUE(a == value_test_with<PosApprovalRequestEntity>("payload_json", R"({"a":1,"b":2})"));
    EXPECT_FALSE(value_test_with<SettingsEntity>("currency", "TZS") ==
                 value_test_with<SettingsEntity>("currency", "tzs"));
    EXPECT_FALSE(value_test_with<SettingsEntity>("currency", "TZS") ==
                 value_test_with<SettingsEntity>("currency", "TZS "));
}

TEST(EntityValueTest, RowsOfTwoClassesAreNeverEqualEvenWithTheSameValues) {
    nlohmann::json row = fullRow(*entityProbe("SalesOrderLineEntity").info);
    row["sales_quote_id"] = row["sales_order_id"];
    const auto orderLine = SalesOrderLineEntity::fromJson(row);
    const auto quoteLine = SalesQuoteLineEntity::fromJson(row);
    EXPECT_EQ(orderLine.id(), quoteLine.id());
    EXPECT_FALSE(orderLine == quoteLine);
    EXPECT_FALSE(quoteLine == orderLine);
}

}  // namespace
}  // namespace orvik_native::entities
