// Costing with kept ledgers: two workspaces take the same writes, one keeping
// each product's ledger between costings and one replaying every history,
// and their stored costs must agree bit for bit after every step.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "orvik_store/stock/costing.hpp"
#include "orvik_store/stock/kept_ledgers.hpp"
#include "orvik_store/store/store.hpp"
#include "support/costing_rows.hpp"
#include "support/store_rows.hpp"

namespace {

using nlohmann::json;
using orvik_store::store::Store;
namespace stock = orvik_store::stock;
namespace test_support = orvik_store::test_support;

constexpr const char* kKeptFifo = R"({"inventory":{"costing":{"periods":[{"method":"fifo"}]}}})";
constexpr const char* kKeptAverage = R"({"inventory":{"costing":{"periods":[{"method":"average"}]}}})";
constexpr const char* kKeptFifoThenAverage =
    R"({"inventory":{"costing":{"periods":[{"method":"fifo"},{"method":"average","from":"2025-03-01"}]}}})";
constexpr const char* kKeptAverageThenFifo =
    R"({"inventory":{"costing":{"periods":[{"method":"average","from":"2025-01-01"},{"method":"fifo","from":"2025-02-10"}]}}})";
constexpr const char* kKeptLotsBeganLate =
    R"({"inventory":{"costing":{"periods":[{"method":"fifo","from":"2025-02-01"}]}}})";

// One stored cost, bit for bit.
struct KeptStoredCost {
    std::string id;
    std::optional<std::uint64_t> unit_cost_bits;
    std::optional<std::string> lots;
    std::optional<std::string> status;
    bool operator==(const KeptStoredCost&) const = default;
};

std::vector<KeptStoredCost> kept_stored_costs(Store& store) {
    auto statement =
        store.connection().prepare("SELECT id, unit_cost, cost_lots, cost_status FROM stock_movements ORDER BY id");
    std::vector<KeptStoredCost> costs;
    while (statement.step()) {
        KeptStoredCost cost;
        cost.id = statement.column_text(0);
        if (!statement.is_null(1)) cost.unit_cost_bits = std::bit_cast<std::uint64_t>(statement.column_double(1));
        if (!statement.is_null(2)) cost.lots = statement.column_text(2);
        if (!statement.is_null(3)) cost.status = statement.column_text(3);
        costs.push_back(std::move(cost));
    }
    return costs;
}

void kept_expect_same_costs(Store& kept, Store& fresh, const std::string& step) {
    const auto a = kept_stored_costs(kept);
    const auto b = kept_stored_costs(fresh);
    ASSERT_EQ(a.size(), b.size()) << step;
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i], b[i]) << step << ": " << a[i].id << " " << a[i].lots.value_or("-") << " / "
                              << b[i].lots.value_or("-");
        if (a[i] != b[i]) return;
    }
}

// Writes that both workspaces take alike.
class KeptTwoWorkspaces {
  public:
    KeptTwoWorkspaces()
        : kept_(Store::open_memory(test_support::kCompany)), fresh_(Store::open_memory(test_support::kCompany)) {
        fresh_->kept_ledgers().set_enabled(false);
    }

    void both(const std::function<void(Store&)>& write) {
        write(*kept_);
        write(*fresh_);
    }
    // The same write, expected to fail in both.
    void both_failing(const std::function<void(Store&)>& write) {
        EXPECT_ANY_THROW(write(*kept_));
        EXPECT_ANY_THROW(write(*fresh_));
    }
    Store& kept() { return *kept_; }
    Store& fresh() { return *fresh_; }

  private:
    std::unique_ptr<Store> kept_;
    std::unique_ptr<Store> fresh_;
};

void kept_use_settings(Store& store, const std::string& payload, int version) {
    auto row = test_support::settings_row("settings-1", "desktop", payload);
    row["version"] = version;
    store.entity("company_settings").save(row);
}

// Random histories over three products and two locations.
class KeptMovementMaker {
  public:
    explicit KeptMovementMaker(unsigned seed) : rng_(seed) {}

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    std::string product() { return "p-" + std::to_string(1 + pick(3)); }
    std::string location() { return pick(2) ? "loc-a" : "loc-b"; }

    // A day from 2025-01-01 on; latest days advance, back-dated ones lie before.
    std::string day_of(int d) {
        char text[32];
        std::snprintf(text, sizeof text, "2025-%02d-%02d", 1 + d / 28, 1 + d % 28);
        return text;
    }
    std::string latest_day() {
        if (pick(3) == 0) ++today_;
        return day_of(today_);
    }
    std::string earlier_day() { return day_of(today_ > 0 ? pick(today_) : 0); }

    json row(const std::string& type, double qty, double unit_cost, const std::string& day, const std::string& product,
             const std::string& location) {
        ++serial_;
        char id[32];
        std::snprintf(id, sizeof id, "m-%05d", serial_);
        auto r = test_support::dated_movement(id, type, qty, unit_cost, day, location, product);
        char created[48];
        std::snprintf(created, sizeof created, "%sT09:%05d.000Z", day.c_str(), serial_);
        r["created_at"] = created;
        r["number"] = std::string("SM-") + (id + 2);
        return r;
    }

    // A new movement at the latest date: one row, or the rows of one write.
    std::vector<json> latest() {
        const std::string day = latest_day();
        const std::string p = product();
        const std::string at = location();
        switch (pick(10)) {
            case 0:
            case 1: {
                const double cost = pick(4) == 0 ? 10.0 / 3.0 : 1 + pick(900) / 100.0;
                auto r = row("receipt", 1 + pick(20), cost, day, p, at);
                receipts_.push_back(r["id"]);
                return {r};
            }
            case 2:
            case 3: {
                auto r = row("sale", -(1 + pick(8)), 0, day, p, at);
                r["related_document_id"] = "SO-" + std::to_string(serial_);
                r["related_document_line_id"] = "SOL-" + std::to_string(serial_);
                sales_.push_back({r["related_document_id"], r["related_document_line_id"], p});
                if (pick(4) == 0) {
                    // A second line of the same product in the same write.
                    auto second = row("sale", -(1 + pick(3)), 0, day, p, location());
                    second["related_document_id"] = r["related_document_id"];
                    return {r, second};
                }
                return {r};
            }
            case 4: {
                if (sales_.empty()) return {row("sale", -1, 0, day, p, at)};
                const auto& sale = sales_[static_cast<std::size_t>(pick(static_cast<int>(sales_.size())))];
                auto r = row(pick(2) ? "sales_return" : "void", 1 + pick(3), 0, day, sale.product, at);
                r["related_document_id"] = sale.document;
                if (pick(2)) r["related_document_line_id"] = sale.line;
                return {r};
            }
            case 5: {
                const double q = 1 + pick(5);
                auto out = row("transfer", -q, 0, day, p, "loc-a");
                auto in = row("transfer", q, 0, day, p, "loc-b");
                if (pick(2)) {
                    out["related_document_id"] = in["related_document_id"] = "TR-" + std::to_string(serial_);
                    out["related_document_type"] = in["related_document_type"] = "stock_transfer";
                } else {
                    in["created_at"] = out["created_at"];
                }
                if (pick(3) == 0) return {out};
                return {out, in};
            }
            case 6: {
                if (receipts_.empty()) return {row("receipt", 5, 2, day, p, at)};
                auto r = row(pick(2) ? "landed_cost" : "cost_correction", 0, pick(2) ? 0.5 : -0.25, day, p, at);
                r["related_document_line_id"] =
                    receipts_[static_cast<std::size_t>(pick(static_cast<int>(receipts_.size())))];
                return {r};
            }
            case 7: {
                auto r = row("receipt_correction", pick(2) ? 1 : -1, 0, day, p, at);
                if (!receipts_.empty())
                    r["related_document_line_id"] =
                        receipts_[static_cast<std::size_t>(pick(static_cast<int>(receipts_.size())))];
                return {r};
            }
            case 8:
                return {row("count_adjustment", pick(2) ? 2 : -2, 0, day, p, at)};
            default:
                return {row("purchase_unstock", -1, pick(2) ? 7.5 : 0, day, p, at)};
        }
    }

    json backdated() {
        return row(pick(2) ? "sale" : "receipt", pick(2) ? -2 : 3, 4.25, earlier_day(), product(), location());
    }

    std::string some_id() {
        char id[32];
        std::snprintf(id, sizeof id, "m-%05d", serial_ > 0 ? 1 + pick(serial_) : 1);
        return id;
    }
    int serial() const { return serial_; }

  private:
    struct Sale {
        std::string document;
        std::string line;
        std::string product;
    };
    std::mt19937 rng_;
    int today_ = 0;
    int serial_ = 0;
    std::vector<std::string> receipts_;
    std::vector<Sale> sales_;
};

void kept_save_all(Store& store, const std::vector<json>& rows) { store.entity("stock_movements").save_all(rows); }

// Raw SQL that passes by the costing step, as a restore or an older peer might write.
void kept_exec_with(Store& store, const std::string& sql, const std::string& id) {
    auto statement = store.connection().prepare(sql);
    statement.bind(1, id);
    statement.execute();
}

TEST(KeptLedgersTest, RandomInterleavingsCostAsAFreshReplayBitForBit) {
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        KeptTwoWorkspaces two;
        KeptMovementMaker maker(seed);
        const char* settings[] = {kKeptFifo, kKeptAverage, kKeptFifoThenAverage, kKeptAverageThenFifo,
                                  kKeptLotsBeganLate};
        int settings_version = 1;
        two.both([&](Store& s) { kept_use_settings(s, settings[seed % 5], settings_version); });
        int costings = 0;
        for (int step = 0; step < 400; ++step) {
            const int roll = maker.pick(100);
            std::string what;
            if (roll < 70) {
                const auto rows = maker.latest();
                costings += static_cast<int>(rows.size());
                what = "latest " + rows.front()["type"].get<std::string>();
                two.both([&](Store& s) { kept_save_all(s, rows); });
            } else if (roll < 75) {
                const auto row = maker.backdated();
                ++costings;
                what = "back-dated " + row["type"].get<std::string>();
                two.both([&](Store& s) { kept_save_all(s, {row}); });
            } else if (roll < 79) {
                const std::string id = maker.some_id();
                what = "raw qty edit of " + id;
                two.both(
                    [&](Store& s) { kept_exec_with(s, "UPDATE stock_movements SET qty = qty + 1 WHERE id = ?1", id); });
            } else if (roll < 82) {
                const std::string id = maker.some_id();
                what = "raw delete of " + id;
                two.both([&](Store& s) { kept_exec_with(s, "DELETE FROM stock_movements WHERE id = ?1", id); });
            } else if (roll < 85) {
                const std::string id = maker.some_id();
                what = "soft delete of " + id;
                two.both([&](Store& s) {
                    kept_exec_with(
                        s, "UPDATE stock_movements SET deleted_at = '2026-01-01T00:00:00.000Z' WHERE id = ?1", id);
                });
            } else if (roll < 88) {
                const std::string id = maker.some_id();
                what = "raw cost edit of " + id;
                two.both([&](Store& s) {
                    kept_exec_with(s, "UPDATE stock_movements SET unit_cost = 3.5, cost_lots = NULL WHERE id = ?1", id);
                });
            } else if (roll < 91) {
                const auto rows = maker.latest();
                what = "raw insert";
                two.both([&](Store& s) {
                    auto statement = s.connection().prepare(
                        "INSERT INTO stock_movements (id, company_id, created_at, updated_at, version, number, date, "
                        "product_id, product, type, qty, location_id, location, unit_cost, note) "
                        "VALUES (?1, ?2, ?3, ?3, 1, ?4, ?5, ?6, 'Widget', ?7, ?8, ?9, 'Main', 2.5, '')");
                    const json& r = rows.front();
                    statement.bind(1, r["id"].get<std::string>()).bind(2, test_support::kCompany);
                    statement.bind(3, r["created_at"].get<std::string>()).bind(4, r["number"].get<std::string>());
                    statement.bind(5, r["date"].get<std::string>()).bind(6, r["product_id"].get<std::string>());
                    statement.bind(7, r["type"].get<std::string>()).bind(8, r["qty"].get<double>());
                    statement.bind(9, r["location_id"].get<std::string>());
                    statement.execute();
                });
            } else if (roll < 94) {
                ++settings_version;
                const char* chosen = settings[maker.pick(5)];
                what = std::string("settings ") + chosen;
                two.both([&](Store& s) { kept_use_settings(s, chosen, settings_version); });
            } else if (roll < 98) {
                // A write that costs a movement, then fails and rolls back;
                // half of the time inside an outer transaction that commits.
                const auto rows = maker.latest();
                const bool nested = maker.pick(2) == 0;
                const auto later = maker.latest();
                costings += static_cast<int>(rows.size() + later.size());
                what = nested ? "nested rollback" : "rollback";
                auto failing = [&](Store& s) {
                    s.transaction([&](Store& inner) {
                        kept_save_all(inner, rows);
                        throw std::runtime_error("the till lost power");
                    });
                };
                if (nested) {
                    two.both([&](Store& s) {
                        s.transaction([&](Store& outer) {
                            EXPECT_ANY_THROW(failing(outer));
                            kept_save_all(outer, later);
                        });
                    });
                } else {
                    two.both_failing(failing);
                    two.both([&](Store& s) { kept_save_all(s, later); });
                }
            } else {
                what = "restatement";
                two.both([&](Store& s) { stock::restate_all(s); });
            }
            kept_expect_same_costs(two.kept(), two.fresh(), "step " + std::to_string(step) + ": " + what);
            if (HasFailure()) return;
        }
        // Nearly a third of the steps disturb a history or the settings, and
        // each correction of an earlier row drops its ledger too; the kept
        // ledgers must still carry a good share of the costings.
        EXPECT_LT(two.kept().kept_ledgers().replays(), static_cast<std::uint64_t>(costings) * 3 / 4);
        EXPECT_GE(two.fresh().kept_ledgers().replays(), static_cast<std::uint64_t>(costings));
    }
}

// A long run of sales after one replay: no further history reads.
TEST(KeptLedgersTest, SalesAtTheLatestDateReplayTheHistoryOnce) {
    auto store = Store::open_memory(test_support::kCompany);
    KeptMovementMaker maker(9);
    kept_save_all(*store, {maker.row("receipt", 1000, 2.5, "2025-01-01", "p-1", "loc-a")});
    const auto before = store->kept_ledgers().replays();
    for (int i = 0; i < 200; ++i) kept_save_all(*store, {maker.row("sale", -1, 0, "2025-01-02", "p-1", "loc-a")});
    EXPECT_EQ(store->kept_ledgers().replays(), before);
    const auto last = store->entity("stock_movements").by_id("m-00201").value();
    EXPECT_EQ(last["unit_cost"], 2.5);
    EXPECT_EQ(last["cost_lots"], R"([{"lot":"m-00001","origin":"m-00001","date":"2025-01-01","qty":1.0,"cost":2.5}])");
}

struct KeptInterference {
    const char* name;
    std::function<void(Store&, KeptMovementMaker&)> write;
};

// Each way the stored history can change beside the costing step makes the
// next costing replay it, and cost as a fresh replay does.
TEST(KeptLedgersTest, EveryChangeBesideTheStepForcesAReplay) {
    const std::vector<KeptInterference> cases = {
        {"raw update",
         [](Store& s, KeptMovementMaker&) {
             kept_exec_with(s, "UPDATE stock_movements SET qty = 50 WHERE id = ?1", "m-00001");
         }},
        {"raw delete",
         [](Store& s, KeptMovementMaker&) {
             kept_exec_with(s, "DELETE FROM stock_movements WHERE id = ?1", "m-00002");
         }},
        {"settings", [](Store& s, KeptMovementMaker&) { kept_use_settings(s, kKeptAverage, 2); }},
        {"rolled-back sale",
         [](Store& s, KeptMovementMaker& maker) {
             const auto sale = maker.row("sale", -4, 0, "2025-01-03", "p-1", "loc-a");
             EXPECT_ANY_THROW(s.transaction([&](Store& inner) {
                 kept_save_all(inner, {sale});
                 throw std::runtime_error("cancelled");
             }));
         }},
        {"edit through the repository",
         [](Store& s, KeptMovementMaker&) {
             auto row = s.entity("stock_movements").by_id("m-00001").value();
             row["version"] = 2;
             row["unit_cost"] = 9.0;
             s.entity("stock_movements").save(row);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KeptTwoWorkspaces two;
        KeptMovementMaker a(3);
        KeptMovementMaker b(3);
        two.both([&](Store& s) { kept_use_settings(s, kKeptFifo, 1); });
        auto first = [&](Store& s, KeptMovementMaker& maker) {
            kept_save_all(s, {maker.row("receipt", 10, 2, "2025-01-01", "p-1", "loc-a")});
            kept_save_all(s, {maker.row("receipt", 10, 3, "2025-01-02", "p-1", "loc-a")});
            kept_save_all(s, {maker.row("sale", -5, 0, "2025-01-02", "p-1", "loc-a")});
        };
        first(two.kept(), a);
        first(two.fresh(), b);
        const auto replays = two.kept().kept_ledgers().replays();
        c.write(two.kept(), a);
        c.write(two.fresh(), b);
        const auto sale_a = a.row("sale", -8, 0, "2025-01-04", "p-1", "loc-a");
        const auto sale_b = b.row("sale", -8, 0, "2025-01-04", "p-1", "loc-a");
        kept_save_all(two.kept(), {sale_a});
        kept_save_all(two.fresh(), {sale_b});
        EXPECT_EQ(two.kept().kept_ledgers().replays(), replays + 1);
        kept_expect_same_costs(two.kept(), two.fresh(), c.name);
    }
}

// Another connection's commit is seen through the file's data version.
TEST(KeptLedgersTest, AnotherConnectionsCommitForcesAReplay) {
    const auto path = std::filesystem::temp_directory_path() / ("kept-ledgers-" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(path);
    {
        auto store = Store::open(path.string(), test_support::kCompany);
        auto other = Store::open(path.string(), test_support::kCompany);
        KeptMovementMaker maker(4);
        kept_save_all(*store, {maker.row("receipt", 10, 2, "2025-01-01", "p-1", "loc-a")});
        kept_save_all(*store, {maker.row("sale", -1, 0, "2025-01-01", "p-1", "loc-a")});
        const auto replays = store->kept_ledgers().replays();
        kept_exec_with(*other, "UPDATE stock_movements SET unit_cost = 6, qty = 20 WHERE id = ?1", "m-00001");
        kept_save_all(*store, {maker.row("sale", -12, 0, "2025-01-02", "p-1", "loc-a")});
        EXPECT_EQ(store->kept_ledgers().replays(), replays + 1);
        const auto sale = store->entity("stock_movements").by_id("m-00003").value();
        EXPECT_EQ(sale["unit_cost"], 6.0);
    }
    std::filesystem::remove(path);
}

}  // namespace
