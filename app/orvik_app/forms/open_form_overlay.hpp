#pragma once
// The one way to open a page by its registry id: checks the right, shows short forms as
// overlays over the current page and opens everything else in a tab.

#include "tab_leave_guard/tab_leave_guards.hpp"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace orvik_ui::form_overlay {
class OrvikModalRoute;
}

namespace orvik_app::forms {

// A purchase order as the receiving page needs it.
struct PurchaseOrderRef {
    QString id;
    QString number;
};

// What opening a page acts through. The hooks come from the features that own them.
struct PageOpener {
    QWidget* context = nullptr;  // the window's page: overlays and messages go over it
    tab_leave_guard::TabNavigator navigator;
    // Page access of the signed-in role for a page id or action key.
    std::function<bool(const QString& idOrAction)> allows;
    // The customer feature's edit page for one customer.
    std::function<void(const QString& customerId)> openCustomerEditPage;
    // The current list of all purchase orders (empty while it loads).
    std::function<std::vector<PurchaseOrderRef>()> purchaseOrders;
};

// The 12 page ids that open as overlays.
bool pageOpensAsOverlay(const QString& pageId);

// True (and the role message shown, the current overlay closed when `inOverlay`) when the
// person may not open or do it.
bool refuseIfNotAllowed(const PageOpener& opener, const QString& pageIdOrAction, bool inOverlay = false);

// The overlay of a page id, shown; null when the page has none.
orvik_ui::form_overlay::OrvikModalRoute* showOverlayFor(QWidget* context, const QString& pageId,
                                                        const std::optional<QString>& recordId);

void openOrvikPage(const PageOpener& opener, const QString& pageId,
                   const std::optional<QString>& recordId = std::nullopt);

}  // namespace orvik_app::forms
