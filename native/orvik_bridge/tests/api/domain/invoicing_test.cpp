#include "orvik_bridge/api/domain/invoicing.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "api/domain/walk_cases.hpp"
#include "support/bridge_test_support.hpp"

namespace invoicing_test {
namespace {

using namespace orvik_bridge::api::domain;
using bridge_test::failure_of;
using testing::HasSubstr;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

DomainInvoiceableOrder invoiceable(std::string number, std::string total = "100", std::string paid = "0",
                                   std::string invoiced = "0") {
    return {"so-1",   std::move(number), "Net 30",        "open",
            "cust-1", std::move(total),  std::move(paid), std::move(invoiced)};
}

DomainPayableDocument payable(std::string id, std::string total, std::string paid = "0", std::string status = "open",
                              std::string party = "cust-1") {
    return {std::move(id), std::move(party), std::move(status), std::move(total), std::move(paid)};
}

DomainConvertibleQuote quote(std::string status, std::string remarks, std::int64_t lines = 2) {
    return {"q-7",
            "Q-7",
            std::move(status),
            "cust-1",
            "Ada",
            std::move(remarks),
            DomainJsValue::of_number(100),
            DomainJsValue::of_text("18"),
            DomainJsValue{},
            DomainJsValue::of_text("1,118"),
            lines};
}

const domain_walk::WalkGroup kInvoicingWalk{
    "invoicing", [] {
        const DomainInvoiceableOrder broken = invoiceable("SO-1", "{");
        return std::vector<domain_walk::WalkCase>{
            {"domain_allocate_payment",
             [] { return domain_allocate_payment({}, "", std::nullopt, "[").allocations.empty(); }},
            {"domain_can_create_invoice_for_sales_order",
             [=] { return domain_can_create_invoice_for_sales_order(broken); }},
            {"domain_can_void_invoice", [] { return domain_can_void_invoice("", ""); }},
            {"domain_count_outside_quotes", [] { return domain_count_outside_quotes("", "") == 0; }},
            {"domain_invoice_balance", [] { return domain_invoice_balance(kNaN, "", kNaN) == 0; }},
            {"domain_matches_balance_status", [] { return !domain_matches_balance_status(kNaN, "open"); }},
            {"domain_matches_payment_status", [] { return !domain_matches_payment_status(kNaN, kNaN, false, ""); }},
            {"domain_payment_status_for_amounts",
             [] { return domain_payment_status_for_amounts(kNaN, kNaN, false) == "unpaid"; }},
            {"domain_plan_invoice_from_sales_order",
             [=] { return domain_plan_invoice_from_sales_order(broken, {}, "").kind.empty(); }},
            {"domain_plan_quote_conversion",
             [] {
                 return domain_plan_quote_conversion(std::nullopt, {}) ==
                        DomainQuoteConversionPlan{.kind = "refused", .reason = "missing"};
             }},
            {"domain_quote_conversion_note", [] { return domain_quote_conversion_note("") == "Converted from "; }},
            {"domain_sales_order_balance", [] { return domain_sales_order_balance(kNaN, "", kNaN) == 0; }},
        };
    }};

TEST(InvoicingTest, BalancesFollowTheDocumentStatus) {
    const struct {
        double paid;
        const char* status;
        double total;
        double invoice;  // domain_invoice_balance
        double order;    // domain_sales_order_balance
    } cases[] =
        {
            {40, "open", 100, 60, 60},  {120, "open", 100, 0, 0},      {0, "void", 100, 0, 0},
            {0, "draft", 100, 100, 0},  {0, "cancelled", 100, 100, 0}, {kNaN, "open", 100, 0, 0},
            {0, "Void", 100, 100, 100},  // statuses compare exactly
        };
    for (const auto& c : cases) {
        EXPECT_EQ(domain_invoice_balance(c.paid, c.status, c.total), c.invoice) << c.status << " " << c.paid;
        EXPECT_EQ(domain_sales_order_balance(c.paid, c.status, c.total), c.order) << c.status << " " << c.paid;
    }
}

TEST(InvoicingTest, PaymentStatusNamesAndListFilters) {
    const struct {
        double paid;
        double total;
        bool settled;
        const char* status;
    } statuses[] = {
        {0, 0, false, "paid"},     {10, 100, false, "partial"}, {0, 100, true, "paid"},
        {0, 100, false, "unpaid"}, {100, 100, false, "paid"},   {-5, 100, false, "unpaid"},
    };
    for (const auto& c : statuses) {
        EXPECT_EQ(domain_payment_status_for_amounts(c.paid, c.total, c.settled), c.status) << c.paid << "/" << c.total;
        EXPECT_TRUE(domain_matches_payment_status(c.paid, c.total, c.settled, c.status));
        EXPECT_TRUE(domain_matches_payment_status(c.paid, c.total, c.settled, "all"));
        EXPECT_FALSE(domain_matches_payment_status(c.paid, c.total, c.settled, "Paid"));
    }

    const struct {
        double balance;
        const char* filter;
        bool matches;
    } balances[] = {
        {0, "paid", true}, {0, "open", false}, {5, "open", true},   {5, "settled", false},
        {-1, "x", true},   {5, "all", true},   {kNaN, "all", true}, {kNaN, "open", false},
    };
    for (const auto& c : balances)
        EXPECT_EQ(domain_matches_balance_status(c.balance, c.filter), c.matches) << c.filter << " " << c.balance;
}

TEST(InvoicingTest, InvoicePlansCreateFromTheOrder) {
    EXPECT_EQ(domain_plan_invoice_from_sales_order(invoiceable("SO-0042", "100", "40"), {}, "INV-0009"),
              (DomainInvoicePlan{.kind = "create",
                                 .number = "SO-0042",
                                 .customer_id = "cust-1",
                                 .sales_order_id = "so-1",
                                 .status = "open",
                                 .total = 100,
                                 .paid = 40,
                                 .invoiced = 100}));

    const auto unnumbered = domain_plan_invoice_from_sales_order(invoiceable("", "\"1,000\"", "1000"), {}, "INV-0009");
    EXPECT_EQ(unnumbered.number, "INV-0009");
    EXPECT_EQ(unnumbered.status, "paid") << "a total no larger than paid is paid";
    EXPECT_EQ(unnumbered.total, 1000) << "a text amount is read leniently";

    const std::vector<DomainExistingInvoice> voided{{"inv-1", "so-1", "void"}, {"inv-2", "so-9", "open"}};
    EXPECT_EQ(domain_plan_invoice_from_sales_order(invoiceable("SO-1"), voided, "INV-1").kind, "create");

    const std::vector<DomainExistingInvoice> covered{{"inv-0", std::nullopt, "open"},
                                                     {"inv-1", "so-1", "void"},
                                                     {"inv-2", "so-1", "paid"},
                                                     {"inv-3", "so-1", "open"}};
    EXPECT_EQ(domain_plan_invoice_from_sales_order(invoiceable("SO-1"), covered, "INV-1"),
              (DomainInvoicePlan{.kind = "alreadyExists", .existing_invoice_id = "inv-2"}));
}

TEST(InvoicingTest, InvoicePlansRefuseWhatCannotBeInvoiced) {
    auto cancelled = invoiceable("SO-1");
    cancelled.status = "cancelled";
    auto till_credit = invoiceable("POS-12");
    till_credit.terms = "POS credit, Net 30";
    const struct {
        const char* name;
        std::optional<DomainInvoiceableOrder> order;
        bool refused;
    } cases[] = {
        {"no order", std::nullopt, true},
        {"cancelled", cancelled, true},
        {"till receipt by number", invoiceable("pos-12"), true},
        {"fully invoiced", invoiceable("SO-1", "100", "0", "100"), true},
        {"nothing to invoice", invoiceable("SO-1", "0"), true},
        {"total not a number", invoiceable("SO-1", "null"), true},
        {"partly invoiced", invoiceable("SO-1", "100", "0", "60"), false},
        {"till credit sale", till_credit, false},
    };
    for (const auto& c : cases) {
        const auto plan = domain_plan_invoice_from_sales_order(c.order, {}, "INV-1");
        EXPECT_EQ(plan.kind, c.refused ? "refused" : "create") << c.name;
        if (c.refused) {
            EXPECT_EQ(plan, DomainInvoicePlan{.kind = "refused"}) << c.name << ": the fields of other kinds are absent";
        }
        if (c.order) {
            EXPECT_EQ(domain_can_create_invoice_for_sales_order(*c.order), !c.refused) << c.name;
        }
    }
}

TEST(InvoicingTest, VoidingNeedsNothingPaid) {
    const struct {
        const char* status;
        const char* paid_json;
        bool can;
    } cases[] = {
        {"open", "0", true},  {"open", "\"0\"", true}, {"paid", "5", false}, {"open", "-5", true},
        {"void", "0", false}, {"open", "null", true},  {"open", "[]", true}, {"open", "\"5.50\"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(domain_can_void_invoice(c.status, c.paid_json), c.can) << c.paid_json;
}

TEST(InvoicingTest, JsonThatDoesNotParseFailsWithTheReadersMessage) {
    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"void", [] { domain_can_void_invoice("open", "{"); }},
        {"can create", [] { domain_can_create_invoice_for_sales_order(invoiceable("SO-1", "100", "0", "1 2")); }},
        {"plan", [] { domain_plan_invoice_from_sales_order(invoiceable("SO-1", "100", ""), {}, "INV-1"); }},
        {"allocate amount", [] { domain_allocate_payment({payable("a", "100")}, "cust-1", std::nullopt, "[1,"); }},
        {"allocate document", [] { domain_allocate_payment({payable("a", "1e999")}, "cust-1", std::nullopt, "5"); }},
    };
    for (const auto& [name, call] : calls) {
        const std::string sentence = failure_of(call);
        EXPECT_THAT(sentence, testing::AnyOf(HasSubstr("line 1, column"), HasSubstr("number overflow"))) << name;
        EXPECT_EQ(sentence.find("[json.exception"), std::string::npos) << name << ": the reader's tag stays out";
        EXPECT_EQ(sentence.find("Invalid"), std::string::npos) << name << ": nothing is added";
    }
}

TEST(InvoicingTest, PaymentsSettleDocumentsInTheGivenOrder) {
    const std::vector<DomainPayableDocument> two{payable("a", "100"), payable("b", "100")};
    EXPECT_EQ(domain_allocate_payment(two, "cust-1", std::nullopt, "150"),
              (DomainAllocationResult{{{"a", 100, 100}, {"b", 50, 50}}, 0}));
    EXPECT_EQ(domain_allocate_payment(two, "cust-1", std::nullopt, "250"),
              (DomainAllocationResult{{{"a", 100, 100}, {"b", 100, 100}}, 50}));
    EXPECT_EQ(domain_allocate_payment({two[1], two[0]}, "cust-1", std::nullopt, "150").allocations.front().document_id,
              "b");

    const std::vector<DomainPayableDocument> mixed{
        payable("draft", "100", "0", "draft"),          payable("void", "100", "0", "void"),
        payable("cancelled", "100", "0", "cancelled"),  payable("settled", "100", "100"),
        payable("other", "100", "0", "open", "cust-2"), payable("text", "\"1,000\"", "\"990\"")};
    EXPECT_EQ(domain_allocate_payment(mixed, "cust-1", std::nullopt, "\"25\""),
              (DomainAllocationResult{{{"text", 10, 1000}}, 15}));
    EXPECT_EQ(domain_allocate_payment(mixed, "cust-1", std::nullopt, "-40"), (DomainAllocationResult{{}, 0}))
        << "a negative payment places nothing";
    EXPECT_EQ(domain_allocate_payment(mixed, "cust-1", "other", "30"), (DomainAllocationResult{{{"other", 30, 30}}, 0}))
        << "a named document takes the money whatever its party";
    EXPECT_EQ(domain_allocate_payment(mixed, "cust-1", "draft", "30"), (DomainAllocationResult{{}, 30}));
}

TEST(InvoicingTest, QuoteConversionPlans) {
    const std::vector<DomainOrderRemarks> orders{
        {"so-1", "Walk-in"}, {"so-2", "See Converted from Q-7. Rush"}, {"so-3", "Converted from Q-7"}};
    const struct {
        const char* name;
        std::optional<DomainConvertibleQuote> quote;
        std::vector<DomainOrderRemarks> orders;
        DomainQuoteConversionPlan plan;
    } cases[] = {
        {"missing", std::nullopt, {}, {.kind = "refused", .reason = "missing"}},
        {"expired with lines", quote("expired", ""), {}, {.kind = "refused", .reason = "status"}},
        {"cancelled", quote("cancelled", ""), {}, {.kind = "refused", .reason = "status"}},
        {"no lines", quote("sent", "", 0), {}, {.kind = "refused", .reason = "empty"}},
        {"converted before", quote("sent", ""), orders, {.kind = "already_converted", .existing_order_id = "so-2"}},
        {"note inside a longer number",
         quote("sent", "Rush"),
         {{"so-1", "Converted from Q-70"}, {"so-9", "converted from Q-7"}},
         {.kind = "already_converted", .existing_order_id = "so-1"}},
        {"fresh with remarks",
         quote("accepted", "Rush"),
         {{"so-9", "converted from Q-7"}},
         {.kind = "convert",
          .customer_id = "cust-1",
          .customer = "Ada",
          .notes = "Converted from Q-7. Rush",
          .subtotal = 100,
          .tax = 18,
          .freight = 0,
          .total = 1118,
          .quote_status = "accepted",
          .order_status = "open",
          .terms = "Due on receipt"}},
    };
    for (const auto& c : cases) EXPECT_EQ(domain_plan_quote_conversion(c.quote, c.orders), c.plan) << c.name;

    EXPECT_EQ(domain_plan_quote_conversion(quote("sent", ""), {}).notes, "Converted from Q-7");
    EXPECT_EQ(domain_quote_conversion_note("Q-7"), "Converted from Q-7");
}

TEST(InvoicingTest, CountsDelimitersOutsideQuotes) {
    const struct {
        const char* text;
        const char* delimiter;
        std::int64_t count;
    } cases[] = {
        {R"(a,"b,c",d)", ",", 2}, {R"(a,"b "" ,c",d)", ",", 2},
        {R"(a,"b,c",d)", "", 2},  {"a;b;c,d", ";,", 2},
        {"a§b§c", "§", 2},        {"a,b", "\t", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(domain_count_outside_quotes(c.text, c.delimiter), c.count) << c.text;
}

}  // namespace
}  // namespace invoicing_test
