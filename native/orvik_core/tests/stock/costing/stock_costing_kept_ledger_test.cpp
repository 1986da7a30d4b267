// A kept ledger against a fresh replay: over random histories, every answer
// it gives equals cost_new_movement's bit for bit, and the ledger it keeps
// equals the one a replay of the stored movements builds.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "orvik_core/stock/costing/stock_costing.hpp"
#include "orvik_core/stock/costing/stock_costing_kept_ledger.hpp"
#include "orvik_core/stock/costing/stock_costing_replay.hpp"

namespace stock = orvik_core::stock;
using nlohmann::json;

namespace {

bool kept_same(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

bool kept_same_draws(const std::vector<stock::LotDraw>& a, const std::vector<stock::LotDraw>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].lot != b[i].lot || a[i].origin != b[i].origin || a[i].date != b[i].date ||
            !kept_same(a[i].qty, b[i].qty) || !kept_same(a[i].cost, b[i].cost) || a[i].estimated != b[i].estimated ||
            a[i].expensed != b[i].expensed)
            return false;
    }
    return true;
}

bool kept_same_answer(const stock::CostedMovement& a, const stock::CostedMovement& b) {
    if (!kept_same(a.unit_cost, b.unit_cost) || a.status != b.status || a.lots.has_value() != b.lots.has_value())
        return false;
    if (a.lots && !kept_same_draws(*a.lots, *b.lots)) return false;
    if (a.corrections.size() != b.corrections.size()) return false;
    for (std::size_t i = 0; i < a.corrections.size(); ++i) {
        const auto& x = a.corrections[i];
        const auto& y = b.corrections[i];
        if (x.id != y.id || x.status != y.status || !kept_same(x.unit_cost, y.unit_cost) ||
            !kept_same_draws(x.lots, y.lots))
            return false;
    }
    return true;
}

// The ledger state later costings read.
void kept_expect_same_ledger(const stock::ProductLedger& kept, const stock::ProductLedger& fresh) {
    ASSERT_EQ(kept.lots().size(), fresh.lots().size());
    for (std::size_t i = 0; i < kept.lots().size(); ++i) {
        const auto& a = kept.lots()[i];
        const auto& b = fresh.lots()[i];
        EXPECT_TRUE(a.id == b.id && a.origin == b.origin && a.date == b.date && a.location == b.location &&
                    a.emptied_on == b.emptied_on && kept_same(a.cost, b.cost) && kept_same(a.remaining, b.remaining) &&
                    a.seq == b.seq)
            << "lot " << a.id;
    }
    ASSERT_EQ(kept.waiting().size(), fresh.waiting().size());
    for (std::size_t i = 0; i < kept.waiting().size(); ++i) {
        EXPECT_EQ(kept.waiting()[i].movement_id, fresh.waiting()[i].movement_id);
        EXPECT_TRUE(kept_same(kept.waiting()[i].qty, fresh.waiting()[i].qty));
        EXPECT_TRUE(kept_same(kept.waiting()[i].estimated_cost, fresh.waiting()[i].estimated_cost));
    }
    EXPECT_EQ(kept.draws_by_movement().size(), fresh.draws_by_movement().size());
    for (const auto& [id, draws] : fresh.draws_by_movement()) {
        auto found = kept.draws_by_movement().find(id);
        ASSERT_NE(found, kept.draws_by_movement().end()) << id;
        EXPECT_TRUE(kept_same_draws(found->second, draws)) << id;
    }
    EXPECT_EQ(kept.method(), fresh.method());
    EXPECT_TRUE(kept_same(kept.average_qty(), fresh.average_qty()));
    EXPECT_TRUE(kept_same(kept.average_cost(), fresh.average_cost()));
    EXPECT_EQ(kept.on_hand_by_location(), fresh.on_hand_by_location());
    EXPECT_EQ(kept.last_receipt_cost(), fresh.last_receipt_cost());
    ASSERT_EQ(kept.value_changes().size(), fresh.value_changes().size());
    for (std::size_t i = 0; i < kept.value_changes().size(); ++i)
        EXPECT_TRUE(kept_same(kept.value_changes()[i].amount, fresh.value_changes()[i].amount));
}

// The stored history in the order it is read in.
class KeptVectorLookup final : public stock::HistoryLookup {
  public:
    explicit KeptVectorLookup(const std::vector<stock::CostMovement>& rows) : rows_(rows) {}
    std::optional<stock::CostMovement> with_id(const std::string& id) const override {
        for (const auto& m : rows_)
            if (m.id == id) return m;
        return std::nullopt;
    }
    std::vector<stock::CostMovement> with_document(const std::string& document) const override {
        std::vector<stock::CostMovement> found;
        for (const auto& m : rows_)
            if (m.related_document_id == document) found.push_back(m);
        return found;
    }
    std::vector<stock::CostMovement> at_moment(const std::string& day, const std::string& created_at) const override {
        std::vector<stock::CostMovement> found;
        for (const auto& m : rows_)
            if (!m.related_document_id && m.day == day && m.created_at == created_at) found.push_back(m);
        return found;
    }

  private:
    const std::vector<stock::CostMovement>& rows_;
};

stock::CostingSettings kept_settings(const char* text) { return stock::CostingSettings::from_value(json::parse(text)); }

// The store keeps unit costs to 4 decimals.
double kept_to_4(double v) { return std::round(v * 10000) / 10000; }

class KeptLedgerRandomRun {
  public:
    KeptLedgerRandomRun(unsigned seed, stock::CostingSettings settings) : rng_(seed), settings_(std::move(settings)) {}

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    stock::CostMovement make(bool latest) {
        stock::CostMovement m;
        ++serial_;
        char id[16];
        std::snprintf(id, sizeof id, "m%05d", serial_);
        m.id = id;
        m.number = id;
        m.product_id = "P";
        m.location_id = pick(2) ? "A" : "B";
        if (latest && pick(3) == 0) ++today_;
        const int d = latest ? today_ : pick(today_ + 1);
        char day[32];
        std::snprintf(day, sizeof day, "2025-%02d-%02d", 1 + d / 28, 1 + d % 28);
        m.day = day;
        m.created_at = m.day + "T" + id;
        const int roll = pick(12);
        if (roll < 3) {
            m.type = "receipt";
            m.qty = 1 + pick(12);
            m.unit_cost = pick(3) == 0 ? 10.0 / 3.0 : 1 + pick(500) / 100.0;
            receipts_.push_back(m.id);
        } else if (roll < 7) {
            m.type = "sale";
            m.qty = -(1 + pick(6));
            m.related_document_id = "SO" + std::to_string(pick(serial_ + 1));
        } else if (roll < 8) {
            m.type = pick(2) ? "sales_return" : "void";
            m.qty = 1 + pick(2);
            m.related_document_id = "SO" + std::to_string(pick(serial_ + 1));
        } else if (roll < 9) {
            m.type = "transfer";
            m.qty = pick(2) ? -(1 + pick(3)) : 1 + pick(3);
            if (pick(2)) {
                m.related_document_id = "TR" + std::to_string(serial_ / 4);
                m.related_document_type = "stock_transfer";
            }
        } else if (roll < 10 && !receipts_.empty()) {
            m.type = pick(2) ? "landed_cost" : "receipt_correction";
            m.qty = m.type == "landed_cost" ? 0 : (pick(2) ? 1 : -1);
            m.unit_cost = 0.5;
            m.related_document_line_id = receipts_[static_cast<std::size_t>(pick(static_cast<int>(receipts_.size())))];
        } else if (roll < 11) {
            m.type = "count_adjustment";
            m.qty = pick(2) ? 1 : -1;
        } else {
            m.type = "purchase_unstock";
            m.qty = -1;
            m.unit_cost = pick(2) ? 12.5 : 0;
        }
        return m;
    }

    // Stores the movement with its answer, and the corrections into earlier rows.
    void store(stock::CostMovement m, const stock::CostedMovement& answer) {
        m.unit_cost = kept_to_4(answer.unit_cost);
        m.cost_lots = answer.lots;
        m.cost_status = answer.status;
        stock::apply_corrections(stored_, answer.corrections);
        stored_.push_back(m);
        if (kept_ && !kept_->hold(m)) kept_.reset();
    }

    void step() {
        const bool latest = pick(6) != 0;
        if (pick(25) == 0) {
            // New settings: the kept ledger must refuse them.
            settings_ =
                kept_settings(pick(2) ? R"({"periods":[{"method":"average"}]})"
                                      : R"({"periods":[{"method":"fifo"},{"method":"average","from":"2025-02-01"}]})");
        }
        const stock::CostMovement m = make(latest);
        const auto fresh = stock::cost_new_movement(settings_, stored_, m, 2.0);
        if (!kept_) {
            kept_.emplace(settings_, "P", stored_, 2.0);
            ++replays_;
        }
        const KeptVectorLookup lookup(stored_);
        const auto answer = kept_->cost(settings_, lookup, m, 2.0);
        if (!answer) {
            kept_.reset();
            store(m, fresh);
            return;
        }
        ++kept_answers_;
        ASSERT_TRUE(kept_same_answer(*answer, fresh)) << "movement " << m.id << " " << m.type;
        store(m, fresh);
        if (kept_) {
            const auto replayed = stock::replay(settings_, "P", stored_, 2.0, std::nullopt, m.day);
            kept_expect_same_ledger(kept_->ledger(), replayed);
        }
    }

    int kept_answers() const { return kept_answers_; }
    int replays() const { return replays_; }

  private:
    std::mt19937 rng_;
    stock::CostingSettings settings_;
    std::vector<stock::CostMovement> stored_;
    std::optional<stock::KeptLedger> kept_;
    std::vector<std::string> receipts_;
    int serial_ = 0;
    int today_ = 0;
    int kept_answers_ = 0;
    int replays_ = 0;
};

TEST(KeptLedgerTest, AnswersAndKeptStateEqualAFreshReplayOverRandomHistories) {
    const char* settings[] = {
        R"({"periods":[]})",
        R"({"periods":[{"method":"average"}]})",
        R"({"periods":[{"method":"fifo"},{"method":"average","from":"2025-02-01"}]})",
        R"({"periods":[{"method":"average","from":"2025-01-10"},{"method":"fifo","from":"2025-03-01"}]})",
    };
    for (unsigned seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        KeptLedgerRandomRun run(seed, kept_settings(settings[seed % 4]));
        for (int i = 0; i < 300; ++i) {
            run.step();
            if (::testing::Test::HasFailure()) return;
        }
        EXPECT_GT(run.kept_answers(), 150);
    }
}

TEST(KeptLedgerTest, RefusesWhatItCannotAnswerExactly) {
    const auto fifo = kept_settings(R"({"periods":[{"method":"fifo"}]})");
    auto move = [](const char* id, const char* day, double qty) {
        stock::CostMovement m;
        m.id = id;
        m.product_id = "P";
        m.location_id = "A";
        m.type = qty > 0 ? "receipt" : "sale";
        m.day = day;
        m.created_at = std::string(day) + "T09:00:00.000Z";
        m.qty = qty;
        m.unit_cost = 2;
        return m;
    };
    const std::vector<stock::CostMovement> stored = {move("r1", "2025-01-02", 10)};
    const KeptVectorLookup lookup(stored);
    const auto average = kept_settings(R"({"periods":[{"method":"average"}]})");
    const auto open_ended = kept_settings(R"({"periods":[{"method":"fifo"},{"method":"average"}]})");
    struct Case {
        const char* name;
        stock::CostingSettings built_with;
        stock::CostingSettings costed_with;
        stock::CostMovement m;
    };
    auto other_product = move("s1", "2025-01-03", -1);
    other_product.product_id = "Q";
    const std::vector<Case> cases = {
        {"dated before the last stored movement", fifo, fifo, move("s1", "2025-01-01", -1)},
        {"sorting level with it", fifo, fifo, move("r1", "2025-01-02", -1)},
        {"other settings", fifo, average, move("s1", "2025-01-03", -1)},
        {"a later period without a start day", open_ended, open_ended, move("s1", "2025-01-03", -1)},
        {"another product", fifo, fifo, other_product},
    };
    for (const auto& c : cases) {
        stock::KeptLedger kept(c.built_with, "P", stored, 0);
        EXPECT_FALSE(kept.cost(c.costed_with, lookup, c.m, 0).has_value()) << c.name;
        // Nothing was applied: the stored lot still holds all ten.
        ASSERT_EQ(kept.ledger().lots().size(), 1u) << c.name;
        EXPECT_EQ(kept.ledger().lots().front().remaining, 10) << c.name;
    }
}

}  // namespace
