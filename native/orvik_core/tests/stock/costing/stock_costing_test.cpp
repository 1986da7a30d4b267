#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <random>

#include "orvik_core/stock/costing/stock_costing.hpp"
#include "support/costing_test_print.hpp"

namespace stock = orvik_core::stock;
using nlohmann::json;

namespace {

stock::CostMovement cost_move(const std::string& id, const std::string& type, const std::string& day, double qty,
                              double unit_cost, const std::string& location = "L1") {
    stock::CostMovement m;
    m.id = id;
    m.product_id = "P";
    m.location_id = location;
    m.type = type;
    m.day = day;
    m.created_at = day + "T00:00:00.000Z";
    m.qty = qty;
    m.unit_cost = unit_cost;
    return m;
}

stock::CostMovement with_doc(stock::CostMovement m, const std::string& doc, const std::string& line = "") {
    m.related_document_id = doc;
    if (!line.empty()) m.related_document_line_id = line;
    return m;
}

// Stores movements the way the store's costing step does: each one costed
// against the rows already written, corrections written back.
std::vector<stock::CostMovement> store(const stock::CostingSettings& s, const std::vector<stock::CostMovement>& ms) {
    return stock::write_in_order(s, ms, 0);
}

stock::LotDraw draw(const char* lot, double qty, double cost, const char* date = nullptr) {
    stock::LotDraw d;
    if (lot) {
        d.lot = lot;
        d.origin = lot;
    }
    if (date) d.date = date;
    d.qty = qty;
    d.cost = cost;
    return d;
}

const stock::CostingSettings kFifo{};

stock::CostingSettings average_settings() {
    return stock::CostingSettings::from_value(json::parse(R"({"periods":[{"method":"average"}]})"));
}

}  // namespace

TEST(CostNewMovementTest, BackDatedSaleUsesTheLotsLeftAfterEveryStoredMovement) {
    auto stored =
        store(kFifo, {cost_move("r1", "receipt", "2024-01-01", 5, 10), cost_move("s1", "sale", "2024-01-05", -5, 0),
                      cost_move("r2", "receipt", "2024-01-10", 5, 20)});
    auto answer = stock::cost_new_movement(kFifo, stored, cost_move("s2", "sale", "2024-01-02", -2, 0), 0);
    EXPECT_EQ(answer.unit_cost, 20);
    ASSERT_TRUE(answer.lots);
    EXPECT_EQ(*answer.lots, (std::vector<stock::LotDraw>{draw("r2", 2, 20, "2024-01-10")}));
    EXPECT_FALSE(answer.status);
}

TEST(CostNewMovementTest, OutgoingWithoutDrawsKeepsItsCost) {
    auto answer = stock::cost_new_movement(kFifo, {}, cost_move("s1", "sale", "2024-01-05", 0, 7), 0);
    EXPECT_EQ(answer.unit_cost, 7);
    EXPECT_FALSE(answer.lots);
    EXPECT_FALSE(answer.status);
}

TEST(CostNewMovementTest, PurchaseUnstockKeepsItsGivenCost) {
    auto stored = store(kFifo, {cost_move("r1", "receipt", "2024-01-01", 5, 10)});
    auto answer =
        stock::cost_new_movement(kFifo, stored, cost_move("u1", "purchase_unstock", "2024-01-02", -2, 12.5), 0);
    EXPECT_EQ(answer.unit_cost, 12.5);
    EXPECT_EQ(*answer.lots, (std::vector<stock::LotDraw>{draw("r1", 2, 10, "2024-01-01")}));
    auto zero = stock::cost_new_movement(kFifo, stored, cost_move("u2", "purchase_unstock", "2024-01-02", -2, 0), 0);
    EXPECT_EQ(zero.unit_cost, 10);
}

TEST(CostNewMovementTest, TransferInTakesTheDrawsOfItsOutgoingHalf) {
    auto out1 = cost_move("t-out1", "transfer", "2024-01-03", -4.9999995, 0);
    auto out2 = cost_move("t-out2", "transfer", "2024-01-03", -4.9999995, 0);
    auto stored = store(kFifo, {cost_move("r1", "receipt", "2024-01-01", 4.9999995, 10),
                                cost_move("r2", "receipt", "2024-01-02", 5, 12), out1, out2});
    auto in = cost_move("t-in", "transfer", "2024-01-03", 5, 0, "L2");
    auto answer = stock::cost_new_movement(kFifo, stored, in, 0);
    // The later of the two matching halves wins: it drew the second lot.
    ASSERT_TRUE(answer.lots);
    ASSERT_EQ(answer.lots->size(), 1u);
    EXPECT_EQ(*(*answer.lots)[0].lot, "r2");
    EXPECT_EQ(answer.unit_cost, 12);

    // A different created_at does not match.
    in.created_at = "other";
    auto unmatched = stock::cost_new_movement(kFifo, stored, in, 0);
    EXPECT_FALSE(unmatched.lots);
}

TEST(CostNewMovementTest, TransferInWithoutItsHalfTakesTheLedgersCost) {
    auto fifo_stored =
        store(kFifo, {cost_move("r1", "receipt", "2024-01-05", 1, 10), cost_move("r2", "receipt", "2024-01-09", 1, 30),
                      cost_move("r3", "receipt", "2024-01-07", 1, 20)});
    auto in = cost_move("t-in", "transfer", "2024-01-10", 2, 1, "L2");
    EXPECT_EQ(stock::cost_new_movement(kFifo, fifo_stored, in, 0).unit_cost, 30);

    auto avg = average_settings();
    auto avg_stored =
        store(avg, {cost_move("r1", "receipt", "2024-01-05", 1, 10), cost_move("r2", "receipt", "2024-01-09", 1, 30)});
    auto answer = stock::cost_new_movement(avg, avg_stored, in, 0);
    EXPECT_EQ(answer.unit_cost, 20);
    EXPECT_FALSE(answer.lots);
}

TEST(CostNewMovementTest, ReturnPicksTheSaleDrawsNotYetReturned) {
    auto sale = with_doc(cost_move("s1", "sale", "2024-01-03", -10, 0), "SO1");
    sale.cost_lots = std::vector<stock::LotDraw>{draw("A", 6, 2), draw("B", 4, 3)};
    auto earlier = with_doc(cost_move("ret1", "sales_return", "2024-01-04", 3, 3), "SO1");
    earlier.cost_lots = std::vector<stock::LotDraw>{draw("B", 3, 3)};
    auto ret = with_doc(cost_move("ret2", "sales_return", "2024-01-05", 2, 0), "SO1");
    auto answer = stock::cost_new_movement(kFifo, {sale, earlier}, ret, 0);
    ASSERT_TRUE(answer.lots);
    EXPECT_EQ(*answer.lots, (std::vector<stock::LotDraw>{draw("A", 1, 2), draw("B", 1, 3)}));
    EXPECT_EQ(answer.unit_cost, 2.5);

    auto orphan = with_doc(cost_move("ret3", "sales_return", "2024-01-05", 2, 4), "SO9");
    auto alone = stock::cost_new_movement(kFifo, {sale, earlier}, orphan, 0);
    EXPECT_EQ(alone.unit_cost, 4);
    EXPECT_FALSE(alone.lots);
}

TEST(CostNewMovementTest, LandedCostOnASoldOutDelivery) {
    auto landed = cost_move("lc", "landed_cost", "2024-01-05", 0, 2);
    landed.related_document_line_id = "r1";
    auto fifo_stored =
        store(kFifo, {cost_move("r1", "receipt", "2024-01-01", 4, 10), cost_move("s1", "sale", "2024-01-02", -4, 0)});
    auto answer = stock::cost_new_movement(kFifo, fifo_stored, landed, 0);
    EXPECT_EQ(answer.unit_cost, 2);
    ASSERT_TRUE(answer.lots);
    ASSERT_EQ(answer.lots->size(), 1u);
    EXPECT_TRUE((*answer.lots)[0].expensed);
    EXPECT_EQ((*answer.lots)[0].qty, 4);
    EXPECT_EQ(*(*answer.lots)[0].origin, "r1");

    auto avg = average_settings();
    auto avg_stored =
        store(avg, {cost_move("r1", "receipt", "2024-01-01", 4, 10), cost_move("s1", "sale", "2024-01-02", -1, 0)});
    auto avg_answer = stock::cost_new_movement(avg, avg_stored, landed, 0);
    ASSERT_EQ(avg_answer.lots->size(), 2u);
    EXPECT_FALSE((*avg_answer.lots)[0].lot);
    EXPECT_EQ((*avg_answer.lots)[0].qty, 3);
    EXPECT_TRUE((*avg_answer.lots)[1].expensed);
    EXPECT_EQ((*avg_answer.lots)[1].qty, 1);

    landed.related_document_line_id = "unknown";
    auto none = stock::cost_new_movement(kFifo, fifo_stored, landed, 0);
    EXPECT_FALSE(none.lots);
    EXPECT_EQ(none.unit_cost, 2);
}

TEST(CostNewMovementTest, ReceiptSettlesEstimatedSales) {
    auto first = stock::cost_new_movement(kFifo, {}, cost_move("s1", "sale", "2024-01-01", -3, 0), 0);
    EXPECT_EQ(*first.status, "estimated");

    auto stored = store(kFifo, {cost_move("s1", "sale", "2024-01-01", -3, 0)});
    auto answer = stock::cost_new_movement(kFifo, stored, cost_move("r1", "receipt", "2024-01-02", 10, 4), 0);
    EXPECT_EQ(answer.unit_cost, 4);
    EXPECT_FALSE(answer.lots);
    EXPECT_FALSE(answer.status);
    ASSERT_EQ(answer.corrections.size(), 1u);
    EXPECT_EQ(answer.corrections[0].id, "s1");
    EXPECT_EQ(answer.corrections[0].lots, (std::vector<stock::LotDraw>{draw("r1", 3, 4, "2024-01-02")}));
    EXPECT_EQ(answer.corrections[0].unit_cost, 4);
    EXPECT_EQ(answer.corrections[0].status, "corrected");
}

TEST(CostNewMovementTest, CorrectionsListEachSettledSaleOnce) {
    auto stored =
        store(kFifo, {cost_move("s1", "sale", "2024-01-01", -3, 0), cost_move("s2", "sale", "2024-01-01", -2, 0),
                      cost_move("s3", "sale", "2024-01-01", -4, 0)});
    // A receipt of 6 settles s1 and s2 fully and s3 by one.
    auto answer = stock::cost_new_movement(kFifo, stored, cost_move("r1", "receipt", "2024-01-02", 6, 4), 0);
    ASSERT_EQ(answer.corrections.size(), 3u);
    EXPECT_EQ(answer.corrections[0].status, "corrected");
    EXPECT_EQ(answer.corrections[1].status, "corrected");
    EXPECT_EQ(answer.corrections[2].status, "estimated");
    EXPECT_EQ(answer.corrections[2].lots.size(), 2u);

    // Rows already marked "corrected" are not listed again.
    auto written =
        store(kFifo, {cost_move("s1", "sale", "2024-01-01", -3, 0), cost_move("s2", "sale", "2024-01-01", -2, 0),
                      cost_move("s3", "sale", "2024-01-01", -4, 0), cost_move("r1", "receipt", "2024-01-02", 6, 4)});
    EXPECT_EQ(*written[0].cost_status, "corrected");
    EXPECT_EQ(*written[2].cost_status, "estimated");
    auto more = stock::cost_new_movement(kFifo, written, cost_move("r2", "receipt", "2024-01-03", 6, 5), 0);
    ASSERT_EQ(more.corrections.size(), 1u);
    EXPECT_EQ(more.corrections[0].id, "s3");
    EXPECT_EQ(more.corrections[0].status, "corrected");
    EXPECT_DOUBLE_EQ(more.corrections[0].unit_cost, (1 * 4 + 3 * 5) / 4.0);
}

TEST(SplitToCentsTest, SharesAddUpToTheTotal) {
    struct Case {
        std::vector<double> weights;
        double total;
        std::vector<double> shares;
    };
    for (const Case& c :
         {Case{{1, 1, 1}, 10, {3.33, 3.33, 3.34}}, Case{{0, 0}, 5, {2.5, 2.5}}, Case{{2, 1}, 0.01, {0.01, 0}},
          Case{{1, 1, 1}, -10, {-3.33, -3.33, -3.34}}, Case{{}, 5, {}}, Case{{4, 6}, 10, {4, 6}}}) {
        EXPECT_EQ(stock::split_to_cents(c.weights, c.total), c.shares) << c.total;
    }
}

TEST(ApplyCorrectionsTest, UnknownIdsChangeNothing) {
    std::vector<stock::CostMovement> ms{cost_move("a", "sale", "2024-01-01", -1, 3)};
    stock::apply_corrections(ms, {stock::Correction{"zzz", {}, "corrected", 9}});
    EXPECT_EQ(ms[0].unit_cost, 3);
    stock::apply_corrections(ms, {stock::Correction{"a", {}, "corrected", 9}});
    EXPECT_EQ(ms[0].unit_cost, 9);
    ASSERT_TRUE(ms[0].cost_lots);
    EXPECT_TRUE(ms[0].cost_lots->empty());
}

TEST(RestateTest, SaleEnteredBeforeItsReceiptTakesTheReceiptCost) {
    auto sale = cost_move("s1", "sale", "2024-01-05", -2, 0);
    auto receipt = cost_move("r1", "receipt", "2024-01-01", 5, 7);
    auto as_entered = store(kFifo, {sale, receipt});
    EXPECT_EQ(*as_entered[0].cost_status, "corrected");
    auto restated = stock::restate(kFifo, "P", as_entered, 0);
    ASSERT_EQ(restated.size(), 2u);
    EXPECT_EQ(restated[0].id, "r1");
    EXPECT_EQ(restated[1].id, "s1");
    EXPECT_EQ(restated[1].unit_cost, 7);
    EXPECT_FALSE(restated[1].status);
    EXPECT_EQ(*restated[1].lots, (std::vector<stock::LotDraw>{draw("r1", 2, 7, "2024-01-01")}));
}

TEST(RestateTest, MethodChangesByPeriod) {
    auto s = stock::CostingSettings::from_value(json::parse(
        R"({"periods":[{"method":"fifo","from":"2024-01-01"},{"method":"average","from":"2024-02-01"},{"method":"fifo","from":"2024-03-01"}]})"));
    std::vector<stock::CostMovement> ms{
        cost_move("r0", "receipt", "2023-12-20", 2, 5),   // opening stock
        cost_move("r1", "receipt", "2024-01-10", 2, 9),   // FIFO lot
        cost_move("s1", "sale", "2024-01-20", -3, 0),     // 2 at 5, 1 at 9
        cost_move("r2", "receipt", "2024-02-10", 3, 13),  // average (1 × 9 + 3 × 13) / 4 = 12
        cost_move("s2", "sale", "2024-02-20", -2, 0),     // 2 at 12
        cost_move("s3", "sale", "2024-03-05", -1, 0),     // the switch lot at 12
    };
    auto restated = stock::restate(s, "P", ms, 0);
    ASSERT_EQ(restated.size(), 6u);
    auto opening = draw("opening:2024-01-01:P:L1", 2, 5, "2024-01-01");
    opening.origin = "opening:2024-01-01:P";
    EXPECT_EQ(*restated[2].lots, (std::vector<stock::LotDraw>{opening, draw("r1", 1, 9, "2024-01-10")}));
    EXPECT_DOUBLE_EQ(restated[2].unit_cost, 19.0 / 3);
    EXPECT_FALSE(restated[3].lots);
    EXPECT_EQ(restated[4].unit_cost, 12);
    EXPECT_FALSE(restated[4].lots->at(0).lot);
    EXPECT_EQ(*restated[5].lots->at(0).lot, "switch:2024-03-01:P:L1");
    EXPECT_EQ(restated[5].unit_cost, 12);
}

namespace {

// Random histories over two locations with every kind of movement the
// costing treats specially.
std::vector<stock::CostMovement> random_history(std::mt19937& rng, int count) {
    std::vector<stock::CostMovement> ms;
    std::vector<std::string> receipts;
    std::vector<std::string> sale_docs;
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    auto qty = [&] { return static_cast<double>(1 + pick(6)) + (pick(4) == 0 ? 0.25 : 0.0); };
    auto when = [&] {
        char buf[32];
        std::snprintf(buf, sizeof buf, "2024-%02d-%02d", 1 + pick(6), 1 + pick(28));
        return std::string(buf);
    };
    const char* places[] = {"L1", "L2"};
    for (int i = 0; i < count; ++i) {
        const std::string id = "m" + std::to_string(i);
        const std::string day = when();
        const std::string place = places[pick(2)];
        stock::CostMovement m;
        switch (pick(10)) {
            case 0:
            case 1:
                m = cost_move(id, "receipt", day, qty(), 1 + pick(20));
                if (pick(2)) m.related_document_id = "PO" + std::to_string(pick(3));
                receipts.push_back(id);
                break;
            case 2:
            case 3:
            case 4: {
                m = cost_move(id, "sale", day, -qty(), pick(3) == 0 ? 0 : 1 + pick(20));
                const std::string doc = "SO" + std::to_string(pick(5));
                m.related_document_id = doc;
                sale_docs.push_back(doc);
                break;
            }
            case 5: {
                // A transfer: both halves on one day and moment.
                const double q = qty();
                auto out = cost_move(id, "transfer", day, -q, 0, place);
                auto in = cost_move(id + "-in", "transfer", day, q, 0, place == "L1" ? "L2" : "L1");
                if (pick(2)) {
                    out.related_document_id = "TR" + std::to_string(i);
                    in.related_document_id = out.related_document_id;
                }
                ms.push_back(out);
                m = in;
                break;
            }
            case 6:
                if (sale_docs.empty()) continue;
                m = cost_move(id, pick(2) ? "sales_return" : "void", day, qty() / 2, 3);
                m.related_document_id = sale_docs[pick(static_cast<int>(sale_docs.size()))];
                break;
            case 7:
                if (receipts.empty()) continue;
                m = cost_move(id, pick(2) ? "landed_cost" : "cost_correction", day, 0, pick(2) ? 1.5 : -0.5);
                m.related_document_line_id = receipts[pick(static_cast<int>(receipts.size()))];
                break;
            case 8:
                if (receipts.empty()) continue;
                m = cost_move(id, "receipt_correction", day, pick(2) ? 1 : -1, 2);
                m.related_document_line_id = receipts[pick(static_cast<int>(receipts.size()))];
                break;
            default:
                m = cost_move(id, pick(2) ? "count_adjustment" : "purchase_unstock", day, pick(2) ? qty() : -qty(),
                              pick(2) ? 0 : 6);
                if (m.type == "purchase_unstock") m.related_document_id = "PO" + std::to_string(pick(3));
                break;
        }
        m.location_id = m.type == "transfer" ? m.location_id : place;
        m.created_at = day + "T" + std::to_string(10 + pick(3));
        if (m.type == "transfer") m.created_at = ms.back().created_at = day + "T" + std::to_string(i);
        m.number = std::to_string(pick(50));
        ms.push_back(m);
    }
    return ms;
}

bool costing_before(const stock::CostMovement& a, const stock::CostMovement& b) {
    return std::tie(a.day, a.created_at, a.number, a.id) < std::tie(b.day, b.created_at, b.number, b.id);
}

}  // namespace

TEST(RestateTest, RestatingMatchesCostingOneByOneInDateOrder) {
    const char* periods[] = {
        R"({})",
        R"({"periods":[{"method":"average"}]})",
        R"({"periods":[{"method":"fifo","from":"2024-02-01"}]})",
        R"({"periods":[{"method":"fifo","from":"2024-01-15"},{"method":"average","from":"2024-03-01"},{"method":"fifo","from":"2024-05-01"}]})",
        R"({"periods":[{"method":"average","from":"2024-02-01"},{"method":"fifo","from":"2024-04-01"}]})",
        R"({"periods":[{"method":"fifo"},{"method":"average"},{"method":"fifo","from":"2024-04-01"}]})",
    };
    std::mt19937 rng(20240611);
    int compared = 0;
    for (const char* text : periods) {
        const auto settings = stock::CostingSettings::from_value(json::parse(text));
        for (int round = 0; round < 40; ++round) {
            auto history = random_history(rng, 60);
            auto sorted = history;
            std::stable_sort(sorted.begin(), sorted.end(), costing_before);
            const auto one_by_one = stock::write_in_order(settings, sorted, 2.5);
            std::shuffle(history.begin(), history.end(), rng);
            const auto restated = stock::restate(settings, "P", history, 2.5);
            ASSERT_EQ(restated.size(), one_by_one.size());
            for (std::size_t i = 0; i < restated.size(); ++i) {
                const stock::RestatedCost expected{one_by_one[i].id, one_by_one[i].unit_cost, one_by_one[i].cost_lots,
                                                   one_by_one[i].cost_status};
                ASSERT_EQ(restated[i], expected)
                    << text << " round " << round << " movement " << expected.id << " (" << one_by_one[i].type
                    << ") lots " << stock::cost_lots_text(expected.lots.value_or(std::vector<stock::LotDraw>{}))
                    << " vs " << stock::cost_lots_text(restated[i].lots.value_or(std::vector<stock::LotDraw>{}));
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 10000);
}

TEST(RestateTest, BackDatedReceiptTakesItsPlace) {
    // Entered in this order: the receipt of December arrives last.
    auto entered =
        store(kFifo, {cost_move("r1", "receipt", "2024-01-01", 5, 10), cost_move("s1", "sale", "2024-01-10", -5, 0),
                      cost_move("r0", "receipt", "2023-12-01", 5, 8)});
    EXPECT_EQ(entered[1].unit_cost, 10);
    auto restated = stock::restate(kFifo, "P", entered, 0);
    ASSERT_EQ(restated.size(), 3u);
    EXPECT_EQ(restated[0].id, "r0");
    EXPECT_EQ(restated[2].id, "s1");
    EXPECT_EQ(restated[2].unit_cost, 8);
    EXPECT_EQ(*restated[2].lots, (std::vector<stock::LotDraw>{draw("r0", 5, 8, "2023-12-01")}));
}

TEST(RestateTest, RepeatedIdsAreCostedOneByOne) {
    std::vector<stock::CostMovement> ms{
        cost_move("x", "sale", "2024-01-02", -2, 0), cost_move("x", "sale", "2024-01-03", -1, 0),
        cost_move("r", "receipt", "2024-01-04", 5, 3), cost_move("r0", "receipt", "2024-01-01", 1, 7)};
    auto sorted = ms;
    std::stable_sort(sorted.begin(), sorted.end(), costing_before);
    const auto expected = stock::write_in_order(kFifo, sorted, 0);
    const auto restated = stock::restate(kFifo, "P", ms, 0);
    ASSERT_EQ(restated.size(), expected.size());
    for (std::size_t i = 0; i < restated.size(); ++i) {
        EXPECT_EQ(restated[i], (stock::RestatedCost{expected[i].id, expected[i].unit_cost, expected[i].cost_lots,
                                                    expected[i].cost_status}));
    }
}

TEST(CostNewMovementTest, CorrectionsAndCountsTakeKnownCosts) {
    auto stored = store(
        kFifo, {cost_move("r1", "receipt", "2024-01-01", 5, 10), cost_move("r2", "receipt", "2024-01-02", 5, 12)});
    // A positive receipt correction takes its delivery's lot cost and joins that delivery.
    auto more = with_doc(cost_move("c1", "receipt_correction", "2024-01-03", 1, 99), "PO1", "r1");
    auto up = stock::cost_new_movement(kFifo, stored, more, 0);
    EXPECT_EQ(up.unit_cost, 10);
    EXPECT_FALSE(up.lots);
    // A negative one draws from its own delivery first, not the oldest lot.
    auto less = with_doc(cost_move("c2", "receipt_correction", "2024-01-03", -2, 0), "PO2", "r2");
    auto down = stock::cost_new_movement(kFifo, stored, less, 0);
    EXPECT_EQ(*down.lots, (std::vector<stock::LotDraw>{draw("r2", 2, 12, "2024-01-02")}));
    // A count adjustment in takes the location's newest lot cost.
    auto count = stock::cost_new_movement(kFifo, stored, cost_move("k1", "count_adjustment", "2024-01-04", 1, 0), 0);
    EXPECT_EQ(count.unit_cost, 12);
    auto elsewhere =
        stock::cost_new_movement(kFifo, stored, cost_move("k2", "count_adjustment", "2024-01-04", 1, 0, "L9"), 0);
    EXPECT_EQ(elsewhere.unit_cost, 12);
}

TEST(CostNewMovementTest, LandedCostReachesTransferredLots) {
    auto out = cost_move("t-out", "transfer", "2024-01-02", -4, 0);
    auto in = cost_move("t-in", "transfer", "2024-01-02", 4, 0, "L2");
    auto stored = store(kFifo, {cost_move("r1", "receipt", "2024-01-01", 10, 5), out, in});
    auto landed = cost_move("lc", "landed_cost", "2024-01-05", 0, 1);
    landed.related_document_line_id = "r1";
    auto answer = stock::cost_new_movement(kFifo, stored, landed, 0);
    ASSERT_TRUE(answer.lots);
    ASSERT_EQ(answer.lots->size(), 2u);
    EXPECT_EQ(*(*answer.lots)[0].lot, "r1");
    EXPECT_EQ((*answer.lots)[0].qty, 6);
    EXPECT_EQ(*(*answer.lots)[1].lot, "t-in#1");
    EXPECT_EQ((*answer.lots)[1].qty, 4);
    EXPECT_EQ(*(*answer.lots)[1].origin, "r1");
}
