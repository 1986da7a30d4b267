#include "menu/orvik_menu.hpp"
#include "orvik_ui/chrome_actions/chrome_action.hpp"
#include "chrome_actions/chrome_button.hpp"
#include "orvik_ui/chrome_actions/chrome_fit.hpp"
#include "chrome_actions/chrome_text_widths.hpp"
#include "orvik_ui/compact/compact_chip.hpp"
#include "orvik_ui/compact/state_tag.hpp"
#include "orvik_ui/foundation/theme_host.hpp"

#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QLabel>

#include <memory>

using namespace orvik_ui::chrome_actions;
using orvik_ui::compact::CompactChip;
using orvik_ui::compact::StateTag;
using orvik_ui::compact::StateTone;
using orvik_ui::menu::OrvikMenu;
using orvik_ui::menu::OrvikMenuItem;

namespace {

std::vector<OrvikMenuItem> twoEntries(bool firstEnabled = true) {
    return {{.label = "Print", .action = [] {}, .enabled = firstEnabled, .key = "m.print"},
            {.label = "Email", .action = [] {}, .enabled = false, .key = "m.email"}};
}

TEST(ChromeActionDescribeTest, TurnsActionViewsIntoActions) {
    int taps = 0;
    OrvikChromeButton button({.key = "k.save",
                              .label = "Save",
                              .icon = char32_t(0xE06C),
                              .onPressed = [&] { ++taps; },
                              .overflow = true,
                              .primary = true});
    auto a = OrvikChromeAction::describe(&button);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->key, "k.save");
    EXPECT_EQ(a->label, "Save");
    EXPECT_TRUE(a->primary);
    EXPECT_TRUE(a->overflow);
    a->onPressed();
    EXPECT_EQ(taps, 1);

    CompactChip plain("Export", {.icon = char32_t(0xE06C), .key = "chip.export", .onTap = [] {}, .selected = true});
    auto c = OrvikChromeAction::describe(&plain);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->label, "Export");
    EXPECT_EQ(c->key, "chip.export");
    EXPECT_TRUE(c->primary) << "a selected chip is the page's main action";
    EXPECT_FALSE(c->overflow);

    // Chips that draw more than a label stay in the page.
    CompactChip empty("");
    CompactChip counted("Open", {.count = QString("3")});
    CompactChip dotted("Open", {.dot = QColor(Qt::red)});
    CompactChip figure("12", {.figure = true});
    CompactChip valued("Sort", {.value = QString("Name")});
    QLabel label("Not an action");
    for (const QWidget* w : std::initializer_list<const QWidget*>{&empty, &counted, &dotted, &figure, &valued, &label})
        EXPECT_FALSE(OrvikChromeAction::describe(w)) << w->metaObject()->className();
}

TEST(ChromeActionDescribeTest, MenusDescribeThroughTheirTrigger) {
    OrvikMenu menu(twoEntries(), new OrvikChromeButton({.key = "b.more", .label = "Share"}), {.key = ""});
    auto m = OrvikChromeAction::describe(&menu);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->key, "b.more") << "the trigger's key when the menu has none";
    EXPECT_EQ(m->label, "Share");
    ASSERT_TRUE(m->items);
    EXPECT_EQ(m->items->size(), 2u);
    EXPECT_FALSE(m->onPressed);

    OrvikMenu keyed(twoEntries(), new OrvikChromeButton({.label = "Share"}), {.key = "menu.share"});
    EXPECT_EQ(OrvikChromeAction::describe(&keyed)->key, "menu.share");

    OrvikMenu searchable(twoEntries(), new OrvikChromeButton({.label = "Find"}), {.searchable = true});
    EXPECT_FALSE(OrvikChromeAction::describe(&searchable));

    auto* inner = new OrvikMenu(twoEntries(), new OrvikChromeButton({.label = "Inner"}));
    OrvikMenu nested(twoEntries(), inner);
    EXPECT_FALSE(OrvikChromeAction::describe(&nested)) << "a trigger that is itself a menu action";
}

TEST(ChromeActionTest, EnabledKeyAndEntries) {
    struct Case {
        const char* name;
        OrvikChromeAction action;
        bool enabled;
    };
    const Case cases[] = {
        {"handler", {.label = "A", .onPressed = [] {}}, true},
        {"no handler", {.label = "A"}, false},
        {"no entry enabled", {.label = "A", .onPressed = [] {}, .items = twoEntries(false)}, false},
        {"one entry enabled", {.label = "A", .items = twoEntries(true)}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(c.action.enabled(), c.enabled) << c.name;

    const OrvikChromeAction plain{.label = "Refund", .icon = char32_t(0xE06C)};
    EXPECT_EQ(plain.chromeKey(), "chrome.Refund");
    const auto entries = plain.menuItems();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].label, "Refund");
    EXPECT_EQ(entries[0].key, "chrome.Refund");
    EXPECT_FALSE(entries[0].enabled);
    EXPECT_FALSE(entries[0].keepsOpen);
    ASSERT_TRUE(entries[0].action) << "a do-nothing handler";
    entries[0].action();
    EXPECT_EQ((OrvikChromeAction{.key = "x", .label = "Refund"}).chromeKey(), "x");
}

OrvikChromeLift baseLift() {
    return {.title = QString("Invoice 12"),
            .subtitle = QString("Due today"),
            .statusColor = QColor(Qt::green),
            .onBack = [] {},
            .actions = {{.label = "Send", .icon = char32_t(0xE06C), .onPressed = [] {}},
                        {.label = "More", .items = twoEntries()}},
            .moreItems = twoEntries(),
            .moreKey = "more.key"};
}

TEST(ChromeLiftTest, SameAsComparesWhatTheBarDraws) {
    const OrvikChromeLift a = baseLift();
    EXPECT_TRUE(a.sameAs(baseLift())) << "new callbacks only";

    struct Case {
        const char* name;
        std::function<void(OrvikChromeLift&)> change;
    };
    const Case cases[] = {
        {"title", [](OrvikChromeLift& l) { l.title = QString("Invoice 13"); }},
        {"subtitle", [](OrvikChromeLift& l) { l.subtitle.reset(); }},
        {"status colour", [](OrvikChromeLift& l) { l.statusColor = QColor(Qt::red); }},
        {"back presence", [](OrvikChromeLift& l) { l.onBack = nullptr; }},
        {"action label", [](OrvikChromeLift& l) { l.actions[0].label = "Resend"; }},
        {"action icon", [](OrvikChromeLift& l) { l.actions[0].icon.reset(); }},
        {"action primary", [](OrvikChromeLift& l) { l.actions[0].primary = true; }},
        {"action enabled", [](OrvikChromeLift& l) { l.actions[0].onPressed = nullptr; }},
        {"item enabled", [](OrvikChromeLift& l) { (*l.actions[1].items)[0].enabled = false; }},
        {"item key", [](OrvikChromeLift& l) { l.moreItems[1].key = "other"; }},
        {"more key", [](OrvikChromeLift& l) { l.moreKey.clear(); }},
        {"action count", [](OrvikChromeLift& l) { l.actions.pop_back(); }},
    };
    for (const Case& c : cases) {
        OrvikChromeLift b = baseLift();
        c.change(b);
        EXPECT_FALSE(a.sameAs(b)) << c.name;
    }
    OrvikChromeLift handlersOnly = baseLift();
    handlersOnly.moreItems[0].action = [] {};
    handlersOnly.moreItems[0].keepsOpen = true;
    EXPECT_TRUE(a.sameAs(handlersOnly)) << "handlers and keepsOpen are not compared";
}

TEST(ChromeLiftTest, TagRule) {
    StateTag paid("Paid", {.tone = StateTone::up});
    StateTag paidAgain("Paid", {.tone = StateTone::up});
    StateTag late("Paid", {.tone = StateTone::down});
    EXPECT_TRUE(orvikSameTag(&paid, &paidAgain));
    EXPECT_FALSE(orvikSameTag(&paid, &late));
    EXPECT_FALSE(orvikSameTag(&paid, nullptr));
    EXPECT_TRUE(orvikSameTag(nullptr, nullptr));

    QWidget emptyBox, sameSize, otherSize, boxWithChild;
    emptyBox.setFixedSize(20, 10);
    sameSize.setFixedSize(20, 10);
    otherSize.setFixedSize(30, 10);
    boxWithChild.setFixedSize(20, 10);
    new QLabel("x", &boxWithChild);
    EXPECT_TRUE(orvikSameTag(&emptyBox, &sameSize));
    EXPECT_TRUE(orvikSameTag(&emptyBox, &boxWithChild)) << "the new box's child is not looked at";
    EXPECT_FALSE(orvikSameTag(&boxWithChild, &sameSize)) << "an old box with a child never matches";
    EXPECT_FALSE(orvikSameTag(&emptyBox, &otherSize));

    QLabel one("Tag"), two("Tag");
    EXPECT_FALSE(orvikSameTag(&one, &two)) << "other kinds always repaint";
    EXPECT_FALSE(orvikSameTag(&one, &paid));

    auto row = [](StateTone tone) {
        auto* w = new QWidget;
        auto* l = new QHBoxLayout(w);
        l->addWidget(new StateTag("Open", {.tone = tone}));
        l->addWidget(new StateTag("Late", {.tone = StateTone::down}));
        return std::unique_ptr<QWidget>(w);
    };
    auto r1 = row(StateTone::up), r2 = row(StateTone::up), r3 = row(StateTone::pending);
    EXPECT_TRUE(orvikSameTag(r1.get(), r2.get()));
    EXPECT_FALSE(orvikSameTag(r1.get(), r3.get()));

    OrvikChromeLift withTag = baseLift();
    withTag.tag = &one;
    OrvikChromeLift withOtherTag = baseLift();
    withOtherTag.tag = &one;
    EXPECT_TRUE(withTag.sameAs(withOtherTag)) << "the very same view";
    withOtherTag.tag = &two;
    EXPECT_FALSE(withTag.sameAs(withOtherTag));
}

TEST(ChromeFitTest, DropsActionsThenPrimaryThenSearch) {
    struct Case {
        const char* name;
        std::vector<double> fixed;
        std::optional<double> primary, search;
        std::vector<double> actions;
        double available, least, wanted;
        OrvikChromeFit expected;
    };
    const std::vector<double> four{100, 100, 100, 100};
    const Case cases[] = {
        {"all four fit", {}, {}, {}, four, 800, 120, 300, {360, false, false, 4}},
        {"exactly fits", {}, {}, {}, four, 740, 120, 300, {300, false, false, 4}},
        {"one leaves", {}, {}, {}, four, 739, 120, 300, {409, false, false, 3}},
        {"primary turns round after the actions", {}, 120.0, {}, {100}, 400, 120, 300, {356, true, false, 0}},
        {"search last", {44}, 120.0, 250.0, {100}, 500, 120, 300, {358, true, true, 0}},
        {"search pill kept", {}, 120.0, 250.0, {100}, 650, 120, 300, {346, true, false, 0}},
        {"nothing fits: least title", {44}, 120.0, 250.0, four, 200, 120, 300, {120, true, true, 0}},
        {"nothing fits: remainder over least", {}, {}, 250.0, four, 400, 120, 400, {356, false, true, 0}},
        {"no controls at all", {}, {}, {}, {}, 100, 120, 300, {120, false, false, 0}},
    };
    for (const Case& c : cases) {
        const OrvikChromeFit f = fitChromeBar(c.fixed, c.primary, c.search, c.actions, c.available, c.least, c.wanted);
        EXPECT_DOUBLE_EQ(f.titleWidth, c.expected.titleWidth) << c.name;
        EXPECT_EQ(f.primaryRound, c.expected.primaryRound) << c.name;
        EXPECT_EQ(f.searchRound, c.expected.searchRound) << c.name;
        EXPECT_EQ(f.shown, c.expected.shown) << c.name;
    }
}

TEST(ChromeTextWidthsTest, MemoisesAndEmptiesPastTheLimit) {
    OrvikChromeTextWidths::clear();
    const auto style = orvik_ui::foundation::orvikType(nullptr).px(12.5).withWeight(600);
    const double w = OrvikChromeTextWidths::of("Save", style);
    EXPECT_GT(w, 10);
    EXPECT_DOUBLE_EQ(w, OrvikChromeTextWidths::measure("Save", style));
    EXPECT_EQ(OrvikChromeTextWidths::size(), 1);
    EXPECT_DOUBLE_EQ(OrvikChromeTextWidths::of("Save", style), w);
    EXPECT_EQ(OrvikChromeTextWidths::size(), 1) << "a hit adds nothing";
    EXPECT_GT(OrvikChromeTextWidths::of("Save", style, 1.5), w) << "the scaler is part of the key";
    EXPECT_EQ(OrvikChromeTextWidths::size(), 2);
    for (int i = OrvikChromeTextWidths::size(); i < OrvikChromeTextWidths::kLimit + 1; ++i)
        OrvikChromeTextWidths::of(QString("label %1").arg(i), style);
    EXPECT_EQ(OrvikChromeTextWidths::size(), 513);
    OrvikChromeTextWidths::of("Save", style);
    EXPECT_EQ(OrvikChromeTextWidths::size(), 1) << "the next measurement starts from an empty memo";
}

}  // namespace
