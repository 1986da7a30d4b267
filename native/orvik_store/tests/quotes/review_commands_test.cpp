#include "orvik_store/quotes/review_commands.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "orvik_common/json/json_writer.hpp"
#include "orvik_store/outbox/pending_mutations.hpp"
#include "orvik_store/quotes/originals.hpp"
#include "orvik_store/quotes/review_tables.hpp"
#include "orvik_store/store/store.hpp"
#include "orvik_store/outbox/sync_retirements.hpp"
#include "support/quote_rows.hpp"
#include "support/store_rows.hpp"

namespace orvik_store::quotes {
namespace {

using nlohmann::json;
using test_support::failure;
using test_support::kCompany;
using test_support::kStamp;
using test_support::quote_row;

json user(const std::string& id, const json& more) {
    json row = {{"id", id},
                {"company_id", kCompany},
                {"created_at", kStamp},
                {"updated_at", kStamp},
                {"name", "Ada Admin"},
                {"email", id + "@shop"},
                {"role", "owner"},
                {"is_active", 1}};
    for (const auto& [key, value] : more.items()) row[key] = value;
    return row;
}

json context_for(const std::string& source, const json& more = json::object()) {
    json context = {
        {"companyId", kCompany},
        {"sourceId", source},
        {"sourceFingerprint", "fp-1"},
        {"sourceHead", "head-1"},
        {"source", {{"row", {{"id", source}}}, {"snapshot", {{"lines", {{{"id", "l-1"}}, json::object()}}}}}},
        {"extra", "kept only in the intent"}};
    for (const auto& [key, value] : more.items()) context[key] = value;
    return context;
}

struct QuoteReview : ::testing::Test {
    std::unique_ptr<store::Store> store = store::Store::open_memory(kCompany);

    void SetUp() override {
        quotes::set_review_capability(*store, true, true, false);
        store->entity("app_users").save(user("u-owner", json::object()));
    }
    std::vector<outbox::PendingMutation> queued() {
        return outbox::read_pending_mutations(store->connection(), kCompany);
    }
    void queue_item(const std::string& id, const std::string& record, const json& payload) {
        const std::string text = payload.dump();
        outbox::store_item(store->connection(), id, kCompany, "sales_order_lines", "update", record, &text, kStamp);
    }
    json submit_offer(const json& context, const json& offer = {{"id", "q-new"}, {"number", "SQ-9"}}) {
        return submit_review(*store, context, "newOffer", " Replaced by a fresh offer ", offer, "u-owner");
    }
};

TEST_F(QuoteReview, ReviewerMustBeAnActiveOwnerOrAdministrator) {
    struct Case {
        const char* name;
        json more;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"owner", json::object(), true},
        {"admin", {{"role", "admin"}}, true},
        {"empty deleted_at", {{"deleted_at", ""}}, true},
        {"capitalised role", {{"role", "Owner"}}, false},
        {"cashier", {{"role", "cashier"}}, false},
        {"inactive", {{"is_active", 0}}, false},
        {"deleted", {{"deleted_at", kStamp}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store->entity("app_users").save(user("u-case", c.more));
        if (c.accepted) {
            EXPECT_EQ(reviewer(*store, "u-case"), (json{{"localName", "Ada Admin"}, {"localUserId", "u-case"}}));
        } else {
            EXPECT_EQ(failure([&] { reviewer(*store, "u-case"); }), kReviewerRequired);
        }
    }
    EXPECT_EQ(failure([&] { reviewer(*store, "u-missing"); }), kReviewerRequired);
    outbox::record_retirement(*store, "app_users", "u-owner");
    EXPECT_EQ(failure([&] { reviewer(*store, "u-owner"); }), kReviewerRequired);
}

TEST_F(QuoteReview, ContainsLooksAtTextValuesAtAnyDepthButNotAtNames) {
    const std::vector<std::string> ids = {"q-1", "so-1"};
    struct Case {
        json value;
        bool hit;
    };
    const std::vector<Case> cases = {
        {"q-1", true},
        {json{{"a", {{"b", json::array({1, "so-1"})}}}}, true},
        {json{{"q-1", "other"}}, false},
        {json::array({1, 2.5, true, nullptr}), false},
        {"q-10", false},
    };
    for (const auto& c : cases) EXPECT_EQ(contains(c.value, ids), c.hit) << c.value.dump();
}

TEST_F(QuoteReview, DisabledReviewsAreRefusedBeforeTheUserIsLookedAt) {
    quotes::set_review_capability(*store, true, false, false);
    EXPECT_EQ(failure([&] { submit_review(*store, context_for("q-1"), "newOffer", "why", json(), "u-missing"); }),
              kDisabled);
}

TEST_F(QuoteReview, SubmitChecksTheCapturedContextInOrder) {
    struct Case {
        const char* name;
        json context;
        std::string decision;
        std::string reason;
        std::string sentence;
    };
    const std::vector<Case> cases = {
        {"no source id", context_for("q-1", {{"sourceId", 5}}), "newOffer", "why", kMissingSource},
        {"other company", context_for("q-1", {{"companyId", "co-2"}}), "newOffer", "why", kScopeMismatch},
        {"row of another quote", context_for("q-1", {{"source", {{"row", {{"id", "q-2"}}}}}}), "newOffer", "why",
         kScopeMismatch},
        {"retired source", context_for("q-1", {{"source", {{"row", {{"id", "q-1"}}}, {"retired", true}}}}), "newOffer",
         "why", kScopeMismatch},
        {"no fingerprint", context_for("q-1", {{"sourceFingerprint", nullptr}}), "newOffer", "why", kScopeMismatch},
        {"lower-case decision", context_for("q-1"), "newoffer", "why", kExplainDecision},
        {"blank reason", context_for("q-1"), "linkOrder", " \n\t ", kExplainDecision},
        {"link without target", context_for("q-1"), "linkOrder", "why", kMissingOrder},
        {"link to a null row", context_for("q-1", {{"targetId", "so-1"}, {"target", {{"row", nullptr}}}}), "linkOrder",
         "why", kMissingOrder},
        {"link to a retired order",
         context_for("q-1", {{"targetId", "so-1"}, {"target", {{"row", {{"id", "so-1"}}}, {"retired", true}}}}),
         "linkOrder", "why", kMissingOrder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(failure([&] { submit_review(*store, c.context, c.decision, c.reason, json(), "u-owner"); }),
                  c.sentence);
    }
    EXPECT_TRUE(queued().empty());
}

TEST_F(QuoteReview, ANewOfferNeedsAFreshIdentityAndTheSourceLines) {
    json deleted = quote_row("q-deleted");
    deleted["deleted_at"] = kStamp;
    store->entity("sales_quotes").save(deleted);
    outbox::record_retirement(*store, "sales_quotes", "q-retired");
    EXPECT_EQ(failure([&] { submit_offer(context_for("q-1"), json{{"number", "SQ-9"}}); }), kMissingOfferId);
    EXPECT_EQ(failure([&] { submit_offer(context_for("q-1"), json{{"id", "q-deleted"}}); }), kOfferNotFresh);
    EXPECT_EQ(failure([&] { submit_offer(context_for("q-1"), json{{"id", "q-retired"}}); }), kOfferNotFresh);
    EXPECT_EQ(failure([&] {
                  submit_offer(context_for("q-1", {{"source", {{"row", {{"id", "q-1"}}}}}}));
              }),
              kMissingLines);
    EXPECT_TRUE(queued().empty());
}

TEST_F(QuoteReview, ASubmittedOfferIsQueuedOnceAndKeptAsAnIntent) {
    const json context = context_for("q-1");
    const json answer = submit_offer(context);
    ASSERT_EQ(answer["state"], "pending");
    const auto items = queued();
    ASSERT_EQ(items.size(), 1u);
    const auto& item = items[0];
    EXPECT_EQ(answer["commandId"], item.id);
    EXPECT_EQ(item.table, "sales_quotes");
    EXPECT_EQ(item.operation, "update");
    EXPECT_EQ(item.record_id, "q-1");
    const json& command = (*item.payload)["__legacy_quote_review"];
    EXPECT_EQ(command["decision"], "newOffer");
    EXPECT_EQ(command["reason"], " Replaced by a fresh offer ");  // kept untrimmed
    EXPECT_EQ(command["reviewer"], (json{{"localName", "Ada Admin"}, {"localUserId", "u-owner"}}));
    EXPECT_EQ(command["context"], (json{{"companyId", kCompany},
                                        {"sourceFingerprint", "fp-1"},
                                        {"sourceHead", "head-1"},
                                        {"sourceId", "q-1"},
                                        {"targetFingerprint", nullptr},
                                        {"targetHead", nullptr},
                                        {"targetId", nullptr}}));
    const json& target = command["target"];
    EXPECT_EQ(target["id"], "q-new");
    EXPECT_EQ(target["number"], "SQ-9");
    EXPECT_TRUE(target["date"].is_null());
    ASSERT_EQ(target["lineIds"].size(), 2u);
    EXPECT_EQ(target["lineIds"][0]["sourceId"], "l-1");
    EXPECT_TRUE(target["lineIds"][1]["sourceId"].is_null());
    EXPECT_NE(target["lineIds"][0]["targetId"], target["lineIds"][1]["targetId"]);
    EXPECT_TRUE(valid_original(*store, item));

    const json seen = review_view(*store, "q-1");
    ASSERT_EQ(seen["intents"].size(), 1u);
    EXPECT_EQ(seen["intents"][0]["commandId"], item.id);
    EXPECT_EQ(seen["intents"][0]["context"], context);
    EXPECT_EQ(seen["intents"][0]["original"], quotes::wire_form(item));
    EXPECT_TRUE(seen["intents"][0]["active"].get<bool>());

    // A second submission answers pending without a command and queues nothing.
    EXPECT_EQ(submit_review(*store, context, "", "", json(), "u-owner"), (json{{"state", "pending"}}));
    EXPECT_EQ(queued().size(), 1u);
}

TEST_F(QuoteReview, ADecidedQuoteAnswersItsResultBeforeTheDecisionIsChecked) {
    quotes::ensure_review_tables(*store);
    store->connection().exec(
        "INSERT INTO sync_quote_reviews VALUES('co-1','rv-1','q-1','{\"id\":\"rv-1\",\"sourceId\":\"q-1\"}')");
    EXPECT_EQ(submit_review(*store, context_for("q-1"), "", "", json(), "u-owner"),
              (json{{"review", {{"id", "rv-1"}, {"sourceId", "q-1"}}}, {"state", "accepted"}}));
}

TEST_F(QuoteReview, QueuedWorkNamingTheSourceOrTargetBlocksTheReview) {
    queue_item("m-1", "sol-1", json{{"line", {{"sales_order_id", "so-1"}}}});
    const json context = context_for("q-1", {{"targetId", "so-1"}, {"target", {{"row", {{"id", "so-1"}}}}}});
    EXPECT_EQ(failure([&] { submit_review(*store, context, "linkOrder", "why", json(), "u-owner"); }), kUnresolvedWork);
    // newOffer with a target id still checks the target's queued work.
    EXPECT_EQ(failure([&] { submit_offer(context); }), kUnresolvedWork);
    EXPECT_EQ(failure([&] { refuse_pending(*store, "q-2", std::string("so-1")); }), kUnresolvedWork);
    EXPECT_NO_THROW(refuse_pending(*store, "q-2", std::nullopt));
    EXPECT_EQ(failure([&] { refuse_pending(*store, "sol-1", std::nullopt); }), kUnresolvedWork);
}

TEST_F(QuoteReview, RetainAcceptsOnlyAnExactRepeat) {
    const auto item = quotes::make_item(
        "update", "q-1", {{"__legacy_quote_review", {{"version", 1}}}, {"company_id", kCompany}, {"id", "q-1"}});
    retain_review(*store, item, std::nullopt, nullptr, "u-owner");
    retain_review(*store, item, std::nullopt, nullptr, "u-owner");
    EXPECT_EQ(store->connection().query_int("SELECT count(*) FROM sync_quote_review_intents"), 1);
    EXPECT_EQ(failure([&] { retain_review(*store, item, std::nullopt, nullptr, "u-other"); }), kReviewIdentityReused);
    EXPECT_EQ(failure([&] { retain_review(*store, item, std::string("till-1"), nullptr, "u-owner"); }),
              kReviewIdentityReused);
    auto changed = item;
    changed.payload = std::make_shared<const json>(json{{"id", "q-1"}, {"note", "other body"}});
    EXPECT_EQ(failure([&] { retain_review(*store, changed, std::nullopt, nullptr, "u-owner"); }),
              kReviewIdentityReused);
}

TEST_F(QuoteReview, ArchiveWithdrawsQueuedOriginalsAndTellsTheHubOnATill) {
    EXPECT_EQ(archive_review(*store, "q-1", true), (json{{"enabled", true},
                                                         {"floorActive", false},
                                                         {"intents", json::array()},
                                                         {"review", nullptr},
                                                         {"supported", true}}));
    EXPECT_TRUE(queued().empty());

    const json answer = submit_offer(context_for("q-1"));
    const auto original = queued().at(0);
    const json after = archive_review(*store, "q-1", true);
    EXPECT_FALSE(after["intents"][0]["active"].get<bool>());
    const auto items = queued();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].operation, "review_archive");
    EXPECT_EQ(items[0].record_id, "q-1");
    EXPECT_EQ(*items[0].payload, (json{{"original", quotes::wire_form(original)}}));
    EXPECT_EQ(answer["commandId"], original.id);
    // The withdrawal item is itself queued work on the quote until it leaves.
    EXPECT_EQ(failure([&] { submit_offer(context_for("q-1"), json{{"id", "q-newer"}}); }), kUnresolvedWork);
}

TEST_F(QuoteReview, ArchiveOffATillQueuesNoWithdrawal) {
    submit_offer(context_for("q-1"));
    archive_review(*store, "q-1", false);
    EXPECT_TRUE(queued().empty());
    // Withdrawn: a new decision can be submitted.
    EXPECT_EQ(submit_offer(context_for("q-1"), json{{"id", "q-newer"}})["state"], "pending");
}

TEST_F(QuoteReview, ProofNeedsAWellFormedOriginalAndAMatchingResult) {
    submit_offer(context_for("q-1"));
    const auto item = queued().at(0);
    EXPECT_FALSE(review_proof(*store, item));
    const json& command = (*item.payload)["__legacy_quote_review"];
    const json result = {{"command", command},
                         {"companyId", kCompany},
                         {"id", command["id"]},
                         {"mutationId", item.id},
                         {"sourceId", "q-1"}};
    store->connection().exec("INSERT INTO sync_quote_reviews VALUES('co-1','rv-1','q-1','" +
                             orvik_common::json::write_json(result) + "')");
    EXPECT_TRUE(review_proof(*store, item));

    auto other_id = item;
    other_id.id = "m-other";
    EXPECT_FALSE(review_proof(*store, other_id));
    auto extra_column = item;
    json payload = *item.payload;
    payload["updated_at"] = kStamp;
    extra_column.payload = std::make_shared<const json>(payload);
    EXPECT_FALSE(valid_original(*store, extra_column));
    EXPECT_FALSE(review_proof(*store, extra_column));
}

}  // namespace
}  // namespace orvik_store::quotes
