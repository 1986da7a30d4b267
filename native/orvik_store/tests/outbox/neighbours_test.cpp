#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "orvik_core/replication/cloud_roster.hpp"
#include "orvik_store/authority/cloud_roster.hpp"
#include "orvik_store/store/error.hpp"
#include "orvik_store/quotes/conversion_tables.hpp"
#include "orvik_store/quotes/review_tables.hpp"
#include "orvik_store/store/store.hpp"
#include "orvik_store/authority/terminal_groups.hpp"
#include "orvik_store/authority/terminal_origins.hpp"
#include "support/store_rows.hpp"

namespace orvik_store {
namespace {

using nlohmann::json;
using test_support::kCompany;

class OutboxNeighbours : public ::testing::Test {
  protected:
    std::unique_ptr<store::Store> store = store::Store::open_memory(kCompany);
    sqlite::Connection& db() { return store->connection(); }
    std::int64_t tables_named(const char* name) {
        return db().query_int(std::string("SELECT count(*) FROM sqlite_master WHERE name='") + name + "'");
    }
};

TEST_F(OutboxNeighbours, QuoteFlagsReadFalseUntilSet) {
    EXPECT_FALSE(quotes::conversion_floor(*store));
    EXPECT_FALSE(quotes::supports_conversions(db(), kCompany));
    EXPECT_FALSE(quotes::review_floor(*store));
    EXPECT_FALSE(quotes::supports_reviews(db(), kCompany));
    EXPECT_FALSE(quotes::old_queue(db(), kCompany));
    db().exec(
        "CREATE TABLE sync_quote_conversion_floor(company_id TEXT PRIMARY KEY, active INTEGER);"
        "INSERT INTO sync_quote_conversion_floor VALUES('co-1',1),('co-2',0);"
        "CREATE TABLE sync_quote_review_capability(company_id TEXT PRIMARY KEY, floor INTEGER, supported INTEGER);"
        "INSERT INTO sync_quote_review_capability VALUES('co-1',0,1);");
    EXPECT_TRUE(quotes::conversion_floor(*store));
    EXPECT_FALSE(quotes::review_floor(*store));
    EXPECT_TRUE(quotes::supports_reviews(db(), kCompany));
    EXPECT_FALSE(quotes::supports_reviews(db(), "co-2"));

    auto queue = [&](const char* id, const char* operation, const char* payload) {
        auto s = db().prepare(
            "INSERT INTO pending_mutations(id,company_id,\"table\",operation,record_id,payload,created_at) "
            "VALUES(?1,'co-1','t',?2,'r',?3,'c')");
        s.bind(1, id).bind(2, operation);
        if (payload)
            s.bind(3, payload);
        else
            s.bind_null(3);
        s.execute();
    };
    queue("a", "update", R"({"__review_protocol_version":1})");
    queue("b", "insert", R"({"__legacy_quote_review":true})");
    queue("c", "document_archive", nullptr);
    EXPECT_FALSE(quotes::old_queue(db(), kCompany));
    queue("d", "insert", nullptr);
    EXPECT_TRUE(quotes::old_queue(db(), kCompany));
}

TEST_F(OutboxNeighbours, RememberedMemberships) {
    EXPECT_FALSE(authority::known_membership_id(db(), kCompany, "u"));
    EXPECT_FALSE(authority::known_membership_state(db(), kCompany, "u"));
    EXPECT_FALSE(authority::user_for_membership(db(), kCompany, "m"));
    EXPECT_EQ(authority::membership_id_for(db(), kCompany, "u"),
              orvik_core::replication::membership_record_id(kCompany, "u"));
    EXPECT_EQ(tables_named("sync_cloud_memberships"), 0);

    authority::remember_membership(db(), kCompany, "u", "m1", std::nullopt);
    EXPECT_EQ(authority::known_membership_id(db(), kCompany, "u"), "m1");
    EXPECT_FALSE(authority::known_membership_state(db(), kCompany, "u"));
    authority::remember_membership(db(), kCompany, "u", "m1", authority::MembershipState{"R", true});
    authority::remember_membership(db(), kCompany, "u", "m2", std::nullopt);
    EXPECT_EQ(authority::known_membership_id(db(), kCompany, "u"), "m2");
    EXPECT_EQ(authority::known_membership_state(db(), kCompany, "u"), (authority::MembershipState{"R", true}));
    EXPECT_EQ(authority::user_for_membership(db(), kCompany, "m2"), "u");
    authority::remember_membership(db(), kCompany, "v", "m3", authority::MembershipState{std::nullopt, false});
    EXPECT_EQ(authority::known_membership_state(db(), kCompany, "v"),
              (authority::MembershipState{std::nullopt, false}));
}

json group() {
    return {{"version", 1},
            {"id", "g"},
            {"salesOrderId", "so"},
            {"createdAt", "t"},
            {"terminalOrigin", {{"version", 1}, {"terminalId", "t1"}}}};
}

TEST(TerminalGroups, Validation) {
    authority::validate_terminal_group(group());
    std::vector<std::pair<const char*, json>> broken = {{"version", 1.0},
                                                        {"version", "1"},
                                                        {"version", 2},
                                                        {"id", ""},
                                                        {"salesOrderId", ""},
                                                        {"createdAt", nullptr},
                                                        {"terminalOrigin", json{{"version", 2}}},
                                                        {"terminalOrigin", "x"}};
    for (const auto& [key, value] : broken) {
        json g = group();
        g[key] = value;
        try {
            authority::validate_terminal_group(g);
            ADD_FAILURE() << key;
        } catch (const store::StoreError& e) {
            EXPECT_EQ(e.kind(), store::StoreError::Kind::WriteRefused);
            EXPECT_STREQ(e.what(), "TERMINAL_GROUP_INVALID") << key;
        }
    }
}

TEST(TerminalGroups, Ownership) {
    const json g = group();
    const json line = {{"sales_order_id", "so"}};
    const json movement = {{"related_document_id", "so"}, {"related_document_type", "sales_order"}};
    const json purchase = {{"related_document_id", "so"}, {"related_document_type", "purchase_order"}};
    EXPECT_TRUE(authority::terminal_group_owns(g, "sales_orders", "so", nullptr));
    EXPECT_FALSE(authority::terminal_group_owns(g, "sales_orders", "other", nullptr));
    EXPECT_TRUE(authority::terminal_group_owns(g, "stock_movements", "m", &movement));
    EXPECT_FALSE(authority::terminal_group_owns(g, "stock_movements", "m", &purchase));
    EXPECT_FALSE(authority::terminal_group_owns(g, "sales_order_lines", "l", nullptr));
    for (const char* table :
         {"sales_order_lines", "sales_order_revisions", "customer_payments", "loyalty_transactions"}) {
        EXPECT_TRUE(authority::terminal_group_owns(g, table, "x", &line)) << table;
    }
    EXPECT_FALSE(authority::terminal_group_owns(g, "products", "so", &line));
}

TEST_F(OutboxNeighbours, GroupOriginalsAreKeptOnce) {
    const json g = group();
    json original = {{"id", "g"},
                     {"table", "sales_orders"},
                     {"operation", "insert"},
                     {"recordId", "so"},
                     {"createdAt", "t"},
                     {"payload", {{"__terminal_origin", g["terminalOrigin"]}, {"total", 1}}}};
    authority::remember_terminal_group(db(), kCompany, g, original);
    authority::remember_terminal_group(db(), kCompany, g, original);
    EXPECT_EQ(db().query_int("SELECT count(*) FROM local_terminal_groups"), 1);
    json changed = original;
    changed["payload"]["total"] = 2;
    try {
        authority::remember_terminal_group(db(), kCompany, g, changed);
        ADD_FAILURE();
    } catch (const store::StoreError& e) {
        EXPECT_STREQ(e.what(), "TERMINAL_GROUP_IMMUTABLE");
    }
    json line = original;
    line["table"] = "sales_order_lines";
    try {
        authority::remember_terminal_group(db(), kCompany, g, line);
        ADD_FAILURE();
    } catch (const store::StoreError& e) {
        EXPECT_STREQ(e.what(), "TERMINAL_GROUP_PARENT_MISMATCH");
    }
}

TEST_F(OutboxNeighbours, QueuedOrigins) {
    EXPECT_FALSE(authority::queued_origin(db(), kCompany, "so"));
    EXPECT_EQ(tables_named("sync_sale_origins"), 0);
    db().exec(
        "CREATE TABLE sync_sale_origins(company_id TEXT NOT NULL,id TEXT NOT NULL,body TEXT NOT NULL,"
        "PRIMARY KEY(company_id,id));"
        "INSERT INTO sync_sale_origins VALUES('co-1','so','{\"terminalId\":\"t\",\"registrationId\":\"r\"}');");
    EXPECT_EQ(authority::queued_origin(db(), kCompany, "so"),
              (json{{"version", 1}, {"terminalId", "t"}, {"registrationId", "r"}, {"authorityHubId", nullptr}}));
    EXPECT_FALSE(authority::queued_origin(db(), kCompany, "other"));
    EXPECT_FALSE(authority::queued_origin(db(), "co-2", "so"));
}

}  // namespace
}  // namespace orvik_store
