#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "orvik_store/causal_fields/events.hpp"
#include "orvik_store/causal_fields/projection.hpp"
#include "orvik_store/causal_fields/snapshots.hpp"
#include "orvik_store/store/entity_repository.hpp"
#include "orvik_store/store/error.hpp"
#include "orvik_store/store/store.hpp"
#include "orvik_store/outbox/sync_retirements.hpp"
#include "support/store_rows.hpp"

namespace orvik_store::causal_fields {
namespace {

using nlohmann::json;
using test_support::kCompany;

Operation projection_op(std::string id, json value, std::set<std::string> parents = {}, std::string actor = "dev-a") {
    return Operation{std::move(id), std::move(actor), std::move(value), std::move(parents)};
}

template <class F>
void expect_projection_refusal(F&& work, const std::string& message,
                               store::StoreError::Kind kind = store::StoreError::Kind::Replication) {
    try {
        work();
        ADD_FAILURE() << "no refusal: " << message;
    } catch (const store::StoreError& e) {
        EXPECT_EQ(e.kind(), kind) << message;
        EXPECT_EQ(kind == store::StoreError::Kind::UnknownTable ? e.table() : std::string(e.what()), message);
    }
}

json customer(const std::string& id) {
    return {{"id", id},
            {"company_id", kCompany},
            {"created_at", test_support::kStamp},
            {"updated_at", test_support::kStamp},
            {"version", 1},
            {"name", "Ada"}};
}

class CausalProjection : public ::testing::Test {
  protected:
    std::unique_ptr<store::Store> store = store::Store::open_memory(kCompany);
    json product(const char* id) { return *store->entity("products").by_id(id); }
    std::uint64_t products_generation() { return store->generation("products"); }
};

TEST_F(CausalProjection, ReprojectWritesWinnersOnceAndSkipsDeletedOrRetiredRows) {
    store->entity("products").save(test_support::product("p-1"));
    store->entity("products").save(test_support::product("p-2"));
    json gone = test_support::product("p-3");
    gone["deleted_at"] = test_support::kStamp;
    store->entity("products").save(gone);
    for (const char* id : {"p-1", "p-2", "p-3"}) {
        insert(*store, id, "unitPrice", projection_op("a", 5), "", false, std::nullopt);
        insert(*store, id, "isActive", projection_op("b", false), "", false, std::nullopt);
    }
    outbox::record_retirement(*store, "products", "p-2");

    auto before = products_generation();
    reproject(*store, "p-1");
    auto row = store->connection().prepare(
        "SELECT typeof(unit_price),unit_price,typeof(is_active),is_active FROM products WHERE id='p-1'");
    ASSERT_TRUE(row.step());
    EXPECT_EQ(row.column_text(0), "real");
    EXPECT_EQ(row.column_double(1), 5.0);
    EXPECT_EQ(row.column_text(2), "integer");
    EXPECT_EQ(row.column_int(3), 0);
    EXPECT_GT(products_generation(), before);

    before = products_generation();
    reproject(*store, "p-1");
    reproject(*store, "p-2");
    reproject(*store, "p-3");
    reproject(*store, "p-none");
    EXPECT_EQ(products_generation(), before);
    EXPECT_NE(product("p-2")["unit_price"], 5.0);
    EXPECT_NE(product("p-3")["unit_price"], 5.0);
}

TEST_F(CausalProjection, ContactWinnerWritesFourColumnsAndReprojectAllCoversEveryRecord) {
    store->entity("customers").save(customer("c-1"));
    store->entity("products").save(test_support::product("p-1"));
    insert_for(*store, "customers", "c-1", "contact",
               projection_op("k", json{{"contactName", "C"}, {"phone", "1"}, {"email", "e"}, {"billingAddress", "B"}}),
               "", true, std::nullopt);
    insert(*store, "p-1", "name", projection_op("n", "Renamed"), "", true, std::nullopt);
    reproject_all(*store);
    json c = *store->entity("customers").by_id("c-1");
    EXPECT_EQ(c["contact_name"], "C");
    EXPECT_EQ(c["phone"], "1");
    EXPECT_EQ(c["email"], "e");
    EXPECT_EQ(c["billing_address"], "B");
    EXPECT_EQ(product("p-1")["name"], "Renamed");
}

TEST_F(CausalProjection, ProtectionKeepsWinnersOverStaleRows) {
    store->entity("products").save(test_support::product("p-1", "Stored"));
    insert(*store, "p-1", "name", projection_op("n1", "Winner"), "", true, std::nullopt);
    json incoming = test_support::product("p-1", "Stale");
    incoming["brand"] = "Pulled";
    protect_row(*store, "p-1", incoming);
    EXPECT_EQ(incoming["name"], "Winner");
    EXPECT_EQ(incoming["brand"], "Pulled");

    // A parent that has not arrived: keep the stored value, or refuse a new record.
    insert(*store, "p-1", "description", projection_op("d2", "late", {"d1"}), "", true, std::nullopt);
    incoming["description"] = "incoming";
    protect_row(*store, "p-1", incoming);
    EXPECT_EQ(incoming["description"], product("p-1")["description"]);
    insert(*store, "p-new", "name", projection_op("x2", "X", {"x1"}), "", true, std::nullopt);
    json fresh = test_support::product("p-new");
    expect_projection_refusal([&] { protect_row(*store, "p-new", fresh); },
                              "Causal history incomplete; retry after parents arrive");
    expect_projection_refusal([&] { protect_row_for(*store, "nope", "x", fresh); }, "nope",
                              store::StoreError::Kind::UnknownTable);
}

TEST_F(CausalProjection, EditViews) {
    store->entity("products").save(test_support::product("p-1", "Tea"));
    json view = edit_view(*store, "p-1");
    EXPECT_EQ(view["version"], 1);
    EXPECT_EQ(view["enabled"], false);
    EXPECT_EQ(view["heads"], (json{{"name", json::array()}, {"unitPrice", json::array()}}));
    EXPECT_EQ(view["base"]["name"], "Tea");
    EXPECT_TRUE(view["base"]["unitPrice"].is_number_float());
    EXPECT_EQ(view["history"], json::array());

    set_enabled(*store, true);
    set_adoption_enabled(*store, true);
    view = edit_view(*store, "p-1");
    EXPECT_EQ(view["version"], 2);
    EXPECT_EQ(view["enabled"], true);
    EXPECT_EQ(view["base"].size(), 7u);

    insert(*store, "p-1", "name", projection_op("a", "A"), "", true, std::nullopt);
    insert(*store, "p-1", "name", projection_op("b", "B"), "", true, std::nullopt);
    view = edit_view(*store, "p-1");
    EXPECT_EQ(view["heads"]["name"], (json{"a", "b"}));
    EXPECT_FALSE(view["base"].contains("name"));
    EXPECT_EQ(view["history"].size(), 2u);

    insert(*store, "p-1", "brand", projection_op("c", "B", {"missing"}), "", true, std::nullopt);
    expect_projection_refusal([&] { edit_view(*store, "p-1"); },
                              "Edit history is still downloading. Retry after sync.");
    expect_projection_refusal([&] { edit_view(*store, "p-404"); }, "Record no longer exists");
    expect_projection_refusal([&] { edit_view_for(*store, "nope", "x"); }, "nope",
                              store::StoreError::Kind::UnknownTable);
    expect_projection_refusal([&] { edit_view_for(*store, "locations", "x"); }, "Record no longer exists");
}

TEST_F(CausalProjection, CustomerEditViewWithAdoptionOffAndTablesOutsideTheManifest) {
    store->entity("customers").save(customer("c-1"));
    json view = edit_view_for(*store, "customers", "c-1");
    EXPECT_EQ(view["version"], 1);
    EXPECT_EQ(view["heads"], json::object());
    EXPECT_FALSE(view.contains("base"));
    EXPECT_EQ(view["enabled"], false);
    store->entity("sales_orders").save(test_support::sales_order("so-1"));
    EXPECT_EQ(edit_view_for(*store, "sales_orders", "so-1")["heads"], json::object());
    set_adoption_enabled(*store, true);
    expect_projection_refusal([&] { edit_view_for(*store, "sales_orders", "so-1"); }, "Unsupported causal table");
}

TEST_F(CausalProjection, RehomeIsRefusedWhileFieldOperationsWait) {
    refuse_rehome(*store);
    store->connection().exec(
        "INSERT INTO pending_mutations(id,company_id,\"table\",operation,record_id,payload,created_at,sequence) "
        "VALUES('m1','co-1','products','update','p-1','{\"__field_operations\":[]}','t',1)");
    expect_projection_refusal(
        [&] { refuse_rehome(*store); },
        "Pending product field edits must finish syncing before moving or repairing this workspace. "
        "Their identities cannot be rewritten.",
        store::StoreError::Kind::WriteRefused);
}

// Two devices edit the same price concurrently and exchange events in opposite orders.
TEST(CausalConvergence, BothStoresProjectTheSameWinners) {
    auto one = store::Store::open_memory(kCompany);
    auto two = store::Store::open_memory(kCompany);
    for (auto* s : {one.get(), two.get()}) {
        s->entity("products").save(test_support::product("p-1"));
        insert(*s, "p-1", "unitPrice", projection_op("root", 1), "", true, std::nullopt);
    }
    const Operation from_one = projection_op("op-one-7", 7, {"root"}, "dev-1");
    const Operation from_two = projection_op("op-two-3", 3, {"root"}, "dev-2");
    const Operation name_one = projection_op("n-1", "One", {}, "dev-1");
    const Operation name_two = projection_op("n-2", "Two", {}, "dev-2");
    auto edit = [](store::Store& s, const Operation& a, const char* field) {
        s.transaction([&](store::Store& t) {
            insert(t, "p-1", field, a, "", false, std::nullopt);
            reproject(t, "p-1");
        });
    };
    edit(*one, from_one, "unitPrice");
    edit(*one, name_one, "name");
    edit(*two, from_two, "unitPrice");
    edit(*two, name_two, "name");
    // Exchange through hub snapshots, in opposite directions.
    json snap_one = snapshot(*one);
    json snap_two = snapshot(*two);
    for (auto [s, snap] : {std::pair{one.get(), &snap_two}, std::pair{two.get(), &snap_one}}) {
        s->transaction([&received = *snap](store::Store& t) {
            merge_hub_snapshot(t, received);
            reproject_all(t);
        });
    }
    for (auto* s : {one.get(), two.get()}) {
        json row = *s->entity("products").by_id("p-1");
        EXPECT_EQ(row["unit_price"], 3.0);  // "op-two-3" sorts after "op-one-7"
        EXPECT_EQ(row["name"], "Two");
        EXPECT_EQ(graph(*s, "p-1", "unitPrice", false).heads().size(), 2u);
    }
}

class CausalSnapshots : public ::testing::Test {
  protected:
    std::unique_ptr<store::Store> store = store::Store::open_memory(kCompany);
};

TEST_F(CausalSnapshots, EmptyStoreForms) {
    EXPECT_EQ(snapshot(*store),
              (json{{"version", 2}, {"enabled", false}, {"adoptionEnabled", false}, {"records", json::array()}}));
    EXPECT_EQ(legacy_snapshot(*store), (json{{"version", 1}, {"enabled", false}, {"records", json::array()}}));
}

TEST_F(CausalSnapshots, LegacyFormKeepsProductNameAndPriceOnly) {
    insert_for(*store, "customers", "c-1", "name", projection_op("c", "Ada"), "", true, std::nullopt);
    insert(*store, "p-1", "name", projection_op("n", "Tea"), "", true, std::nullopt);
    insert(*store, "p-1", "description", projection_op("d", "Hot"), "", true, std::nullopt);
    insert(*store, "p-2", "isActive", projection_op("i", true), "", true, std::nullopt);
    json legacy = legacy_snapshot(*store);
    ASSERT_EQ(legacy["records"].size(), 2u);
    EXPECT_EQ(legacy["records"][0]["recordId"], "p-1");
    EXPECT_FALSE(legacy["records"][0].contains("tableName"));
    EXPECT_EQ(legacy["records"][0]["events"].size(), 1u);
    EXPECT_EQ(legacy["records"][1]["events"], json::array());
    EXPECT_EQ(snapshot(*store)["records"].size(), 3u);
}

TEST_F(CausalSnapshots, MergeRefusals) {
    struct Case {
        json snapshot;
        const char* message;
    };
    const std::vector<Case> cases = {
        {{{"version", 3}, {"records", json::array()}}, "Unsupported hub causal snapshot"},
        {{{"records", json::array()}}, "Unsupported hub causal snapshot"},
        {{{"version", 2.0}, {"records", json::array()}}, "Unsupported hub causal snapshot"},
        {{{"version", 2}}, "Missing causal snapshot records"},
        {{{"version", 2}, {"records", {json{{"events", json::array()}}}}}, "Missing causal snapshot record"},
        {{{"version", 2}, {"records", {json{{"recordId", "p"}}}}}, "Missing causal snapshot events"},
        {{{"version", 2}, {"records", {json{{"recordId", "p"}, {"events", {json{{"id", "x"}}}}}}}},
         "Missing causal snapshot field"},
        {{{"version", 2}, {"records", {json{{"recordId", "p"}, {"events", {json{{"field", "name"}}}}}}}},
         "Missing causal snapshot ID"},
        {{{"version", 2},
          {"records", {json{{"recordId", "p"}, {"events", {json{{"field", "name"}, {"id", "x"}, {"value", "A"}}}}}}}},
         "The causal parents must be a JSON array of texts."},
    };
    for (const auto& c : cases) {
        try {
            store->transaction([&](store::Store& s) { merge_hub_snapshot(s, c.snapshot); });
            ADD_FAILURE() << c.snapshot.dump();
        } catch (const store::StoreError& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.snapshot.dump();
        }
    }
    EXPECT_FALSE(enabled(*store));
}

TEST_F(CausalSnapshots, MergeRecordsEventsAndAcceptsProvisionalOnes) {
    insert(*store, "p-1", "name", projection_op("n", "Tea", {}, "me"), "cmd-1", false, std::nullopt);
    json snap = {{"version", 2},
                 {"enabled", true},
                 {"adoptionEnabled", true},
                 {"records",
                  {json{{"recordId", "p-1"},
                        {"events",
                         {json{{"field", "name"},
                               {"id", "n"},
                               {"parents", json::array()},
                               {"value", "Tea"},
                               {"actor", "hub-dev"},
                               {"status", "accepted"}},
                          json{{"field", "unitPrice"}, {"id", "u"}, {"parents", json::array()}, {"value", 2}}}}}}}};
    merge_hub_snapshot(*store, snap);
    merge_hub_snapshot(*store, snap);
    EXPECT_TRUE(enabled(*store));
    EXPECT_TRUE(adoption_enabled(*store));
    json h = history(*store, "p-1");
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(h[0]["status"], "accepted");
    EXPECT_EQ(h[0]["actor"], "hub-dev");
    EXPECT_EQ(h[0]["commandId"], "cmd-1");
    EXPECT_EQ(h[0]["custodyHub"], nullptr);
    EXPECT_EQ(h[1]["status"], "provisional");
    EXPECT_EQ(h[1]["actor"], "hub");
    EXPECT_EQ(h[1]["custodyHub"], "hub");

    merge_hub_snapshot(*store, json{{"version", 1}, {"records", json::array()}});
    EXPECT_FALSE(adoption_enabled(*store));
    EXPECT_FALSE(enabled(*store));
}

}  // namespace
}  // namespace orvik_store::causal_fields
