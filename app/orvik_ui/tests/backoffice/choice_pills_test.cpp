#include "backoffice/choice_pills.hpp"
#include "backoffice/find_field.hpp"
#include "orvik_ui/calm/calm_field.hpp"
#include "orvik_ui/foundation/scopes.hpp"
#include "orvik_ui/foundation/theme_host.hpp"

#include "support/gallery.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace orvik_ui::backoffice;
using namespace orvik_ui::calm;
using namespace orvik_ui::foundation;

namespace {

enum class Mode { simple, advanced };

ChoicePillsOptions<Mode> modes(Mode value, std::function<void(const Mode&)> onChanged, double height) {
    return {
        .options = {{Mode::simple, "Simple"}, {Mode::advanced, "Advanced"}},
        .value = value,
        .onChanged = std::move(onChanged),
        .keyOf = [](const Mode& m) { return m == Mode::simple ? QString("mode.simple") : QString("mode.advanced"); },
        .height = height};
}

TEST(ChoicePillsTest, SizeClassFollowsHeight) {
    struct Case {
        double height;
        double padding, label, pillPadding, gap;
    };
    const Case cases[] = {
        {48, 4, 13, 16, 4},   {52, 4, 13, 16, 4},   {44, 4, 13, 15, 2},   {47.9, 4, 13, 15, 2},
        {40, 3, 12.5, 13, 2}, {38, 3, 12.5, 13, 2}, {37.9, 3, 12, 11, 2}, {34, 3, 12, 11, 2},
    };
    for (const Case& c : cases) {
        const ChoicePillsSizing s = choicePillsSizing(c.height);
        EXPECT_DOUBLE_EQ(s.trackPadding, c.padding) << c.height;
        EXPECT_DOUBLE_EQ(s.labelPx, c.label) << c.height;
        EXPECT_DOUBLE_EQ(s.pillPadding, c.pillPadding) << c.height;
        EXPECT_DOUBLE_EQ(s.gap, c.gap) << c.height;
    }
}

TEST(ChoicePillsTest, LaysOutPillsOfTheClassHeight) {
    struct Case {
        double height;
        int pillHeight, gap;
    };
    for (const Case& c : {Case{44, 36, 2}, Case{48, 40, 4}, Case{34, 28, 2}}) {
        OrvikChoicePills<Mode> pills(modes(
            Mode::simple, [](const Mode&) {}, c.height));
        pills.setAttribute(Qt::WA_DontShowOnScreen);
        pills.show();
        QApplication::processEvents();
        ASSERT_EQ(pills.pills().size(), 2u);
        EXPECT_EQ(pills.height(), static_cast<int>(c.height));
        QWidget* a = pills.pills()[0];
        QWidget* b = pills.pills()[1];
        EXPECT_EQ(a->height(), c.pillHeight) << c.height;
        EXPECT_EQ(b->x() - a->geometry().right() - 1, c.gap) << c.height;
        const ChoicePillsSizing s = pills.sizing();
        EXPECT_EQ(a->x(), static_cast<int>(s.trackPadding));
        // Width is the label plus the class's padding on both sides.
        EXPECT_GT(a->width(), 2 * s.pillPadding);
    }
    OrvikChoicePills<Mode> small(modes(Mode::simple, {}, 34));
    EXPECT_DOUBLE_EQ(small.labelStyle(false).sizeOr(), orvikType(&small).pxSize(12));
    EXPECT_EQ(small.labelStyle(true).weight, 600);
    EXPECT_EQ(small.labelStyle(false).weight, 500);
    EXPECT_EQ(small.labelStyle(true).color, compact(&small).onFill());
    EXPECT_EQ(small.labelStyle(false).color, compact(&small).inkSoft);
}

TEST(ChoicePillsTest, SelectionKeysAndTaps) {
    std::vector<Mode> got;
    OrvikChoicePills<Mode> pills(modes(
        Mode::advanced, [&](const Mode& m) { got.push_back(m); }, 44));
    pills.setAttribute(Qt::WA_DontShowOnScreen);
    pills.show();
    QApplication::processEvents();
    auto* simple = pills.findChild<QWidget*>("mode.simple");
    auto* advanced = pills.findChild<QWidget*>("mode.advanced");
    ASSERT_NE(simple, nullptr);
    ASSERT_NE(advanced, nullptr);
    EXPECT_FALSE(simple->property("orvikSemanticSelected").toBool());
    EXPECT_TRUE(advanced->property("orvikSemanticSelected").toBool());
    EXPECT_EQ(pills.chosenIndex(), 1);

    QTest::mouseClick(simple, Qt::LeftButton);
    QTest::mouseClick(advanced, Qt::LeftButton);  // the chosen pill reports itself too
    EXPECT_EQ(got, (std::vector<Mode>{Mode::simple, Mode::advanced}));
    EXPECT_EQ(pills.chosenIndex(), 1) << "the caller passes the new value back";
}

TEST(ChoicePillsTest, UnknownValueAndReadOnly) {
    OrvikChoicePills<int> none({.options = {{1, "One"}, {2, "Two"}}, .value = 7, .onChanged = [](const int&) {}});
    EXPECT_FALSE(none.chosenIndex().has_value());
    for (QWidget* p : none.pills()) EXPECT_FALSE(p->property("orvikSemanticSelected").toBool());

    OrvikChoicePills<int> readOnly({.options = {{1, "One"}, {2, "Two"}}, .value = 2});
    readOnly.setAttribute(Qt::WA_DontShowOnScreen);
    readOnly.show();
    QApplication::processEvents();
    EXPECT_TRUE(readOnly.isReadOnly());
    EXPECT_TRUE(readOnly.pills()[1]->property("orvikSemanticSelected").toBool());
    QTest::mouseClick(readOnly.pills()[0], Qt::LeftButton);
    EXPECT_EQ(readOnly.chosenIndex(), 1);
    OrvikChoicePills<int> tappable({.options = {{1, "One"}, {2, "Two"}}, .value = 2, .onChanged = [](const int&) {}});
    EXPECT_EQ(readOnly.sizeHint(), tappable.sizeHint()) << "read-only pills look the same";
    EXPECT_FALSE(readOnly.pills()[0]->property("orvikSemanticButton").toBool());
    EXPECT_TRUE(tappable.pills()[0]->property("orvikSemanticButton").toBool());
}

TEST(FindFieldTest, ClearButtonOrShortcutChip) {
    OrvikTextController text("rec");
    std::vector<QString> changes;
    auto opts = [&] {
        return OrvikFindFieldOptions{.controller = &text,
                                     .hint = "Find a setting",
                                     .onChanged = [&](const QString& s) { changes.push_back(s); },
                                     .shortcutHint = QString("Ctrl F"),
                                     .fieldKey = "find.field",
                                     .clearKey = "find.clear",
                                     .clearLabel = QString("Clear search")};
    };
    {
        OrvikFindField field(opts());
        field.resize(320, 44);
        auto* clear = field.findChild<QWidget*>("find.clear");
        ASSERT_NE(clear, nullptr);
        EXPECT_EQ(clear->accessibleName(), "Clear search");
        EXPECT_EQ(field.shortcutChip(), nullptr);
        EXPECT_EQ(field.findChild<QLineEdit*>("find.field")->text(), "rec");
        QTest::mouseClick(clear, Qt::LeftButton);
        EXPECT_EQ(text.text(), "");
        EXPECT_EQ(changes, std::vector<QString>{""});
        EXPECT_NE(field.clearButton(), nullptr) << "only a rebuild hides the clear button";
    }
    {
        OrvikFindField field(opts());  // rebuilt with the now empty text
        EXPECT_EQ(field.clearButton(), nullptr);
        ASSERT_NE(field.shortcutChip(), nullptr);
        EXPECT_EQ(field.shortcutChip()->accessibleName(), "Ctrl F");
    }
    auto bare = opts();
    bare.shortcutHint.reset();
    OrvikFindField plain(bare);
    EXPECT_EQ(plain.clearButton(), nullptr);
    EXPECT_EQ(plain.shortcutChip(), nullptr);
    EXPECT_EQ(plain.height(), 44);
}

TEST(FindFieldTest, EditsAndSubmitReachCallbacks) {
    OrvikTextController text;
    std::vector<QString> changes, submitted;
    OrvikFindField field({.controller = &text,
                          .hint = "Search name or email",
                          .onChanged = [&](const QString& s) { changes.push_back(s); },
                          .onSubmitted = [&](const QString& s) { submitted.push_back(s); },
                          .fieldKey = "find.users",
                          .height = 40});
    auto* edit = field.findChild<QLineEdit*>("find.users");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->placeholderText(), "Search name or email");
    QTest::keyClicks(edit, "ab");
    EXPECT_EQ(changes, (std::vector<QString>{"a", "ab"})) << "no debounce";
    EXPECT_EQ(text.text(), "ab");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(submitted, std::vector<QString>{"ab"});
    EXPECT_EQ(field.height(), 40);
}

TEST(FindFieldTest, FillsSwapOnACard) {
    OrvikTextController text;
    auto* outside = new OrvikFindField({.controller = &text, .hint = "Find", .shortcutHint = QString("Ctrl F")});
    OrvikOnSurface off(false, outside);
    EXPECT_EQ(outside->fillColor(), compact(outside).surface);
    EXPECT_EQ(outside->chipColor(), compact(outside).sunken);
    auto* inside = new OrvikFindField({.controller = &text, .hint = "Find", .shortcutHint = QString("Ctrl F")});
    OrvikOnSurface on(true, inside);
    EXPECT_EQ(inside->fillColor(), compact(inside).sunken);
    EXPECT_EQ(inside->chipColor(), compact(inside).surface);
    auto* pills = new OrvikChoicePills<int>({.options = {{1, "One"}}, .value = 1});
    OrvikOnSurface card(true, pills);
    EXPECT_EQ(pills->trackColor(), compact(pills).sunken);
}

TEST(DesignKitGallery, ChoicePills) {
    static OrvikTextController filled("receipt");
    static OrvikTextController empty;
    auto build = [] {
        auto* w = new QWidget;
        auto* column = new QVBoxLayout(w);
        for (double h : {48.0, 44.0, 38.0, 34.0})
            column->addWidget(new OrvikChoicePills<Mode>(modes(
                Mode::simple, [](const Mode&) {}, h)));
        column->addWidget(new OrvikChoicePills<int>({.options = {{1, "Sample sale"}, {2, "Last sale"}}, .value = 2}));
        column->addWidget(
            new OrvikFindField({.controller = &empty, .hint = "Find a setting", .shortcutHint = QString("Ctrl F")}));
        column->addWidget(new OrvikFindField(
            {.controller = &filled, .hint = "Find a setting", .clearLabel = QString("Clear search")}));
        return w;
    };
    expectDistinctShots(shootFamily("choice-pills", build, 420));
}

}  // namespace
