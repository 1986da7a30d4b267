#include "orvik_ui/shell_layout/connection_offline_bar.hpp"
#include "orvik_ui/shell_layout/shell_layout.hpp"
#include "orvik_ui/controls/button.hpp"
#include "orvik_ui/foundation/theme_host.hpp"

#include "support/gallery.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <vector>

using namespace orvik_ui::shell_layout;
using orvik_ui::foundation::OrvikThemeHost;

namespace {

// Remembers what the bar asked for.
struct ConnectionCalls {
    std::vector<QString> opened;
    int retries = 0;
    ConnectionOfflineBarOptions options() {
        return {.openPage = [this](const QString& page) { opened.push_back(page); }, .retry = [this] { ++retries; }};
    }
};

// Sets the language for one test and puts English back after it.
struct ConnectionLanguage {
    explicit ConnectionLanguage(const QString& code) { OrvikThemeHost::global().setLocaleCode(code); }
    ~ConnectionLanguage() { OrvikThemeHost::global().setLocaleCode("en"); }
};

QDateTime connectionLocal(int y, int m, int d, int h, int min) {
    return QDateTime(QDate(y, m, d), QTime(h, min), Qt::LocalTime);
}

void connectionClick(QWidget* w) {
    ASSERT_TRUE(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

TEST(ConnectionOfflineBarTest, ShowsTheStaleSyncBarTheMessageOrNothing) {
    struct Case {
        const char* name;
        ConnectionBarState state;
        ConnectionOfflineBar::Shown shown;
        const char* key;  // the bar on show; none for nothing
    };
    const Case cases[] = {
        {"all is well", {}, ConnectionOfflineBar::Shown::nothing, nullptr},
        {"a message",
         {.message = QString("No internet connection.")},
         ConnectionOfflineBar::Shown::offline,
         "connection.offline.bar"},
        {"stale sync",
         {.stale = ConnectionSyncStale{.waiting = 2}},
         ConnectionOfflineBar::Shown::syncStale,
         "connection.syncStale.bar"},
        {"stale sync wins over the message",
         {.stale = ConnectionSyncStale{}, .message = QString("No internet connection.")},
         ConnectionOfflineBar::Shown::syncStale,
         "connection.syncStale.bar"},
    };
    for (const Case& c : cases) {
        ConnectionCalls calls;
        ConnectionOfflineBar bar(calls.options());
        bar.setState(c.state);
        showWidgetAt(&bar, 900);
        EXPECT_EQ(bar.shown(), c.shown) << c.name;
        const bool offline = bar.findChild<QWidget*>("connection.offline.bar") != nullptr;
        const bool stale = bar.findChild<QWidget*>("connection.syncStale.bar") != nullptr;
        EXPECT_EQ(offline, c.key && QString(c.key) == "connection.offline.bar") << c.name;
        EXPECT_EQ(stale, c.key && QString(c.key) == "connection.syncStale.bar") << c.name;
        if (!c.key) {
            EXPECT_EQ(bar.height(), 0) << c.name << ": an empty box of no size";
        } else {
            EXPECT_GE(bar.height(), 36) << c.name;
            EXPECT_EQ(bar.findChild<QWidget*>(c.key)->width(), 900) << c.name << ": full width";
        }
    }
}

TEST(ConnectionOfflineBarTest, ATapOnTheOfflineBarOpensTheRightPage) {
    for (const bool lanClient : {true, false}) {
        ConnectionCalls calls;
        ConnectionOfflineBar bar(calls.options());
        bar.setState({.message = QString("The hub cannot be reached."), .lanClient = lanClient});
        showWidgetAt(&bar, 700);
        QWidget* strip = bar.findChild<QWidget*>("connection.offline.bar");
        ASSERT_TRUE(strip);
        EXPECT_EQ(strip->height(), 36);
        EXPECT_EQ(strip->accessibleName(), "The hub cannot be reached.");
        // A tap near the left end, away from "Details", still opens the page.
        QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(40, strip->height() / 2));
        EXPECT_EQ(calls.opened, std::vector<QString>{lanClient ? "lan-hosting" : "sync-status"});
        EXPECT_EQ(calls.retries, 0);
    }
}

TEST(ConnectionOfflineBarTest, StaleSyncSentencesInBothLanguages) {
    const QDateTime synced = connectionLocal(2026, 3, 5, 7, 5);
    const QString check =
        "Check this computer's internet connection — sales are saved here and will upload when it "
        "is back.";
    const QString kagua = QString::fromUtf8(
        "Kagua muunganisho wa intaneti wa kompyuta hii — mauzo yamehifadhiwa hapa na yatapakiwa utakaporudi.");
    // Built by a function: GCC misreads the optional inside a braced table.
    const auto stale = [](int waiting, std::optional<QDateTime> last) {
        ConnectionSyncStale value;
        value.waiting = waiting;
        value.lastSynced = std::move(last);
        return value;
    };
    struct Case {
        ConnectionSyncStale stale;
        bool swahili;
        QString text;
    };
    const Case cases[] = {
        {stale(0, std::nullopt), false, "Not syncing with Orvik Cloud. " + check},
        {stale(-3, std::nullopt), false, "Not syncing with Orvik Cloud. " + check},
        {stale(1, std::nullopt), false, QString::fromUtf8("Not syncing with Orvik Cloud · 1 change waiting. ") + check},
        {stale(2, std::nullopt), false,
         QString::fromUtf8("Not syncing with Orvik Cloud · 2 changes waiting. ") + check},
        {stale(0, synced), false, "Not syncing with Orvik Cloud. " + check + " Last synced 5 Mar 2026 07:05."},
        {stale(1, std::nullopt), true,
         QString::fromUtf8("Haisawazishi na Orvik Cloud · badiliko 1 linasubiri. ") + kagua},
        {stale(12, synced), true,
         QString::fromUtf8("Haisawazishi na Orvik Cloud · mabadiliko 12 yanasubiri. ") + kagua +
             " Ilisawazishwa mwisho 5 Mac 2026 07:05."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(connectionSyncStaleText(c.stale, c.swahili), c.text)
            << c.stale.waiting << (c.swahili ? " sw" : " en");
}

TEST(ConnectionOfflineBarTest, StaleBarActionsAndTwoLineMessage) {
    for (const QString code : {"en", "sw"}) {
        ConnectionLanguage language(code);
        ConnectionCalls calls;
        ConnectionOfflineBar bar(calls.options());
        bar.setState({.stale = ConnectionSyncStale{.waiting = 4, .lastSynced = connectionLocal(2026, 3, 5, 18, 30)},
                      .lanClient = true});
        showWidgetAt(&bar, 420);
        auto* retry = bar.findChild<orvik_ui::controls::OrvikButton*>("connection.syncStale.retry");
        auto* details = bar.findChild<orvik_ui::controls::OrvikButton*>("connection.syncStale.details");
        ASSERT_TRUE(retry && details) << code.toStdString();
        EXPECT_EQ(retry->text(), code == "sw" ? "Jaribu tena" : "Try again");
        EXPECT_EQ(details->text(), code == "sw" ? "Maelezo" : "Details");
        connectionClick(retry);
        EXPECT_EQ(calls.retries, 1);
        connectionClick(details);
        EXPECT_EQ(calls.opened, std::vector<QString>{"sync-status"}) << "the stale bar opens sync status, LAN or not";

        QWidget* message = bar.findChild<QWidget*>("connection.syncStale.message");
        ASSERT_TRUE(message);
        EXPECT_EQ(message->accessibleName(), connectionSyncStaleText(*bar.state().stale, code == "sw"));
        const int oneLine = message->heightForWidth(100000);
        EXPECT_NEAR(message->heightForWidth(120), 2 * oneLine, 1) << "two lines";
        EXPECT_EQ(message->heightForWidth(40), message->heightForWidth(120)) << "never more, however narrow";
        EXPECT_GT(message->width(), 0);
        EXPECT_LE(message->height(), bar.height());
    }
}

TEST(ConnectionOfflineBarTest, FollowsTheLanguageAndSitsUnderTheChromeBar) {
    ConnectionCalls calls;
    auto* bar = new ConnectionOfflineBar(calls.options());
    auto* chrome = new QLabel("chrome");
    chrome->setFixedHeight(48);
    auto* page = new QLabel("page");
    OrvikShellLayout layout({.chromeBar = chrome, .page = page, .offlineBar = bar});
    showWidgetAt(&layout, 1000, 600);
    EXPECT_EQ(page->y(), 48) << "nothing to report: no room taken";
    bar->setState({.stale = ConnectionSyncStale{.waiting = 1}});
    QApplication::processEvents();
    EXPECT_EQ(bar->y(), 48);
    EXPECT_EQ(page->y(), 48 + bar->height());
    EXPECT_GT(bar->height(), 0);
    {
        ConnectionLanguage language("sw");
        QApplication::processEvents();
        EXPECT_EQ(layout.findChild<orvik_ui::controls::OrvikButton*>("connection.syncStale.retry")->text(),
                  "Jaribu tena");
    }
    QApplication::processEvents();
    EXPECT_EQ(layout.findChild<orvik_ui::controls::OrvikButton*>("connection.syncStale.retry")->text(), "Try again");
    bar->setState({});
    QApplication::processEvents();
    EXPECT_EQ(page->y(), 48) << "the bar leaves when the problem clears";
}

TEST(DesignKitGallery, ConnectionOfflineBar) {
    for (const QString locale : {"en", "sw"}) {
        auto shots = shootFamily(
            "connection-offline-bar",
            [locale] {
                const bool sw = locale == "sw";
                auto* column = new QWidget;
                auto* l = new QVBoxLayout(column);
                l->setContentsMargins(0, 0, 0, 0);
                l->setSpacing(12);
                auto* offline = new ConnectionOfflineBar({});
                offline->setState(
                    {.message = sw ? QString("Hakuna muunganisho wa intaneti.") : QString("No internet connection.")});
                auto* stale = new ConnectionOfflineBar({});
                stale->setState(
                    {.stale = ConnectionSyncStale{
                         .waiting = 3, .lastSynced = QDateTime(QDate(2026, 3, 5), QTime(7, 5), Qt::LocalTime)}});
                l->addWidget(offline);
                l->addWidget(stale);
                return column;
            },
            720, locale);
        expectDistinctShots(shots);
    }
}

}  // namespace
