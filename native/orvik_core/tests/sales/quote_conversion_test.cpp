#include <gtest/gtest.h>

#include "orvik_core/text/js_number.hpp"
#include "orvik_core/sales/quote_conversion.hpp"

namespace sales = orvik_core::sales;

namespace {

sales::ConvertibleQuote quote(const char* status, std::size_t lines, const char* remarks = "") {
    sales::ConvertibleQuote q;
    q.id = "q1";
    q.number = "Q-1";
    q.status = status;
    q.customer_id = "c1";
    q.customer = "Amina";
    q.remarks = remarks;
    q.total = orvik_core::text::js_to_number("1,500", 0);
    q.line_count = lines;
    return q;
}

TEST(QuoteConversion, Plans) {
    EXPECT_EQ(std::get<sales::Refused>(sales::plan_quote_conversion(std::nullopt, {})).reason, "missing");
    EXPECT_EQ(std::get<sales::Refused>(sales::plan_quote_conversion(quote("expired", 2), {})).reason, "status");
    EXPECT_EQ(std::get<sales::Refused>(sales::plan_quote_conversion(quote("cancelled", 0), {})).reason, "status");
    EXPECT_EQ(std::get<sales::Refused>(sales::plan_quote_conversion(quote("sent", 0), {})).reason, "empty");
    EXPECT_TRUE(std::holds_alternative<sales::ToConvert>(sales::plan_quote_conversion(quote("Expired", 1), {})));

    EXPECT_EQ(sales::quote_conversion_note("Q-1"), "Converted from Q-1");
    const auto done = sales::plan_quote_conversion(
        quote("sent", 1), {{"o1", "misc"}, {"o2", "Converted from Q-10. rush"}, {"o3", "Converted from Q-1"}});
    EXPECT_EQ(std::get<sales::AlreadyConverted>(done).order_id, "o2");

    const auto plain =
        std::get<sales::ToConvert>(sales::plan_quote_conversion(quote("sent", 1), {{"o1", "converted from q-1"}}));
    EXPECT_EQ(plain.remarks, "Converted from Q-1");
    EXPECT_EQ(plain.total, 1500);
    EXPECT_EQ(plain.subtotal, 0);
    EXPECT_EQ(plain.quote_status, "accepted");
    EXPECT_EQ(plain.order_status, "open");
    EXPECT_EQ(plain.terms, "Due on receipt");
    EXPECT_EQ(plain.customer, "Amina");
    EXPECT_EQ(std::get<sales::ToConvert>(sales::plan_quote_conversion(quote("sent", 1, " call first"), {})).remarks,
              "Converted from Q-1.  call first");
}

}  // namespace
