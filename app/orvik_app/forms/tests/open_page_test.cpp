// Opening pages by id: rights, overlays, record pages and tabs.
#include "orvik_ui/controls/toast.hpp"
#include "orvik_ui/form_overlay/modal_route.hpp"
#include "forms/open_form_overlay.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "tabs/tabs_controller.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

using namespace orvik_app::forms;
using orvik_app::tabs::TabsController;
namespace fo = orvik_ui::form_overlay;

namespace {

struct OpenStage {
    QWidget window;
    TabsController tabs{QStringLiteral("/app/home")};
    orvik_app::tab_leave_guard::TabLeaveGuards guards;
    QStringList shown;
    QStringList refused;  // ids the role may not open
    QStringList editedCustomers;
    std::vector<PurchaseOrderRef> orders{{QStringLiteral("po-1"), QStringLiteral("PO-0001")}};

    OpenStage() {
        orvik_ui::foundation::OrvikThemeHost::global().setReducedMotion(true);
        new orvik_ui::controls::OrvikNoticeHost(&window);
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.resize(1000, 700);
        window.show();
    }
    ~OpenStage() {
        for (auto* route : window.findChildren<fo::OrvikModalRoute*>()) delete route;
        orvik_ui::foundation::OrvikThemeHost::global().setReducedMotion(false);
    }
    PageOpener opener() {
        PageOpener o;
        o.context = &window;
        o.navigator = {&tabs, &guards, [this](const QString& location) { shown << location; }};
        o.allows = [this](const QString& id) { return !refused.contains(id); };
        o.openCustomerEditPage = [this](const QString& id) { editedCustomers << id; };
        o.purchaseOrders = [this] { return orders; };
        return o;
    }
    fo::OrvikModalRoute* overlay() const { return fo::orvikTopmostRoute(&window); }
    int overlays() const {
        int n = 0;
        for (auto* route : window.findChildren<fo::OrvikModalRoute*>()) n += route->closing() ? 0 : 1;
        return n;
    }
    void settle() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }
};

}  // namespace

TEST(OpenOrvikPage, OverlaySetHoldsTwelvePages) {
    const QStringList overlays{"pos-requisition", "new-requisition",  "new-customer",         "new-supplier",
                               "edit-supplier",   "product-category", "new-product-category", "new-location",
                               "new-sublocation", "new-product",      "edit-product",         "stock-adjustment"};
    for (const QString& id : overlays) EXPECT_TRUE(pageOpensAsOverlay(id)) << id.toStdString();
    for (const char* id : {"supplier-payment", "receive-stock", "new-sales-order", "customer-list", "edit-customer"})
        EXPECT_FALSE(pageOpensAsOverlay(QString::fromUtf8(id))) << id;
}

TEST(OpenOrvikPage, FormsOpenAsOverlaysAndPagesAsTabs) {
    struct Case {
        const char* page;
        std::optional<QString> record;
        const char* overlayTitle;  // null: opens a tab
        const char* location;      // the tab's location, when it opens one
    };
    const std::vector<Case> cases{
        {"new-customer", std::nullopt, "New customer", nullptr},
        {"new-supplier", std::nullopt, "New supplier", nullptr},
        {"edit-supplier", QStringLiteral("s1"), "Edit supplier", nullptr},
        {"new-product", std::nullopt, "New product", nullptr},
        {"edit-product", QStringLiteral("p1"), "Edit product", nullptr},
        {"stock-adjustment", std::nullopt, "Add stock", nullptr},
        {"supplier-payment", QStringLiteral("po-1"), "Record payment", nullptr},
        {"supplier-payment", std::nullopt, nullptr, "/app/purchasing/payments/new"},
        {"receive-stock", std::nullopt, nullptr, "/app/purchasing/receiving"},
        {"sales-order-list-unpaid", std::nullopt, nullptr, "/app/sales/orders?view=unpaid"},
    };
    for (const Case& c : cases) {
        OpenStage s;
        openOrvikPage(s.opener(), QString::fromUtf8(c.page), c.record);
        s.settle();
        if (c.overlayTitle) {
            ASSERT_EQ(s.overlays(), 1) << c.page;
            auto* frame = s.overlay()->findChild<QWidget*>(QStringLiteral("page.frame"));
            ASSERT_NE(frame, nullptr) << c.page;
            EXPECT_EQ(frame->property("title").toString(), QString::fromUtf8(c.overlayTitle)) << c.page;
            EXPECT_EQ(frame->property("recordId").toString(), c.record.value_or(QString())) << c.page;
            EXPECT_TRUE(s.tabs.state().tabs.empty()) << c.page;
        } else {
            EXPECT_EQ(s.overlays(), 0) << c.page;
            EXPECT_EQ(s.shown, QStringList{QString::fromUtf8(c.location)}) << c.page;
            EXPECT_EQ(s.tabs.state().activeId, QString::fromUtf8(c.page)) << c.page;
        }
    }
}

TEST(OpenOrvikPage, RecordPagesAndRefusals) {
    OpenStage s;
    // The receiving page of one order is labelled after its number, and reused.
    openOrvikPage(s.opener(), QStringLiteral("receive-stock"), QStringLiteral("po-1"));
    openOrvikPage(s.opener(), QStringLiteral("receive-stock"), QStringLiteral("po-1"));
    ASSERT_EQ(s.tabs.state().tabs.size(), 1u);
    EXPECT_EQ(s.tabs.state().tabs[0].id, QStringLiteral("receive-po-1"));
    EXPECT_EQ(s.tabs.state().tabs[0].label, QStringLiteral("Receive PO-0001"));
    EXPECT_EQ(s.shown.last(), QStringLiteral("/app/purchasing/receiving/po-1"));
    openOrvikPage(s.opener(), QStringLiteral("receive-stock"), QStringLiteral("po-9"));
    EXPECT_EQ(s.tabs.state().tabs.back().label, QStringLiteral("Receive "));

    // The customer's edit page opens in place; without an id nothing opens.
    openOrvikPage(s.opener(), QStringLiteral("edit-customer"), QStringLiteral("c7"));
    EXPECT_EQ(s.editedCustomers, QStringList{"c7"});
    const size_t tabsBefore = s.tabs.state().tabs.size();
    openOrvikPage(s.opener(), QStringLiteral("edit-customer"));
    openOrvikPage(s.opener(), QStringLiteral("no-such-page"));
    EXPECT_EQ(s.tabs.state().tabs.size(), tabsBefore);
    EXPECT_EQ(s.overlays(), 0);

    // A refused page shows the role message and opens nothing.
    s.refused << QStringLiteral("new-product") << QStringLiteral("help");
    openOrvikPage(s.opener(), QStringLiteral("new-product"));
    openOrvikPage(s.opener(), QStringLiteral("help"));
    s.settle();
    EXPECT_EQ(s.overlays(), 0);
    EXPECT_EQ(s.tabs.state().tabs.size(), tabsBefore);
    QWidget* notice = orvik_ui::controls::OrvikNoticeHost::of(&s.window)->current();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->accessibleName(), QStringLiteral("Your role cannot do this. Ask the owner."));
}
