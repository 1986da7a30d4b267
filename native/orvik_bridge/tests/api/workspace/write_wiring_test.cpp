#include <gtest/gtest.h>

#include <future>
#include <nlohmann/json.hpp>

#include "support/bridge_test_support.hpp"
#include "orvik_bridge/api/workspace/workspace.hpp"
#include "orvik_bridge/api/workspace/write_wiring.hpp"
#include "orvik_bridge/registry/registry.hpp"
#include "orvik_bridge/registry/worker_pool.hpp"
#include "orvik_store/column_refresh/column_refresh.hpp"
#include "orvik_store/store/store.hpp"

namespace {

namespace ws = orvik_bridge::api::workspace;
namespace registry = orvik_bridge::registry;
using bridge_test::failure_of;
using orvik_store::activity::ActivityContext;

class WriteWiringTest : public ::testing::Test {
  protected:
    void SetUp() override { handle = ws::open_memory_workspace_store(bridge_test::kCompany); }
    void TearDown() override { ws::close_workspace_store(handle); }
    std::optional<ActivityContext> context() {
        return registry::with_open(handle, [](registry::Open& open) { return open.activity_context; });
    }
    ws::Handle handle = 0;
};

TEST_F(WriteWiringTest, ActivityContextDropsBlankTextsAndKeepsOthersAsGiven) {
    EXPECT_FALSE(context().has_value());
    ws::set_activity_context(handle, "", "   ", "\t", std::nullopt, " \n ");
    ASSERT_TRUE(context().has_value());
    EXPECT_EQ(*context(), ActivityContext{});

    ws::set_activity_context(handle, "u1", "  Asha  ", "dev-1", "Front desk", "Till 2");
    EXPECT_EQ(*context(), (ActivityContext{"u1", "  Asha  ", "dev-1", "Front desk", "Till 2"}));
    EXPECT_EQ(failure_of([] { ws::set_activity_context(-3, "u1", {}, {}, {}, {}); }), "workspace -3 is not open");
}

TEST_F(WriteWiringTest, LanSeatClearsPendingColumnRefreshes) {
    auto pending = [&] {
        return registry::with_store(handle, [](orvik_store::store::Store& store) {
            orvik_store::column_refresh::create_table(store.connection());
            return orvik_store::column_refresh::pending(store.connection());
        });
    };
    registry::with_store(handle, [](orvik_store::store::Store& store) {
        orvik_store::column_refresh::request(store.connection(), std::vector<std::string>{"customers", "products"});
    });
    ws::set_write_wiring(handle, false);
    EXPECT_EQ(pending().size(), 2u);
    ws::set_write_wiring(handle, true);
    EXPECT_TRUE(pending().empty());
    ws::set_write_wiring(handle, true);
    EXPECT_TRUE(registry::with_open(handle, [](registry::Open& open) { return open.lan_seat; }));
}

TEST_F(WriteWiringTest, NonBlank) {
    EXPECT_EQ(ws::non_blank(std::nullopt), std::nullopt);
    EXPECT_EQ(ws::non_blank(std::string(" \t")), std::nullopt);
    EXPECT_EQ(ws::non_blank(std::string(" a ")), std::optional<std::string>(" a "));
}

TEST_F(WriteWiringTest, WorkerPoolAnswersValuesAndSentences) {
    std::promise<registry::Answer<std::string>> company;
    registry::answer_async([h = handle] { return ws::workspace_company_id(h); },
                           [&](registry::Answer<std::string> answer) { company.set_value(std::move(answer)); });
    auto answered = company.get_future().get();
    ASSERT_TRUE(answered.ok());
    EXPECT_EQ(*answered.value, bridge_test::kCompany);

    std::promise<registry::Answer<registry::Nothing>> closed;
    registry::answer_async([] { ws::close_workspace_store(987654); },
                           [&](registry::Answer<registry::Nothing> answer) { closed.set_value(std::move(answer)); });
    auto failed = closed.get_future().get();
    EXPECT_FALSE(failed.ok());
    EXPECT_EQ(failed.error, "workspace 987654 is not open");
}

}  // namespace

namespace {

long long audit_rows(ws::Handle handle) {
    return registry::with_store(handle, [](orvik_store::store::Store& store) {
        return store.connection().query_int("SELECT COUNT(*) FROM audit_logs");
    });
}

void write_category(orvik_store::store::Store& store, const std::string& id) {
    store.connection().exec(
        "INSERT INTO product_categories (id, company_id, created_at, updated_at, version, name) "
        "VALUES ('" +
        id + "', 'co-1', 't', 't', 1, 'Edited')");
}

TEST_F(WriteWiringTest, EditsAreNotedOnlyForBusinessWritesWithAContext) {
    struct Case {
        const char* id;
        ws::WriteAccess access;
        bool with_context;
        bool lan_seat;
        bool noted;
    };
    const Case cases[] = {
        {"e1", ws::kBusinessData, false, false, false},
        {"e2", ws::kLocalCredential, true, false, false},
        {"e3", ws::kBusinessData, true, true, false},
        {"e4", ws::kBusinessData, true, false, true},
    };
    for (const auto& c : cases) {
        if (c.with_context) ws::set_activity_context(handle, "u1", "Asha", {}, {}, {});
        ws::set_write_wiring(handle, c.lan_seat);
        auto before = audit_rows(handle);
        registry::with_open(handle, [&](registry::Open& open) {
            ws::noting_activity(open, c.access, "product_categories", std::string(c.id),
                                [&](orvik_store::store::Store& store) { write_category(store, c.id); });
        });
        EXPECT_TRUE(ws::read_by_id(handle, "product_categories", c.id).has_value()) << c.id;
        EXPECT_EQ(audit_rows(handle) - before, c.noted ? 1 : 0) << c.id;
    }
}

TEST_F(WriteWiringTest, FailingEditLeavesNothing) {
    ws::set_activity_context(handle, "u1", "Asha", {}, {}, {});
    auto before = audit_rows(handle);
    EXPECT_EQ(failure_of([&] {
                  registry::with_open(handle, [&](registry::Open& open) {
                      ws::noting_activity(open, ws::kBusinessData, "product_categories", std::string("f1"),
                                          [&](orvik_store::store::Store& store) {
                                              write_category(store, "f1");
                                              throw std::runtime_error("the edit failed");
                                          });
                  });
              }),
              "the edit failed");
    EXPECT_FALSE(ws::read_by_id(handle, "product_categories", "f1").has_value());
    EXPECT_EQ(audit_rows(handle), before);
}

TEST_F(WriteWiringTest, BusinessRowWritesAreAuditedWithTheContext) {
    ws::save_row(handle, "product_categories", bridge_test::category_row("quiet", "Q"), ws::kBusinessData);
    EXPECT_EQ(audit_rows(handle), 0);
    ws::set_activity_context(handle, "u1", "  Asha  ", {}, {}, {});
    ws::save_row(handle, "product_categories", bridge_test::category_row("loud", "L"), ws::kBusinessData);
    ws::save_row(handle, "product_categories", bridge_test::category_row("local", "L"), ws::kLocalCredential);
    EXPECT_EQ(audit_rows(handle), 1);
    auto actor = registry::with_store(handle, [](orvik_store::store::Store& store) {
        auto statement = store.connection().prepare("SELECT actor FROM audit_logs");
        return statement.step() ? statement.column_text(0) : std::string();
    });
    EXPECT_EQ(actor, "Asha");
}

}  // namespace
