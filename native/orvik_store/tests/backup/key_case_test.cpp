#include "orvik_store/backup/key_case.hpp"

#include <gtest/gtest.h>

namespace {

using orvik_store::backup::camel_case;
using orvik_store::backup::snake_case;

TEST(KeyCaseTest, CamelCaseDropsEveryUnderscoreAndRaisesWhatFollows) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"shipping_address_id", "shippingAddressId"},
        {"id", "id"},
        {"", ""},
        {"trailing_", "trailing"},
        {"double__under", "doubleUnder"},
        {"_leading", "Leading"},
        {"line_2_total", "line2Total"},
        {"already_Upper", "alreadyUpper"},
        {"caf\xc3\xa9_name", "caf\xc3\xa9Name"},
    };
    for (const auto& c : cases) EXPECT_EQ(camel_case(c.in), c.out) << c.in;
}

TEST(KeyCaseTest, SnakeCaseMarksEveryCapital) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"trackingUrl", "tracking_url"},
        {"shippingAddressId", "shipping_address_id"},
        {"id", "id"},
        {"URL", "_u_r_l"},
        {"already_snake", "already_snake"},
    };
    for (const auto& c : cases) EXPECT_EQ(snake_case(c.in), c.out) << c.in;
}

TEST(KeyCaseTest, ShipmentColumnsSurviveTheRoundTrip) {
    for (const char* column : {"id",
                               "company_id",
                               "created_at",
                               "updated_at",
                               "version",
                               "deleted_at",
                               "number",
                               "sales_order_id",
                               "status",
                               "shipped_at",
                               "carrier",
                               "method",
                               "tracking_number",
                               "tracking_url",
                               "shipping_address_id",
                               "shipping_address",
                               "package_number",
                               "remarks",
                               "cancelled_at",
                               "cancel_reason",
                               "lines"})
        EXPECT_EQ(snake_case(camel_case(column)), column);
}

}  // namespace
