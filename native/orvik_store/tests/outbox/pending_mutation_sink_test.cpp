#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>

#include "orvik_core/replication/cloud_roster.hpp"
#include "orvik_store/authority/cloud_roster.hpp"
#include "orvik_store/store/entity_repository.hpp"
#include "orvik_store/store/error.hpp"
#include "orvik_store/outbox/pending_mutation_sink.hpp"
#include "orvik_store/store/repositories.hpp"
#include "orvik_store/store/store.hpp"
#include "support/store_rows.hpp"

namespace orvik_store::outbox {
namespace {

using nlohmann::json;
using test_support::kCompany;
using test_support::kStamp;

struct Item {
    std::string id, table, operation, record_id, created_at;
    std::optional<std::string> payload;
    std::int64_t sequence;
};

class OutboxSink : public ::testing::Test {
  protected:
    std::unique_ptr<store::Store> store = store::Store::open_memory(kCompany);
    int counter = 0;

    // A sink with predictable ids and times.
    std::unique_ptr<PendingMutationSink> sink() {
        auto made = std::make_unique<PendingMutationSink>(kCompany);
        made->next_id = [this] { return "m-" + std::to_string(++counter); };
        made->now = [] { return std::string("2026-02-01T08:00:00.000Z"); };
        return made;
    }
    store::EntityRepository repo(std::string_view table, std::unique_ptr<PendingMutationSink> s = nullptr) {
        return store->entity(table).with_mutations(s ? std::move(s) : sink());
    }
    std::vector<Item> items() {
        auto statement = store->connection().prepare(
            "SELECT id,\"table\",operation,record_id,created_at,payload,sequence FROM pending_mutations ORDER BY "
            "sequence");
        std::vector<Item> out;
        while (statement.step()) {
            out.push_back({statement.column_text(0), statement.column_text(1), statement.column_text(2),
                           statement.column_text(3), statement.column_text(4),
                           statement.is_null(5) ? std::nullopt : std::optional<std::string>(statement.column_text(5)),
                           statement.column_int(6)});
        }
        return out;
    }
    void flag_table(const char* table, const char* column, int value) {
        store->connection().exec(std::string("CREATE TABLE IF NOT EXISTS ") + table + "(company_id TEXT PRIMARY KEY," +
                                 column + " INTEGER)");
        store->connection().exec(std::string("INSERT OR REPLACE INTO ") + table + "(company_id," + column +
                                 ") VALUES('co-1'," + std::to_string(value) + ")");
    }
};

TEST(OutboxIds, Base36AndIdShape) {
    EXPECT_EQ(base36(0), "0");
    EXPECT_EQ(base36(35), "z");
    EXPECT_EQ(base36(36), "10");
    EXPECT_EQ(base36(18446744073709551615ull), "3w5e11264sgsf");
    const std::regex shape("mutation-[0-9a-z]+-[0-9a-z]+");
    const std::string a = default_mutation_id();
    const std::string b = default_mutation_id();
    EXPECT_TRUE(std::regex_match(a, shape)) << a;
    EXPECT_NE(a, b);
    EXPECT_EQ(embedded_lines_of("sales_quotes")->second, "sales_quote_id");
    EXPECT_FALSE(embedded_lines_of("sales_orders"));
}

TEST_F(OutboxSink, OneItemPerWriteWithTheExactPayloadText) {
    auto products = repo("products");
    products.save(test_support::product("p-1"));
    products.save(test_support::product("p-1", "Renamed", 2));
    auto queued = items();
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(queued[0].id, "m-1");
    EXPECT_EQ(queued[0].operation, "insert");
    EXPECT_EQ(queued[0].created_at, "2026-02-01T08:00:00.000Z");
    EXPECT_EQ(*queued[0].payload,
              R"({"company_id":"co-1","created_at":"2026-01-05T10:00:00.000Z","id":"p-1","name":"Widget",)"
              R"("sku":"SKU-p-1","updated_at":"2026-01-05T10:00:00.000Z","version":1})");
    EXPECT_EQ(queued[1].operation, "update");
    EXPECT_EQ(queued[1].sequence, 2);
}

TEST_F(OutboxSink, ARollbackAtAnyDepthTakesRowsAndItemsTogether) {
    for (int depth = 1; depth <= 3; ++depth) {
        std::function<void(store::Store&, int)> nest = [&](store::Store& s, int level) {
            if (level < depth) {
                s.transaction([&](store::Store& inner) { nest(inner, level + 1); });
                return;
            }
            repo("products").save(test_support::product("p-" + std::to_string(depth)));
            throw std::runtime_error("abort");
        };
        // The failing frame is caught one level up, and that level commits.
        store->transaction([&](store::Store& s) {
            try {
                s.transaction([&](store::Store& t) { nest(t, 1); });
            } catch (const std::runtime_error&) {
            }
            repo("customers")
                .save({{"id", "c-" + std::to_string(depth)},
                       {"company_id", kCompany},
                       {"created_at", kStamp},
                       {"updated_at", kStamp},
                       {"name", "Kept"}});
        });
        EXPECT_EQ(test_support::count_rows(*store, "products"), 0) << depth;
        const auto queued = items();
        ASSERT_EQ(queued.size(), static_cast<std::size_t>(depth)) << depth;
        for (const auto& item : queued) EXPECT_EQ(item.table, "customers");
    }
}

TEST_F(OutboxSink, AFailingRecordLeavesNeitherRowNorItem) {
    auto bad_group = sink();
    json group = {{"version", 2},
                  {"id", "g"},
                  {"salesOrderId", "so-1"},
                  {"createdAt", "t"},
                  {"terminalOrigin", {{"version", 1}}}};
    auto orders =
        repo("sales_orders", std::make_unique<PendingMutationSink>(std::move(*bad_group).with_terminal_group(&group)));
    try {
        orders.save(test_support::sales_order("so-1"));
        ADD_FAILURE() << "saved";
    } catch (const store::StoreError& e) {
        EXPECT_STREQ(e.what(), "TERMINAL_GROUP_INVALID");
    }
    EXPECT_EQ(test_support::count_rows(*store, "sales_orders"), 0);
    EXPECT_TRUE(items().empty());
}

TEST_F(OutboxSink, DeletesCarryNoPayloadUnlessMarkersApply) {
    json gone = test_support::product("p-1", "Widget", 2);
    gone["deleted_at"] = kStamp;
    repo("products").save(gone);
    flag_table("sync_quote_conversion_support", "supported", 1);
    repo("products").save(gone);
    auto till = sink();
    till->lan_till = true;
    repo("products", std::move(till)).save(gone);
    auto queued = items();
    ASSERT_EQ(queued.size(), 3u);
    EXPECT_EQ(queued[0].operation, "delete");
    EXPECT_FALSE(queued[0].payload);
    EXPECT_EQ(*queued[1].payload, R"({"__origin_protocol_version":1})");
    ASSERT_TRUE(queued[2].payload);
    EXPECT_NE(queued[2].payload->find("\"deleted_at\""), std::string::npos);
}

TEST_F(OutboxSink, QuoteLinesTravelInsideTheirQuote) {
    json quote = {{"id", "q-1"},          {"company_id", kCompany},
                  {"created_at", kStamp}, {"updated_at", kStamp},
                  {"version", 1},         {"number", "Q-1"},
                  {"date", "2026-01-05"}, {"customer_id", "c"},
                  {"customer", "Ada"},    {"remarks", ""},
                  {"subtotal", 1.0},      {"tax", 0.0},
                  {"freight", 0.0},       {"total", 1.0}};
    auto line = [](const char* id, int number) {
        return json{{"id", id},
                    {"company_id", kCompany},
                    {"created_at", kStamp},
                    {"updated_at", kStamp},
                    {"sales_quote_id", "q-1"},
                    {"line_number", number},
                    {"product_id", "p"},
                    {"sku", "S"},
                    {"description", "D"},
                    {"quantity", 1.0},
                    {"unit_price", 1.0},
                    {"line_total", 1.0}};
    };
    auto quotes = store->sales_quotes().with_mutations([this] { return std::unique_ptr<MutationSink>(sink()); });
    quotes.save_with_lines(quote, "q-1", {line("l-b", 2), line("l-a", 1)});
    auto queued = items();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].table, "sales_quotes");
    json payload = json::parse(*queued[0].payload);
    ASSERT_EQ(payload["lines"].size(), 2u);
    EXPECT_EQ(payload["lines"][0]["id"], "l-a");
    EXPECT_EQ(payload["lines"][1]["id"], "l-b");

    store->connection().exec(
        "CREATE TABLE sync_document_nodes(company_id TEXT, table_name TEXT, record_id TEXT);"
        "INSERT INTO sync_document_nodes VALUES('co-1','sales_quotes','q-1');");
    repo("sales_quotes").save(quote);
    EXPECT_FALSE(json::parse(*items().back().payload).contains("lines"));
}

TEST_F(OutboxSink, LineWritesQueueOnlyWhenLinesAreNotEmbedded) {
    json line = {{"id", "l-1"},
                 {"company_id", kCompany},
                 {"created_at", kStamp},
                 {"updated_at", kStamp},
                 {"sales_quote_id", "q-1"},
                 {"line_number", 1},
                 {"product_id", "p"},
                 {"sku", "S"},
                 {"description", "D"},
                 {"quantity", 1.0},
                 {"unit_price", 1.0},
                 {"line_total", 1.0}};
    repo("sales_quote_lines").save(line);
    EXPECT_TRUE(items().empty());
    auto separate = sink();
    separate->embed_lines = false;
    // Wrapped the way repositories hold their sinks.
    store->entity("sales_quote_lines")
        .with_mutations(std::make_unique<OptionalSink>(std::make_unique<BoxedSink>(std::move(separate))))
        .save(line);
    ASSERT_EQ(items().size(), 1u);
    EXPECT_EQ(items()[0].table, "sales_quote_lines");
}

TEST_F(OutboxSink, SettingsItemsNameTheCompany) {
    repo("company_settings")
        .save({{"id", "settings-9"},
               {"company_id", kCompany},
               {"created_at", kStamp},
               {"updated_at", kStamp},
               {"company_name", "Shop"}});
    auto queued = items();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].record_id, kCompany);
    json payload = json::parse(*queued[0].payload);
    EXPECT_EQ(payload["id"], kCompany);
    EXPECT_EQ(payload["company_id"], kCompany);
}

json user(const std::string& id, const std::string& role, bool active, int version = 1) {
    return {{"id", id},           {"company_id", kCompany}, {"created_at", kStamp},       {"updated_at", kStamp},
            {"version", version}, {"name", "Ann"},          {"email", "ann@example.com"}, {"role", role},
            {"is_active", active}};
}

TEST_F(OutboxSink, LocalUsersBecomeUserAndMembershipItems) {
    repo("app_users").save(user("u-1", "cashier", true));
    auto queued = items();
    ASSERT_EQ(queued.size(), 2u);
    const std::string membership = orvik_core::replication::membership_record_id(kCompany, "u-1");
    EXPECT_EQ(queued[0].table, "users");
    EXPECT_EQ(queued[0].record_id, "u-1");
    EXPECT_EQ(*queued[0].payload,
              R"({"company_id":"co-1","created_at":"2026-01-05T10:00:00.000Z","email":"ann@example.com",)"
              R"("id":"u-1","name":"Ann","updated_at":"2026-01-05T10:00:00.000Z"})");
    EXPECT_EQ(queued[1].table, "memberships");
    EXPECT_EQ(queued[1].id, queued[0].id + "-membership");
    EXPECT_EQ(queued[1].created_at, queued[0].created_at);
    EXPECT_EQ(queued[1].record_id, membership);
    EXPECT_EQ(
        *queued[1].payload,
        R"({"company_id":"co-1","created_at":"2026-01-05T10:00:00.000Z","deleted_at":null,"id":")" + membership +
            R"(","is_active":true,"role":"cashier","updated_at":"2026-01-05T10:00:00.000Z","user_id":"u-1","version":1})");

    repo("app_users").save(user("u-1", "cashier", true, 2));
    EXPECT_EQ(items().size(), 3u);
    EXPECT_EQ(items().back().table, "users");
    EXPECT_EQ(items().back().operation, "update");
    repo("app_users").save(user("u-1", "manager", true, 3));
    EXPECT_EQ(items().size(), 5u);
    auto state = authority::known_membership_state(store->connection(), kCompany, "u-1");
    EXPECT_EQ(state->role, "manager");
}

TEST_F(OutboxSink, CloudMintedUsersAndTillsQueueLess) {
    repo("app_users").save(user("user_abc", "cashier", true));
    auto queued = items();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].table, "users");
    auto till = sink();
    till->lan_till = true;
    repo("app_users", std::move(till)).save(user("u-2", "cashier", true));
    EXPECT_EQ(items().size(), 1u);
}

TEST_F(OutboxSink, TerminalOriginsAndGroups) {
    const json origin = {{"version", 1}, {"terminalId", "t-1"}, {"registrationId", "r-1"}, {"authorityHubId", "h-1"}};
    store->connection().exec(
        "CREATE TABLE sync_sale_origins(company_id TEXT NOT NULL,id TEXT NOT NULL,body TEXT NOT NULL,"
        "PRIMARY KEY(company_id,id));"
        "INSERT INTO sync_sale_origins VALUES('co-1','so-1','{\"id\":\"so-1\",\"originHubId\":\"h-1\","
        "\"registrationId\":\"r-1\",\"salesOrderId\":\"so-1\",\"terminalId\":\"t-1\"}');");
    const json group = {{"version", 1},
                        {"id", "g-1"},
                        {"salesOrderId", "so-1"},
                        {"createdAt", "2026-02-01T07:00:00.000Z"},
                        {"terminalOrigin", origin}};
    auto grouped = [&] {
        return std::make_unique<PendingMutationSink>(std::move(*sink()).with_terminal_group(&group));
    };
    store->transaction([&](store::Store&) {
        repo("sales_orders", grouped()).save(test_support::sales_order("so-1"));
        repo("sales_order_lines", grouped()).save(test_support::order_line("l-1", "so-1", 1));
        repo("products", grouped()).save(test_support::product("p-1"));
    });
    repo("sales_orders", grouped()).save(test_support::sales_order("so-1"));
    auto queued = items();
    ASSERT_EQ(queued.size(), 3u);
    EXPECT_EQ(queued[0].id, "g-1");
    EXPECT_EQ(queued[0].sequence, 1);
    EXPECT_EQ(queued[0].created_at, "2026-02-01T07:00:00.000Z");
    json head = json::parse(*queued[0].payload);
    EXPECT_EQ(head["__terminal_origin"], origin);
    EXPECT_EQ(head["__terminal_sale_dependency"], group);
    EXPECT_EQ(json::parse(*queued[1].payload)["__terminal_sale_dependency"], group);
    EXPECT_FALSE(json::parse(*queued[2].payload).contains("__terminal_sale_dependency"));
    EXPECT_EQ(store->connection().query_int("SELECT count(*) FROM local_terminal_groups"), 1);

    // A sink told to keep no origin stamps none.
    auto none = std::make_unique<PendingMutationSink>(std::move(*sink()).preserving_terminal(nullptr));
    repo("sales_orders", std::move(none)).save(test_support::sales_order("so-1", 2));
    EXPECT_FALSE(json::parse(*items().back().payload).contains("__terminal_origin"));
}

TEST_F(OutboxSink, ProvenanceGates) {
    const json one = 1;
    const json real_one = 1.0;
    auto preserving = [&](const json* origin, const json* review) {
        return std::make_unique<PendingMutationSink>(std::move(*sink()).preserving_provenance(origin, review));
    };
    flag_table("sync_quote_conversion_floor", "active", 1);
    struct Case {
        const json* origin;
        const json* review;
        const char* refusal;
    };
    const char* origin_refused =
        "LOCAL_ORIGINAL_PROTOCOL_REQUIRED: original conversion provenance is missing or unsupported";
    const std::vector<Case> cases = {
        {nullptr, &one, origin_refused},
        {&real_one, &one, origin_refused},
        {&one, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        try {
            repo("products", preserving(c.origin, c.review)).save(test_support::product("p-1"));
            EXPECT_EQ(c.refusal, nullptr);
        } catch (const store::StoreError& e) {
            ASSERT_NE(c.refusal, nullptr) << e.what();
            EXPECT_EQ(e.kind(), store::StoreError::Kind::WriteRefused);
            EXPECT_STREQ(e.what(), c.refusal);
        }
    }
    EXPECT_EQ(items().size(), 1u);
    EXPECT_EQ(*items()[0].payload, R"({"__origin_protocol_version":1,"company_id":"co-1","created_at":)"
                                   R"("2026-01-05T10:00:00.000Z","id":"p-1","name":"Widget","sku":"SKU-p-1",)"
                                   R"("updated_at":"2026-01-05T10:00:00.000Z","version":1})");

    flag_table("sync_quote_review_capability", "floor", 1);
    try {
        repo("products", preserving(&one, nullptr)).save(test_support::product("p-2"));
        ADD_FAILURE();
    } catch (const store::StoreError& e) {
        EXPECT_STREQ(e.what(),
                     "LOCAL_ORIGINAL_PROTOCOL_REQUIRED: original review provenance is missing or unsupported");
    }
    // The queued item predates the review protocol.
    try {
        repo("products").save(test_support::product("p-3"));
        ADD_FAILURE();
    } catch (const store::StoreError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("LEGACY_QUEUE_REVIEW_REQUIRED: ", 0), 0u);
    }
    EXPECT_EQ(test_support::count_rows(*store, "products"), 1);
}

TEST_F(OutboxSink, ReviewMarkerNeedsSupportAndNoOlderItems) {
    store->connection().exec(
        "CREATE TABLE sync_quote_review_capability(company_id TEXT PRIMARY KEY, floor INTEGER, supported INTEGER);"
        "INSERT INTO sync_quote_review_capability VALUES('co-1', 0, 1);");
    repo("products").save(test_support::product("p-1"));
    EXPECT_EQ(json::parse(*items()[0].payload)["__review_protocol_version"], 1);
    store->connection().exec("UPDATE pending_mutations SET payload=NULL");
    repo("products").save(test_support::product("p-2"));
    EXPECT_FALSE(json::parse(*items()[1].payload).contains("__review_protocol_version"));
}

TEST_F(OutboxSink, OlderHubsGetAdaptedRows) {
    auto till = sink();
    till->hub_schema_version = 31;
    json row = test_support::product("p-1");
    row["sell_at_pos"] = true;
    repo("products", std::move(till)).save(row);
    EXPECT_FALSE(json::parse(*items()[0].payload).contains("sell_at_pos"));

    auto refused = sink();
    refused->hub_schema_version = 31;
    row["sell_at_pos"] = false;
    row["id"] = "p-2";
    repo("products", std::move(refused)).save(row);
    EXPECT_EQ(json::parse(*items()[1].payload)["sell_at_pos"], false);

    // The movement's author column came with schema 46: a hub just below it
    // does without, a hub at it takes the row as written.
    const struct {
        std::int64_t hub;
        bool keeps_author;
    } hubs[] = {{45, false}, {46, true}};
    for (const auto& hub : hubs) {
        SCOPED_TRACE("hub schema " + std::to_string(hub.hub));
        auto till_at = sink();
        till_at->hub_schema_version = hub.hub;
        auto movement = test_support::movement("m-" + std::to_string(hub.hub), "receipt", 1);
        movement["recorded_by"] = "Ada";
        repo("stock_movements", std::move(till_at)).save(movement);
        EXPECT_EQ(json::parse(*items().back().payload).contains("recorded_by"), hub.keeps_author);
    }
}

}  // namespace
}  // namespace orvik_store::outbox
