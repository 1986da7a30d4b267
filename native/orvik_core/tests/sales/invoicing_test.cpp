#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "orvik_core/sales/invoicing.hpp"

namespace sales = orvik_core::sales;

namespace {

TEST(Invoicing, VoidAndCreate) {
    EXPECT_FALSE(sales::can_void_invoice("void", 0));
    EXPECT_TRUE(sales::can_void_invoice("open", "0"));
    EXPECT_FALSE(sales::can_void_invoice("open", 5));
    const sales::InvoiceableOrder base{"so-1", "SO-0001", std::string("Net 30"), "open", "c1", 100, 100, 0};
    EXPECT_TRUE(sales::can_create_invoice_for_sales_order(base));
    auto receipt = base;
    receipt.number = "POS-12";
    receipt.terms.reset();
    EXPECT_FALSE(sales::can_create_invoice_for_sales_order(receipt));
    auto invoiced = base;
    invoiced.invoiced = "100";
    EXPECT_FALSE(sales::can_create_invoice_for_sales_order(invoiced));
    auto zero = base;
    zero.total = 0;
    EXPECT_FALSE(sales::can_create_invoice_for_sales_order(zero));

    const std::vector<sales::ExistingInvoice> void_only{{"inv-1", std::string("so-1"), "void"}};
    const auto plan = sales::plan_invoice_from_sales_order(base, void_only, "INV-0009");
    ASSERT_EQ(plan.kind, sales::InvoicePlan::Kind::Create);
    EXPECT_EQ(plan.number, "SO-0001");
    EXPECT_EQ(plan.status, "paid");
    EXPECT_EQ(plan.invoiced, 100);
    auto unnumbered = base;
    unnumbered.number = "";
    unnumbered.paid = 20;
    const auto open = sales::plan_invoice_from_sales_order(unnumbered, {}, "INV-0009");
    EXPECT_EQ(open.number, "INV-0009");
    EXPECT_EQ(open.status, "open");

    const std::vector<sales::ExistingInvoice> existing{{"inv-1", std::string("so-1"), "void"},
                                                       {"inv-2", std::string("so-1"), "open"},
                                                       {"inv-3", std::string("so-1"), "paid"}};
    const auto exists = sales::plan_invoice_from_sales_order(base, existing, "X");
    EXPECT_EQ(exists.kind, sales::InvoicePlan::Kind::AlreadyExists);
    EXPECT_EQ(exists.existing_invoice_id, "inv-2");
    EXPECT_EQ(sales::plan_invoice_from_sales_order(std::nullopt, {}, "X").kind, sales::InvoicePlan::Kind::Refused);
    EXPECT_EQ(sales::plan_invoice_from_sales_order(receipt, existing, "X").kind, sales::InvoicePlan::Kind::Refused);
    EXPECT_EQ(sales::plan_invoice_from_sales_order(invoiced, {}, "X").kind, sales::InvoicePlan::Kind::Refused);
}

}  // namespace
