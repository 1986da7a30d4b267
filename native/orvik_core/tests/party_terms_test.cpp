#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "orvik_core/date_only.hpp"
#include "orvik_core/invoicing.hpp"
#include "orvik_core/party_terms.hpp"

namespace pt = orvik_core::party_terms;
namespace inv = orvik_core::invoicing;
using nlohmann::json;

namespace {

TEST(PartyTerms, ReadTermsDays) {
    const std::optional<std::int64_t> none;
    const struct {
        const char* text;
        std::optional<std::int64_t> days;
    } cases[] = {
        {"Net 30", 30},       {"NET30", 30},          {"n7", 7},          {"14 days", 14},
        {"45d", 45},          {"Due on Receipt", 0},  {"COD", 0},         {"30", 30},
        {"30.0", 30},         {"7.5", none},          {"net -5", none},   {"", none},
        {"   ", none},        {"1e2", 100},           {"1/10 net 30", 30}, {"30 day", 30},
        {"net\u00a015", 15},  {"cash on delivery", 0}, {"c.o.d.", 0},     {"soon", none},
        {"-5", none},         {"Infinity", none},     {"day", none},      {"400 days", 400},
        {"net 99999999999999999999", std::numeric_limits<std::int64_t>::max()},
    };
    for (const auto& c : cases) EXPECT_EQ(pt::read_terms_days(c.text), c.days) << c.text;
    EXPECT_EQ(pt::order_terms_days("Net 30"), 30);
    EXPECT_EQ(pt::terms_days_from_text("400 days"), none);
    EXPECT_EQ(pt::terms_days_from_text("365 days"), 365);
    EXPECT_EQ(pt::order_terms_text(none), "");
    EXPECT_EQ(pt::order_terms_text(0), "Due on receipt");
    EXPECT_EQ(pt::order_terms_text(30), "Net 30");
}

TEST(PartyTerms, DueDates) {
    EXPECT_EQ(pt::invoice_due_date("2024-01-31", std::string("Net 30"), std::nullopt), "2024-03-01");
    EXPECT_EQ(pt::invoice_due_date("2024-01-31", std::string("soon"), 30), "2024-01-31");
    EXPECT_EQ(pt::invoice_due_date("2024-01-31", std::nullopt, 30), "2024-03-01");
    EXPECT_EQ(pt::invoice_due_date("2024-01-31T18:00:00.000Z", std::nullopt, std::nullopt), "2024-01-31");
    EXPECT_EQ(pt::invoice_due_date("garbage", std::nullopt, std::nullopt), "1970-01-01");
    EXPECT_EQ(pt::sales_order_due_date("2023-12-31", "400 days"), "2024-12-30");
    EXPECT_EQ(pt::sales_order_due_date("2024-02-28", "n1"), "2024-02-29");
    EXPECT_EQ(pt::purchase_order_due_date("2024-01-10", "  ", 5), "2024-01-15");
    EXPECT_EQ(pt::purchase_order_due_date("2024-01-10", "2024-02-01", std::nullopt), "2024-02-01");
    EXPECT_EQ(pt::purchase_order_due_date("2024-01-10", "2024-02-01", -4), "2024-02-01");
    EXPECT_EQ(orvik_core::reports::add_days("2024-12-31", 1), "2025-01-01");
    EXPECT_EQ(orvik_core::reports::normalize_date_only("2024-02-30T00:00:00Z"), "1970-01-01");
}

TEST(PartyTerms, StartingDiscountAndTaxIds) {
    EXPECT_EQ(pt::starting_order_discount(150)->value, 100);
    EXPECT_EQ(pt::starting_order_discount(12.345)->value, 12.35);
    EXPECT_FALSE(pt::starting_order_discount(0.004).has_value());
    EXPECT_FALSE(pt::starting_order_discount(-5).has_value());
    EXPECT_FALSE(pt::starting_order_discount(std::nan("")).has_value());
    EXPECT_EQ(pt::starting_order_discount(5)->to_json().dump(), R"({"kind":"percent","value":5.0})");

    using Ids = std::vector<pt::PrintedTaxId>;
    EXPECT_EQ(pt::customer_tax_ids_on_document("KE", "Invoice", std::string("P051234567X"), std::string("VAT9")),
              (Ids{{"KRA PIN", "P051234567X"}}));
    EXPECT_EQ(pt::customer_tax_ids_on_document("KE", "Quote", std::string("P051234567X"), std::nullopt), Ids{});
    EXPECT_EQ(pt::customer_tax_ids_on_document("ZZ", "Sales order", std::string(" 123 "), std::string(" V1 ")),
              (Ids{{"TIN", "123"}, {"VRN", "V1"}}));
    EXPECT_EQ(pt::customer_tax_ids_on_document("OTHER", "Invoice", std::string("  "), std::string("V2")),
              (Ids{{"VAT number", "V2"}}));
    EXPECT_EQ(pt::PrintedTaxId::from_json(json{{"label", "TIN"}, {"value", "9"}}), (pt::PrintedTaxId{"TIN", "9"}));
}

TEST(Invoicing, VoidAndCreate) {
    EXPECT_FALSE(inv::can_void_invoice("void", 0));
    EXPECT_TRUE(inv::can_void_invoice("open", "0"));
    EXPECT_FALSE(inv::can_void_invoice("open", 5));
    const inv::InvoiceableOrder base{"so-1", "SO-0001", std::string("Net 30"), "open", "c1", 100, 100, 0};
    EXPECT_TRUE(inv::can_create_invoice_for_sales_order(base));
    auto receipt = base;
    receipt.number = "POS-12";
    receipt.terms.reset();
    EXPECT_FALSE(inv::can_create_invoice_for_sales_order(receipt));
    auto invoiced = base;
    invoiced.invoiced = "100";
    EXPECT_FALSE(inv::can_create_invoice_for_sales_order(invoiced));
    auto zero = base;
    zero.total = 0;
    EXPECT_FALSE(inv::can_create_invoice_for_sales_order(zero));

    const std::vector<inv::ExistingInvoice> void_only{{"inv-1", std::string("so-1"), "void"}};
    const auto plan = inv::plan_invoice_from_sales_order(base, void_only, "INV-0009");
    ASSERT_EQ(plan.kind, inv::InvoicePlan::Kind::Create);
    EXPECT_EQ(plan.number, "SO-0001");
    EXPECT_EQ(plan.status, "paid");
    EXPECT_EQ(plan.invoiced, 100);
    auto unnumbered = base;
    unnumbered.number = "";
    unnumbered.paid = 20;
    const auto open = inv::plan_invoice_from_sales_order(unnumbered, {}, "INV-0009");
    EXPECT_EQ(open.number, "INV-0009");
    EXPECT_EQ(open.status, "open");

    const std::vector<inv::ExistingInvoice> existing{{"inv-1", std::string("so-1"), "void"},
                                                     {"inv-2", std::string("so-1"), "open"},
                                                     {"inv-3", std::string("so-1"), "paid"}};
    const auto exists = inv::plan_invoice_from_sales_order(base, existing, "X");
    EXPECT_EQ(exists.kind, inv::InvoicePlan::Kind::AlreadyExists);
    EXPECT_EQ(exists.existing_invoice_id, "inv-2");
    EXPECT_EQ(inv::plan_invoice_from_sales_order(std::nullopt, {}, "X").kind, inv::InvoicePlan::Kind::Refused);
    EXPECT_EQ(inv::plan_invoice_from_sales_order(receipt, existing, "X").kind, inv::InvoicePlan::Kind::Refused);
    EXPECT_EQ(inv::plan_invoice_from_sales_order(invoiced, {}, "X").kind, inv::InvoicePlan::Kind::Refused);
}

}  // namespace
