#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "orvik_bridge/api/domain/documents.hpp"
#include "orvik_bridge/api/domain/invoicing.hpp"
#include "orvik_bridge/api/domain/revisions.hpp"
#include "orvik_domain/allocation/payment_allocation.hpp"

namespace {

namespace core = orvik_bridge::api::domain;
using namespace orvik_domain::allocation;
using nlohmann::json;

std::vector<PayableDocument> allocationDocuments() {
    return {
        {"so-1", "c-1", "open", 100, 0},    {"so-draft", "c-1", "draft", 50, 0},    {"so-void", "c-1", "void", 50, 0},
        {"so-paid", "c-1", "open", 40, 40}, {"so-2", "c-1", std::nullopt, 100, 20}, {"so-x", "c-2", "open", 60, 0},
    };
}

TEST(PaymentAllocation, SpreadsAsTheCoreDoes) {
    struct Case {
        const char* name;
        double amount;
        std::optional<std::string> preferred;
        std::string party;
        AllocationResult expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<Case> cases = {
        {"150 over 100 and 80", 150, std::nullopt, "c-1", {{{"so-1", 100, 100}, {"so-2", 50, 70}}, 0}},
        {"300 leaves 120", 300, std::nullopt, "c-1", {{{"so-1", 100, 100}, {"so-2", 80, 100}}, 120}},
        {"preferred of another party", 100, "so-x", "c-1", {{{"so-x", 60, 60}}, 40}},
        {"preferred draft takes nothing", 30, "so-draft", "c-1", {{}, 30}},
        {"negative", -5, std::nullopt, "c-1", {{}, 0}},
        {"unreadable", nan, std::nullopt, "c-1", {{}, 0}},
        {"unknown party", 10, std::nullopt, "c-9", {{}, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AllocationResult got = allocatePayment(c.amount, c.preferred, allocationDocuments(), c.party);
        EXPECT_EQ(got, c.expected);
        std::vector<core::DomainPayableDocument> documents;
        for (const auto& d : allocationDocuments())
            documents.push_back({d.id, d.partyId, d.status.value_or(""), json(d.total).dump(), json(d.paid).dump()});
        const core::DomainAllocationResult direct =
            core::domain_allocate_payment(documents, c.party, c.preferred, json(c.amount).dump());
        ASSERT_EQ(got.allocations.size(), direct.allocations.size());
        for (std::size_t i = 0; i < got.allocations.size(); ++i)
            EXPECT_EQ(got.allocations[i],
                      (PaymentAllocation{direct.allocations[i].document_id, direct.allocations[i].applied,
                                         direct.allocations[i].paid_after}));
        EXPECT_EQ(got.unapplied, direct.unallocated);
    }
    EXPECT_EQ(AllocationResult({{{"so-1", 10, 10}}, 0}).toJson(),
              json::parse(R"({"allocations":[{"documentId":"so-1","applied":10.0,"paidAfter":10.0}],)"
                          R"("unapplied":0.0})"));
}

TEST(PartyTerms, TaxIdsAnswerAsTheCore) {
    struct Case {
        const char* country;
        const char* title;
        std::optional<std::string> tin;
        std::optional<std::string> vat;
        std::vector<PrintedTaxId> expected;
    };
    const std::vector<Case> cases = {
        {"TZ", "Invoice", "  123-456  ", " 40-0001 ", {{"TIN", "123-456"}, {"VRN", "40-0001"}}},
        {"TZ", "Quote", "123", std::nullopt, {}},
        {"KE", "Sales order", "P051", "VAT-9", {{"KRA PIN", "P051"}}},
        {"ZZ", "Invoice", "  ", "V1", {{"VRN", "V1"}}},
        {"OTHER", "Invoice", std::nullopt, "V2", {{"VAT number", "V2"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.country << " " << c.title);
        const std::vector<PrintedTaxId> got = customerTaxIdsOnDocument(c.country, c.title, c.tin, c.vat);
        EXPECT_EQ(got, c.expected);
        json direct = json::parse(core::domain_customer_tax_ids_on_document(c.country, c.title, c.tin, c.vat));
        ASSERT_EQ(direct.size(), got.size());
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_EQ(got[i], (PrintedTaxId{direct[i]["label"], direct[i]["value"]}));
    }
}

TEST(PartyTerms, DaysAndPercentsAnswerAsTheCore) {
    const double inf = std::numeric_limits<double>::infinity();
    struct DaysCase {
        std::optional<double> days;
        std::optional<std::int64_t> expected;
    };
    for (const DaysCase& c : std::vector<DaysCase>{{30, 30},
                                                   {30.5, std::nullopt},
                                                   {-1, std::nullopt},
                                                   {366, std::nullopt},
                                                   {0, 0},
                                                   {365, 365},
                                                   {std::nullopt, std::nullopt},
                                                   {inf, std::nullopt}}) {
        SCOPED_TRACE(c.days ? *c.days : -999);
        EXPECT_EQ(normalizeTermsDays(c.days), c.expected);
        EXPECT_EQ(normalizeTermsDays(c.days), core::domain_normalize_terms_days(c.days));
    }
    struct PercentCase {
        double percent;
        double normalized;
        std::optional<double> starting;
    };
    for (const PercentCase& c : std::vector<PercentCase>{{12.345, 12.35, 12.35},
                                                         {150, 100, 100},
                                                         {-5, 0, std::nullopt},
                                                         {0.001, 0, std::nullopt},
                                                         {inf, 0, std::nullopt},
                                                         {7, 7, 7}}) {
        SCOPED_TRACE(c.percent);
        EXPECT_DOUBLE_EQ(normalizeDiscountPercent(c.percent), c.normalized);
        EXPECT_EQ(normalizeDiscountPercent(c.percent), core::domain_normalize_discount_percent(c.percent));
        EXPECT_EQ(startingOrderDiscountPercent(c.percent), c.starting);
        EXPECT_EQ(startingOrderDiscountPercent(c.percent), core::domain_starting_order_discount_percent(c.percent));
    }
}

TEST(OrderDiscount, AmountsAndSharesAnswerAsTheCore) {
    struct Case {
        const char* name;
        std::vector<DiscountLine> lines;
        std::string type;
        double value;
        double amount;
        std::vector<LineDiscount> perLine;
    };
    const std::vector<Case> cases = {
        {"ten percent", {{2, 50}, {1, 30}}, "percent", 10, 13, {{90, "percent", 10}, {27, "percent", 10}}},
        {"fixed ten", {{1, 20}, {1, 10}}, "amount", 10, 10, {{13.33, "amount", 6.67}, {6.67, "amount", 3.33}}},
        {"none", {{1, 20}}, "amount", 0, 0, {{20, std::nullopt, std::nullopt}}},
        {"capped at gross", {{1, 20}}, "amount", 50, 20, {{0, "amount", 20}}},
        {"percent above 100", {{1, 20}}, "percent", 150, 20, {{0, "percent", 100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json lines = json::array();
        for (const auto& l : c.lines) lines.push_back({{"quantity", l.quantity}, {"unitPrice", l.unitPrice}});
        EXPECT_DOUBLE_EQ(orderDiscountAmount(c.lines, c.type, c.value), c.amount);
        EXPECT_EQ(orderDiscountAmount(c.lines, c.type, c.value),
                  core::domain_order_discount_amount(lines.dump(), c.type, c.value));
        const std::vector<LineDiscount> got = allocateOrderDiscount(c.lines, c.type, c.value);
        ASSERT_EQ(got.size(), c.perLine.size());
        const json direct = json::parse(core::domain_allocate_order_discount(lines.dump(), c.type, c.value));
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].lineTotal, c.perLine[i].lineTotal, 1e-9);
            EXPECT_EQ(got[i].type, c.perLine[i].type);
            ASSERT_EQ(got[i].value.has_value(), c.perLine[i].value.has_value());
            if (got[i].value) {
                EXPECT_NEAR(*got[i].value, *c.perLine[i].value, 1e-9);
            }
            EXPECT_EQ(got[i].lineTotal, direct[i]["lineTotal"].get<double>());
        }
    }
}

TEST(OrderDiscount, AnUnreadableLineFailsWithTheCoreSentence) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::string direct;
    try {
        core::domain_order_discount_amount(R"([{"quantity":null,"unitPrice":5.0}])", "percent", 10);
    } catch (const core::DomainError& error) {
        direct = error.what();
    }
    ASSERT_FALSE(direct.empty());
    try {
        (void)orderDiscountAmount({{nan, 5}}, "percent", 10);
        FAIL() << "a line without a readable quantity was priced";
    } catch (const core::DomainError& error) {
        EXPECT_EQ(std::string(error.what()), direct);
    }
}

}  // namespace
