#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "orvik_core/reports/date_only.hpp"
#include "orvik_core/accounts/party_terms.hpp"

namespace accounts = orvik_core::accounts;
using nlohmann::json;

namespace {

TEST(PartyTerms, ReadTermsDays) {
    const std::optional<std::int64_t> none;
    const struct {
        const char* text;
        std::optional<std::int64_t> days;
    } cases[] = {
        {"Net 30", 30},
        {"NET30", 30},
        {"n7", 7},
        {"14 days", 14},
        {"45d", 45},
        {"Due on Receipt", 0},
        {"COD", 0},
        {"30", 30},
        {"30.0", 30},
        {"7.5", none},
        {"net -5", none},
        {"", none},
        {"   ", none},
        {"1e2", 100},
        {"1/10 net 30", 30},
        {"30 day", 30},
        {"net\u00a015", 15},
        {"cash on delivery", 0},
        {"c.o.d.", 0},
        {"soon", none},
        {"-5", none},
        {"Infinity", none},
        {"day", none},
        {"400 days", 400},
        {"net 99999999999999999999", std::numeric_limits<std::int64_t>::max()},
    };
    for (const auto& c : cases) EXPECT_EQ(accounts::read_terms_days(c.text), c.days) << c.text;
    EXPECT_EQ(accounts::order_terms_days("Net 30"), 30);
    EXPECT_EQ(accounts::terms_days_from_text("400 days"), none);
    EXPECT_EQ(accounts::terms_days_from_text("365 days"), 365);
    EXPECT_EQ(accounts::order_terms_text(none), "");
    EXPECT_EQ(accounts::order_terms_text(0), "Due on receipt");
    EXPECT_EQ(accounts::order_terms_text(30), "Net 30");
}

TEST(PartyTerms, DueDates) {
    EXPECT_EQ(accounts::invoice_due_date("2024-01-31", std::string("Net 30"), std::nullopt), "2024-03-01");
    EXPECT_EQ(accounts::invoice_due_date("2024-01-31", std::string("soon"), 30), "2024-01-31");
    EXPECT_EQ(accounts::invoice_due_date("2024-01-31", std::nullopt, 30), "2024-03-01");
    EXPECT_EQ(accounts::invoice_due_date("2024-01-31T18:00:00.000Z", std::nullopt, std::nullopt), "2024-01-31");
    EXPECT_EQ(accounts::invoice_due_date("garbage", std::nullopt, std::nullopt), "1970-01-01");
    EXPECT_EQ(accounts::sales_order_due_date("2023-12-31", "400 days"), "2024-12-30");
    EXPECT_EQ(accounts::sales_order_due_date("2024-02-28", "n1"), "2024-02-29");
    EXPECT_EQ(accounts::purchase_order_due_date("2024-01-10", "  ", 5), "2024-01-15");
    EXPECT_EQ(accounts::purchase_order_due_date("2024-01-10", "2024-02-01", std::nullopt), "2024-02-01");
    EXPECT_EQ(accounts::purchase_order_due_date("2024-01-10", "2024-02-01", -4), "2024-02-01");
    EXPECT_EQ(orvik_core::reports::add_days("2024-12-31", 1), "2025-01-01");
    EXPECT_EQ(orvik_core::reports::normalize_date_only("2024-02-30T00:00:00Z"), "1970-01-01");
}

TEST(PartyTerms, StartingDiscountAndTaxIds) {
    EXPECT_EQ(accounts::starting_order_discount(150)->value, 100);
    EXPECT_EQ(accounts::starting_order_discount(12.345)->value, 12.35);
    EXPECT_FALSE(accounts::starting_order_discount(0.004).has_value());
    EXPECT_FALSE(accounts::starting_order_discount(-5).has_value());
    EXPECT_FALSE(accounts::starting_order_discount(std::nan("")).has_value());
    EXPECT_EQ(accounts::starting_order_discount(5)->to_json().dump(), R"({"kind":"percent","value":5.0})");

    using Ids = std::vector<accounts::PrintedTaxId>;
    EXPECT_EQ(accounts::customer_tax_ids_on_document("KE", "Invoice", std::string("P051234567X"), std::string("VAT9")),
              (Ids{{"KRA PIN", "P051234567X"}}));
    EXPECT_EQ(accounts::customer_tax_ids_on_document("KE", "Quote", std::string("P051234567X"), std::nullopt), Ids{});
    EXPECT_EQ(accounts::customer_tax_ids_on_document("ZZ", "Sales order", std::string(" 123 "), std::string(" V1 ")),
              (Ids{{"TIN", "123"}, {"VRN", "V1"}}));
    EXPECT_EQ(accounts::customer_tax_ids_on_document("OTHER", "Invoice", std::string("  "), std::string("V2")),
              (Ids{{"VAT number", "V2"}}));
    EXPECT_EQ(accounts::PrintedTaxId::from_json(json{{"label", "TIN"}, {"value", "9"}}),
              (accounts::PrintedTaxId{"TIN", "9"}));
}

}  // namespace
