#include "motion/landed_list.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/kit/kit_text.hpp"

#include "support/gallery.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>

using namespace orvik_ui::foundation;
using namespace orvik_ui::kit;
using namespace orvik_ui::motion;

namespace {

std::vector<OrvikLandedChild> kids(const QStringList& keys) {
    std::vector<OrvikLandedChild> out;
    for (const QString& k : keys) {
        auto* l = new QLabel("Line " + k);
        l->setFixedHeight(30);
        out.push_back({k, l});
    }
    return out;
}

class LandedListTest : public ::testing::Test {
  protected:
    void SetUp() override { OrvikThemeHost::global().setReducedMotion(false); }
    void TearDown() override { OrvikThemeHost::global().setReducedMotion(false); }
    OrvikLandedList* make(const QStringList& keys, OrvikLandedListOptions o = {}) {
        list_ = std::make_unique<OrvikLandedList>(kids(keys), std::move(o));
        list_->setAttribute(Qt::WA_DontShowOnScreen);
        list_->resize(300, 200);
        list_->show();
        QApplication::processEvents();
        return list_.get();
    }
    std::unique_ptr<OrvikLandedList> list_;
};

TEST_F(LandedListTest, InitialChildrenDoNotAnimate) {
    auto* l = make({"A", "B"});
    EXPECT_EQ(l->shownKeys(), (QStringList{"A", "B"}));
    EXPECT_EQ(l->entry("A")->sizeValue(), 1);
    EXPECT_EQ(l->entry("A")->washValue(), 0);
}

// An entry lays its child out at the child's own height limits, not only its hint.
TEST_F(LandedListTest, EntryKeepsTheChildsFixedHeight) {
    std::vector<OrvikLandedChild> children;
    auto* tall = new KitText("Sukari", [](const QWidget* w) { return orvikType(w).px(14); });
    tall->setFixedHeight(40);
    auto* capped = new QWidget;
    capped->setMaximumHeight(12);
    capped->setMinimumWidth(10);
    children.push_back({"tall", tall});
    children.push_back({"capped", capped});
    list_ = std::make_unique<OrvikLandedList>(std::move(children));
    list_->setAttribute(Qt::WA_DontShowOnScreen);
    list_->resize(300, 200);
    list_->show();
    QApplication::processEvents();
    ASSERT_LT(tall->sizeHint().height(), 40);
    EXPECT_EQ(list_->entry("tall")->sizeHint().height(), 40);
    EXPECT_EQ(tall->height(), 40);
    EXPECT_LE(list_->entry("capped")->sizeHint().height(), 12);
}

TEST_F(LandedListTest, RemovedEntryKeepsItsPlaceThenGoes) {
    auto* l = make({"A", "B", "C"}, {.exit = OrvikLandedExit::slideRight});
    l->setChildren(kids({"A", "C"}));
    EXPECT_EQ(l->shownKeys(), (QStringList{"A", "B", "C"}));
    EXPECT_TRUE(l->entry("B")->leaving());
    EXPECT_TRUE(QTest::qWaitFor([&] { return l->entry("B") && l->entry("B")->slideOffset() > 0; }, 1000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return l->shownKeys() == QStringList({"A", "C"}); }, 2000));
}

TEST_F(LandedListTest, LeavingEntriesKeepTheirOrder) {
    auto* l = make({"A", "B", "C", "D"});
    l->setChildren(kids({"D"}));
    EXPECT_EQ(l->shownKeys(), (QStringList{"A", "B", "C", "D"}));
    auto* m = make({"A", "B"});
    m->setChildren(kids({"B", "X"}));
    EXPECT_EQ(m->shownKeys(), (QStringList{"A", "B", "X"}));
    EXPECT_TRUE(m->entry("A")->leaving());
    EXPECT_LT(m->entry("X")->sizeValue(), 1);  // grows open
    EXPECT_GT(m->entry("X")->washValue(), 0);
    EXPECT_FALSE(m->entry("X")->pulsing());
}

TEST_F(LandedListTest, KeyComingBackDuringItsExitStays) {
    auto* l = make({"A", "B"}, {.exit = OrvikLandedExit::slideRight});
    l->setChildren(kids({"A"}));
    QTest::qWait(60);
    l->setChildren(kids({"A", "B"}));
    OrvikLandedEntry* b = l->entry("B");
    EXPECT_FALSE(b->leaving());
    EXPECT_EQ(b->slideOffset(), 0);  // the sideways shift drops at once
    EXPECT_EQ(b->washValue(), 0);    // no second arrival
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return l->entry("B")->sizeValue() == 1 && l->entry("B")->showValue() == 1; }, 2000));
    EXPECT_EQ(l->shownKeys(), (QStringList{"A", "B"}));
    EXPECT_NEAR(l->entry("B")->sizeValue(), 1, 1e-9);
    EXPECT_NEAR(l->entry("B")->showValue(), 1, 1e-9);
}

TEST_F(LandedListTest, NewIdentityReplacesQuietly) {
    auto* l = make({"A", "B"});
    l->setChildren(kids({"C"}), QVariant("checkout-2"));
    EXPECT_EQ(l->shownKeys(), QStringList{"C"});
    EXPECT_EQ(l->entry("C")->sizeValue(), 1);
    EXPECT_EQ(l->entry("C")->washValue(), 0);
}

TEST_F(LandedListTest, ReducedMotionAppearsAndVanishesAtOnce) {
    auto* l = make({"A", "B"});
    OrvikThemeHost::global().setReducedMotion(true);
    l->setChildren(kids({"A", "X"}));
    EXPECT_EQ(l->shownKeys(), (QStringList{"A", "X"}));
    EXPECT_EQ(l->entry("X")->sizeValue(), 1);
}

TEST_F(LandedListTest, PulseOnlyForListedNewKeys) {
    auto* l = make({"A"}, {.pulse = {"P"}});
    l->setChildren(kids({"A", "P"}));
    EXPECT_TRUE(l->entry("P")->pulsing());
    EXPECT_FALSE(l->entry("A")->pulsing());
    // Watched over the pulse rather than sampled once: a loaded machine fires it late.
    double largest = 0;
    QElapsedTimer watch;
    watch.start();
    while (watch.elapsed() < 400) {
        QTest::qWait(4);
        largest = std::max(largest, l->entry("P")->pulseScale());
    }
    EXPECT_GT(largest, 1.0);
    EXPECT_LE(largest, 1.03 + 1e-9);
}

TEST_F(LandedListTest, DefaultWashColour) {
    auto* l = make({"A"});
    const OrvikCompactTokens& t = compact(l);
    QColor want = lerpColor(t.sunken, t.ink, 0.05);
    want.setAlphaF(want.alphaF() * 0.9f);
    EXPECT_EQ(l->washColorFor(), want);
}

TEST_F(LandedListTest, BuilderWrapsTheEntriesAndKeepsTheirState) {
    int builds = 0;
    auto* l = make({"A", "B"}, {.builder = [&](const std::vector<QWidget*>& entries) {
                       ++builds;
                       auto* box = new QWidget;
                       box->setObjectName("wrapper");
                       auto* col = new QVBoxLayout(box);
                       for (QWidget* e : entries) col->addWidget(e);
                       return box;
                   }});
    EXPECT_EQ(builds, 1);
    OrvikLandedEntry* a = l->entry("A");
    l->setChildren(kids({"A", "B", "C"}));
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(l->entry("A"), a);  // the same entry, re-wrapped
    EXPECT_EQ(a->parentWidget()->objectName(), "wrapper");
    EXPECT_LT(l->entry("C")->sizeValue(), 1);
}

TEST_F(LandedListTest, ChildWithoutKeyIsRefused) {
    auto* l = make({"A"});
    EXPECT_THROW(l->setChildren({{"", new QLabel("x")}}), std::invalid_argument);
}

}  // namespace

namespace {

TEST(DesignKitGallery, LandedList) {
    OrvikThemeHost::global().setReducedMotion(true);
    auto build = [] {
        std::vector<OrvikLandedChild> children;
        for (const char* name : {"Sugar 1 kg", "Maize flour 2 kg", "Cooking oil 1 l"}) {
            auto* row = new QLabel(QString("  ") + name);
            row->setFixedHeight(40);
            children.push_back({name, row});
        }
        return new OrvikLandedList(std::move(children));
    };
    expectDistinctShots(shootFamily("landed-list", build, 320));
    OrvikThemeHost::global().setReducedMotion(false);
}

// The same family in Swahili, with rows as a Swahili screen passes them.
TEST(DesignKitGallery, LandedListSwahili) {
    OrvikThemeHost::global().setReducedMotion(true);
    auto build = [] {
        std::vector<OrvikLandedChild> children;
        for (const char* name : {"Sukari kilo 1", "Unga wa mahindi kilo 2", "Mafuta ya kupikia lita 1"}) {
            auto* row = new KitText(QString::fromUtf8(name),
                                    [](const QWidget* w) { return orvikType(w).px(14).withColor(compact(w).ink); });
            row->setFixedHeight(40);
            children.push_back({name, row});
        }
        return new OrvikLandedList(std::move(children));
    };
    const auto shots = shootFamily("landed-list", build, 320, "sw");
    expectDistinctShots(shots);
    EXPECT_TRUE(shots.first.path.endsWith("landed-list-light-sw.png"));
    OrvikThemeHost::global().setReducedMotion(false);
}

}  // namespace
