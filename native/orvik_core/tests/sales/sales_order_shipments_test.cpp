#include "orvik_core/sales/sales_order_shipments.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "orvik_common/json/json_fields.hpp"
#include "orvik_common/json/json_writer.hpp"
#include "orvik_core/sales/document_numbering.hpp"

namespace sales = orvik_core::sales;
using nlohmann::json;

namespace {

std::vector<sales::ShipmentRow> rows() {
    return {{"Rice 5kg", 10, "p1", "Rice", 4, 6, "R5"},
            {"Oil 1l", 3, "p2", "Oil", 0, 3, "O1"},
            {"Salt", 2, "p3", "Salt", 2, 0, "S1"}};
}

TEST(ShipmentPlan, BoundsByRemaining) {
    const auto plan = sales::plan_shipment({{"p1", 3, std::string(" box 1 ")},
                                            {"p1", 3, std::nullopt},
                                            {"p2", 1, std::nullopt},
                                            {"zz", 1, std::nullopt},
                                            {"p3", -1, std::nullopt},
                                            {"p1", 1, std::nullopt}},
                                           rows());
    ASSERT_EQ(plan.size(), 2u);
    EXPECT_EQ(plan[0].quantity, 3);
    EXPECT_EQ(plan[0].package_number, "box 1");
    EXPECT_EQ(plan[1].quantity, 1);
    EXPECT_EQ(plan[1].package_number, "");
}

TEST(ShipmentHelpers, FieldReaders) {
    const json v = {{"a", "x"}, {"n", 5}};
    EXPECT_EQ(orvik_common::json::Fields(v).optional_text("a"), "x");
    EXPECT_FALSE(orvik_common::json::Fields(v).optional_text("n").has_value());
    EXPECT_FALSE(orvik_common::json::Fields(json::array()).optional_text("a").has_value());
    const json padded = "  y ";
    EXPECT_EQ(sales::or_empty(&padded), "  y ");
    EXPECT_EQ(sales::trimmed_or_empty(&padded), "y");
    EXPECT_EQ(sales::or_empty(nullptr), "");
    EXPECT_TRUE(sales::lines(&v).empty());
}

json request(json lines) {
    return {{"salesOrderId", 42},     {"shippedAt", " 2024-05-01 "}, {"carrier", "  DHL "},      {"method", 7},
            {"trackingNumber", "T1"}, {"remarks", " fragile "},      {"lines", std::move(lines)}};
}

TEST(ShipmentRecord, BuildsNumberedRecord) {
    const json settings = {{"numbering", {{"shipmentPrefix", "shp"}, {"minDigits", 3}}}};
    const std::vector<json> existing = {{{"number", "SHP-007"}}, {{"id", "x"}}};
    const auto record =
        sales::build_shipment_record("co1",
                                     request({{{"productId", "zz"}, {"quantity", 1}},
                                              {{"productId", "p1"}, {"quantity", "2"}, {"packageNumber", " B1 "}},
                                              {{"productId", "p3"}, {"quantity", 5}}}),
                                     {"ship-1-1"}, "2024-05-01T10:00:00.000Z", rows(), settings, "ship-1", existing);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(
        orvik_common::json::write_json(*record),
        R"({"cancelReason":"","cancelledAt":null,"carrier":"DHL","companyId":"co1","createdAt":"2024-05-01T10:00:00.000Z","deletedAt":null,"id":"ship-1","lines":[{"description":"Rice 5kg","id":"ship-1-1","packageNumber":"B1","productId":"p1","quantity":2,"sku":"R5"},{"description":"Salt","id":"","packageNumber":"","productId":"p3","quantity":2,"sku":"S1"}],"method":"","number":"SHP-008","packageNumber":"","remarks":"fragile","salesOrderId":42,"shippedAt":" 2024-05-01 ","shippingAddress":"","shippingAddressId":null,"status":"shipped","trackingNumber":"T1","trackingUrl":"","updatedAt":"2024-05-01T10:00:00.000Z","version":1})");

    const auto defaults = sales::build_shipment_record("co1", request({{{"productId", "p3"}, {"quantity", 1}}}), {},
                                                       "now", rows(), json::object(), "s", {});
    ASSERT_TRUE(defaults.has_value());
    EXPECT_EQ((*defaults)["number"], "DOC-0001");

    // The number follows the one configured-number rule of every document.
    struct Case {
        json numbering;
        const char* number;
    };
    const Case cases[] = {{{{"shipmentPrefix", "shp"}, {"minDigits", "abc"}}, "SHP-1"},
                          {{{"shipmentPrefix", "w-1"}, {"minDigits", 2}}, "DOC-01"},
                          {{{"shipmentPrefix", "\xEF\xAC\x81sh"}, {"minDigits", 12}}, "FISH-00000001"},
                          {{{"shipmentPrefix", nullptr}, {"minDigits", nullptr}}, "DOC-0001"}};
    for (const auto& c : cases) {
        const auto numbered = sales::build_shipment_record("co1", request({{{"productId", "p3"}, {"quantity", 1}}}), {},
                                                           "now", rows(), {{"numbering", c.numbering}}, "s", {});
        ASSERT_TRUE(numbered.has_value());
        EXPECT_EQ((*numbered)["number"], c.number) << c.numbering.dump();
        EXPECT_EQ((*numbered)["number"],
                  sales::next_configured_document_number(c.numbering["shipmentPrefix"], c.numbering["minDigits"], {}));
    }
}

TEST(ShipmentRecord, NothingToShip) {
    const json settings = json::object();
    for (const json& lines :
         {json::array({{{"productId", "zz"}, {"quantity", 1}}}),
          json::array({{{"productId", "p1"}, {"quantity", 0}}, {{"productId", "p3"}, {"quantity", -2}}}),
          json::array({{{"productId", "p2"}, {"quantity", 1}}}), json("x")}) {
        EXPECT_FALSE(
            sales::build_shipment_record("co", request(lines), {}, "now", rows(), settings, "s", {}).has_value())
            << lines;
    }
    json without = request(json::array());
    without.erase("lines");
    EXPECT_FALSE(sales::build_shipment_record("co", without, {}, "now", rows(), settings, "s", {}).has_value());
}

}  // namespace
