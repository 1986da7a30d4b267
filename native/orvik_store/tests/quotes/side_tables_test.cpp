#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "orvik_store/outbox/pending_mutations.hpp"
#include "orvik_store/quotes/conversion_tables.hpp"
#include "orvik_store/quotes/review_tables.hpp"
#include "orvik_store/store/store.hpp"
#include "support/store_rows.hpp"

namespace orvik_store {
namespace {

using nlohmann::json;
using test_support::kCompany;

struct QuoteSideTables : ::testing::Test {
    std::unique_ptr<store::Store> store = store::Store::open_memory(kCompany);

    void queue(const std::string& id, const std::string& operation, const std::optional<json>& payload,
               const std::string& company = kCompany) {
        const std::string text = payload ? payload->dump() : std::string();
        outbox::store_item(store->connection(), id, company, "sales_quotes", operation, "q-1",
                           payload ? &text : nullptr, "2026-01-05T10:00:00Z");
    }
    void review_intent(const std::string& id, const std::string& source, int active) {
        quotes::ensure_review_tables(*store);
        auto statement = store->connection().prepare(
            "INSERT INTO sync_quote_review_intents(company_id,id,source_id,body,active) VALUES(?1,?2,?3,'{}',?4)");
        statement.bind(1, kCompany).bind(2, id).bind(3, source).bind(4, active);
        statement.execute();
    }
    void review_result(const std::string& id, const std::string& source) {
        quotes::ensure_review_tables(*store);
        auto statement = store->connection().prepare(
            "INSERT INTO sync_quote_reviews(company_id,id,source_id,body) VALUES(?1,?2,?3,?4)");
        statement.bind(1, kCompany).bind(2, id).bind(3, source).bind(4, json{{"id", id}, {"sourceId", source}}.dump());
        statement.execute();
    }
    void conversion_intent(const std::string& id, const std::string& source, int active, const char* error) {
        quotes::ensure_conversion_tables(*store);
        auto statement = store->connection().prepare(
            "INSERT INTO sync_quote_conversion_intents(company_id,id,source_id,body,active,error) "
            "VALUES(?1,?2,?3,'{}',?4,?5)");
        statement.bind(1, kCompany).bind(2, id).bind(3, source).bind(4, active);
        if (error)
            statement.bind(5, error);
        else
            statement.bind_null(5);
        statement.execute();
    }
};

TEST_F(QuoteSideTables, FlagsReadFalseWithoutTablesAndNeverCreateThem) {
    EXPECT_FALSE(quotes::review_floor(*store));
    EXPECT_FALSE(quotes::reviews_supported(*store));
    EXPECT_FALSE(quotes::conversion_floor(*store));
    EXPECT_FALSE(quotes::conversion_floor_known(*store));
    EXPECT_FALSE(quotes::conversions_supported(*store));
    EXPECT_FALSE(store->connection().table_exists("sync_quote_review_capability"));
    EXPECT_FALSE(store->connection().table_exists("sync_quote_conversion_floor"));
    // enabled creates the tables and reads a missing row as false.
    EXPECT_FALSE(quotes::reviews_enabled(*store));
    EXPECT_FALSE(quotes::conversions_enabled(*store));
    EXPECT_TRUE(store->connection().table_exists("sync_quote_review_intents"));
    EXPECT_TRUE(store->connection().table_exists("sync_quote_conversion_buffer"));
}

TEST_F(QuoteSideTables, ReviewFloorOnlyRisesWhileTheOtherFlagsFollowTheLatestCall) {
    quotes::set_review_capability(*store, true, true, true);
    quotes::set_review_capability(*store, false, true, false);
    EXPECT_TRUE(quotes::review_floor(*store));
    EXPECT_FALSE(quotes::reviews_supported(*store));
    EXPECT_TRUE(quotes::reviews_enabled(*store));
    quotes::set_review_capability(*store, true, false, false);
    EXPECT_TRUE(quotes::reviews_supported(*store));
    EXPECT_FALSE(quotes::reviews_enabled(*store));
    EXPECT_TRUE(quotes::review_floor(*store));
}

TEST_F(QuoteSideTables, ConversionFloorOnlyRisesAndIsKnownOnceWritten) {
    quotes::set_conversion_floor(*store, false);
    EXPECT_TRUE(quotes::conversion_floor_known(*store));
    EXPECT_FALSE(quotes::conversion_floor(*store));
    quotes::set_conversion_floor(*store, true);
    quotes::set_conversion_floor(*store, false);
    EXPECT_TRUE(quotes::conversion_floor(*store));
    quotes::set_conversions_enabled(*store, true);
    quotes::set_conversions_supported(*store, true);
    EXPECT_TRUE(quotes::conversions_enabled(*store));
    EXPECT_TRUE(quotes::conversions_supported(*store));
    quotes::set_conversions_enabled(*store, false);
    quotes::set_conversions_supported(*store, false);
    EXPECT_FALSE(quotes::conversions_enabled(*store));
    EXPECT_FALSE(quotes::conversions_supported(*store));
}

TEST_F(QuoteSideTables, LegacyQueueRefusesOnlyUnderTheFloorAndOnlyForOlderOriginals) {
    struct Case {
        const char* name;
        std::string operation;
        std::optional<json> payload;
        bool refused;
    };
    const std::vector<Case> cases = {
        {"archive item", "review_archive", json{{"original", json::object()}}, false},
        {"stamped with version 1", "update", json{{"__review_protocol_version", 1}}, false},
        {"a review original", "update", json{{"__legacy_quote_review", json::object()}}, false},
        {"null payload", "update", std::nullopt, true},
        {"version 2", "update", json{{"__review_protocol_version", 2}}, true},
        {"unstamped row", "update", json{{"id", "q-1"}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store->connection().exec("DELETE FROM pending_mutations");
        queue("m-1", c.operation, c.payload);
        quotes::set_review_capability(*store, true, true, false);
        EXPECT_NO_THROW(quotes::refuse_authoring(*store));  // no floor, never
        quotes::set_review_capability(*store, true, true, true);
        if (c.refused) {
            EXPECT_THROW(
                {
                    try {
                        quotes::refuse_authoring(*store);
                    } catch (const store::StoreError& e) {
                        EXPECT_STREQ(e.what(), quotes::kLegacyQueueReviewRequired);
                        throw;
                    }
                },
                store::StoreError);
        } else {
            EXPECT_NO_THROW(quotes::refuse_authoring(*store));
        }
        store->connection().exec("DELETE FROM sync_quote_review_capability");
    }
}

TEST_F(QuoteSideTables, OtherCompaniesQueuesDoNotCountAsOlderOriginals) {
    quotes::set_review_capability(*store, true, true, true);
    queue("m-1", "update", std::nullopt, "co-other");
    EXPECT_NO_THROW(quotes::refuse_authoring(*store));
}

TEST_F(QuoteSideTables, GuardRefusesQuotesUnderReviewOrWithAPendingConversion) {
    review_intent("ri-active", "q-active-review", 1);
    review_intent("ri-done", "q-inactive-review", 0);
    review_result("rv-1", "q-reviewed");
    review_result("rv-2", "so-reviewed");
    conversion_intent("ci-1", "q-converting", 1, nullptr);
    conversion_intent("ci-2", "q-refused", 1, "Server refused");
    conversion_intent("ci-3", "q-withdrawn", 0, nullptr);
    conversion_intent("ci-4", "so-converting", 1, nullptr);
    struct Case {
        const char* table;
        const char* id;
        std::optional<std::string> refusal;
    };
    const std::vector<Case> cases = {
        {"sales_quotes", "q-active-review", quotes::kUnderReview},
        {"sales_quotes", "q-inactive-review", std::nullopt},
        {"sales_quotes", "q-reviewed", quotes::kUnderReview},
        {"sales_orders", "so-reviewed", std::nullopt},
        {"sales_quotes", "q-converting", quotes::kConversionPending},
        {"sales_quotes", "q-refused", quotes::kConversionPending},
        {"sales_quotes", "q-withdrawn", std::nullopt},
        {"sales_orders", "so-converting", std::nullopt},
        {"sales_quotes", "q-untouched", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + c.id);
        EXPECT_EQ(quotes::guard_conversion(*store, c.table, c.id), c.refusal);
    }
}

TEST_F(QuoteSideTables, ReviewGuardComesBeforeTheConversionGuard) {
    review_intent("ri-1", "q-1", 1);
    conversion_intent("ci-1", "q-1", 1, nullptr);
    EXPECT_EQ(quotes::guard_conversion(*store, "sales_quotes", "q-1"), std::string(quotes::kUnderReview));
}

TEST_F(QuoteSideTables, MarkAuthoredStampsOnlyWhatThePeersUnderstand) {
    json payload = {{"id", "q-1"}};
    quotes::mark_authored(*store, payload);
    EXPECT_EQ(payload, (json{{"id", "q-1"}}));

    quotes::set_conversions_supported(*store, true);
    quotes::mark_authored(*store, payload);
    EXPECT_EQ(payload, (json{{"__origin_protocol_version", 1}, {"id", "q-1"}}));

    quotes::set_review_capability(*store, true, true, false);
    queue("m-old", "update", json{{"id", "q-9"}});  // an older unstamped original waits
    quotes::mark_authored(*store, payload);
    EXPECT_FALSE(payload.contains("__review_protocol_version"));

    store->connection().exec("DELETE FROM pending_mutations");
    payload["__review_protocol_version"] = 7;
    quotes::mark_authored(*store, payload);
    EXPECT_EQ(payload["__review_protocol_version"], 1);
}

TEST_F(QuoteSideTables, StoredBodiesAreReadBackAndBrokenOnesFail) {
    review_result("rv-1", "q-1");
    EXPECT_EQ(quotes::review_for_source(*store, "q-1"), (json{{"id", "rv-1"}, {"sourceId", "q-1"}}));
    EXPECT_EQ(quotes::review_for_source(*store, "q-2"), std::nullopt);
    quotes::ensure_conversion_tables(*store);
    store->connection().exec(
        "INSERT INTO sync_quote_conversions VALUES('co-1','cv-2','q-2','so-2','{\"id\":\"cv-2\"}');"
        "INSERT INTO sync_quote_conversions VALUES('co-1','cv-1','q-1','so-1','{\"id\":\"cv-1\"}');"
        "INSERT INTO sync_quote_conversions VALUES('co-other','cv-0','q-1','so-1','{}');"
        "INSERT INTO sync_quote_conversions VALUES('co-1','cv-bad','q-bad','so-3','{not json');");
    EXPECT_EQ(quotes::conversion_bundle(*store, "cv-1"), (json{{"id", "cv-1"}}));
    EXPECT_EQ(quotes::conversion_for_source(*store, "q-2"), (json{{"id", "cv-2"}}));
    EXPECT_THROW(quotes::conversion_for_source(*store, "q-bad"), store::StoreError);
    EXPECT_THROW(quotes::all_conversions(*store), store::StoreError);
    store->connection().exec("DELETE FROM sync_quote_conversions WHERE id='cv-bad'");
    const auto every = quotes::all_conversions(*store);
    ASSERT_EQ(every.size(), 2u);
    EXPECT_EQ(every[0]["id"], "cv-1");
    EXPECT_EQ(every[1]["id"], "cv-2");
}

TEST_F(QuoteSideTables, ABodyThatDoesNotReadIsAReplicationFailure) {
    quotes::ensure_conversion_tables(*store);
    struct Case {
        const char* body;
        const char* failure;
    };
    const Case cases[] = {
        {"{not json",
         "[json.exception.parse_error.101] parse error at line 1, column 3: syntax error while parsing "
         "object key - invalid literal; last read: '{no'; expected string literal"},
        {R"({"total":1e999})", "[json.exception.out_of_range.406] number overflow parsing '1e999'"},
    };
    for (const auto& c : cases) {
        auto insert =
            store->connection().prepare("INSERT INTO sync_quote_conversions VALUES('co-1','cv-bad','q-bad','so-3',?1)");
        insert.bind(1, c.body);
        insert.execute();
        for (const auto& read : std::vector<std::function<void()>>{
                 [&] { quotes::conversion_for_source(*store, "q-bad"); }, [&] { quotes::all_conversions(*store); }}) {
            try {
                read();
                ADD_FAILURE() << c.body << ": read";
            } catch (const store::StoreError& e) {
                EXPECT_STREQ(e.what(), c.failure) << c.body;
            } catch (const std::exception& e) {
                ADD_FAILURE() << c.body << ": escaped as " << e.what();
            }
        }
        store->connection().exec("DELETE FROM sync_quote_conversions");
    }
}

}  // namespace
}  // namespace orvik_store
