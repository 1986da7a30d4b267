#include "backoffice/filled_switch.hpp"
#include "backoffice/form_pair.hpp"
#include "backoffice/setting_row.hpp"
#include "backoffice/switch_row.hpp"
#include "orvik_ui/controls/toggle.hpp"
#include "orvik_ui/foundation/scopes.hpp"
#include "orvik_ui/foundation/theme_host.hpp"

#include "support/gallery.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace orvik_ui::backoffice;
using namespace orvik_ui::foundation;

namespace {

QWidget* field(int h) {
    auto* w = new QWidget;
    w->setMinimumHeight(h);
    return w;
}

TEST(SettingRowTest, TagAndDetailRules) {
    struct Case {
        bool showTag;
        std::optional<QString> tag;
        std::optional<QString> detail;
        bool tagShown, detailShown;
    };
    const Case cases[] = {
        {false, QString("New"), QString("x"), false, true},
        {true, std::nullopt, QString(""), false, false},
        {true, QString("New"), std::nullopt, true, false},
    };
    for (const Case& c : cases) {
        OrvikSettingRow row({.label = "Receipts",
                             .detail = c.detail,
                             .trailing = new QPushButton("Edit"),
                             .showTag = c.showTag,
                             .tag = c.tag});
        EXPECT_EQ(row.findChild<QWidget*>("setting.tag") != nullptr, c.tagShown);
        EXPECT_EQ(row.findChild<QWidget*>("setting.detail") != nullptr, c.detailShown);
        EXPECT_GE(row.minimumHeight(), 52);
    }
    int taps = 0;
    OrvikSettingRow tap({.label = "Open", .trailing = new QPushButton("x"), .onTap = [&] { ++taps; }, .divider = true});
    tap.resize(300, 52);
    QTest::mouseClick(&tap, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(tap.hasDivider());
}

TEST(FilledSwitchTest, TapsReportNegatedValueUnlessDisabled) {
    std::vector<bool> reported;
    OrvikFilledSwitch on(
        "Print receipts", QString("After every sale"), true, [&](bool v) { reported.push_back(v); }, "switch.print");
    on.resize(320, 54);
    QTest::mouseClick(on.findChild<QWidget*>("switch.print"), Qt::LeftButton);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_FALSE(reported[0]);
    EXPECT_TRUE(on.value()) << "the owner passes the value back";
    EXPECT_DOUBLE_EQ(on.trackOpacity(), 1.0);

    OrvikFilledSwitch off("Print receipts", std::nullopt, false, {}, "switch.off");
    off.resize(320, 54);
    QTest::mouseClick(off.findChild<QWidget*>("switch.off"), Qt::LeftButton);
    EXPECT_EQ(reported.size(), 1u);
    EXPECT_DOUBLE_EQ(off.trackOpacity(), 0.4);
    EXPECT_FALSE(off.property("orvikSemanticEnabled").toBool());
    EXPECT_EQ(off.fillColor(), compact(&off).surface);

    on.setValue(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return on.knobPosition() == 0.0; }, 2000));
}

TEST(SwitchRowTest, ToggleCarriesKeyAndLabel) {
    bool got = false;
    OrvikSwitchRow row(
        false, "Sounds", QString("Beep on scan"), [&](bool v) { got = v; }, "toggle.sounds");
    ASSERT_NE(row.toggle(), nullptr);
    EXPECT_EQ(row.toggle()->objectName(), "toggle.sounds");
    EXPECT_NE(row.findChild<QWidget*>("switch.description"), nullptr);
    row.toggle()->resize(46, 28);
    QTest::mouseClick(row.toggle(), Qt::LeftButton);
    EXPECT_TRUE(got);
}

TEST(FormPairTest, StacksBelow560) {
    auto* a = field(40);
    auto* b = field(40);
    OrvikFormPair pair(a, b);
    pair.setAttribute(Qt::WA_DontShowOnScreen);
    pair.resize(559, pair.heightForWidth(559));
    pair.show();
    QApplication::processEvents();
    EXPECT_TRUE(pair.isStacked());
    EXPECT_EQ(b->geometry(), QRect(0, 52, 559, 40));
    pair.resize(560, pair.heightForWidth(560));
    QApplication::processEvents();
    EXPECT_FALSE(pair.isStacked());
    EXPECT_EQ(a->geometry(), QRect(0, 0, 274, 40));
    EXPECT_EQ(b->geometry(), QRect(286, 0, 274, 40));
}

TEST(DesignKitGallery, SettingRows) {
    auto build = [] {
        auto* w = new QWidget;
        auto* column = new QVBoxLayout(w);
        column->addWidget(new OrvikSettingRow({.label = "Receipt footer",
                                               .detail = QString("Thank you, come again"),
                                               .trailing = new QPushButton("Edit"),
                                               .icon = 0xE0F5,
                                               .showTag = true,
                                               .tag = QString("New")}));
        column->addWidget(new OrvikSwitchRow(true, "Sounds", QString("Beep on scan"), [](bool) {}));
        column->addWidget(new OrvikFilledSwitch("Print receipts", QString("After every sale"), true, [](bool) {}));
        column->addWidget(new OrvikFilledSwitch("Kitchen tickets", std::nullopt, false));
        return w;
    };
    expectDistinctShots(shootFamily("setting-rows", build, 420));
}

}  // namespace
