#include "backoffice/quick_look/quick_look_body.hpp"

#include "support/gallery.hpp"

#include <gtest/gtest.h>

#include <QLabel>
#include <QVBoxLayout>

using namespace orvik_ui::backoffice;

namespace {

QLabel* quickLookSection(const QString& name) {
    auto* l = new QLabel(name);
    l->setObjectName(name);
    l->setFixedHeight(40);
    return l;
}

TEST(QuickLookBodyTest, ActionsRowThenSections) {
    OrvikQuickLookBody body({quickLookSection("s1"), quickLookSection("s2")}, {new QLabel("Open"), new QLabel("Call")});
    showWidgetAt(&body, 448);
    QWidget* actions = body.findChild<QWidget*>("orvik.quickLook.actions");
    ASSERT_TRUE(actions);
    QWidget* s1 = body.findChild<QWidget*>("s1");
    QWidget* s2 = body.findChild<QWidget*>("s2");
    EXPECT_EQ(s1->y(), actions->geometry().bottom() + 1 + 16);
    EXPECT_EQ(s2->y(), s1->geometry().bottom() + 1 + 16);
    EXPECT_EQ(s1->width(), 448) << "stretched to the full width";

    OrvikQuickLookBody bare({quickLookSection("only")}, {});
    showWidgetAt(&bare, 448);
    EXPECT_EQ(bare.findChild<QWidget*>("orvik.quickLook.actions"), nullptr);
    EXPECT_EQ(bare.findChild<QWidget*>("only")->y(), 0) << "without actions the body starts with the first section";
}

TEST(QuickLookBodyTest, FootnoteWraps) {
    OrvikQuickLookFootnote note("A quick look only. Open the full page for history, documents and edits.");
    EXPECT_GT(note.heightForWidth(120), note.heightForWidth(600));
    EXPECT_EQ(note.objectName(), "orvik.quickLook.footnote");
}

TEST(DesignKitGallery, QuickLookBody) {
    for (const QString locale : {"en", "sw"}) {
        auto shots = shootFamily(
            "quick-look-body",
            [locale] {
                const bool sw = locale == "sw";
                auto* col = new QWidget;
                auto* l = new QVBoxLayout(col);
                l->addWidget(new OrvikQuickLookBody({new QLabel(sw ? "Salio: 12,000" : "Balance: 12,000")},
                                                    {new QLabel(sw ? "Fungua" : "Open")}));
                l->addWidget(new OrvikQuickLookFootnote(
                    sw ? "Muhtasari tu. Fungua ukurasa kamili kwa historia, hati na marekebisho."
                       : "A quick look only. Open the full page for history, documents and edits."));
                return col;
            },
            448, locale);
        expectDistinctShots(shots);
    }
}

}  // namespace
