#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <future>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/bridge_test_support.hpp"
#include "orvik_bridge/api/costing/costing.hpp"
#include "orvik_bridge/api/workspace/workspace.hpp"
#include "orvik_bridge/registry/registry.hpp"
#include "orvik_store/store/store.hpp"

namespace {

namespace ws = orvik_bridge::api::workspace;
namespace costing = orvik_bridge::api::costing;
using bridge_test::failure_of;
using bridge_test::kCompany;
using nlohmann::json;
using namespace std::chrono_literals;

std::string costing_movement(const std::string& id, const std::string& type, double qty, double unit_cost,
                             const std::string& day) {
    return json{{"id", id},
                {"company_id", kCompany},
                {"created_at", day + "T09:00:00.000Z"},
                {"updated_at", day + "T09:00:00.000Z"},
                {"version", 1},
                {"number", "SM-" + id},
                {"date", day},
                {"product_id", "p-1"},
                {"product", "Widget"},
                {"type", type},
                {"qty", qty},
                {"location_id", "loc-1"},
                {"location", "Main"},
                {"unit_cost", unit_cost},
                {"note", ""}}
        .dump();
}

class CostingOperationsTest : public ::testing::Test {
  protected:
    void SetUp() override { handle = ws::open_memory_workspace_store(kCompany); }
    void TearDown() override {
        if (!closed) ws::close_workspace_store(handle);
    }
    json stored(const std::string& id) { return json::parse(ws::read_by_id(handle, "stock_movements", id).value()); }
    // Counts the announcements that named stock movements.
    std::uint64_t announced() {
        return orvik_bridge::registry::with_store(
            handle, [](orvik_store::store::Store& store) { return store.generation("stock_movements"); });
    }

    ws::Handle handle = 0;
    bool closed = false;
};

TEST_F(CostingOperationsTest, RestateRewritesWhatDateOrderChangesAndAnnouncesIt) {
    // The sale is entered before the receipt that is dated before it.
    ws::save_row(handle, "stock_movements", costing_movement("s1", "sale", -4, 0, "2025-01-05"), ws::kBusinessData);
    ws::save_row(handle, "stock_movements", costing_movement("r1", "receipt", 10, 2.5, "2025-01-04"),
                 ws::kBusinessData);
    EXPECT_EQ(stored("s1")["cost_status"], "corrected") << "the write road costs the App's rows";
    const auto queued = bridge_test::queued_count(handle);

    const auto before = announced();
    EXPECT_EQ(costing::costing_restate(handle), 1);
    EXPECT_EQ(announced(), before + 1);
    const auto sale = stored("s1");
    EXPECT_DOUBLE_EQ(sale["unit_cost"].get<double>(), 2.5);
    EXPECT_TRUE(sale["cost_status"].is_null());
    EXPECT_EQ(bridge_test::queued_count(handle), queued) << "a restatement queues nothing for sync";

    EXPECT_EQ(costing::costing_restate(handle), 0) << "costs already right";
    EXPECT_EQ(announced(), before + 1) << "nothing rewritten, nothing announced";
}

TEST_F(CostingOperationsTest, RestateRefusesAHandleThatIsNotOpen) {
    ws::close_workspace_store(handle);
    closed = true;
    EXPECT_EQ(failure_of([&] { costing::costing_restate(handle); }),
              "workspace " + std::to_string(handle) + " is not open");
}

TEST(CostingStockValueAsync, AnswersOnAWorkerWhatTheSynchronousFormAnswers) {
    struct Case {
        const char* settings;
        const char* expected_prefix;  // null: the synchronous answer
    };
    const Case cases[] = {
        {"{}", nullptr},
        {"{", "invalid costing settings JSON\n\nCaused by:\n    "},
    };
    const std::string movements = "[" + costing_movement("r1", "receipt", 3, 2, "2025-01-01") + "]";
    const std::string products = R"([{"id":"p-1","name":"Widget"}])";
    for (const auto& c : cases) {
        std::promise<orvik_bridge::registry::Answer<std::string>> promise;
        auto answer = promise.get_future();
        costing::costing_stock_value_json_async(c.settings, movements, products, "2025-01-10", 30,
                                                [&](auto reply) { promise.set_value(std::move(reply)); });
        ASSERT_EQ(answer.wait_for(5s), std::future_status::ready) << c.settings;
        const auto reply = answer.get();
        if (c.expected_prefix == nullptr) {
            ASSERT_TRUE(reply.ok()) << reply.error;
            EXPECT_EQ(*reply.value,
                      costing::costing_stock_value_json(c.settings, movements, products, "2025-01-10", 30));
        } else {
            EXPECT_FALSE(reply.ok());
            EXPECT_EQ(reply.error.rfind(c.expected_prefix, 0), 0u) << reply.error;
        }
    }
}

}  // namespace
