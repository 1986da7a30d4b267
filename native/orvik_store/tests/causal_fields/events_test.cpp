#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "orvik_store/causal_fields/manifest.hpp"
#include "orvik_store/causal_fields/events.hpp"
#include "orvik_store/store/error.hpp"
#include "orvik_store/store/store.hpp"
#include "support/store_rows.hpp"

namespace orvik_store::causal_fields {
namespace {

using nlohmann::json;
using test_support::kCompany;

Operation op(std::string id, json value, std::set<std::string> parents = {}, std::string actor = "dev-a") {
    return Operation{std::move(id), std::move(actor), std::move(value), std::move(parents)};
}

json event(json extra) {
    json e = {{"companyId", kCompany},    {"tableName", "products"},    {"recordId", "p-1"},
              {"fieldName", "unitPrice"}, {"parentIds", json::array()}, {"value", 5},
              {"operationId", "op-1"}};
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        if (it.value() == "<absent>")
            e.erase(it.key());
        else
            e[it.key()] = it.value();
    }
    return e;
}

template <class F>
void expect_refusal(F&& work, const std::string& message, const std::string& context = "") {
    try {
        work();
        ADD_FAILURE() << "no refusal: " << context;
    } catch (const store::StoreError& e) {
        EXPECT_EQ(e.kind(), store::StoreError::Kind::Replication) << context;
        EXPECT_EQ(std::string(e.what()), message) << context;
    }
}

std::int64_t node_count(store::Store& s) { return s.connection().query_int("SELECT count(*) FROM sync_causal_nodes"); }

class CausalEvents : public ::testing::Test {
  protected:
    std::unique_ptr<store::Store> store = store::Store::open_memory(kCompany);
};

TEST_F(CausalEvents, InsertStoresCanonicalTextsAndReadsBackTheRegister) {
    insert(*store, "p-1", "unitPrice", op("op-1", 5, {"b", "a"}), "mut-1", false, std::nullopt);
    auto row = store->connection().prepare(
        "SELECT table_name,parents,value,actor,command_id,accepted,custody_hub,error FROM sync_causal_nodes");
    ASSERT_TRUE(row.step());
    EXPECT_EQ(row.column_text(0), "products");
    EXPECT_EQ(row.column_text(1), R"(["a","b"])");
    EXPECT_EQ(row.column_text(2), "5.0");
    EXPECT_EQ(row.column_text(3), "dev-a");
    EXPECT_EQ(row.column_text(4), "mut-1");
    EXPECT_EQ(row.column_int(5), 0);
    EXPECT_TRUE(row.is_null(6));
    EXPECT_TRUE(row.is_null(7));

    Register r = graph(*store, "p-1", "unitPrice", false);
    EXPECT_EQ(r.missing_parents(), (std::set<std::string>{"a", "b"}));
    EXPECT_TRUE(graph(*store, "p-1", "unitPrice", true).empty());
    expect_refusal([&] { insert(*store, "p-1", "unitPrice", op("x", -1), "", false, std::nullopt); },
                   "Invalid nonnegative number");
    expect_refusal([&] { insert(*store, "p-1", "colour", op("x", 1), "", false, std::nullopt); },
                   "Unsupported causal field");
}

TEST_F(CausalEvents, AcceptingAProvisionalEventKeepsItsCommandAndCustody) {
    insert_for(*store, "products", "p-1", "unitPrice", op("op-1", 5), "mut-1", false, std::string("hub"));
    store->connection().exec("UPDATE sync_causal_nodes SET error='refused'");
    EXPECT_EQ(revision(*store), "causal:1:0:1");
    auto touched = accept_event(*store, event({{"actorDeviceId", "dev-b"}, {"mutationId", "other"}}));
    EXPECT_EQ(touched, (std::pair<std::string, std::string>{"products", "p-1"}));
    EXPECT_EQ(revision(*store), "causal:1:1:0");
    json h = history(*store, "p-1");
    EXPECT_EQ(h, (json::array({json{{"field", "unitPrice"},
                                    {"id", "op-1"},
                                    {"parents", json::array()},
                                    {"value", 5.0},
                                    {"actor", "dev-b"},
                                    {"commandId", "mut-1"},
                                    {"status", "accepted"},
                                    {"custodyHub", "hub"},
                                    {"error", nullptr}}})));
    accept_event(*store, event({}));
    EXPECT_EQ(node_count(*store), 1);
    EXPECT_EQ(history(*store, "p-1")[0]["actor"], "server");
    expect_refusal(
        [&] {
            accept_event(*store, event({{"value", 6}}));
        },
        "causal operation identity reused with different content");
    expect_refusal(
        [&] {
            accept_event(*store, event({{"parentIds", {"z"}}}));
        },
        "causal operation identity reused with different content");
}

TEST_F(CausalEvents, AcceptRefusalsWriteNothing) {
    struct Case {
        json extra;
        const char* message;
    };
    const std::vector<Case> cases = {
        {{{"companyId", "co-2"}}, "causal event scope mismatch"},
        {{{"tableName", "sales_orders"}}, "causal event scope mismatch"},
        {{{"companyId", 42}, {"company_id", kCompany}}, "missing causal event companyId"},
        {{{"companyId", "<absent>"}}, "missing causal event companyId"},
        {{{"tableName", "<absent>"}}, "missing causal event tableName"},
        {{{"recordId", "<absent>"}}, "missing causal event recordId"},
        {{{"fieldName", 3}}, "missing causal event fieldName"},
        {{{"parentIds", "<absent>"}}, "missing causal parents"},
        {{{"value", "<absent>"}}, "missing causal value"},
        {{{"operationId", "<absent>"}}, "missing causal event operationId"},
        {{{"parentIds", "abc"}}, "The causal parents must be a JSON array of texts."},
        {{{"parentIds", {1}}}, "The causal parents must be a JSON array of texts."},
        {{{"fieldName", "colour"}}, "Unsupported causal field"},
    };
    for (const auto& c : cases) {
        expect_refusal([&] { accept_event(*store, event(c.extra)); }, c.message, c.extra.dump());
    }
    ensure(*store);
    EXPECT_EQ(node_count(*store), 0);
}

TEST_F(CausalEvents, SnakeKeysAndParentTexts) {
    json e = {{"company_id", kCompany}, {"table_name", "customers"},        {"record_id", "c-1"},
              {"field_name", "status"}, {"parent_ids", R"(["b","a","a"])"}, {"value", "active"},
              {"operation_id", "op-9"}, {"actor_device_id", "dev-z"},       {"mutation_id", "m-9"}};
    EXPECT_EQ(accept_event(*store, e), (std::pair<std::string, std::string>{"customers", "c-1"}));
    json h = history_for(*store, "customers", "c-1");
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h[0]["parents"], (json{"a", "b"}));
    EXPECT_EQ(h[0]["actor"], "dev-z");
    EXPECT_EQ(h[0]["commandId"], "m-9");
}

TEST_F(CausalEvents, HistoryOrderAndEmptyStates) {
    EXPECT_EQ(history(*store, "p-1"), json::array());
    EXPECT_EQ(revision(*store), "causal:0:0:0");
    insert(*store, "p-1", "unitPrice", op("b", 1), "", false, std::nullopt);
    insert(*store, "p-1", "name", op("z", "N"), "", false, std::nullopt);
    insert(*store, "p-1", "unitPrice", op("a", 2), "", false, std::nullopt);
    json h = history(*store, "p-1");
    ASSERT_EQ(h.size(), 3u);
    EXPECT_EQ(h[0]["id"], "z");
    EXPECT_EQ(h[1]["id"], "a");
    EXPECT_EQ(h[2]["id"], "b");
}

TEST_F(CausalEvents, RegisterRefusalsSurfaceAsReplicationErrors) {
    insert(*store, "p-1", "name", op("x", "A", {"y"}), "", false, std::nullopt);
    insert(*store, "p-1", "name", op("y", "B", {"x"}), "", false, std::nullopt);
    expect_refusal([&] { graph(*store, "p-1", "name", false); }, "operation x belongs to a causal cycle");
    insert(*store, "p-2", "name", op("e", "A", {}, ""), "", false, std::nullopt);
    expect_refusal([&] { graph(*store, "p-2", "name", false); }, "an operation, actor or parent identity is empty");
}

TEST_F(CausalEvents, Switch) {
    EXPECT_FALSE(enabled(*store));
    EXPECT_EQ(store->connection().query_int("SELECT count(*) FROM sqlite_master WHERE name='sync_causal_capability'"),
              0);
    set_enabled(*store, true);
    EXPECT_TRUE(enabled(*store));
    set_enabled(*store, false);
    EXPECT_FALSE(enabled(*store));
}

TEST_F(CausalEvents, OldTableWithoutTableNameIsUpgraded) {
    store->connection().exec(
        "CREATE TABLE sync_causal_nodes(company_id TEXT NOT NULL,record_id TEXT NOT NULL,"
        "field_name TEXT NOT NULL,operation_id TEXT NOT NULL,parents TEXT NOT NULL,value TEXT NOT NULL,"
        "actor TEXT NOT NULL,command_id TEXT NOT NULL,accepted INTEGER NOT NULL,custody_hub TEXT,error TEXT,"
        "PRIMARY KEY(company_id,record_id,field_name,operation_id));"
        "INSERT INTO sync_causal_nodes VALUES('co-1','p-1','name','o1','[]','\"Old\"','d','',1,NULL,NULL);");
    json h = history(*store, "p-1");
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h[0]["value"], "Old");
    EXPECT_EQ(store->connection().query_int("SELECT count(*) FROM sync_causal_nodes WHERE table_name='products'"), 1);
    EXPECT_EQ(store->connection().query_int("SELECT count(*) FROM sqlite_master WHERE name='sync_causal_nodes_v1'"), 0);
}

}  // namespace
}  // namespace orvik_store::causal_fields
