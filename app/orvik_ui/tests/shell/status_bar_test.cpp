#include "backoffice/status_item.hpp"
#include "orvik_ui/foundation/localization.hpp"
#include "orvik_ui/shell/status_bar.hpp"

#include "support/gallery.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

using namespace orvik_ui::shell;
using orvik_ui::backoffice::OrvikStatusItem;

namespace {

QWidget* statusBlock(int width, const QString& name) {
    auto* w = new QWidget;
    w->setObjectName(name);
    w->setFixedSize(width, 30);
    return w;
}

int statusSeparatorsIn(QWidget* w) {
    return int(w->findChildren<QWidget*>("status.separator", Qt::FindDirectChildrenOnly).size());
}

TEST(StatusBarTest, GroupsSeparatorsAndHalves) {
    OrvikStatusBar bar({.leading = {statusBlock(100, "a"), statusBlock(100, "b"), statusBlock(100, "c")},
                        .trailing = {statusBlock(400, "x"), statusBlock(400, "y")},
                        .leftPadding = 12});
    showWidgetAt(&bar, 1032);
    EXPECT_EQ(bar.height(), 30);
    EXPECT_EQ(statusSeparatorsIn(bar.leadingGroup()), 2);
    EXPECT_EQ(statusSeparatorsIn(bar.trailingGroup()), 1);
    const int content = 1032 - 12 - 20;
    EXPECT_EQ(bar.trailingGroup()->width(), content / 2) << "the right group is clipped at half the bar";
    EXPECT_EQ(bar.trailingGroup()->geometry().right(), 1032 - 20 - 1);
    EXPECT_EQ(bar.leadingGroup()->x(), 12);
    EXPECT_GT(bar.findChild<QWidget*>("y")->geometry().right(), bar.trailingGroup()->width())
        << "clipped, not squeezed";
    EXPECT_EQ(bar.findChild<QWidget*>("y")->width(), 400);
}

TEST(StatusBarTest, MiddleSharesTheLeftRoomAndCutsWholeWords) {
    auto* middle = new OrvikStatusItem({.label = "Update check failed · Retry in a minute"});
    OrvikStatusBar bar({.leading = {statusBlock(60, "who")}, .middle = middle, .trailing = {statusBlock(200, "sync")}});
    showWidgetAt(&bar, 640);
    const int content = 640 - 20 - 20;
    const int leftAvail = content - 16 - 200;
    ASSERT_TRUE(bar.middleBox());
    EXPECT_EQ(statusSeparatorsIn(&bar), 1) << "a separator between the left group and the middle";
    EXPECT_EQ(bar.leadingGroup()->width(), 60) << "narrower than its half: keeps its width";
    const int sep = bar.middleBox()->x() - 20 - 60;
    EXPECT_LE(bar.middleBox()->width(), (leftAvail - sep) / 2) << "the unused half is not handed over";
    const QString shown = middle->shownLabel();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("…"))) << shown.toStdString();
    EXPECT_TRUE(QString("Update check failed · Retry in a minute").startsWith(shown.chopped(1)))
        << "a whole-word prefix: " << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("·…"))) << "a trailing dot goes before the ellipsis";

    OrvikStatusBar noLeading({.middle = new OrvikStatusItem({.label = "Saved"})});
    showWidgetAt(&noLeading, 600);
    EXPECT_EQ(statusSeparatorsIn(&noLeading), 0) << "no left group: no separator before the middle";
    EXPECT_EQ(noLeading.middleBox()->x(), 20);
}

TEST(DesignKitGallery, StatusBar) {
    for (const QString locale : {"en", "sw"}) {
        auto shots = shootFamily(
            "status-bar",
            [locale] {
                const bool sw = locale == "sw";
                return new OrvikStatusBar(
                    {.leading = {new OrvikStatusItem({.label = sw ? "Amina (Mmiliki)" : "Amina (Owner)",
                                                      .dotColor = QColor(Qt::darkGreen)}),
                                 new OrvikStatusItem({.label = sw ? "Kitovu kimeunganishwa" : "Hub connected",
                                                      .icon = char32_t(0xE0F9)})},
                     .middle = new OrvikStatusItem({.label = sw ? "Yote yamehifadhiwa" : "All saved"}),
                     .trailing = {new OrvikStatusItem({.label = sw ? "Funga" : "Lock", .onTap = [] {}})}});
            },
            900, locale);
        expectDistinctShots(shots);
    }
}

}  // namespace
