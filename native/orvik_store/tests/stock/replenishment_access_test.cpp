#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "orvik_store/stock/replenishment.hpp"
#include "orvik_store/store/store.hpp"
#include "support/costing_rows.hpp"
#include "support/store_rows.hpp"

namespace {

using namespace orvik_store::test_support;
using orvik_store::store::Store;

json app_user(const std::string& id, const std::string& role, bool active = true) {
    return {{"id", id},
            {"company_id", kCompany},
            {"created_at", kStamp},
            {"updated_at", kStamp},
            {"version", 1},
            {"name", id},
            {"email", id + "@shop.test"},
            {"role", role},
            {"is_active", active ? 1 : 0}};
}

TEST(ReplenishmentAccessTest, UsersHoldKeysByTheirRoleOrTheirCustomRole) {
    auto store = Store::open_memory(kCompany);
    auto users = store->entity("app_users");
    users.save(app_user("u-owner", "owner"));
    users.save(app_user("u-viewer", "viewer"));
    users.save(app_user("u-off", "owner", false));
    users.save(app_user("u-custom", "role-storekeeper"));
    json gone = app_user("u-gone", "owner");
    gone["deleted_at"] = kStamp;
    users.save(gone);
    store->entity("company_settings")
        .save(
            settings_row("s-1", "desktop", R"({"accessRoles":[{"id":"role-storekeeper","features":["purchasing"]}]})"));
    const struct {
        const char* user;
        const char* key;
        bool allowed;
    } cases[] = {
        {"u-owner", "sales.write", true}, {"u-viewer", "sales.write", false},       {"u-viewer", "sales.read", true},
        {"u-off", "sales.read", false},   {"u-custom", "purchasing.receive", true}, {"u-custom", "sales.read", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(orvik_store::stock::allowed(*store, c.user, c.key), c.allowed) << c.user << " " << c.key;
    for (const char* stranger : {"u-gone", "u-nobody"}) {
        try {
            orvik_store::stock::allowed(*store, stranger, "app.view");
            ADD_FAILURE() << stranger;
        } catch (const orvik_store::store::StoreError& e) {
            EXPECT_STREQ(e.what(), "This record is unavailable in this business.");
        }
    }
}

TEST(ReplenishmentAccessTest, NumbersContinueTheLiveRowsOfTheSeriesOrTheLocations) {
    auto store = Store::open_memory(kCompany);
    auto orders = store->entity("sales_orders");
    for (const auto& [id, number] : {std::pair{"a", "SO-0007"}, std::pair{"b", "SO-0009"}}) {
        json row = sales_order(id);
        row["number"] = number;
        orders.save(row);
    }
    json deleted = sales_order("c");
    deleted["number"] = "SO-0042";
    deleted["deleted_at"] = kStamp;
    orders.save(deleted);
    EXPECT_EQ(orvik_store::stock::next_number(*store, "sales_orders", "SO"), "SO-0010");
    EXPECT_EQ(orvik_store::stock::next_location_number(*store, "sales_orders", "SO", "loc-1"), "SO-0010");
    EXPECT_THROW(orvik_store::stock::next_number(*store, "no_such_table", "SO"), orvik_store::store::StoreError);
}

}  // namespace
