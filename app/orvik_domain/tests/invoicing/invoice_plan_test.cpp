#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "orvik_bridge/api/domain/invoicing.hpp"
#include "orvik_domain/invoicing/invoice_plan.hpp"

namespace {

namespace core = orvik_bridge::api::domain;
using namespace orvik_domain::invoicing;
using nlohmann::json;

// The core's plan read back the way the front promises to map it.
InvoicePlan invoicePlanOfCore(const core::DomainInvoicePlan& plan) {
    if (plan.kind == "alreadyExists") return InvoiceAlreadyExists{*plan.existing_invoice_id};
    if (plan.kind == "create")
        return InvoiceToCreate{*plan.number, *plan.customer_id, *plan.sales_order_id, *plan.status,
                               *plan.total,  *plan.paid,        *plan.invoiced};
    return InvoiceRefused{};
}

core::DomainInvoiceableOrder coreOrderOf(const InvoiceableOrder& o) {
    return {o.id,
            o.number,
            o.terms.value_or(""),
            o.status,
            o.customerId,
            json(o.total).dump(),
            json(o.paid).dump(),
            json(o.invoiced).dump()};
}

TEST(InvoicePlan, MatchesTheCoreAndTheRules) {
    const InvoiceableOrder base{"so-7", "SO-0007", "Net 30", "open", "c-1", 100, 30, 0};
    const ExistingInvoice voided{"inv-void", "so-7", "void"};
    const ExistingInvoice live{"inv-live", "so-7", "open"};
    const ExistingInvoice other{"inv-other", "so-8", "open"};
    struct Case {
        const char* name;
        std::optional<InvoiceableOrder> order;
        std::vector<ExistingInvoice> existing;
        InvoicePlan expected;
    };
    InvoiceableOrder unnumbered = base;
    unnumbered.number = "";
    InvoiceableOrder paidUp = base;
    paidUp.paid = 100;
    InvoiceableOrder cancelled = base;
    cancelled.status = "cancelled";
    InvoiceableOrder tillReceipt = base;
    tillReceipt.number = "POS-0001";
    tillReceipt.terms = std::nullopt;
    InvoiceableOrder invoiced = base;
    invoiced.invoiced = 100;
    InvoiceableOrder zero = base;
    zero.total = 0;
    const std::vector<Case> cases = {
        {"own number", base, {other}, InvoiceToCreate{"SO-0007", "c-1", "so-7", "open", 100, 30, 100}},
        {"next number", unnumbered, {}, InvoiceToCreate{"INV-0042", "c-1", "so-7", "open", 100, 30, 100}},
        {"paid in full", paidUp, {}, InvoiceToCreate{"SO-0007", "c-1", "so-7", "paid", 100, 100, 100}},
        {"live invoice wins over void", base, {voided, live}, InvoiceAlreadyExists{"inv-live"}},
        {"void only is planned again", base, {voided}, InvoiceToCreate{"SO-0007", "c-1", "so-7", "open", 100, 30, 100}},
        {"no order", std::nullopt, {}, InvoiceRefused{}},
        {"cancelled", cancelled, {}, InvoiceRefused{}},
        {"till receipt", tillReceipt, {}, InvoiceRefused{}},
        {"fully invoiced", invoiced, {}, InvoiceRefused{}},
        {"zero total", zero, {}, InvoiceRefused{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const InvoicePlan plan = planInvoiceFromSalesOrder("INV-0042", c.existing, c.order);
        EXPECT_EQ(plan, c.expected);
        std::vector<core::DomainExistingInvoice> existing;
        for (const auto& e : c.existing) existing.push_back({e.id, e.salesOrderId, e.status});
        std::optional<core::DomainInvoiceableOrder> order;
        if (c.order) order = coreOrderOf(*c.order);
        EXPECT_EQ(plan, invoicePlanOfCore(core::domain_plan_invoice_from_sales_order(order, existing, "INV-0042")));
    }
    EXPECT_EQ(toJson(InvoicePlan{InvoiceAlreadyExists{"inv-1"}}),
              (json{{"kind", "alreadyExists"}, {"invoiceId", "inv-1"}}));
    EXPECT_EQ(toJson(InvoicePlan{kInvoiceRefused}), (json{{"kind", "refused"}}));
}

TEST(InvoicePlan, VoidTestAnswersAsTheCore) {
    struct Case {
        const char* status;
        double paid;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"open", 0, true}, {"open", 0.01, false}, {"void", 0, false}, {"paid", -5, true}, {"draft", 100, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.status << " " << c.paid);
        EXPECT_EQ(canVoidInvoice(c.status, c.paid), c.expected);
        EXPECT_EQ(canVoidInvoice(c.status, c.paid), core::domain_can_void_invoice(c.status, json(c.paid).dump()));
    }
}

QuoteConversionPlan quotePlanOfCore(const core::DomainQuoteConversionPlan& plan) {
    if (plan.kind == "refused") return QuoteConversionRefused{*plan.reason};
    if (plan.kind == "already_converted") return QuoteAlreadyConverted{*plan.existing_order_id};
    return QuoteToConvert{*plan.customer_id, *plan.customer, *plan.notes,        *plan.subtotal,     *plan.tax,
                          *plan.freight,     *plan.total,    *plan.quote_status, *plan.order_status, *plan.terms};
}

TEST(QuoteConversionPlan, MatchesTheCoreAndTheRules) {
    const ConvertibleQuote quote{"q-3", "QT-0003", "sent", "c-1", "Duka Ltd", "Rush", 100, 18, 5, 123, 2};
    ConvertibleQuote expired = quote;
    expired.status = "expired";
    ConvertibleQuote cancelled = quote;
    cancelled.status = "cancelled";
    ConvertibleQuote empty = quote;
    empty.lineCount = 0;
    ConvertibleQuote plain = quote;
    plain.remarks = std::nullopt;
    const std::vector<OrderRemarks> converted = {{"so-1", "Other"}, {"so-2", "Converted from QT-0003. Old remarks"}};
    struct Case {
        const char* name;
        std::optional<ConvertibleQuote> quote;
        std::vector<OrderRemarks> orders;
        QuoteConversionPlan expected;
    };
    const std::vector<Case> cases = {
        {"convert with remarks",
         quote,
         {{"so-1", "Converted from QT-0004"}},
         QuoteToConvert{"c-1", "Duka Ltd", "Converted from QT-0003. Rush", 100, 18, 5, 123, "accepted", "open",
                        "Due on receipt"}},
        {"convert without remarks",
         plain,
         {},
         QuoteToConvert{"c-1", "Duka Ltd", "Converted from QT-0003", 100, 18, 5, 123, "accepted", "open",
                        "Due on receipt"}},
        {"already converted", quote, converted, QuoteAlreadyConverted{"so-2"}},
        {"missing", std::nullopt, {}, QuoteConversionRefused{"missing"}},
        {"expired with lines", expired, {}, QuoteConversionRefused{"status"}},
        {"cancelled", cancelled, {}, QuoteConversionRefused{"status"}},
        {"no lines", empty, {}, QuoteConversionRefused{"empty"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QuoteConversionPlan plan = planQuoteConversion(c.orders, c.quote);
        EXPECT_EQ(plan, c.expected);
        std::optional<core::DomainConvertibleQuote> coreQuote;
        if (c.quote)
            coreQuote = core::DomainConvertibleQuote{c.quote->id,
                                                     c.quote->number.value_or(""),
                                                     c.quote->status.value_or(""),
                                                     c.quote->customerId,
                                                     c.quote->customer,
                                                     c.quote->remarks.value_or(""),
                                                     core::DomainJsValue::of_number(c.quote->subtotal),
                                                     core::DomainJsValue::of_number(c.quote->tax),
                                                     core::DomainJsValue::of_number(c.quote->freight),
                                                     core::DomainJsValue::of_number(c.quote->total),
                                                     c.quote->lineCount};
        std::vector<core::DomainOrderRemarks> orders;
        for (const auto& o : c.orders) orders.push_back({o.id, o.remarks});
        EXPECT_EQ(plan, quotePlanOfCore(core::domain_plan_quote_conversion(coreQuote, orders)));
    }
    EXPECT_EQ(toJson(QuoteConversionPlan{QuoteConversionRefused{"empty"}}),
              (json{{"kind", "refused"}, {"reason", "empty"}}));
}

}  // namespace
