#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "orvik_core/imports/import_fields.hpp"
#include "orvik_core/imports/import_parsing.hpp"
#include "orvik_core/imports/import_purchase_orders.hpp"

namespace imports = orvik_core::imports;

namespace {

TEST(ImportParsing, CountsSeparatorsOutsideQuotedSections) {
    const struct {
        const char* text;
        char32_t separator;
        std::int64_t count;
    } cases[] = {
        {"a,b,c", U',', 2},
        {R"(a,"b,c",d)", U',', 2},
        {R"(a,"b "" ,c",d)", U',', 2},  // the doubled quote keeps the section open
        {R"(a,"b""",c)", U',', 2},      // the third quote closes it
        {R"("unclosed,a,b)", U',', 0},
        {"a;b,c", U';', 1},
        {"a\tb\tc", U'\t', 2},
        {"a§b§c", U'§', 2},
        {"", U',', 0},
    };
    for (const auto& c : cases) EXPECT_EQ(imports::count_outside_quotes(c.text, c.separator), c.count) << c.text;
}

TEST(ImportFields, StatusTokensFoldCaseAndSeparatorRuns) {
    const struct {
        const char* text;
        const char* token;
    } cases[] = {
        {"  Part - Shipped ", "part_shipped"},
        {"ON_HOLD", "on_hold"},
        {"a__-  b", "a_b"},
        {"\u00a0Open\u00a0", "open"},
        {"Ärende klar", "ärende_klar"},
        {"", ""},
        {"_x_", "_x_"},
    };
    for (const auto& c : cases) EXPECT_EQ(imports::normalize_status_token(c.text), c.token) << c.text;
}

TEST(ImportPurchaseOrders, StatusWordsMapToTheStoredStatus) {
    const struct {
        const char* text;
        const char* status;
    } cases[] = {
        {"", "sent"},
        {" Open ", "sent"},
        {"STARTED", "sent"},
        {"unfulfilled", "sent"},
        {"Complete", "received"},
        {"completed", "received"},
        {"Fulfilled", "received"},
        {"Canceled", "cancelled"},
        {"cancelled", "cancelled"},
        {"Partially - Received", "partially_received"},
        {"draft", "draft"},
    };
    for (const auto& c : cases) EXPECT_EQ(imports::normalize_purchase_order_status(c.text), c.status) << c.text;
}

}  // namespace
