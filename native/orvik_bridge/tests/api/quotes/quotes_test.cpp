#include "orvik_bridge/api/quotes/quotes.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/bridge_test_support.hpp"
#include "orvik_bridge/api/workspace/write_refusals.hpp"
#include "orvik_bridge/registry/registry.hpp"
#include "orvik_common/json/json_writer.hpp"
#include "orvik_store/document_snapshots/document_snapshots.hpp"
#include "orvik_store/outbox/pending_mutations.hpp"
#include "orvik_store/quotes/conversion_commands.hpp"
#include "orvik_store/quotes/conversion_tables.hpp"
#include "orvik_store/quotes/review_commands.hpp"
#include "orvik_store/quotes/review_tables.hpp"
#include "orvik_store/store/store.hpp"

namespace {

namespace ws = orvik_bridge::api::workspace;
namespace quotes = orvik_bridge::api::quotes;
namespace registry = orvik_bridge::registry;
using bridge_test::failure_of;
using bridge_test::kCompany;
using nlohmann::json;
using orvik_store::store::Store;

constexpr const char* kQuoteStamp = "2026-01-05T10:00:00.000Z";

json quote_row(const std::string& id) {
    return {{"id", id},
            {"company_id", kCompany},
            {"created_at", kQuoteStamp},
            {"updated_at", kQuoteStamp},
            {"number", "SQ-1"},
            {"date", "2026-01-05"},
            {"customer_id", "c-1"},
            {"customer", "Bo"},
            {"status", "sent"},
            {"remarks", ""},
            {"subtotal", 2.0},
            {"tax", 0.0},
            {"freight", 0.0},
            {"total", 2.0}};
}

json quote_line(const std::string& id, const std::string& quote_id) {
    return {{"id", id},
            {"company_id", kCompany},
            {"created_at", kQuoteStamp},
            {"updated_at", kQuoteStamp},
            {"sales_quote_id", quote_id},
            {"line_number", 1},
            {"product_id", "p-1"},
            {"sku", "SKU-1"},
            {"description", "Tea"},
            {"quantity", 1.0},
            {"unit_price", 2.0},
            {"line_total", 2.0}};
}

json review_context(const std::string& source) {
    return {{"companyId", kCompany},
            {"source", {{"row", {{"id", source}}}, {"snapshot", {{"lines", json::array()}}}}},
            {"sourceFingerprint", "fp"},
            {"sourceId", source}};
}

class QuotesTest : public ::testing::Test {
  protected:
    template <class F>
    auto with_store(F work) -> std::invoke_result_t<F&, Store&> {
        return registry::with_store(handle, std::move(work));
    }
    void SetUp() override {
        handle = ws::open_memory_workspace_store(kCompany);
        with_store([](Store& store) {
            store.entity("app_users")
                .save({{"id", "u-owner"},
                       {"company_id", kCompany},
                       {"created_at", kQuoteStamp},
                       {"updated_at", kQuoteStamp},
                       {"name", "Ada"},
                       {"email", "ada@shop"},
                       {"role", "owner"},
                       {"is_active", 1}});
            orvik_store::quotes::set_review_capability(store, true, true, false);
            orvik_store::quotes::set_conversions_enabled(store, true);
        });
    }
    void TearDown() override {
        quotes::set_review_context_sources({});
        ws::close_workspace_store(handle);
    }
    // A quote whose accepted history head is its stored state.
    void synced_quote(const std::string& id) {
        with_store([&](Store& store) {
            store.entity("sales_quotes").save(quote_row(id));
            store.entity("sales_quote_lines").save(quote_line(id + "-l1", id));
            orvik_store::document_snapshots::Event event;
            event.operation_id = "op-1";
            event.accepted = true;
            event.snapshot = orvik_common::json::write_json(orvik_store::document_snapshots::snapshot(
                "sales_quotes", quote_row(id), {quote_line(id + "-l1", id)},
                json{{"mode", "disabled"}, {"ratePercent", 0}, {"rounding", "nearest"}}));
            orvik_store::document_snapshots::insert(store, "sales_quotes", id, event, "cmd-1", "cloud", std::nullopt);
        });
    }
    // Older business originals wait under the review floor.
    void block_with_legacy_queue() {
        with_store([](Store& store) {
            orvik_store::quotes::set_review_capability(store, true, true, true);
            const std::string payload = "{\"id\":\"p-1\"}";
            orvik_store::outbox::store_item(store.connection(), "m-old", kCompany, "products", "update", "p-1",
                                            &payload, kQuoteStamp);
        });
    }
    std::vector<orvik_store::outbox::PendingMutation> queued() {
        return with_store(
            [](Store& store) { return orvik_store::outbox::read_pending_mutations(store.connection(), kCompany); });
    }
    ws::Handle handle = 0;
};

TEST_F(QuotesTest, EveryOperationAnswersNotOpenForAnUnknownHandle) {
    const std::string not_open = "workspace 9999 is not open";
    const std::vector<std::function<void()>> calls = {
        [] { quotes::quote_conversion_view(9999, "q-1"); },
        [] { quotes::submit_quote_conversion(9999, "q-1", "{}", "so-1", "SO-1", "2026-01-05", ws::kBusinessData); },
        [] { quotes::archive_quote_conversion(9999, "q-1"); },
        [] { quotes::legacy_quote_review_view(9999, "q-1"); },
        [] { quotes::submit_legacy_quote_review(9999, "{}", "newOffer", "null", "u-owner", "why", ws::kBusinessData); },
        [] { quotes::archive_legacy_quote_review(9999, "q-1", "u-owner"); },
        [] { quotes::legacy_quote_review_context(9999, "q-1", std::nullopt, "u-owner", std::nullopt, 30); },
    };
    for (const auto& call : calls) EXPECT_EQ(failure_of(call), not_open);
}

TEST_F(QuotesTest, JsonArgumentsAreParsedBeforeAnyJob) {
    const std::vector<std::function<void()>> calls = {
        [] { quotes::submit_quote_conversion(9999, "q-1", "{not json", "so-1", "SO-1", "d", ws::kBusinessData); },
        [] { quotes::submit_legacy_quote_review(9999, "[1,", "newOffer", "null", "u", "why", ws::kBusinessData); },
        [] { quotes::submit_legacy_quote_review(9999, "{}", "newOffer", "{oops", "u", "why", ws::kBusinessData); },
    };
    for (const auto& call : calls) {
        const std::string failure = failure_of(call);
        EXPECT_NE(failure, "workspace 9999 is not open");
        EXPECT_NE(failure.find("parse error"), std::string::npos) << failure;
    }
}

TEST_F(QuotesTest, AConversionIsSubmittedViewedAndWithdrawnThroughTheBridge) {
    synced_quote("q-1");
    const json view = json::parse(quotes::quote_conversion_view(handle, "q-1"));
    EXPECT_EQ(view["parent"], "op-1");
    EXPECT_TRUE(view["conversionEnabled"].get<bool>());
    const json answer = json::parse(quotes::submit_quote_conversion(handle, "q-1", view.dump(), "so-new", "SO-0007",
                                                                    "2026-01-06", ws::kBusinessData));
    EXPECT_EQ(answer["state"], "pending");
    EXPECT_EQ(answer["targetId"], "so-new");

    ws::set_write_wiring(handle, true);  // a LAN till tells its hub about the withdrawal
    const json after = json::parse(quotes::archive_quote_conversion(handle, "q-1"));
    EXPECT_FALSE(after["conversionIntents"][0]["active"].get<bool>());
    const auto items = queued();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].operation, "conversion_archive");
}

TEST_F(QuotesTest, LegacyQueueRefusesBusinessConversionsButNotReviewsOrOtherAccess) {
    synced_quote("q-1");
    const std::string view = quotes::quote_conversion_view(handle, "q-1");
    block_with_legacy_queue();
    EXPECT_EQ(failure_of([&] {
                  quotes::submit_quote_conversion(handle, "q-1", view, "so-new", "SO-1", "2026-01-06",
                                                  ws::kBusinessData);
              }),
              ws::kLegacyQueueReviewRequired);
    // A review reaches the store in the same state.
    const json answer = json::parse(quotes::submit_legacy_quote_review(handle, review_context("q-2").dump(), "newOffer",
                                                                       json{{"id", "q-fresh"}}.dump(), "u-owner", "why",
                                                                       ws::kBusinessData));
    EXPECT_EQ(answer["state"], "pending");
}

TEST_F(QuotesTest, OnlyBusinessConversionsAskTheWriteRefusals) {
    synced_quote("q-1");
    const std::string view = quotes::quote_conversion_view(handle, "q-1");
    registry::with_open(handle, [](registry::Open& open) {
        open.write_refusal->with([](std::optional<std::string>& held) { held = "This workspace was closed."; });
    });
    EXPECT_EQ(failure_of([&] {
                  quotes::submit_quote_conversion(handle, "q-1", view, "so-new", "SO-1", "2026-01-06",
                                                  ws::kBusinessData);
              }),
              "This workspace was closed.");
    EXPECT_TRUE(queued().empty());
    const json answer = json::parse(
        quotes::submit_quote_conversion(handle, "q-1", view, "so-new", "SO-1", "2026-01-06", ws::kAppAudit));
    EXPECT_EQ(answer["state"], "pending");
    // A withdrawal is always allowed.
    EXPECT_NO_THROW(quotes::archive_quote_conversion(handle, "q-1"));
    EXPECT_TRUE(queued().empty());
}

TEST_F(QuotesTest, AReviewNeedsBusinessAccessAndAnOpenWriteCell) {
    const std::string context = review_context("q-2").dump();
    EXPECT_EQ(failure_of([&] {
                  quotes::submit_legacy_quote_review(handle, context, "newOffer", "null", "u-owner", "why",
                                                     ws::kLocalCredential);
              }),
              quotes::kReviewNeedsBusinessAccess);
    registry::with_open(handle, [](registry::Open& open) {
        open.write_refusal->with([](std::optional<std::string>& held) { held = "This workspace was closed."; });
    });
    EXPECT_EQ(failure_of([&] {
                  quotes::submit_legacy_quote_review(handle, context, "newOffer", json{{"id", "q-f"}}.dump(), "u-owner",
                                                     "why", ws::kBusinessData);
              }),
              "This workspace was closed.");
    EXPECT_TRUE(queued().empty());
}

TEST_F(QuotesTest, ReviewsAreViewedAndWithdrawnByAnOwnerOrAdministrator) {
    quotes::submit_legacy_quote_review(handle, review_context("q-2").dump(), "newOffer", json{{"id", "q-f"}}.dump(),
                                       "u-owner", "  replaced  ", ws::kBusinessData);
    const json view = json::parse(quotes::legacy_quote_review_view(handle, "q-2"));
    ASSERT_EQ(view["intents"].size(), 1u);
    EXPECT_EQ(view["intents"][0]["original"]["legacyQuoteReview"]["reason"], "  replaced  ");
    EXPECT_EQ(failure_of([&] { quotes::archive_legacy_quote_review(handle, "q-2", "u-nobody"); }),
              orvik_store::quotes::kReviewerRequired);
    EXPECT_EQ(queued().size(), 1u);
    const json after = json::parse(quotes::archive_legacy_quote_review(handle, "q-2", "u-owner"));
    EXPECT_FALSE(after["intents"][0]["active"].get<bool>());
    EXPECT_TRUE(queued().empty());
}

TEST_F(QuotesTest, ContextChecksRunBeforeTheCloudIsAsked) {
    EXPECT_EQ(
        failure_of([&] { quotes::legacy_quote_review_context(handle, "q-1", std::nullopt, "u-x", std::nullopt, 0); }),
        orvik_store::quotes::kReviewerRequired);
    with_store([](Store& store) {
        const std::string payload = "{\"sales_quote_id\":\"q-1\"}";
        orvik_store::outbox::store_item(store.connection(), "m-line", kCompany, "sales_quote_lines", "update", "ql-1",
                                        &payload, kQuoteStamp);
    });
    EXPECT_EQ(failure_of([&] {
                  quotes::legacy_quote_review_context(handle, "q-1", std::nullopt, "u-owner", std::nullopt, 30);
              }),
              orvik_store::quotes::kUnresolvedWork);
    EXPECT_EQ(failure_of([&] {
                  quotes::legacy_quote_review_context(handle, "q-2", std::string("q-1"), "u-owner", std::nullopt, 30);
              }),
              orvik_store::quotes::kUnresolvedWork);
    // Checks pass: the deadline, then the missing sync session.
    EXPECT_EQ(failure_of([&] {
                  quotes::legacy_quote_review_context(handle, "q-2", std::nullopt, "u-owner", std::nullopt, 0);
              }),
              quotes::kSyncDeadline);
    EXPECT_EQ(failure_of([&] {
                  quotes::legacy_quote_review_context(handle, "q-2", std::nullopt, "u-owner", std::nullopt, 30);
              }),
              quotes::no_sync_session_message(handle));
    EXPECT_EQ(failure_of([&] {
                  quotes::legacy_quote_review_context(handle, "q-2", std::nullopt, "u-owner", std::string("{}"), 30);
              }),
              quotes::kNoHubClient);
}

TEST_F(QuotesTest, ContextComesFromTheInstalledCloudOrHub) {
    struct Sent {
        std::string connection, id, command, payload;
    } sent;
    std::string hub_answer;
    quotes::ReviewContextSources sources;
    sources.cloud = [](ws::Handle h, const std::string& source, const std::optional<std::string>& target,
                       std::int64_t deadline) {
        return json{
            {"handle", h}, {"sourceId", source}, {"target", target ? json(*target) : json()}, {"deadline", deadline}}
            .dump(2);
    };
    sources.hub = [&](const std::string& connection, const std::string& id, const std::string& command,
                      const std::string& payload) {
        sent = {connection, id, command, payload};
        return hub_answer;
    };
    quotes::set_review_context_sources(sources);

    EXPECT_EQ(quotes::legacy_quote_review_context(handle, "q-2", std::string("so-1"), "u-owner", std::nullopt, 30),
              orvik_common::json::write_json(
                  json{{"deadline", 30}, {"handle", handle}, {"sourceId", "q-2"}, {"target", "so-1"}}));

    struct Case {
        std::string answer;
        std::string context;
    };
    const std::vector<Case> cases = {
        {R"({"commandId":"x","result":{"sourceId":"q-2","b":1}})", R"({"b":1,"sourceId":"q-2"})"},
        {R"({"commandId":"x"})", "null"},
        {R"([1,2])", "null"},
    };
    for (const auto& c : cases) {
        hub_answer = c.answer;
        EXPECT_EQ(quotes::legacy_quote_review_context(handle, "q-2", std::nullopt, "u-owner",
                                                      std::string("{\"baseUrl\":1}"), 5),
                  c.context);
        EXPECT_EQ(sent.connection, "{\"baseUrl\":1}");
        EXPECT_EQ(sent.command, "local.legacyQuoteReviewContext");
        EXPECT_EQ(sent.id.rfind("mutation-", 0), 0u) << sent.id;
        EXPECT_EQ(sent.payload, R"({"deadlineSeconds":5,"sourceId":"q-2","targetId":null})");
    }
    hub_answer = "not json";
    EXPECT_NE(failure_of([&] {
                  quotes::legacy_quote_review_context(handle, "q-2", std::nullopt, "u-owner", std::string("{}"), 5);
              }).find("parse error"),
              std::string::npos);
}

}  // namespace
