// Costing settings kept between costings: read once for a run of movements,
// read afresh after every change of "company_settings", whoever makes it.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "orvik_store/stock/kept_costing_settings.hpp"
#include "orvik_store/store/store.hpp"
#include "support/costing_rows.hpp"
#include "support/store_rows.hpp"

namespace {

using nlohmann::json;
using orvik_store::store::Store;
namespace test_support = orvik_store::test_support;

constexpr const char* kSettingsFifo = R"({"inventory":{"costing":{"periods":[{"method":"fifo"}]}}})";
constexpr const char* kSettingsAverage = R"({"inventory":{"costing":{"periods":[{"method":"average"}]}}})";

// Two receipts (10 at 2, then 10 at 4) and a sale of 5: FIFO costs the sale
// at 2, the average at 3, so the stored cost tells which settings priced it.
class KeptCostingSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        store_ = Store::open_memory(test_support::kCompany);
        save_settings(*store_, kSettingsFifo, 1);
        save({test_support::dated_movement("r-1", "purchase_receipt", 10, 2, "2025-01-01"),
              test_support::dated_movement("r-2", "purchase_receipt", 10, 4, "2025-01-02")});
    }

    static void save_settings(Store& store, const std::string& payload, int version) {
        auto row = test_support::settings_row("settings-1", "desktop", payload);
        row["version"] = version;
        store.entity("company_settings").save(row);
    }

    void save(const std::vector<json>& rows) { store_->entity("stock_movements").save_all(rows); }

    // The stored cost of a new sale of 5 on the third day.
    double sale_cost(const std::string& id) {
        save({test_support::dated_movement(id, "sale", -5, 0, "2025-01-03")});
        return store_->entity("stock_movements").by_id(id).value()["unit_cost"].get<double>();
    }

    std::unique_ptr<Store> store_;
};

TEST_F(KeptCostingSettingsTest, ARunOfMovementsReadsTheSettingsOnce) {
    save_settings(*store_, kSettingsFifo, 2);
    const auto reads = store_->kept_costing_settings().reads();
    for (int n = 0; n < 6; ++n)
        save({test_support::dated_movement("s-" + std::to_string(n), "sale", -1, 0, "2025-01-03", "loc-a",
                                           "p-" + std::to_string(n))});
    EXPECT_EQ(store_->kept_costing_settings().reads(), reads + 1);
}

TEST_F(KeptCostingSettingsTest, EveryChangeOfTheSettingsIsSeenByTheNextCosting) {
    struct Change {
        const char* name;
        std::function<void(Store&)> write;
        double expected;  // the next sale's cost: 3 when the average priced it, 2 for FIFO
    };
    auto raw = [](Store& store, const std::string& sql) { store.connection().exec(sql); };
    const std::string average_payload = kSettingsAverage;
    const std::vector<Change> changes = {
        {"through the repository", [](Store& s) { save_settings(s, kSettingsAverage, 2); }, 3},
        {"raw update", [&](Store& s) { raw(s, "UPDATE company_settings SET payload = '" + average_payload + "'"); }, 3},
        {"raw delete and insert",
         [&](Store& s) {
             raw(s,
                 "DELETE FROM company_settings; INSERT INTO company_settings (id, company_id, created_at, "
                 "updated_at, version, key, company_name, currency, date_format, payload) VALUES ('settings-2', "
                 "'co-1', '', '', 1, 'desktop', 'Shop', 'TZS', 'iso', '" +
                     average_payload + "')");
         },
         3},
        {"rolled back",
         [](Store& s) {
             EXPECT_ANY_THROW(s.transaction([](Store& inner) {
                 save_settings(inner, kSettingsAverage, 2);
                 inner.entity("stock_movements")
                     .save(test_support::dated_movement("x-1", "sale", -1, 0, "2025-01-03", "loc-a", "p-9"));
                 throw std::runtime_error("cancelled");
             }));
         },
         2},
        {"triggers rolled back with the change",
         [](Store& s) {
             // A rollback can take the triggers back; the change still shows.
             s.connection().exec("DROP TRIGGER temp.orvik_settings_mark_update");
             save_settings(s, kSettingsAverage, 2);
         },
         3},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        SetUp();
        EXPECT_EQ(sale_cost("before"), 2.0);
        change.write(*store_);
        EXPECT_EQ(sale_cost("after"), change.expected);
    }
}

TEST_F(KeptCostingSettingsTest, AnotherConnectionsCommitIsSeen) {
    const auto path = std::filesystem::temp_directory_path() / ("kept-settings-" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(path);
    {
        auto store = Store::open(path.string(), test_support::kCompany);
        auto other = Store::open(path.string(), test_support::kCompany);
        save_settings(*store, kSettingsFifo, 1);
        store->entity("stock_movements")
            .save_all({test_support::dated_movement("r-1", "purchase_receipt", 10, 2, "2025-01-01"),
                       test_support::dated_movement("r-2", "purchase_receipt", 10, 4, "2025-01-02"),
                       test_support::dated_movement("s-1", "sale", -5, 0, "2025-01-03")});
        EXPECT_EQ(store->entity("stock_movements").by_id("s-1").value()["unit_cost"], 2.0);
        save_settings(*other, kSettingsAverage, 2);
        store->entity("stock_movements").save(test_support::dated_movement("s-2", "sale", -5, 0, "2025-01-03"));
        EXPECT_EQ(store->entity("stock_movements").by_id("s-2").value()["unit_cost"], 3.0);
    }
    std::filesystem::remove(path);
}

}  // namespace
