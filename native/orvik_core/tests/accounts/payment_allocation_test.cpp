#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "orvik_core/text/js_number.hpp"
#include "orvik_core/accounts/payment_allocation.hpp"

namespace accounts = orvik_core::accounts;
using nlohmann::json;

namespace {

std::vector<accounts::PayableDocument> two_documents() {
    return {{"A", "c1", "open", 100, 40}, {"B", "c1", "open", 50, 0}};
}

TEST(PaymentAllocation, PaysDocumentsInGivenOrder) {
    const auto documents = two_documents();
    const auto some = accounts::allocate_payment(documents, "c1", std::nullopt, 80);
    ASSERT_EQ(some.allocations.size(), 2u);
    EXPECT_EQ(some.allocations[0].document_id, "A");
    EXPECT_EQ(some.allocations[0].applied, 60);
    EXPECT_EQ(some.allocations[0].paid_after, 100);
    EXPECT_EQ(some.allocations[1].applied, 20);
    EXPECT_EQ(some.allocations[1].paid_after, 20);
    EXPECT_EQ(some.remaining, 0);

    const auto all = accounts::allocate_payment(documents, "c1", std::nullopt, 200);
    ASSERT_EQ(all.allocations.size(), 2u);
    EXPECT_EQ(all.allocations[0].applied, 60);
    EXPECT_EQ(all.allocations[1].applied, 50);
    EXPECT_EQ(all.remaining, 90);
}

TEST(PaymentAllocation, CandidatesAndUnreadableAmounts) {
    const std::vector<accounts::PayableDocument> documents{
        {"V", "c1", "void", 100, 0},   {"D", "c1", "draft", 100, 0},       {"X", "c2", "open", 30, 0},
        {"P", "c1", "open", 100, 100}, {"T", "c1", "open", "1,250.50", 0},
    };
    EXPECT_EQ(accounts::document_balance("1,250.50", 0), 1250.5);
    EXPECT_EQ(accounts::document_balance(10, 25), 0);
    EXPECT_EQ(accounts::document_balance(json::object(), json()), 0);

    const auto party = accounts::allocate_payment(documents, "c1", std::nullopt, "2000");
    ASSERT_EQ(party.allocations.size(), 1u);
    EXPECT_EQ(party.allocations[0].document_id, "T");
    EXPECT_EQ(party.allocations[0].applied, 1250.5);
    EXPECT_EQ(party.remaining, 749.5);

    // A named document is paid whatever its party; a void one takes nothing.
    const auto named = accounts::allocate_payment(documents, "c1", std::string("X"), 10);
    ASSERT_EQ(named.allocations.size(), 1u);
    EXPECT_EQ(named.allocations[0].document_id, "X");
    const auto dead = accounts::allocate_payment(documents, "c1", std::string("V"), 10);
    EXPECT_TRUE(dead.allocations.empty());
    EXPECT_EQ(dead.remaining, 10);

    for (const json& amount : {json(-5), json("abc"), json(nullptr), json(0)}) {
        const auto none = accounts::allocate_payment(documents, "c1", std::nullopt, amount);
        EXPECT_TRUE(none.allocations.empty()) << amount.dump();
        EXPECT_EQ(none.remaining, 0) << amount.dump();
    }
}

TEST(PaymentAllocation, NeverAllocatesMoreThanOwedOrPaid) {
    std::mt19937 random(20261217);
    std::uniform_int_distribution<int> count(0, 8);
    std::uniform_int_distribution<int> cents(-5000, 200000);
    std::uniform_int_distribution<int> pick(0, 5);
    const char* statuses[] = {"open", "partial", "void", "draft", "cancelled", "paid"};
    const char* parties[] = {"c1", "c2"};
    for (int round = 0; round < 2000; ++round) {
        std::vector<accounts::PayableDocument> documents;
        const int n = count(random);
        for (int i = 0; i < n; ++i) {
            const double total = cents(random) / 100.0;
            const double paid = cents(random) / 100.0;
            // Some amounts arrive as texts, the way imported rows carry them.
            json total_value = pick(random) == 0 ? json(std::to_string(total)) : json(total);
            documents.push_back(
                {"d" + std::to_string(i), parties[pick(random) % 2], statuses[pick(random)], total_value, paid});
        }
        const double amount = cents(random) / 100.0;
        const std::optional<std::string> target =
            pick(random) == 0 && n > 0 ? std::optional<std::string>("d" + std::to_string(pick(random) % n))
                                       : std::nullopt;
        const auto result = accounts::allocate_payment(documents, "c1", target, amount);

        double applied_sum = 0;
        std::map<std::string, int> seen;
        for (const auto& allocation : result.allocations) {
            const auto& document = *std::find_if(documents.begin(), documents.end(),
                                                 [&](const auto& d) { return d.id == allocation.document_id; });
            EXPECT_GT(allocation.applied, 0);
            EXPECT_LE(allocation.applied, accounts::document_balance(document.total, document.paid) + 1e-9);
            EXPECT_NE(document.status, "void");
            EXPECT_NE(document.status, "draft");
            EXPECT_NE(document.status, "cancelled");
            if (target)
                EXPECT_EQ(document.id, *target);
            else
                EXPECT_EQ(document.party_id, "c1");
            EXPECT_EQ(++seen[document.id], 1);
            applied_sum += allocation.applied;
        }
        const double paid_in = std::max(amount, 0.0);
        EXPECT_LE(applied_sum, paid_in + 1e-6);
        EXPECT_GE(result.remaining, -1e-6);
        EXPECT_NEAR(applied_sum + result.remaining, paid_in, 1e-6);

        // Reversing the recorded allocations never takes back more than was applied or paid.
        const auto entries = accounts::parse_allocation_record(accounts::allocation_record_text(result.allocations));
        ASSERT_TRUE(entries.has_value());
        ASSERT_EQ(entries->size(), result.allocations.size());
        const auto reversal = accounts::plan_payment_reversal(*entries, documents);
        ASSERT_EQ(reversal.size(), entries->size());
        for (std::size_t i = 0; i < reversal.size(); ++i) {
            const auto& step = reversal[i];
            const auto& document = *std::find_if(documents.begin(), documents.end(),
                                                 [&](const auto& d) { return d.id == step.document_id; });
            const double paid = orvik_core::text::js_to_number(document.paid, 0);
            EXPECT_LE(step.applied, (*entries)[i].second);
            EXPECT_LE(step.applied, paid);
            EXPECT_GE(step.paid_after, 0);
        }
    }
}

TEST(PaymentAllocation, RecordTextAndParsing) {
    const std::vector<accounts::PaymentAllocation> allocations{{"so-1", 250, 250}, {"so-2", 0.1, 1}};
    EXPECT_EQ(accounts::allocation_record_text(allocations),
              R"([{"applied":250.0,"documentId":"so-1"},{"applied":0.1,"documentId":"so-2"}])");
    EXPECT_EQ(accounts::allocation_record_text({}), "[]");
    const std::vector<accounts::PaymentAllocation> bad{{"so-3", std::nan(""), 0}};
    EXPECT_EQ(accounts::allocation_record_text(bad), R"([{"applied":null,"documentId":"so-3"}])");

    const struct {
        std::optional<std::string> text;
        std::optional<std::vector<accounts::AllocationEntry>> entries;
    } cases[] = {
        {R"([{"documentId":"a","applied":0}])", std::vector<accounts::AllocationEntry>{{"a", 0}}},
        {R"([{"documentId":"a","applied":12.5},{"documentId":"b","applied":3,"extra":1}])",
         std::vector<accounts::AllocationEntry>{{"a", 12.5}, {"b", 3}}},
        {R"([])", std::vector<accounts::AllocationEntry>{}},
        {R"([{"documentId":"a","applied":-1}])", std::nullopt},
        {R"([{"documentId":"","applied":1}])", std::nullopt},
        {R"([{"documentId":"a","applied":"1"}])", std::nullopt},
        {R"([{"documentId":"a","applied":1},{"documentId":"b"}])", std::nullopt},
        {R"([{"documentId":"a","applied":1},7])", std::nullopt},
        {R"({"documentId":"a","applied":1})", std::nullopt},
        {"not json", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(accounts::parse_allocation_record(c.text), c.entries) << c.text.value_or("<none>");
}

TEST(PaymentAllocation, ReversalPlan) {
    const std::vector<accounts::PayableDocument> documents{
        {"a", "c1", "open", 100, 20}, {"b", "c1", "open", 100, 20}, {"c", "c1", "open", 100, "x"}};
    const std::vector<accounts::AllocationEntry> entries{{"a", 30}, {"missing", 5}, {"b", 10.005}, {"c", 4}};
    const auto plan = accounts::plan_payment_reversal(entries, documents);
    ASSERT_EQ(plan.size(), 3u);
    EXPECT_EQ(plan[0].document_id, "a");
    EXPECT_EQ(plan[0].applied, 20);
    EXPECT_EQ(plan[0].paid_after, 0);
    EXPECT_EQ(plan[1].document_id, "b");
    EXPECT_EQ(plan[1].applied, 10.005);
    EXPECT_EQ(plan[1].paid_after, 10.0);  // 9.995 nudged up to the cent
    EXPECT_EQ(plan[2].applied, 0);        // unreadable paid reads 0
    EXPECT_EQ(plan[2].paid_after, 0);
}

}  // namespace
