#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "orvik_core/stock/return_locations.hpp"

namespace stock = orvik_core::stock;
using nlohmann::json;

namespace {

stock::LocatedMovement mv(const std::string& id, const std::string& type, double qty, const std::string& location,
                          const std::string& created, const std::string& product = "p",
                          const std::string& doc = "SO1") {
    stock::LocatedMovement m;
    m.id = id;
    m.product_id = product;
    m.type = type;
    m.qty = qty;
    m.location_id = location;
    m.location = "Shop " + location;
    m.related_document_id = doc;
    m.created_at = created;
    return m;
}

std::vector<stock::LocatedMovement> sold_at_a_and_b() {
    return {mv("s1", "sale", -5, "B", "2024-01-01T10:00"), mv("s2", "sale", -3, "A", "2024-01-02T10:00")};
}

}  // namespace

TEST(ReturnLocationsTest, SpreadsOverPlacesLatestSaleFirst) {
    EXPECT_EQ(stock::allocate_return(sold_at_a_and_b(), "SO1", "p", 4),
              (std::vector<stock::ReturnPortion>{{"A", "Shop A", 3}, {"B", "Shop B", 1}}));
    EXPECT_EQ(stock::allocate_return(sold_at_a_and_b(), "SO1", "p", 10),
              (std::vector<stock::ReturnPortion>{{"A", "Shop A", 5}, {"B", "Shop B", 5}}));
    auto with_return = sold_at_a_and_b();
    with_return.push_back(mv("r1", "sales_return", 2, "A", "2024-01-03T10:00"));
    EXPECT_EQ(stock::allocate_return(with_return, "SO1", "p", 4),
              (std::vector<stock::ReturnPortion>{{"A", "Shop A", 1}, {"B", "Shop B", 3}}));
    EXPECT_TRUE(stock::allocate_return(sold_at_a_and_b(), "SO1", "p", 0).empty());
}

TEST(ReturnLocationsTest, FullPlacesSendTheWholeReturnToTheLatestSalePlace) {
    auto full = sold_at_a_and_b();
    full.push_back(mv("r1", "sales_return", 3, "A", "2024-01-03T10:00"));
    full.push_back(mv("r2", "sales_return", 5, "B", "2024-01-03T10:00"));
    EXPECT_EQ(stock::allocate_return(full, "SO1", "p", 2), (std::vector<stock::ReturnPortion>{{"A", "Shop A", 2}}));
    // A full latest place gets the leftover put at the front.
    auto a_full = sold_at_a_and_b();
    a_full.push_back(mv("r1", "sales_return", 3, "A", "2024-01-03T10:00"));
    EXPECT_EQ(stock::allocate_return(a_full, "SO1", "p", 7),
              (std::vector<stock::ReturnPortion>{{"A", "Shop A", 2}, {"B", "Shop B", 5}}));
}

TEST(ReturnLocationsTest, FallbackAndIgnoredMovements) {
    std::vector<stock::LocatedMovement> other_product{mv("s1", "sale", -2, "C", "2024-01-05", "q"),
                                                      mv("s0", "sale", -2, "D", "2024-01-04", "q")};
    EXPECT_EQ(stock::allocate_return(other_product, "SO1", "p", 3),
              (std::vector<stock::ReturnPortion>{{"C", "Shop C", 3}}));
    EXPECT_TRUE(stock::allocate_return(other_product, "SO2", "p", 3).empty());
    auto deleted = mv("s1", "sale", -2, "A", "2024-01-05");
    deleted.deleted_at = "2024-01-06";
    auto blank = mv("s2", "sale", -2, "  ", "2024-01-05");
    auto elsewhere = mv("s3", "sale", -2, "E", "2024-01-05", "p", "SO9");
    EXPECT_TRUE(stock::allocate_return({deleted, blank, elsewhere}, "SO1", "p", 1).empty());
}

TEST(ReturnLocationsTest, ReadsAndWritesJson) {
    auto m = stock::LocatedMovement::from_value(json::parse(
        R"({"id":"s1","productId":"p","type":"sale","qty":"-2","locationId":"A","location":"Shop A","relatedDocumentId":"SO1","createdAt":"t","deletedAt":null})"));
    EXPECT_EQ(m.qty, -2);
    EXPECT_FALSE(m.deleted_at);
    EXPECT_EQ(*m.related_document_id, "SO1");
    EXPECT_EQ(stock::portions_text({{"A", "Shop \"A\"", 2}}),
              R"([{"locationId":"A","location":"Shop \"A\"","quantity":2.0}])");
}
