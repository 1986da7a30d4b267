#include "shell/page_chrome.hpp"
#include "orvik_ui/shell/page_header_claim.hpp"
#include "orvik_ui/shell/route_scope.hpp"

#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>

using namespace orvik_ui::shell;
using orvik_ui::chrome_actions::OrvikChromeLift;

namespace {

OrvikChromeLift titled(const QString& title) {
    return {.title = title, .onBack = [] {}};
}

TEST(PageHeaderClaimTest, PublishNotifiesOnlyOnEffectiveChange) {
    OrvikPageHeaderClaim claim;
    QSignalSpy spy(&claim, &OrvikPageHeaderClaim::changed);
    int a = 0, b = 0;
    claim.publish(&a, titled("Customers"));
    EXPECT_EQ(spy.count(), 1);
    claim.publish(&a, titled("Customers"));
    EXPECT_EQ(spy.count(), 1) << "look-identical lift by the same header";
    ASSERT_TRUE(claim.lift());
    claim.publish(&b, titled("Customers"));
    EXPECT_EQ(spy.count(), 2) << "another publisher";
    EXPECT_EQ(claim.publisher(), &b);
    claim.publish(&b, titled("Suppliers"));
    EXPECT_EQ(spy.count(), 3);
    EXPECT_EQ(*claim.lift()->title, "Suppliers");

    claim.release(&a);
    EXPECT_EQ(spy.count(), 3) << "not the publisher";
    claim.release(&b);
    EXPECT_EQ(spy.count(), 4);
    EXPECT_FALSE(claim.lift());
    EXPECT_EQ(claim.publisher(), nullptr);
}

TEST(PageHeaderClaimTest, FirstHeaderOnARouteWinsANewerCurrentRouteTakesOver) {
    OrvikPageHeaderClaim claim;
    QSignalSpy spy(&claim, &OrvikPageHeaderClaim::changed);
    OrvikRouteScope list(nullptr), detail(nullptr), dialog(nullptr, OrvikRouteKind::popup);
    int listHeader = 0, secondOnList = 0, detailHeader = 0, nowhere = 0;

    EXPECT_TRUE(claim.reserve(&listHeader, &list));
    EXPECT_TRUE(claim.reserve(&listHeader, &list)) << "the holder may reserve again";
    EXPECT_FALSE(claim.reserve(&secondOnList, &list)) << "same route: first wins";
    EXPECT_FALSE(claim.reserve(&nowhere, nullptr)) << "no route";
    detail.setCurrent(false);
    EXPECT_FALSE(claim.reserve(&detailHeader, &detail)) << "not the current route";
    detail.setCurrent(true);
    list.setCurrent(false);
    EXPECT_TRUE(claim.reserve(&detailHeader, &detail));
    EXPECT_EQ(claim.reserved(), &detailHeader);
    EXPECT_EQ(claim.reservedRoute(), &detail);

    claim.unreserve(&listHeader);
    EXPECT_EQ(claim.reserved(), &detailHeader) << "only the holder unreserves";
    claim.unreserve(&detailHeader);
    EXPECT_EQ(claim.reserved(), nullptr);
    EXPECT_EQ(claim.reservedRoute(), nullptr);
    EXPECT_TRUE(claim.reserve(&nowhere, nullptr)) << "a free slot goes to anyone";
    EXPECT_EQ(spy.count(), 0) << "reserving never notifies";
}

TEST(PageHeaderClaimTest, PhoneBarsAndDispose) {
    OrvikPageHeaderClaim claim;
    QSignalSpy spy(&claim, &OrvikPageHeaderClaim::changed);
    int bar = 0, other = 0, header = 0;
    claim.claimPhoneBars(&bar);
    claim.claimPhoneBars(&bar);
    EXPECT_EQ(spy.count(), 1) << "claiming twice notifies once";
    EXPECT_TRUE(claim.phoneBarsClaimed());
    claim.releasePhoneBars(&other);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_TRUE(claim.phoneBarsClaimed());
    claim.releasePhoneBars(&bar);
    EXPECT_EQ(spy.count(), 2);
    EXPECT_FALSE(claim.phoneBarsClaimed());

    EXPECT_TRUE(claim.reserve(&header, nullptr));
    claim.dispose();
    EXPECT_TRUE(claim.disposed());
    claim.unreserve(&header);
    EXPECT_EQ(claim.reserved(), nullptr) << "a reservation may still be cleared";
    EXPECT_FALSE(claim.reserve(&header, nullptr));
    claim.publish(&header, titled("Late"));
    EXPECT_FALSE(claim.lift());
    claim.claimPhoneBars(&bar);
    EXPECT_FALSE(claim.phoneBarsClaimed());
    EXPECT_EQ(spy.count(), 2);
}

TEST(PageChromeTest, ScopeKeepsOneClaimAndNotifiesOnRealChanges) {
    auto* page = new QLabel("page");
    QWidget a, b;
    OrvikPageChrome chrome({.title = "Stock", .actions = {&a}}, page);
    EXPECT_EQ(OrvikPageChrome::maybeOf(page), &chrome);
    EXPECT_EQ(OrvikPageChrome::maybeOf(&chrome), nullptr);
    OrvikPageHeaderClaim* claim = chrome.claim();
    QSignalSpy spy(&chrome, &OrvikPageChrome::dataChanged);
    chrome.setOptions({.title = "Stock", .actions = {&a}});
    EXPECT_EQ(spy.count(), 0);
    chrome.setOptions({.title = "Stock", .actions = {&b}});
    EXPECT_EQ(spy.count(), 1);
    chrome.setOptions({.title = "Stock", .actions = {&b}, .liftHeaders = false});
    EXPECT_EQ(spy.count(), 2);
    chrome.setOptions({.title = "Items", .actions = {&b}, .liftHeaders = false});
    EXPECT_EQ(spy.count(), 3);
    EXPECT_EQ(chrome.claim(), claim) << "the claim lives as long as the page chrome";
    EXPECT_FALSE(claim->disposed());
}

}  // namespace

#include "shell/page_stats_visible.hpp"

namespace {

TEST(PageStatsVisibleTest, NotifiesOnlyOnChange) {
    auto& provider = orvik_ui::shell::OrvikPageStatsVisible::provider();
    const bool before = provider.value();
    provider.set(false);
    QSignalSpy spy(&provider, &orvik_ui::shell::OrvikPageStatsVisible::changed);
    EXPECT_FALSE(orvik_ui::shell::pageStatsVisibleProvider()) << "hidden until something says otherwise";
    provider.set(true);
    provider.set(true);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_TRUE(orvik_ui::shell::pageStatsVisibleProvider());
    provider.set(before);
}

}  // namespace
