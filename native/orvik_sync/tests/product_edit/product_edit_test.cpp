#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "orvik_store/causal_fields/events.hpp"
#include "orvik_store/causal_fields/projection.hpp"
#include "orvik_store/causal_fields/snapshots.hpp"
#include "orvik_store/outbox/pending_mutations.hpp"
#include "orvik_store/store/store.hpp"
#include "orvik_store/outbox/sync_retirements.hpp"
#include "orvik_sync/product_edit/product_edit.hpp"
#include "orvik_sync/upload_queue/workspace_pending_mutation_store.hpp"

namespace {

using nlohmann::json;
using orvik_store::store::Store;
namespace product_edit = orvik_sync::product_edit;

constexpr const char* kEditCompany = "co-1";

json product(const std::string& id, const std::string& name, double price) {
    return json{{"id", id},
                {"company_id", kEditCompany},
                {"created_at", "2026-01-01T00:00:00.000Z"},
                {"updated_at", "2026-01-01T00:00:00.000Z"},
                {"version", 1},
                {"sku", "S-" + id},
                {"name", name},
                {"unit_price", price}};
}

std::string failure_of(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "(answered)";
}

class ProductEditTest : public ::testing::Test {
  protected:
    void SetUp() override {
        store = Store::open_memory(kEditCompany);
        orvik_store::causal_fields::set_enabled(*store, true);
        store->entity("products").save(product("p-1", "Lamp", 3));
    }
    long long count(const std::string& sql) { return store->connection().query_int(sql); }
    std::vector<orvik_store::outbox::PendingMutation> queue() {
        return orvik_store::outbox::read_pending_mutations(store->connection(), kEditCompany);
    }

    std::unique_ptr<Store> store;
};

TEST_F(ProductEditTest, SaveRefusesViewsAndChangesItCannotRecord) {
    const json view = orvik_store::causal_fields::edit_view_for(*store, "products", "p-1");
    auto with = [&](const char* key, json value) {
        json changed = view;
        changed[key] = std::move(value);
        return changed;
    };
    json other_row = view;
    other_row["row"]["id"] = "p-2";
    json other_company = view;
    other_company["row"]["company_id"] = "co-2";
    json headless = view;
    headless.erase("base");
    headless["heads"] = json::object();
    json bad_heads = headless;
    bad_heads["heads"]["unitPrice"] = json::array({1});
    json no_id = product("p-1", "Lamp", 3);
    no_id.erase("id");

    struct Case {
        std::string table;
        json row;
        json view;
        json changes;
        const char* expected;
    };
    const Case cases[] = {
        {"products", no_id, view, json::object(), product_edit::kProductIdMissing},
        {"products", product("p-1", "Lamp", 3), other_row, json::object(), product_edit::kViewMismatch},
        {"products", product("p-1", "Lamp", 3), other_company, json::object(), product_edit::kScopeMismatch},
        {"products", product("p-1", "Lamp", 3), with("version", 3), json::object(), product_edit::kScopeMismatch},
        {"products", product("p-1", "Lamp", 3), with("table", "customers"), json::object(),
         product_edit::kScopeMismatch},
        {"customers", product("p-1", "Lamp", 3), with("table", "customers"), json::object(),
         product_edit::kScopeMismatch},
        {"products", product("p-1", "Lamp", 3), view, json::array(), product_edit::kChangesNotObject},
        {"products", product("p-1", "Lamp", 3), view, {{"description", "x"}}, product_edit::kUnsupportedIntent},
        {"products", product("p-1", "Lamp", 3), headless, {{"unitPrice", 4}}, product_edit::kNoCausalHeads},
        {"products", product("p-1", "Lamp", 3), bad_heads, {{"unitPrice", 4}}, product_edit::kNoCausalHeads},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(failure_of([&] { product_edit::save_for(*store, c.table, c.row, c.view, c.changes); }), c.expected)
            << c.view.dump() << " " << c.changes.dump();
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM sync_causal_nodes"), 0);
    EXPECT_TRUE(queue().empty());
}

TEST_F(ProductEditTest, BaseFieldStartsFromItsBaselineAndTheRowTakesTheWinner) {
    json view = orvik_store::causal_fields::edit_view_for(*store, "products", "p-1");
    ASSERT_TRUE(view.contains("base"));
    product_edit::save_for(*store, "products", product("p-1", "Lamp", 9), view, {{"unitPrice", 4}});

    auto items = queue();
    ASSERT_EQ(items.size(), 1u);
    const json& marker = (*items[0].payload)[product_edit::kFieldOperationsMember];
    ASSERT_EQ(marker["operations"].size(), 1u);
    EXPECT_EQ(marker["operations"][0]["parents"], json::array({"baseline:unitPrice"}));
    EXPECT_EQ(marker["base"], view["base"]);
    // The row's own 9 never lands: the register's winner does.
    EXPECT_EQ((*store->entity("products").by_id("p-1"))["unit_price"], 4.0);
    // A second edit names the heads it saw.
    json next = orvik_store::causal_fields::edit_view_for(*store, "products", "p-1");
    EXPECT_FALSE(next.contains("base"));
    product_edit::save_for(*store, "products", product("p-1", "Lamp", 4), next, {{"unitPrice", 5}});
    EXPECT_EQ(queue()[1].payload->at(product_edit::kFieldOperationsMember)["operations"][0]["parents"],
              json::array({marker["operations"][0]["id"]}));
    EXPECT_EQ((*store->entity("products").by_id("p-1"))["unit_price"], 5.0);
}

TEST_F(ProductEditTest, CreateRecordsBaselinesOfItsVersion) {
    product_edit::create_for(*store, "products", product("p-2", "Desk", 7));
    EXPECT_EQ(count("SELECT COUNT(*) FROM sync_causal_nodes WHERE record_id='p-2'"), 2);
    orvik_store::causal_fields::set_adoption_enabled(*store, true);
    product_edit::create_for(*store, "products", product("p-3", "Chair", 7));
    EXPECT_EQ(count("SELECT COUNT(*) FROM sync_causal_nodes WHERE record_id='p-3'"), 7);

    auto items = queue();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].operation, "insert");
    // The create command carries the causal columns in canonical form.
    EXPECT_EQ((*items[1].payload)["description"], "");
    EXPECT_EQ((*items[1].payload)["is_active"], true);
}

TEST(RestoreRecord, RefusesTakenIdentitiesAndQueuesOnlyTheRestore) {
    auto store = Store::open_memory(kEditCompany);
    orvik_store::outbox::record_retirement(*store, "products", "p-old");
    orvik_store::outbox::record_retirement(*store, "products", "p-retired");
    const std::string payload = "{}";
    orvik_store::outbox::store_item(store->connection(), "m-used", "co-2", "products", "update", "x", &payload,
                                    "2026-01-01T00:00:00Z");
    orvik_sync::upload_queue::WorkspacePendingMutationStore outbox(kEditCompany, *store);

    json empty_id = product("", "Lamp", 1);
    struct Case {
        json row;
        std::string mutation_id;
        const char* expected;
    };
    const Case cases[] = {
        {empty_id, "m-1", orvik_sync::upload_queue::kRestoreFreshIdRequired},
        {product("p-retired", "Lamp", 1), "m-1", orvik_sync::upload_queue::kRestoreTargetUsed},
        {product("p-new", "Lamp", 1), "m-used", orvik_sync::upload_queue::kRestoreFreshMutationId},
        {product("p-new", "Lamp", 1), "", orvik_sync::upload_queue::kRestoreFreshMutationId},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(failure_of([&] { outbox.restore_record("products", "p-old", c.mutation_id, c.row, "t"); }),
                  c.expected)
            << c.row.dump() << " " << c.mutation_id;
    }
    EXPECT_FALSE(store->entity("products").by_id("p-new"));

    outbox.restore_record("products", "p-old", "m-1", product("p-new", "Lamp", 1), "2026-03-01T00:00:00.000Z");
    auto items = orvik_store::outbox::read_pending_mutations(store->connection(), kEditCompany);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].id, "m-1");
    EXPECT_EQ(items[0].operation, "restore");
    EXPECT_EQ(items[0].created_at, "2026-03-01T00:00:00.000Z");
    EXPECT_EQ((*items[0].payload)[orvik_sync::upload_queue::kRestoreFromMember], "p-old");
    // Causal fields are off here: no field operations.
    EXPECT_FALSE(items[0].payload->contains(product_edit::kFieldOperationsMember));
}

}  // namespace
