#include "compact/illustrated_empty_state.hpp"
#include "compact/status_card.hpp"
#include "orvik_ui/compact/state_tag.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/motion/pressable.hpp"
#include "orvik_ui/pictures/illustration.hpp"

#include "support/gallery.hpp"

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

using namespace orvik_ui::compact;
using namespace orvik_ui::pictures;

namespace {

int opaquePixels(const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += qAlpha(img.pixel(x, y)) > 0;
    return n;
}

TEST(IllustrationTest, NamesAssetsAndPictures) {
    struct Case {
        OrvikIllustration illustration;
        const char* name;
        const char* base;
    };
    const Case cases[] = {
        {OrvikIllustration::emptyInventory, "OrvikIllustration.emptyInventory", "orvik-empty-inventory-3d"},
        {OrvikIllustration::payments, "OrvikIllustration.payments", "orvik-payments-3d"},
        {OrvikIllustration::offlineSync, "OrvikIllustration.offlineSync", "orvik-offline-sync-3d"},
        {OrvikIllustration::invoices, "OrvikIllustration.invoices", "orvik-invoices-3d"},
        {OrvikIllustration::emptyReports, "OrvikIllustration.emptyReports", "orvik-empty-reports-3d"},
    };
    std::vector<QImage> images;
    for (const Case& c : cases) {
        EXPECT_EQ(toString(c.illustration), c.name);
        EXPECT_EQ(baseNameOf(c.illustration), c.base);
        EXPECT_EQ(assetPathOf(c.illustration), QString("packages/orvik_ui/assets/illustrations/") + c.base + ".webp");
        const QImage img = orvikIllustrationImage(c.illustration, 120);
        EXPECT_EQ(img.size(), QSize(120, 120));
        EXPECT_GT(opaquePixels(img), 120 * 120 / 10) << c.name;
        EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0) << "transparent around the picture";
        for (const QImage& other : images) EXPECT_NE(img, other) << c.name;
        images.push_back(img);
    }
    // Sharp on high-density screens.
    EXPECT_EQ(orvikIllustrationImage(OrvikIllustration::payments, 48, 2).size(), QSize(96, 96));
    OrvikIllustrationView view(OrvikIllustration::invoices, 110);
    EXPECT_EQ(view.size(), QSize(110, 110));
    EXPECT_TRUE(view.property("orvikAccessibilityHidden").toBool());

    QDir().mkpath(QStringLiteral(ORVIK_UI_ARTIFACTS_DIR));
    QImage sheet(5 * 130, 130, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::white);
    {
        QPainter p(&sheet);
        for (std::size_t i = 0; i < images.size(); ++i) p.drawImage(QPointF(i * 130 + 5, 5), images[i]);
    }
    EXPECT_TRUE(sheet.save(QStringLiteral(ORVIK_UI_ARTIFACTS_DIR "/illustrations.png")));
}

TEST(StatusCardTest, TapsOnlyWithCallback) {
    int taps = 0;
    StatusCard card({.title = "Synced",
                     .subtitle = "2 minutes ago",
                     .illustration = OrvikIllustration::offlineSync,
                     .tag = new StateTag("Online", {.tone = StateTone::up}),
                     .onTap = [&] { ++taps; }});
    card.resize(360, card.sizeHint().height());
    QTest::mouseClick(card.pressable(), Qt::LeftButton);
    EXPECT_EQ(taps, 1);
    EXPECT_DOUBLE_EQ(card.pressable()->options().pressedScale, 0.97);
    EXPECT_NE(card.findChild<QWidget*>("status.title"), nullptr);
    StatusCard still({.title = "Offline", .subtitle = "Waiting"});
    EXPECT_FALSE(still.pressable()->isInteractive());
}

TEST(DesignKitGallery, StatusCardsAndEmptyState) {
    auto build = [] {
        auto* w = new QWidget;
        auto* column = new QVBoxLayout(w);
        column->addWidget(new StatusCard({.title = "All sales synced",
                                          .subtitle = "Last sync 2 minutes ago",
                                          .illustration = OrvikIllustration::offlineSync,
                                          .tag = new StateTag("Online", {.tone = StateTone::up}),
                                          .onTap = [] {}}));
        column->addWidget(new IllustratedEmptyState(OrvikIllustration::emptyInventory, "No sales yet",
                                                    "Sales you <b>complete</b> on this till show here.", 110));
        return w;
    };
    expectDistinctShots(shootFamily("status-card", build, 380));
    auto* probe = new IllustratedEmptyState(OrvikIllustration::payments, "T", "M", 150);
    EXPECT_EQ(probe->findChild<OrvikIllustrationView*>()->size(), QSize(150, 150));
    EXPECT_EQ(probe->findChild<QLabel*>("empty.message")->text(), "M");
    delete probe;
}

}  // namespace
