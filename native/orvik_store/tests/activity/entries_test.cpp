#include <gtest/gtest.h>

#include <regex>

#include "support/activity_support.hpp"
#include "activity/entries.hpp"

namespace orvik_store::test_support {
namespace {

using store::Store;

const activity::ActivityContext kTill{"u-1", "  Ada  ", "dev-1", "Front", "Till 1"};
constexpr const char* kLater = "2026-01-05T10:03:00.000Z";

json order(const std::string& id, const std::string& status, double total,
           const std::string& stamp = test_support::kStamp, int version = 1) {
    return with(test_support::sales_order(id, version), {{"status", status}, {"total", total}, {"updated_at", stamp}});
}

json line(const std::string& id, const std::string& order_id, int number, double qty, double price) {
    return with(test_support::order_line(id, order_id, number),
                {{"quantity", qty}, {"unit_price", price}, {"line_total", qty * price}});
}

json ticket(const std::string& id, const std::string& status, double total, int version = 1) {
    return with(base(id, test_support::kStamp, version),
                {{"number", "T-" + id}, {"opened_at", test_support::kStamp}, {"status", status}, {"total", total}});
}

json ticket_line(const std::string& id, const std::string& ticket_id, int number, double qty, double price,
                 const std::string& stamp = test_support::kStamp, int version = 1) {
    return with(base(id, stamp, version), {{"restaurant_order_id", ticket_id},
                                           {"line_number", number},
                                           {"product_id", "p-1"},
                                           {"description", "Soup " + id},
                                           {"quantity", qty},
                                           {"unit_price", price},
                                           {"line_total", qty * price}});
}

json payment(const std::string& id, const std::string& order_id, double amount) {
    return with(base(id), {{"number", "PAY-" + id},
                           {"date", "2026-01-05"},
                           {"customer_id", "cust-1"},
                           {"customer", "Ada"},
                           {"amount", amount},
                           {"method", "cash"},
                           {"reference", ""},
                           {"sales_order_id", order_id}});
}

json invoice(const std::string& id, const std::string& order_id, const std::string& stamp = test_support::kStamp) {
    return with(base(id, stamp), {{"number", "INV-" + id},
                                  {"date", "2026-01-05"},
                                  {"customer_id", "cust-1"},
                                  {"customer", "Ada"},
                                  {"total", 7.0},
                                  {"paid", 7.0},
                                  {"sales_order_id", order_id}});
}

class ActivityEntriesTest : public ::testing::Test {
  protected:
    std::unique_ptr<Store> store = Store::open_memory(kCompany);
};

TEST_F(ActivityEntriesTest, CreatedProductGoldenRow) {
    save(*store, "products", with(test_support::product("p-1"), {{"unit_price", 3.5}}), kTill);
    const auto rows = audit_rows(*store);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(std::regex_match(rows[0].id, std::regex("activity-[0-9a-z]+-[0-9a-z]+-1"))) << rows[0].id;
    EXPECT_EQ(rows[0].actor, "Ada");
    EXPECT_EQ(rows[0].actor_id, "u-1");
    EXPECT_EQ(rows[0].action, "catalog.product.created");
    EXPECT_EQ(rows[0].entity, "product");
    EXPECT_EQ(rows[0].entity_id, "p-1");
    EXPECT_EQ(rows[0].created_at, test_support::kStamp);
    EXPECT_EQ(
        rows[0].metadata,
        R"({"deviceId":"dev-1","deviceName":"Front","label":"Widget","source":"capture","terminalName":"Till 1"})");
}

TEST_F(ActivityEntriesTest, PriceUpdateGoldenDiffAndSystemActor) {
    seed(*store, "products", with(test_support::product("p-1"), {{"unit_price", 3.5}}));
    save(*store, "products",
         with(test_support::product("p-1", "Widget", 2), {{"unit_price", 4.0}, {"updated_at", kLater}}),
         activity::ActivityContext{std::nullopt, "   ", std::nullopt, std::nullopt, std::nullopt});
    const auto rows = audit_rows(*store);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].action, "catalog.price.changed");
    EXPECT_EQ(rows[0].actor, "System");
    EXPECT_FALSE(rows[0].actor_id.has_value());
    EXPECT_EQ(rows[0].created_at, kLater);
    EXPECT_EQ(
        rows[0].metadata,
        R"({"changed":["unit_price"],"deviceId":null,"deviceName":null,"diff":{"unit_price":{"from":3.5,"to":4.0}},)"
        R"("label":"Widget","source":"capture","terminalName":null})");
}

TEST_F(ActivityEntriesTest, ChangeKindsOfRootRecords) {
    struct Case {
        const char* name;
        std::function<void(Store&)> commit;
        std::vector<std::string> actions;
    };
    const std::vector<Case> cases = {
        {"bookkeeping only",
         [](Store& s) {
             save(s, "products", with(test_support::product("p-1", "Widget", 2), {{"updated_at", kLater}}));
         },
         {}},
        {"soft delete",
         [](Store& s) {
             save(s, "products", with(test_support::product("p-1", "Widget", 2), {{"deleted_at", kLater}}));
         },
         {"catalog.product.deleted"}},
        {"insert then update stays insert",
         [](Store& s) {
             s.transaction([](Store& t) {
                 save(t, "customers", with(base("c-1"), {{"name", "Ada"}}));
                 save(t, "customers", with(base("c-1", kLater, 2), {{"name", "Ada B"}}));
             });
         },
         {"people.customer.created"}},
        {"row removed in the commit",
         [](Store& s) {
             s.transaction([](Store& t) {
                 save(t, "customers", with(base("c-1"), {{"name", "Ada"}}));
                 t.connection().exec("DELETE FROM customers WHERE id='c-1'");
             });
         },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto fresh = Store::open_memory(kCompany);
        seed(*fresh, "products", test_support::product("p-1"));
        c.commit(*fresh);
        std::vector<std::string> actions;
        for (const auto& row : audit_rows(*fresh)) actions.push_back(row.action);
        EXPECT_EQ(actions, c.actions);
    }
}

TEST_F(ActivityEntriesTest, UpdateWithoutBeforeImageHasNoChangedKey) {
    seed(*store, "products", test_support::product("p-1"));
    std::vector<activity::Observation> observations{
        {"products", "p-1", "update", std::make_shared<const activity::ActivityContext>()}};
    std::uint32_t counter = 0;
    store->transaction([&](Store& s) { activity::write_entries(s, counter, observations, {}); });
    const auto rows = audit_rows(*store);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].action, "catalog.product.updated");
    EXPECT_FALSE(metadata_of(rows[0]).contains("changed"));
    EXPECT_EQ(counter, 1u);
}

TEST_F(ActivityEntriesTest, EntryCounterWrapsAtOneHundredThousand) {
    store->activity().entry_counter() = 99999;
    save(*store, "products", test_support::product("p-1"));
    save(*store, "products", test_support::product("p-2"));
    const auto rows = audit_rows(*store);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[0].id.ends_with("-0")) << rows[0].id;
    EXPECT_TRUE(rows[1].id.ends_with("-1")) << rows[1].id;
}

TEST_F(ActivityEntriesTest, TillSaleIsOneEntryWithItsChildren) {
    store->transaction([&](Store& s) {
        save(s, "sales_orders", order("so-1", "complete", 14.0), kTill);
        save(s, "sales_order_lines", line("l-1", "so-1", 1, 2, 3.5), kTill);
        save(s, "sales_order_lines", line("l-2", "so-1", 2, 1, 7.0), kTill);
        save(s, "invoices", invoice("inv-1", "so-1"), kTill);
        save(s, "customer_payments", payment("pay-1", "so-1", 14.0), kTill);
        save(s, "stock_movements", test_support::movement("m-1", "sale", -2), kTill);
    });
    const auto rows = audit_rows(*store);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].action, "pos.sale.completed");
    EXPECT_EQ(rows[0].entity, "sales_order");
    EXPECT_EQ(
        rows[0].metadata,
        R"({"children":{"customer_payments":1,"invoices":1,"sales_order_lines":2},"deviceId":"dev-1",)"
        R"("deviceName":"Front","label":"SO-so-1","lines":2,"source":"capture","terminalName":"Till 1","total":14.0})");
}

TEST_F(ActivityEntriesTest, TwoRefundPaymentsOfOneSaleShareOneEntry) {
    seed(*store, "sales_orders", order("so-1", "complete", 14.0));
    store->transaction([&](Store& s) {
        save(s, "customer_payments", payment("pay-1", "so-1", -4.0));
        save(s, "customer_payments", payment("pay-2", "so-1", -6.0));
    });
    const auto rows = audit_rows(*store);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].action, "pos.sale.refunded");
    EXPECT_EQ(rows[0].entity_id, "so-1");
    const auto metadata = metadata_of(rows[0]);
    EXPECT_EQ(metadata["amount"], -6.0);
    EXPECT_EQ(metadata["label"], "PAY-pay-2");
    EXPECT_EQ(metadata["children"], (json{{"customer_payments", 1}}));
}

TEST_F(ActivityEntriesTest, VoidedTicketMergeNeedsConfirmation) {
    for (const bool target_in_commit : {false, true}) {
        SCOPED_TRACE(target_in_commit);
        auto fresh = Store::open_memory(kCompany);
        seed(*fresh, "restaurant_orders", ticket("t-1", "open", 10.0));
        seed(*fresh, "restaurant_order_lines", ticket_line("tl-1", "t-1", 1, 2, 5.0));
        fresh->transaction([&](Store& s) {
            save(
                s, "restaurant_orders",
                with(ticket("t-1", "void", 10.0, 2), {{"cancel_reason", "Merged into T-t-2"}, {"updated_at", kLater}}));
            if (target_in_commit) save(s, "restaurant_orders", ticket("t-2", "open", 0.0));
        });
        const auto rows = audit_rows(*fresh);
        ASSERT_FALSE(rows.empty());
        const auto metadata = metadata_of(rows[0]);
        EXPECT_EQ(rows[0].action, target_in_commit ? "restaurant.order.merged" : "restaurant.order.voided");
        EXPECT_EQ(metadata.contains("mergedInto"), target_in_commit);
        EXPECT_EQ(metadata["heldLines"],
                  json::parse(R"([{"lineTotal":10.0,"name":"Soup tl-1","qty":2.0,"unitPrice":5.0}])"));
    }
}

TEST_F(ActivityEntriesTest, CompanySettingsListChangedNamesAndPayloadKeys) {
    const json settings =
        with(base("cs-1"), {{"company_name", "Shop"}, {"currency", "TZS"}, {"payload", R"({"pos":{"a":1}})"}});
    seed(*store, "company_settings", settings);
    // Saved again unchanged: no entry.
    save(*store, "company_settings", with(settings, {{"version", 2}}));
    EXPECT_TRUE(audit_rows(*store).empty());
    save(*store, "company_settings",
         with(settings, {{"version", 3}, {"currency", "KES"}, {"payload", R"({"pos":{"a":2}})"}}));
    // Observed without a before image: every compared name of the new row counts.
    std::vector<activity::Observation> observations{
        {"company_settings", "cs-1", "update", std::make_shared<const activity::ActivityContext>()}};
    std::uint32_t counter = 0;
    store->transaction([&](Store& s) { activity::write_entries(s, counter, observations, {}); });
    const auto rows = audit_rows(*store);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].action, "settings.changed");
    EXPECT_EQ(rows[0].entity, "company_settings");
    EXPECT_EQ(
        rows[0].metadata,
        R"({"changed":["currency","pos.a"],"deviceId":null,"deviceName":null,"source":"capture","terminalName":null})");
    EXPECT_EQ(metadata_of(rows[1])["changed"], (json{"company_name", "currency", "date_format", "pos.a"}));
}

TEST_F(ActivityEntriesTest, RefundPaymentWithReturnMovementsIsTheOnlyEntry) {
    seed(*store, "sales_orders", order("so-1", "complete", 14.0));
    store->transaction([&](Store& s) {
        save(s, "customer_payments", payment("pay-1", "so-1", -7.0));
        auto movement = test_support::movement("m-1", "sales_return", 1);
        movement["related_document_id"] = "so-1";
        save(s, "stock_movements", movement);
    });
    const auto rows = audit_rows(*store);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].action, "pos.sale.refunded");
    EXPECT_EQ(rows[0].entity_id, "so-1");
    EXPECT_FALSE(metadata_of(rows[0]).contains("children"));
}

TEST(ActivityEntryHelpersTest, NonEmptyAndSettingsKeys) {
    EXPECT_EQ(activity::non_empty(json{{"a", " x "}}, "a"), " x ");
    EXPECT_FALSE(activity::non_empty(json{{"a", "  "}}, "a"));
    EXPECT_FALSE(activity::non_empty(json{{"a", 3}}, "a"));
    EXPECT_FALSE(activity::non_empty(json::object(), "a"));
    const json before{{"company_name", "Shop"}, {"currency", "TZS"}, {"payload", R"({"pos":{"a":1},"tax":2})"}};
    const json after{{"company_name", "Shop"}, {"date_format", "d/m"}, {"payload", R"({"pos":{"a":2},"tax":2})"}};
    EXPECT_EQ(activity::settings_keys(before, after), (std::vector<std::string>{"currency", "date_format", "pos.a"}));
}

}  // namespace
}  // namespace orvik_store::test_support
