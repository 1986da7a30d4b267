#include "orvik_ui/components/sheets.hpp"
#include "orvik_ui/form_overlay/overlay_frame.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/kit/kit_text.hpp"

#include "form_overlay/overlay_stage.hpp"
#include "support/gallery.hpp"

#include <gtest/gtest.h>

using namespace orvik_ui::components;
using orvik_ui::kit::KitText;

namespace {

TEST(ActionsSheet, ClosesBeforeRunningAndSkipsDisabledEntries) {
    OverlayStage stage(390, 700);
    std::vector<QString> log;
    std::vector<orvik_ui::menu::OrvikMenuItem> items{
        {.label = "Duplicate",
         .action = [&] { log.push_back(stage.openCount() == 0 ? "ran-after-close" : "ran-while-open"); },
         .key = "row.duplicate"},
        {.label = "Archive",
         .action = [&] { log.push_back("archive"); },
         .icon = 0xE18E,
         .enabled = false,
         .key = "row.archive"}};
    bool done = false;
    showOrvikActionsSheet(&stage.window, items, std::nullopt, [&] { done = true; });
    OverlayStage::settle();
    ASSERT_NE(stage.inTop("sheet.actions"), nullptr);
    EXPECT_EQ(stage.inTop<KitText>("orvik.dialog.title")->text(), "Actions");
    EXPECT_EQ(stage.inTop("orvik.modal.footer"), nullptr);
    auto* duplicate = stage.inTop<OrvikTouchRow>("row.duplicate");
    auto* archive = stage.inTop<OrvikTouchRow>("row.archive");
    EXPECT_EQ(duplicate->shownIcon(), 0xE049u);  // the default glyph
    EXPECT_EQ(archive->shownIcon(), 0xE18Eu);
    EXPECT_EQ(archive->drawnOpacity(), 0.5);
    QTest::mouseClick(archive, Qt::LeftButton);
    QTest::keyClick(archive, Qt::Key_Return);
    OverlayStage::settle();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(stage.openCount(), 1);
    QTest::keyClick(duplicate, Qt::Key_Return);
    OverlayStage::settle();
    EXPECT_EQ(log, std::vector<QString>{"ran-after-close"});
    EXPECT_TRUE(done);
}

TEST(ActionsSheet, SwahiliTitleAndEmptyList) {
    OverlayStage stage(1000, 700);
    orvik_ui::foundation::OrvikThemeHost::global().setLocaleCode("sw");
    showOrvikActionsSheet(&stage.window, {});
    OverlayStage::settle();
    EXPECT_EQ(stage.inTop<KitText>("orvik.dialog.title")->text(), "Vitendo");
    EXPECT_TRUE(stage.inTop("sheet.body")->findChildren<OrvikTouchRow*>().isEmpty());
    // Wide windows show it as a side sheet.
    auto* frame = qobject_cast<orvik_ui::form_overlay::OrvikOverlayFrame*>(stage.top()->content());
    EXPECT_EQ(frame->arrangement(), orvik_ui::form_overlay::OrvikFrameArrangement::side);
}

TEST(Sheet, FooterOnlyForPrimaryOrNote) {
    struct Case {
        std::optional<orvik_ui::compact::OrvikModalAction> primary;
        std::optional<QString> note;
        bool footer, noteOnly;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, false, false},
        {std::nullopt, QString("Prices include VAT."), true, true},
        {orvik_ui::compact::OrvikModalAction{.label = "Save", .onPressed = [] {}}, std::nullopt, true, false}};
    for (const Case& c : cases) {
        OverlayStage stage(1000, 700);
        showOrvikSheet(&stage.window, {new QWidget}, "Details",
                       {.key = "sheet.details", .icon = 0xE0F9, .primary = c.primary, .footerNote = c.note});
        OverlayStage::settle();
        auto* frame = qobject_cast<orvik_ui::form_overlay::OrvikOverlayFrame*>(stage.top()->content());
        EXPECT_EQ(frame->objectName(), "sheet.details");
        EXPECT_EQ(frame->footer() != nullptr, c.footer);
        EXPECT_EQ(stage.inTop("orvik.dialog.cancel"), nullptr);
        EXPECT_NE(stage.inTop("sheet.iconTile"), nullptr);
        if (c.noteOnly) {
            EXPECT_EQ(stage.inTop<KitText>("orvik.modal.note")->text(), "Prices include VAT.");
        }
    }
}

TEST(SheetGallery, ActionsSheet) {
    orvik_ui::foundation::OrvikThemeHost::global().setReducedMotion(true);
    for (const char* locale : {"en", "sw"}) {
        const bool sw = QString(locale) == "sw";
        auto build = [&] {
            auto* screen = new QWidget;
            screen->setFixedSize(358, 420);
            showOrvikActionsSheet(
                screen,
                {{.label = sw ? "Nakili" : "Duplicate", .action = [] {}, .icon = 0xE13D},
                 {.label = sw ? "Hifadhi kumbukumbu" : "Archive", .action = [] {}, .icon = 0xE18E, .enabled = false}});
            return screen;
        };
        expectDistinctShots(shootFamily("actions-sheet", build, 390, locale));
    }
    orvik_ui::foundation::OrvikThemeHost::global().setReducedMotion(false);
}

}  // namespace
