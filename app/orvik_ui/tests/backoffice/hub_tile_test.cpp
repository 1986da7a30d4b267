#include "backoffice/hub_tile.hpp"
#include "backoffice/ink_tag.hpp"
#include "orvik_ui/foundation/theme_host.hpp"

#include "support/gallery.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

using namespace orvik_ui::backoffice;
using namespace orvik_ui::foundation;

namespace {

OrvikHubRow row(const QString& label, OrvikStateDot dot = OrvikStateDot::none,
                std::optional<QString> tag = std::nullopt) {
    return {.label = label, .value = "Set", .dot = dot, .tag = tag};
}

TEST(HubTileTest, HairlinesBetweenRowsOnly) {
    struct Case {
        int rows, hairs;
    };
    for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{3, 2}}) {
        std::vector<OrvikHubRow> rows;
        for (int i = 0; i < c.rows; ++i) rows.push_back(row(QString("Row %1").arg(i)));
        OrvikHubTile tile({.icon = 0xE0F5, .title = "Shop", .summary = "Name, logo", .rows = rows});
        EXPECT_EQ(tile.hairlineCount(), c.hairs) << c.rows;
        EXPECT_EQ(tile.alsoLine(), nullptr) << "an empty also-here draws nothing";
    }
}

TEST(HubTileTest, RowsDotsTagsAndTaps) {
    int opened = 0, tapped = 0;
    std::vector<OrvikHubRow> rows{
        {.label = "Receipt printer",
         .value = "Not connected",
         .dot = OrvikStateDot::bad,
         .onTap = [&] { ++tapped; },
         .tapKey = "hub.printer"},
        {.label = "Logo", .value = "None", .tag = QString("Add")},
        {.label = "A label far too long to fit its narrow box", .value = "x"},
    };
    OrvikHubTile tile({.icon = 0xE0F5,
                       .title = "Printing",
                       .summary = "Receipts and labels",
                       .rows = rows,
                       .alsoLabel = "Also here:",
                       .alsoHere = "Label sizes, Kitchen tickets",
                       .onOpen = [&] { ++opened; },
                       .openKey = "hub.open.printing"});
    tile.setAttribute(Qt::WA_DontShowOnScreen);
    tile.resize(380, 240);
    tile.show();
    QApplication::processEvents();
    QTest::mouseClick(tile.findChild<QWidget*>("hub.open.printing"), Qt::LeftButton);
    EXPECT_EQ(opened, 1);
    QWidget* printer = tile.findChild<QWidget*>("hub.printer");
    ASSERT_NE(printer, nullptr);
    QTest::mouseClick(printer, Qt::LeftButton);
    EXPECT_EQ(tapped, 1);
    EXPECT_NE(printer->findChild<OrvikDot*>(), nullptr);
    EXPECT_EQ(tile.findChildren<OrvikInkTag*>().size(), 1);
    EXPECT_EQ(tile.findChildren<QWidget*>("hub.row.chevron").size(), 2) << "the tagged row has no chevron";
    for (QWidget* label : tile.findChildren<QWidget*>("hub.row.label")) EXPECT_EQ(label->width(), 118);
    ASSERT_NE(tile.alsoLine(), nullptr);
    EXPECT_GT(tile.alsoLine()->geometry().bottom(), printer->geometry().bottom());
}

TEST(HubTileTest, InkTagAndHairPerTheme) {
    OrvikInkTag tag("Set up");
    EXPECT_EQ(tag.fillColor(), OrvikCompactTokens::light().ink);
    EXPECT_EQ(orvikHubHair(&tag), withAlpha(OrvikCompactTokens::light().ink, 0.08));
    OrvikThemeHost::global().setDark(true);
    EXPECT_EQ(tag.fillColor(), QColor(Qt::white));
    EXPECT_EQ(tag.textColor(), OrvikCompactTokens::dark().canvas);
    EXPECT_EQ(orvikHubHair(&tag), withAlpha(QColor(Qt::white), 0.07));
    OrvikThemeHost::global().setDark(false);
}

TEST(DesignKitGallery, HubTiles) {
    auto build = [] {
        auto* tile = new OrvikHubTile(
            {.icon = 0xE0F5,
             .title = "Printing",
             .summary = "Receipts, labels and kitchen tickets",
             .rows = {{.label = "Receipt printer", .value = "Not connected", .dot = OrvikStateDot::bad, .onTap = [] {}},
                      {.label = "Logo", .value = "None", .tag = QString("Add"), .onTap = [] {}},
                      {.label = "Paper", .value = "80 mm", .dot = OrvikStateDot::good, .onTap = [] {}}},
             .alsoLabel = "Also here:",
             .alsoHere = "Label sizes, Kitchen tickets",
             .onOpen = [] {}});
        tile->setFixedHeight(196);
        return tile;
    };
    expectDistinctShots(shootFamily("hub-tiles", build, 380));
    QWidget* probe = build();
    probe->setAttribute(Qt::WA_DontShowOnScreen);
    probe->resize(348, 196);
    probe->show();
    QApplication::processEvents();
    for (QWidget* l : probe->findChildren<QWidget*>("hub.row.label")) {
        QWidget* value = l->parentWidget()->findChild<QWidget*>("hub.row.value");
        EXPECT_GE(value->x(), l->geometry().right()) << "the value starts after the label";
    }
    delete probe;
}

}  // namespace
