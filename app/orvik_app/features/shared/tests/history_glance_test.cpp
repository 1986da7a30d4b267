#include "features/shared/history_glance/history_glance.hpp"

#include "orvik_native/entities/entities.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <limits>

namespace {

using namespace orvik_app::shared;
namespace ent = orvik_native::entities;
using nlohmann::json;

const orvik_ui::foundation::OrvikLocalizations kGlanceEn{QStringLiteral("en")};
const orvik_ui::foundation::OrvikLocalizations kGlanceSw{QStringLiteral("sw")};
const QDateTime kJanuary(QDate(2025, 1, 15), QTime(12, 0));

ent::SalesOrderEntity glanceOrder(const std::string& id, const std::string& customer, const std::string& date,
                                  const std::string& status, double total, double paid,
                                  std::optional<std::string> deleted = std::nullopt) {
    return ent::SalesOrderEntity::fromJson({{"id", id},
                                            {"company_id", "co"},
                                            {"created_at", date + "T09:41:27"},
                                            {"updated_at", "x"},
                                            {"version", 1},
                                            {"deleted_at", deleted ? json(*deleted) : json(nullptr)},
                                            {"number", id},
                                            {"date", date},
                                            {"customer_id", customer},
                                            {"customer", "C"},
                                            {"status", status},
                                            {"sales_rep", ""},
                                            {"sales_rep_id", ""},
                                            {"remarks", ""},
                                            {"terms", ""},
                                            {"customer_reference", ""},
                                            {"subtotal", total},
                                            {"tax", 0},
                                            {"freight", 0},
                                            {"total", total},
                                            {"invoiced", 0},
                                            {"paid", paid}});
}

ent::PurchaseOrderEntity glancePurchase(const std::string& id, const std::string& date, const std::string& status,
                                        double total, double paid) {
    return ent::PurchaseOrderEntity::fromJson({{"id", id},
                                               {"company_id", "co"},
                                               {"created_at", "2025-01-01T00:00:00Z"},
                                               {"updated_at", "x"},
                                               {"version", 1},
                                               {"deleted_at", nullptr},
                                               {"number", id},
                                               {"date", date},
                                               {"expected_date", ""},
                                               {"supplier_id", "s-1"},
                                               {"supplier", "Mazao"},
                                               {"status", status},
                                               {"remarks", ""},
                                               {"subtotal", total},
                                               {"tax", 0},
                                               {"freight", 0},
                                               {"total", total},
                                               {"paid", paid}});
}

TEST(HistoryGlanceTest, InJanuaryTheMonthsRunFromAugustAndOnlyTheyHoldBars) {
    const HistoryGlance g = customerHistoryOf(
        {glanceOrder("a", "c-1", "2025-01-03", "open", 100, 40), glanceOrder("b", "c-1", "2024-08-31", "draft", 50, 0),
         glanceOrder("c", "c-1", "2024-07-31", "cancelled", 30, 0),                       // before the first month
         glanceOrder("d", "c-1", "2025-02-01", "open", 20, 20),                           // a later month
         glanceOrder("e", "c-2", "2025-01-04", "open", 999, 0),                           // another customer
         glanceOrder("f", "c-1", "2025-01-05", "open", 999, 0, "2025-01-06T00:00:00Z")},  // deleted
        "c-1", std::nullopt, kJanuary);
    EXPECT_EQ(g.months.front(), QDate(2024, 8, 1));
    EXPECT_EQ(g.months.back(), QDate(2025, 1, 1));
    EXPECT_EQ(g.bars, (std::array<double, 6>{50, 0, 0, 0, 0, 100}));
    EXPECT_EQ(g.count, 4);
    EXPECT_DOUBLE_EQ(g.total, 200);
    // The draft and the cancelled order owe nothing; the open one 60; the paid one 0.
    EXPECT_DOUBLE_EQ(g.owed, 60);
    ASSERT_TRUE(g.last);
    EXPECT_EQ(g.last->date(), QDate(2025, 2, 1));
    EXPECT_EQ(g.last->time(), QTime(9, 41));
}

TEST(HistoryGlanceTest, AKnownBalanceReplacesTheOrdersOwedSum) {
    const std::vector<ent::SalesOrderEntity> orders{glanceOrder("a", "c-1", "2025-01-03", "open", 100, 0)};
    const struct {
        std::optional<double> balance;
        double owed;
    } cases[] = {{std::nullopt, 100}, {-25, 0}, {0, 0}, {35.5, 35.5}, {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(customerHistoryOf(orders, "c-1", c.balance, kJanuary).owed, c.owed);
    const auto inCredit = historySection(kGlanceEn, customerHistoryOf(orders, "c-1", -25, kJanuary), "TZS");
    ASSERT_TRUE(inCredit);
    EXPECT_FALSE(inCredit->owedBad);
}

TEST(HistoryGlanceTest, SuppliersLeaveOutDraftsAndCancelledOrders) {
    const HistoryGlance g = supplierHistoryOf(
        {glancePurchase("p1", "2024-12-10", "ordered", 100, 20), glancePurchase("p2", "2025-01-02", "draft", 50, 0),
         glancePurchase("p3", "2025-01-02", "cancelled", 70, 0), glancePurchase("p4", "soon", "received", 40, 0)},
        "s-1", {{"p1", 30}, {"p4", 100}}, kJanuary);
    EXPECT_EQ(g.count, 2);
    EXPECT_DOUBLE_EQ(g.total, 140);
    // p1: 100 - 20 - 30; p4: the credit counts up to its total.
    EXPECT_DOUBLE_EQ(g.owed, 50);
    EXPECT_EQ(g.bars, (std::array<double, 6>{0, 0, 0, 0, 100, 0}));  // p4's date does not read
    ASSERT_TRUE(g.last);
    EXPECT_EQ(g.last->date(), QDate(2024, 12, 10));
}

TEST(HistoryGlanceTest, TheSectionSpeaksTheActiveLanguage) {
    EXPECT_FALSE(historySection(kGlanceEn, HistoryGlance{}, "TZS"));
    const HistoryGlance one =
        customerHistoryOf({glanceOrder("a", "c-1", "2025-01-03", "open", 1500, 0)}, "c-1", std::nullopt, kJanuary);
    const auto en = historySection(kGlanceEn, one, "TZS", false, kJanuary);
    ASSERT_TRUE(en);
    EXPECT_EQ(en->title, "This customer");
    EXPECT_EQ(en->countText, "1 order");
    EXPECT_EQ(en->chartKey, "quickLook.history");
    EXPECT_EQ(en->chartTitle, "Bought, last 6 months");
    ASSERT_EQ(en->bars.size(), 6u);
    EXPECT_EQ(en->bars[0].label, "Aug");
    EXPECT_EQ(en->bars[5].label, "Jan");
    EXPECT_TRUE(en->bars[5].highlighted);
    EXPECT_FALSE(en->bars[4].highlighted);
    EXPECT_EQ(en->totalLabel, "Bought in all");
    EXPECT_EQ(en->lastLabel, std::optional<QString>("Last order"));
    EXPECT_EQ(en->owedLabel, "Still owes, all orders");
    EXPECT_TRUE(en->owedBad);
    EXPECT_TRUE(en->owedText.contains("1,500")) << en->owedText.toStdString();

    HistoryGlance many = one;
    many.count = 3;
    const auto sw = historySection(kGlanceSw, many, "TZS", true, kJanuary);
    ASSERT_TRUE(sw);
    EXPECT_EQ(sw->title, "Msambazaji huyu");
    EXPECT_EQ(sw->countText, "oda 3");
    EXPECT_EQ(sw->chartTitle, "Ulichonunua kwao, miezi 6 iliyopita");
    EXPECT_EQ(sw->totalLabel, "Jumla ulichonunua kwao");
    EXPECT_EQ(sw->owedLabel, "Unadaiwa nao, oda zote");
    EXPECT_EQ(sw->lastLabel, std::optional<QString>("Oda ya mwisho"));
    EXPECT_EQ(historySection(kGlanceEn, many, "TZS")->countText, "3 orders");
    const QStringList swMonths{"Jan", "Feb", "Mac", "Apr", "Mei", "Jun", "Jul", "Ago", "Sep", "Okt", "Nov", "Des"};
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(historyMonthName(kGlanceSw, m), swMonths[m - 1]);
}

}  // namespace

#include "features/shared/history_glance/history_views.hpp"
#include "orvik_ui/foundation/theme_host.hpp"

#include <QApplication>
#include <QDir>
#include <QVBoxLayout>

namespace {

TEST(HistoryGlanceViewTest, TheSectionDrawsInBothThemesAndLanguages) {
    using namespace orvik_app::shared;
    QDir().mkpath(QStringLiteral(ORVIK_APP_ARTIFACTS_DIR));
    auto& host = orvik_ui::foundation::OrvikThemeHost::global();
    const QString before = host.localeCode();
    const HistoryGlance glance = customerHistoryOf({glanceOrder("a", "c-1", "2025-01-03", "open", 150000, 40000),
                                                    glanceOrder("b", "c-1", "2024-11-08", "open", 90000, 90000),
                                                    glanceOrder("c", "c-1", "2024-09-21", "complete", 240000, 240000)},
                                                   "c-1", std::nullopt, kJanuary);
    for (const QString locale : {"en", "sw"}) {
        QImage light;
        for (bool dark : {false, true}) {
            host.setLocaleCode(locale);
            host.setDark(dark);
            const auto catalogue = orvik_ui::foundation::OrvikLocalizations{locale};
            QWidget page;
            page.setAttribute(Qt::WA_DontShowOnScreen);
            page.setAutoFillBackground(true);
            QPalette canvas = page.palette();
            canvas.setColor(QPalette::Window, orvik_ui::foundation::compact(&page).canvas);
            page.setPalette(canvas);
            auto* layout = new QVBoxLayout(&page);
            const auto section = historySection(catalogue, glance, "TZS", false, kJanuary);
            ASSERT_TRUE(section);
            QWidget* view = historySectionView(*section, &page);
            layout->addWidget(view);
            ASSERT_NE(page.findChild<QWidget*>("quickLook.history"), nullptr);
            page.resize(420, page.sizeHint().height());
            page.show();
            QApplication::processEvents();
            const QImage image = page.grab().toImage();
            const QString path = QStringLiteral(ORVIK_APP_ARTIFACTS_DIR "/shared-history-glance-%1%2.png")
                                     .arg(dark ? "dark" : "light", locale == "sw" ? "-sw" : "");
            ASSERT_TRUE(image.save(path));
            if (dark)
                EXPECT_NE(image, light);
            else
                light = image;
        }
    }
    host.setDark(false);
    host.setLocaleCode(before);
}

}  // namespace
