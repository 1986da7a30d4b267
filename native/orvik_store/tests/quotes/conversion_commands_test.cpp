#include "orvik_store/quotes/conversion_commands.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "orvik_common/json/json_writer.hpp"
#include "orvik_store/document_snapshots/document_snapshots.hpp"
#include "orvik_store/outbox/pending_mutations.hpp"
#include "orvik_store/quotes/conversion_tables.hpp"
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
using test_support::quote_line;
using test_support::quote_row;

const json kPricing = {{"mode", "disabled"}, {"ratePercent", 0}, {"rounding", "nearest"}};

struct QuoteConversion : ::testing::Test {
    std::unique_ptr<store::Store> store = store::Store::open_memory(kCompany);

    void SetUp() override {
        quotes::set_conversions_enabled(*store, true);
        quotes::set_conversions_supported(*store, true);
        quotes::set_conversion_floor(*store, true);
    }
    // A quote whose accepted history head is its stored state.
    void synced_quote(const std::string& id, const std::string& status = "sent", int lines = 2) {
        store->entity("sales_quotes").save(quote_row(id, status));
        std::vector<json> rows;
        for (int n = 1; n <= lines; ++n) {
            rows.push_back(quote_line(id + "-l" + std::to_string(n), id, n));
            store->entity("sales_quote_lines").save(rows.back());
        }
        accept_event(id, "op-1", std::nullopt,
                     document_snapshots::snapshot("sales_quotes", quote_row(id, status), rows, kPricing), true);
    }
    void accept_event(const std::string& id, const std::string& op, std::optional<std::string> parent,
                      const json& snapshot, bool accepted) {
        document_snapshots::Event event;
        event.operation_id = op;
        event.parent_id = std::move(parent);
        event.snapshot = orvik_common::json::write_json(snapshot);
        event.accepted = accepted;
        document_snapshots::insert(*store, "sales_quotes", id, event, "cmd-" + op, "cloud", std::nullopt);
    }
    json convert(const std::string& id, const json& observed, const std::string& target = "so-new") {
        return submit_conversion(*store, id, observed, target, "SO-0042", "2026-01-06");
    }
    std::vector<outbox::PendingMutation> queued() {
        return outbox::read_pending_mutations(store->connection(), kCompany);
    }
    void store_bundle(const std::string& quote_id, const json& bundle) {
        quotes::ensure_conversion_tables(*store);
        auto statement = store->connection().prepare("INSERT INTO sync_quote_conversions VALUES(?1,?2,?3,'so-x',?4)");
        statement.bind(1, kCompany).bind(2, bundle.value("id", "cv-1")).bind(3, quote_id);
        statement.bind(4, orvik_common::json::write_json(bundle));
        statement.execute();
    }
};

TEST_F(QuoteConversion, ViewAddsTheConversionMembersToTheEditView) {
    synced_quote("q-1");
    const json seen = conversion_view(*store, "q-1");
    EXPECT_EQ(seen["table"], "sales_quotes");
    EXPECT_EQ(seen["recordId"], "q-1");
    EXPECT_EQ(seen["parent"], "op-1");
    EXPECT_TRUE(seen["conversionSupported"].get<bool>());
    EXPECT_TRUE(seen["conversionFloorKnown"].get<bool>());
    EXPECT_TRUE(seen["conversionFloor"].get<bool>());
    EXPECT_TRUE(seen["conversionEnabled"].get<bool>());
    EXPECT_TRUE(seen["conversion"].is_null());
    EXPECT_EQ(seen["conversionIntents"], json::array());
}

TEST_F(QuoteConversion, ASubmittedConversionIsQueuedAndGuardsTheQuote) {
    synced_quote("q-1");
    const json answer = convert("q-1", conversion_view(*store, "q-1"));
    const auto items = queued();
    ASSERT_EQ(items.size(), 1u);
    const auto& item = items[0];
    EXPECT_EQ(answer, (json{{"commandId", item.id}, {"state", "pending"}, {"targetId", "so-new"}}));
    EXPECT_EQ(item.table, "sales_quotes");
    EXPECT_EQ(item.operation, "update");
    EXPECT_EQ(item.record_id, "q-1");
    const json& command = (*item.payload)["__quote_conversion"];
    EXPECT_EQ(command["version"], 1);
    EXPECT_EQ(command["sourceHead"], "op-1");
    EXPECT_EQ(command["targetId"], "so-new");
    EXPECT_EQ(command["targetNumber"], "SO-0042");
    EXPECT_EQ(command["date"], "2026-01-06");
    ASSERT_EQ(command["lineIds"].size(), 2u);
    EXPECT_EQ(command["lineIds"][0]["sourceId"], "q-1-l1");
    EXPECT_EQ((*item.payload)["__origin_protocol_version"], 1);
    EXPECT_EQ((*item.payload)["company_id"], kCompany);
    EXPECT_FALSE(store->entity("sales_orders").by_id("so-new"));  // only the bundle writes the order

    const json seen = conversion_view(*store, "q-1");
    ASSERT_EQ(seen["conversionIntents"].size(), 1u);
    EXPECT_EQ(seen["conversionIntents"][0]["commandId"], item.id);
    EXPECT_EQ(seen["conversionIntents"][0]["original"], quotes::wire_form(item));
    EXPECT_TRUE(seen["conversionIntents"][0]["active"].get<bool>());
    EXPECT_EQ(quotes::guard_conversion(*store, "sales_quotes", "q-1"), std::string(quotes::kConversionPending));

    // Twice without a bundle: pending, nothing more queued.
    EXPECT_EQ(convert("q-1", seen, "so-other"), (json{{"state", "pending"}}));
    EXPECT_EQ(queued().size(), 1u);
}

TEST_F(QuoteConversion, SubmitRefusesWhatItCannotProveInOrder) {
    synced_quote("q-ok");
    const json good = conversion_view(*store, "q-ok");
    json wrong_scope = good;
    wrong_scope["recordId"] = "q-other";
    json stale = good;
    stale["parent"] = "op-0";
    json edited_snapshot = good;
    edited_snapshot["snapshot"]["header"]["remarks"] = "changed meanwhile";
    json other_status = good;
    other_status["row"]["status"] = "draft";
    struct Case {
        const char* name;
        json observed;
        std::string target;
        std::string sentence;
    };
    const std::vector<Case> cases = {
        {"view of another quote", wrong_scope, "so-new", kViewScopeMismatch},
        {"stale parent", stale, "so-new", kQuoteChanged},
        {"changed snapshot", edited_snapshot, "so-new", kQuoteChanged},
        {"row status differs", other_status, "so-new", kStatusRefused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(failure([&] { convert("q-ok", c.observed, c.target); }), c.sentence);
    }
    EXPECT_TRUE(queued().empty());
    EXPECT_EQ(quotes::guard_conversion(*store, "sales_quotes", "q-ok"), std::nullopt);
}

TEST_F(QuoteConversion, QuotesWithoutAnAcceptedHeadOrWithPendingEditsAreRefused) {
    store->entity("sales_quotes").save(quote_row("q-new"));
    EXPECT_EQ(failure([&] { convert("q-new", conversion_view(*store, "q-new")); }), kSyncFirst);

    synced_quote("q-edited");
    accept_event("q-edited", "op-2", std::string("op-1"),
                 json::parse(conversion_view(*store, "q-edited")["snapshot"].dump()), false);
    EXPECT_EQ(failure([&] { convert("q-edited", conversion_view(*store, "q-edited")); }), kQuoteChanged);
}

TEST_F(QuoteConversion, OnlySentOrDraftQuotesWithLinesAndAFreeTargetConvert) {
    for (const char* status : {"accepted", "declined"}) {
        const std::string id = std::string("q-") + status;
        synced_quote(id, status);
        EXPECT_EQ(failure([&] { convert(id, conversion_view(*store, id)); }), kStatusRefused) << status;
    }
    synced_quote("q-empty", "draft", 0);
    EXPECT_EQ(failure([&] { convert("q-empty", conversion_view(*store, "q-empty")); }), kNoLines);

    synced_quote("q-1");
    json deleted_order = test_support::sales_order("so-deleted");
    deleted_order["deleted_at"] = kStamp;
    store->entity("sales_orders").save(deleted_order);
    outbox::record_retirement(*store, "sales_orders", "so-retired");
    EXPECT_EQ(failure([&] { convert("q-1", conversion_view(*store, "q-1"), "so-deleted"); }), kTargetExists);
    EXPECT_EQ(failure([&] { convert("q-1", conversion_view(*store, "q-1"), "so-retired"); }), kTargetExists);
    EXPECT_TRUE(queued().empty());
}

TEST_F(QuoteConversion, CapabilityAndLegacyQueueComeFirst) {
    synced_quote("q-1");
    const json observed = conversion_view(*store, "q-1");
    store_bundle("q-1", json{{"id", "cv-1"}, {"sourceId", "q-1"}});
    EXPECT_EQ(convert("q-1", json::object()),
              (json{{"conversion", {{"id", "cv-1"}, {"sourceId", "q-1"}}}, {"state", "accepted"}}));

    quotes::set_conversions_enabled(*store, false);
    EXPECT_EQ(failure([&] { convert("q-1", observed); }), kUnsupported);

    quotes::set_review_capability(*store, false, false, true);
    const std::string text = "{}";
    outbox::store_item(store->connection(), "m-old", kCompany, "products", "update", "p-1", &text, kStamp);
    EXPECT_EQ(failure([&] { convert("q-1", observed); }), quotes::kLegacyQueueReviewRequired);
}

TEST_F(QuoteConversion, ArchiveWithdrawsQueuedOriginalsOnly) {
    synced_quote("q-1");
    convert("q-1", conversion_view(*store, "q-1"));
    const auto original = queued().at(0);
    const json after = archive_conversion(*store, "q-1", true);
    EXPECT_FALSE(after["conversionIntents"][0]["active"].get<bool>());
    const auto items = queued();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].operation, "conversion_archive");
    EXPECT_EQ(*items[0].payload, (json{{"original", quotes::wire_form(original)}}));
    EXPECT_EQ(quotes::guard_conversion(*store, "sales_quotes", "q-1"), std::nullopt);

    // An original that already left the outbox keeps its intent active.
    store->connection().exec("DELETE FROM pending_mutations");
    convert("q-1", conversion_view(*store, "q-1"));
    store->connection().exec("DELETE FROM pending_mutations");
    const json unchanged = archive_conversion(*store, "q-1", true);
    EXPECT_TRUE(unchanged["conversionIntents"][1]["active"].get<bool>());
    EXPECT_TRUE(queued().empty());
}

TEST_F(QuoteConversion, RetainAndProofRecogniseTheExactOriginal) {
    synced_quote("q-1");
    convert("q-1", conversion_view(*store, "q-1"));
    const auto item = queued().at(0);
    EXPECT_NO_THROW(retain_conversion(*store, item, std::nullopt));
    EXPECT_EQ(failure([&] { retain_conversion(*store, item, std::string("till-1")); }), kConversionIdentityReused);
    EXPECT_FALSE(conversion_proof(*store, item));
    const json command = (*item.payload)["__quote_conversion"];
    store_bundle("q-1", json{{"command", command},
                             {"companyId", kCompany},
                             {"id", command["id"]},
                             {"mutationId", "m-someone-else"},
                             {"sourceId", "q-1"}});
    EXPECT_FALSE(conversion_proof(*store, item));
    store->connection().exec("DELETE FROM sync_quote_conversions");
    store_bundle("q-1", json{{"command", command},
                             {"companyId", kCompany},
                             {"id", command["id"]},
                             {"mutationId", item.id},
                             {"sourceId", "q-1"}});
    EXPECT_TRUE(conversion_proof(*store, item));
}

}  // namespace
}  // namespace orvik_store::quotes
