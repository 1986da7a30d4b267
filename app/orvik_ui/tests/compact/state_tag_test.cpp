#include "orvik_ui/compact/state_tag.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/scopes.hpp"
#include "orvik_ui/foundation/theme_host.hpp"

#include "support/gallery.hpp"

#include <gtest/gtest.h>

#include <QHBoxLayout>

using namespace orvik_ui::compact;
using namespace orvik_ui::foundation;

namespace {

TEST(StateTagTest, ColoursByToneAndWaiting) {
    const OrvikCompactTokens& t = OrvikCompactTokens::light();
    struct Case {
        StateTone tone;
        bool waiting;
        QColor fill, text;
    };
    const Case cases[] = {
        {StateTone::up, false, t.goodTint, t.accentInk},  {StateTone::down, false, t.badTint, t.bad},
        {StateTone::muted, false, t.surface, t.inkSoft},  {StateTone::pending, false, t.surface, t.inkSoft},
        {StateTone::up, true, t.waitTint(), t.waitInk()}, {StateTone::down, true, t.waitTint(), t.waitInk()},
    };
    for (const Case& c : cases) {
        StateTag tag("Synced", {.tone = c.tone, .waiting = c.waiting});
        EXPECT_EQ(tag.fillColor(), c.fill) << toString(c.tone).toStdString();
        EXPECT_EQ(tag.textColor(), c.text) << toString(c.tone).toStdString();
    }
    auto* inner = new StateTag("Muted");
    OrvikOnSurface card(true, inner);
    EXPECT_EQ(inner->fillColor(), t.sunken);
}

TEST(StateTagTest, DenseSize) {
    StateTag dense("Open", {.dense = true, .key = "tag.open"});
    StateTag normal("Open");
    EXPECT_EQ(dense.height(), 19);
    EXPECT_EQ(normal.height(), 22);
    EXPECT_EQ(dense.objectName(), "tag.open");
    EXPECT_LT(dense.sizeHint().width(), normal.sizeHint().width());
}

TEST(DesignKitGallery, StateTags) {
    auto build = [] {
        auto* w = new QWidget;
        auto* row = new QHBoxLayout(w);
        row->addWidget(new StateTag("Synced", {.tone = StateTone::up}));
        row->addWidget(new StateTag("Waiting", {.waiting = true}));
        row->addWidget(new StateTag("Offline", {.tone = StateTone::down}));
        row->addWidget(new StateTag("Draft", {.dense = true}));
        row->addStretch(1);
        return w;
    };
    expectDistinctShots(shootFamily("state-tags", build, 360));
}

}  // namespace
