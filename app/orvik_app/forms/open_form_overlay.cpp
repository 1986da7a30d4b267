#include "forms/open_form_overlay.hpp"

#include "orvik_ui/controls/toast.hpp"
#include "features/shared/bulk_actions/bulk_texts.hpp"
#include "orvik_ui/form_overlay/modal_route.hpp"
#include "l10n/navigation_labels.hpp"
#include "orvik_ui/foundation/localization.hpp"
#include "page_registry/page_frame.hpp"
#include "page_registry/page_registry.hpp"
#include "tabs/tabs_controller.hpp"

#include <QSet>
#include <QWidget>

namespace orvik_app::forms {

namespace fo = orvik_ui::form_overlay;
namespace pr = orvik_app::page_registry;

namespace {

// A form shown in its overlay: the form dialog or sheet with the form's own frame inside.
struct OverlayForm {
    bool sheet = false;
    bool fitContent = false;
    QString title;
    std::optional<QString> description;
    QString screen;
};

fo::OrvikModalRoute* openFormShow(QWidget* context, const OverlayForm& form, const std::optional<QString>& recordId) {
    QVariantMap arguments{{QStringLiteral("overlay"), true}};
    if (recordId) arguments.insert(QStringLiteral("recordId"), *recordId);
    QWidget* content = pr::pageFrame(form.title, form.screen, arguments);
    if (form.sheet) {
        fo::OrvikFormSheetOptions options;
        options.description = form.description;
        options.fitContent = form.fitContent;
        options.padded = false;
        options.scrollable = false;
        return fo::showOrvikFormSheet(context, content, form.title, options);
    }
    fo::OrvikFormDialogOptions options;
    options.description = form.description;
    options.padded = false;
    options.scrollable = false;
    return fo::showOrvikFormDialog(context, content, form.title, options);
}

}  // namespace

bool pageOpensAsOverlay(const QString& pageId) {
    static const QSet<QString> ids{"pos-requisition", "new-requisition",  "new-customer",         "new-supplier",
                                   "edit-supplier",   "product-category", "new-product-category", "new-location",
                                   "new-sublocation", "new-product",      "edit-product",         "stock-adjustment"};
    return ids.contains(pageId);
}

bool refuseIfNotAllowed(const PageOpener& opener, const QString& pageIdOrAction, bool inOverlay) {
    if (!opener.allows || opener.allows(pageIdOrAction)) return false;
    if (inOverlay) {
        if (fo::OrvikModalRoute* top = fo::orvikTopmostRoute(opener.context)) top->pop(QVariant(false));
    }
    if (opener.context)
        orvik_ui::controls::showOrvikMessage(opener.context,
                                             shared::bulkRoleNotice(orvik_ui::foundation::l10n(opener.context)));
    return true;
}

fo::OrvikModalRoute* showOverlayFor(QWidget* context, const QString& pageId, const std::optional<QString>& recordId) {
    const auto t = orvik_ui::foundation::l10n(context);
    // The dialogs of other features keep their own titles; until they exist, the frame is
    // titled through the navigation labels.
    const auto named = [context](const char* en) {
        return l10n::navigationLabel(orvik_ui::foundation::l10n(context), QString::fromUtf8(en));
    };
    OverlayForm form;
    if (pageId == "pos-requisition" || pageId == "new-requisition") {
        form = {false, false, named("Request stock"), std::nullopt, QStringLiteral("RequisitionDialog")};
    } else if (pageId == "new-customer") {
        form = {false, false, t.formsNewCustomer(), t.formsCustomerDetails(), QStringLiteral("CustomerFormScreen")};
    } else if (pageId == "new-supplier" || pageId == "edit-supplier") {
        form = {false, false, recordId ? t.formsEditSupplier() : t.formsNewSupplier(), t.formsSupplierDetails(),
                QStringLiteral("SupplierFormScreen")};
    } else if (pageId == "product-category" || pageId == "new-product-category") {
        form = {false, false, named("New category"), std::nullopt, QStringLiteral("CategoryFormDialog")};
    } else if (pageId == "new-location" || pageId == "new-sublocation") {
        form = {
            false, false, named(pageId == "new-location" ? "New location" : "New sublocation"), std::nullopt,
            pageId == "new-location" ? QStringLiteral("LocationFormDialog") : QStringLiteral("SublocationFormDialog")};
    } else if (pageId == "new-product" || pageId == "edit-product") {
        form = recordId ? OverlayForm{true, false, t.formsEditProduct(), t.formsEditProductDetails(),
                                      QStringLiteral("ProductFormScreen")}
                        : OverlayForm{true, false, t.formsNewProduct(), t.formsNewProductDetails(),
                                      QStringLiteral("ProductFormScreen")};
    } else if (pageId == "supplier-payment" && recordId) {
        form = {false, false, t.formsRecordPayment(), t.formsSupplierPaymentDetails(),
                QStringLiteral("PaymentFormScreen")};
    } else if (pageId == "stock-adjustment") {
        form = {true, true, t.formsAddStock(), t.formsAddStockDetails(), QStringLiteral("StockAdjustmentScreen")};
    } else {
        return nullptr;
    }
    return openFormShow(context, form, recordId);
}

void openOrvikPage(const PageOpener& opener, const QString& pageId, const std::optional<QString>& recordId) {
    if (refuseIfNotAllowed(opener, pageId)) return;
    const tab_leave_guard::TabNavigator& nav = opener.navigator;
    if (pageId == QStringLiteral("edit-customer") && recordId) {
        if (opener.openCustomerEditPage) opener.openCustomerEditPage(*recordId);
        return;
    }
    if (pageId == QStringLiteral("receive-stock") && recordId) {
        QString number;
        if (opener.purchaseOrders)
            for (const PurchaseOrderRef& order : opener.purchaseOrders())
                if (order.id == *recordId) number = order.number;
        const pr::OrvikPage receiving{
            QStringLiteral("receive-") + *recordId, QStringLiteral("/app/purchasing/receiving/") + *recordId,
            orvik_ui::foundation::l10n(opener.context).formsReceiveOrder(number), pr::OrvikPage::recordHandleScreen};
        const QString location = nav.tabs->open(receiving);
        if (nav.navigate) nav.navigate(location);
        return;
    }
    if (showOverlayFor(opener.context, pageId, recordId)) return;
    const pr::OrvikPage* page = pr::orvikPageById(pageId);
    if (!page) return;
    const QString location = nav.tabs->open(*page);
    if (nav.navigate) nav.navigate(location);
}

}  // namespace orvik_app::forms
