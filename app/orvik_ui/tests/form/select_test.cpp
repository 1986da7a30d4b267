#include "form/field_trigger.hpp"
#include "form/orvik_select.hpp"
#include "form/orvik_text_field.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/kit/kit_text.hpp"

#include "form_overlay/overlay_stage.hpp"
#include "support/gallery.hpp"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListView>

using namespace orvik_ui::form;

namespace {

std::vector<OrvikSelectOption> paymentOptions() {
    return {{"cod", "Cash on delivery"}, {"card", "Card"}, {"petty", "Petty cash"}, {"mpesa", "M-Pesa"}};
}

std::vector<OrvikSelectOption> manyOptions(int n) {
    std::vector<OrvikSelectOption> o;
    for (int i = 0; i < n; ++i) o.emplace_back(i, QString("Branch %1").arg(i));
    return o;
}

TEST(SelectSheetTitle, PlaceholderSelectLabelOrChoose) {
    EXPECT_EQ(orvikSelectSheetTitle(QString("Pick a reason"), paymentOptions()), "Pick a reason");
    EXPECT_EQ(orvikSelectSheetTitle(std::nullopt, {{"", "Select a vendor…"}, {"a", "Acme"}}), "Select a vendor…");
    EXPECT_EQ(orvikSelectSheetTitle(std::nullopt, paymentOptions()), "Choose");
    EXPECT_EQ(orvikSelectSheetTitle(std::nullopt, {}), "Choose");
}

TEST(SelectOptionsList, FiltersCaseInsensitivelyAndCaches) {
    QVariant picked;
    OrvikSelectOptions list(
        paymentOptions(), QVariant("card"), [&](const QVariant& v) { picked = v; }, 260, false);
    EXPECT_EQ(list.visible(), (std::vector<int>{0, 1, 2, 3}));
    list.setQuery("CASH");
    EXPECT_EQ(list.visible(), (std::vector<int>{0, 2}));
    list.setQuery("   ");
    EXPECT_EQ(list.visible().size(), 4u);
    list.setQuery("cash");
    list.setQuery("cash ");
    EXPECT_EQ(list.foldCount(), 1);  // labels folded once per options list
    list.setQuery("zzz");
    EXPECT_TRUE(list.visible().empty());
    EXPECT_FALSE(list.emptyMessage()->isHidden());
    EXPECT_EQ(list.emptyMessage()->text(), "Nothing matches.");
    QTest::keyClick(list.filterField()->lineEditor(), Qt::Key_Return);
    EXPECT_FALSE(picked.isValid());
    // New options: folded again, the query applied to them.
    list.setQuery("pe");
    list.setOptions({{"x", "Pesa"}, {"y", "Card"}, {"z", "Pepper"}});
    EXPECT_EQ(list.foldCount(), 2);
    EXPECT_EQ(list.visible(), (std::vector<int>{0, 2}));
}

TEST(SelectOptionsList, HeightsFollowTheRows) {
    OrvikSelectOptions three(paymentOptions(), std::nullopt, {}, 260, false);
    three.setQuery("a");  // Cash on delivery, Card, Petty cash, M-Pesa
    EXPECT_EQ(three.listHeight(), 4 * 34 + 12);
    three.setQuery("cash");
    EXPECT_EQ(three.listHeight(), 2 * 34 + 12);
    OrvikSelectOptions fifty(manyOptions(50), std::nullopt, {}, 260, false);
    EXPECT_EQ(fifty.listHeight(), 288);
    OrvikSelectOptions sheet(manyOptions(3), std::nullopt, {}, std::nullopt, true);
    EXPECT_EQ(sheet.listHeight(), 3 * 44 + 12);
}

TEST(Select, PopoverPicksByEnterAndByClickOnce) {
    OverlayStage stage(1000, 700, true, /*active=*/true);
    ASSERT_TRUE(stage.activated);
    std::vector<QVariant> changes;
    auto* select = new OrvikSelect({.key = "order.payment",
                                    .value = QVariant("card"),
                                    .options = paymentOptions(),
                                    .onChanged = [&](const QVariant& v) { changes.push_back(v); },
                                    .placeholder = QString("Payment")},
                                   &stage.window);
    select->resize(300, 36);
    select->show();
    QApplication::processEvents();
    EXPECT_EQ(select->fieldTrigger()->options().text, "Card");
    QTest::mouseClick(select->trigger(), Qt::LeftButton);
    ASSERT_TRUE(select->isOpen());
    EXPECT_TRUE(select->fieldTrigger()->options().open);
    auto* list = select->optionsList();
    // Four options: the filter field does not take the focus by itself.
    EXPECT_FALSE(list->filterField()->lineEditor()->hasFocus());
    EXPECT_EQ(list->width(), 300);
    QTest::keyClicks(list->filterField()->lineEditor(), "cash");
    QTest::keyClick(list->filterField()->lineEditor(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(select->isOpen());
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].toString(), "cod");
    // A click on a row picks it.
    select->open();
    auto* view = select->optionsList()->listView();
    const QRect row = view->visualRect(view->model()->index(3, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row.center());
    QApplication::processEvents();
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1].toString(), "mpesa");
    // Closing without a pick reports nothing.
    select->open();
    select->close();
    EXPECT_EQ(changes.size(), 2u);
}

TEST(Select, LongListsFocusTheFilterAndWidthsAreClamped) {
    EXPECT_EQ(OrvikSelect::listWidth(100), 220);
    EXPECT_EQ(OrvikSelect::listWidth(900), 480);
    EXPECT_EQ(OrvikSelect::listWidth(std::nullopt), 260);
    for (int n : {7, 8}) {
        OverlayStage stage(1000, 700, true, /*active=*/true);
        auto* select = new OrvikSelect({.options = manyOptions(n), .onChanged = [](const QVariant&) {}}, &stage.window);
        select->resize(150, 36);
        select->show();
        QApplication::processEvents();
        select->open();
        QApplication::processEvents();
        EXPECT_EQ(select->optionsList()->width(), 220);
        EXPECT_EQ(select->optionsList()->filterField()->lineEditor()->hasFocus(), n >= 8) << n;
        EXPECT_EQ(select->fieldTrigger()->options().text, QString::fromUtf8("Select…"));
        select->close();
    }
}

TEST(Select, DisabledOrReadOnlyOpensNothing) {
    for (bool enabled : {false, true}) {
        OverlayStage stage(enabled ? 390 : 1000, 700);
        auto* select =
            new OrvikSelect({.options = paymentOptions(),
                             .onChanged = enabled ? std::function<void(const QVariant&)>() : [](const QVariant&) {},
                             .enabled = enabled},
                            &stage.window);
        select->resize(200, 48);
        select->show();
        QApplication::processEvents();
        QTest::mouseClick(select->trigger(), Qt::LeftButton);
        OverlayStage::settle();
        EXPECT_FALSE(select->isOpen());
        EXPECT_EQ(stage.openCount(), 0);
        EXPECT_FALSE(select->fieldTrigger()->options().enabled);
    }
}

TEST(Select, CompactOpensASheetWithTouchRows) {
    OverlayStage stage(390, 700);
    orvik_ui::foundation::OrvikThemeHost::global().setLocaleCode("sw");
    std::vector<QVariant> changes;
    auto* select = new OrvikSelect(
        {.options = paymentOptions(), .onChanged = [&](const QVariant& v) { changes.push_back(v); }}, &stage.window);
    select->resize(300, 48);
    select->show();
    QApplication::processEvents();
    EXPECT_EQ(select->fieldTrigger()->options().text, QString::fromUtf8("Chagua…"));
    QTest::mouseClick(select->trigger(), Qt::LeftButton);
    OverlayStage::settle();
    ASSERT_EQ(stage.openCount(), 1);
    EXPECT_EQ(stage.inTop<orvik_ui::kit::KitText>("orvik.dialog.title")->text(), "Choose");
    auto* list = select->optionsList();
    EXPECT_EQ(list->rowHeight(), 44);
    EXPECT_FALSE(list->filterField()->lineEditor()->hasFocus());
    EXPECT_EQ(list->filterField()->lineEditor()->placeholderText(), "Andika ili kuchuja");
    QTest::keyClicks(list->filterField()->lineEditor(), "pesa");
    QTest::keyClick(list->filterField()->lineEditor(), Qt::Key_Return);
    OverlayStage::settle();
    EXPECT_EQ(stage.openCount(), 0);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].toString(), "mpesa");
}

TEST(SelectGallery, OpenList) {
    for (const char* locale : {"en", "sw"}) {
        auto build = [] {
            auto* list = new OrvikSelectOptions(paymentOptions(), QVariant("card"), {}, 280, false);
            return list;
        };
        expectDistinctShots(shootFamily("select-options", build, 312, locale));
    }
}

}  // namespace
