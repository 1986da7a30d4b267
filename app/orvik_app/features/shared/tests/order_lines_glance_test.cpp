#include "features/shared/history_glance/order_lines_glance.hpp"

#include "orvik_bridge/api/domain/money.hpp"
#include "orvik_native/bridge/wait_for.hpp"
#include "orvik_native/entities/entities.hpp"
#include "orvik_native/workspace/completion.hpp"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTimer>

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace {

using namespace orvik_app::shared;
namespace ent = orvik_native::entities;
using orvik_native::bridge::waitForTask;

const orvik_ui::foundation::OrvikLocalizations kLinesEn{QStringLiteral("en")};
const orvik_ui::foundation::OrvikLocalizations kLinesSw{QStringLiteral("sw")};

ent::SalesOrderLineEntity glanceLine(int n, double quantity, double unitPrice) {
    return ent::SalesOrderLineEntity::fromJson({{"id", "l-" + std::to_string(n)},
                                                {"company_id", "co"},
                                                {"created_at", "x"},
                                                {"updated_at", "x"},
                                                {"version", 1},
                                                {"deleted_at", nullptr},
                                                {"sales_order_id", "so-1"},
                                                {"line_number", n},
                                                {"product_id", "p"},
                                                {"sku", "s"},
                                                {"description", "Sugar " + std::to_string(n) + " kg"},
                                                {"quantity", quantity},
                                                {"unit_price", unitPrice},
                                                {"line_total", quantity * unitPrice}});
}

TEST(OrderLinesGlanceTest, FiveRowsShowAndEveryLineCounts) {
    std::vector<ent::SalesOrderLineEntity> lines;
    for (int n = 1; n <= 7; ++n) lines.push_back(glanceLine(n, n == 1 ? 2.0 : 2.5, 1500));
    const auto en = salesLinesSection(kLinesEn, lines, "TZS");
    ASSERT_TRUE(en);
    EXPECT_EQ(en->title, "Items");
    EXPECT_EQ(en->countText, "7 lines");
    ASSERT_EQ(en->rows.size(), 5u);
    EXPECT_EQ(en->rows[0].monogram, "S1");  // "Sugar" and "1"
    EXPECT_EQ(en->rows[0].description, "Sugar 1 kg");
    const QString money = QString::fromStdString(orvik_bridge::api::domain::domain_format_money(1500, "TZS"));
    const QString bare = money.mid(money.indexOf(QRegularExpression("[0-9-]")));
    EXPECT_FALSE(bare.isEmpty());
    EXPECT_EQ(en->rows[0].detail, "2 × " + bare);
    EXPECT_EQ(en->rows[1].detail, "2.5 × " + bare);
    EXPECT_FALSE(en->rows[0].detail.contains("TSh"));
    EXPECT_EQ(en->rows[0].totalText,
              QString::fromStdString(orvik_bridge::api::domain::domain_format_money(3000, "TZS")));

    const auto one = salesLinesSection(kLinesSw, {glanceLine(1, 1, 10)}, "KES");
    ASSERT_TRUE(one);
    EXPECT_EQ(one->title, "Bidhaa");
    EXPECT_EQ(one->countText, "mstari 1");
    EXPECT_EQ(salesLinesSection(kLinesSw, lines, "KES")->countText, "mistari 7");
    EXPECT_EQ(salesLinesSection(kLinesEn, {glanceLine(1, 1, 10)}, "KES")->countText, "1 line");
    EXPECT_FALSE(salesLinesSection(kLinesEn, {}, "KES"));
}

TEST(OrderLinesGlanceTest, SlowOrFailedReadsGiveNoLines) {
    using Lines = std::vector<ent::SalesOrderLineEntity>;
    auto quick = []() -> QCoro::Task<Lines> { co_return Lines{glanceLine(1, 1, 1)}; };
    EXPECT_EQ(waitForTask(quickLookOrderLines(quick)).size(), 1u);

    auto failing = []() -> QCoro::Task<Lines> {
        throw std::runtime_error("no lines");
        co_return Lines{};
    };
    EXPECT_TRUE(waitForTask(quickLookOrderLines(failing)).empty());

    // Never answering: the limit ends the wait with nothing.
    auto never = std::make_shared<orvik_native::workspace::Completion>();
    auto slow = [never]() -> QCoro::Task<Lines> {
        co_await *never;
        co_return Lines{glanceLine(1, 1, 1)};
    };
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(waitForTask(quickLookOrderLines(slow, std::chrono::milliseconds(150))).empty());
    EXPECT_GE(clock.elapsed(), 140);
    EXPECT_LT(clock.elapsed(), 1500);
    never->complete();  // a late answer changes nothing
}

}  // namespace
