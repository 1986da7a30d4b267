// The pages, detail routes and mode routes, in their fixed order.
#include "page_registry/page_frame.hpp"
#include "page_registry/page_registry.hpp"

#include <QUrl>
#include <QWidget>

#include <stdexcept>

namespace orvik_app::page_registry {

namespace {

struct PageTableRow {
    const char* id;
    const char* path;
    const char* label;
    const char* screen;
    const char* variant;  // the screen's mode or view, or null
};

// clang-format off
constexpr PageTableRow kPageTableRows[] = {
    {"requisitions", "/app/purchasing/requisitions", "Stock requests", "RequisitionsScreen", nullptr},
    {"new-requisition", "/app/purchasing/requisitions/new", "Request stock", "RequisitionFormScreen", "page"},
    {"pos-requisition", "/app/pos/request-stock", "Request stock", "RequisitionFormScreen", "page"},
    {"expense-report", "/app/reports/expenses", "Expenses and performance", "ExpenseReportScreen", nullptr},
    {"pos-expense", "/app/expenses/pos", "Record expense", "ExpenseFormScreen", "till"},
    {"expenses", "/app/expenses", "Expenses", "ExpensesScreen", nullptr},
    {"new-expense", "/app/expenses/new", "Record expense", "ExpenseFormScreen", "back office"},
    {"homepage", "/app/home", "Home", "HomeScreen", nullptr},
    {"getting-started", "/app/general/getting-started", "Getting started", "GettingStartedScreen", nullptr},
    {"new-tab", "/app/new-tab", "New tab", "NewTabScreen", nullptr},
    {"import-data", "/app/import", "Import", "ImportDataScreen", nullptr},
    {"export-data", "/app/export", "Export", "ExportDataScreen", nullptr},
    {"new-sales-order", "/app/sales/orders/new", "New sales order", "SalesOrderFormScreen", nullptr},
    {"sales-order-list-all", "/app/sales/orders", "Sales orders", "SalesOrdersScreen", "all"},
    {"sales-order-list-unfulfilled", "/app/sales/orders?view=unfulfilled", "Unfulfilled orders", "SalesOrdersScreen", "unfulfilled"},
    {"sales-order-list-unpaid", "/app/sales/orders?view=unpaid", "Unpaid orders", "SalesOrdersScreen", "unpaid"},
    {"sales-order-list-uninvoiced", "/app/sales/orders?view=uninvoiced", "Uninvoiced orders", "SalesOrdersScreen", "uninvoiced"},
    {"sales-order-list-recent", "/app/sales/orders?view=recent", "Recent orders", "SalesOrdersScreen", "recent"},
    {"sales-order-list-backorders", "/app/sales/orders?view=backorders", "Backorders", "SalesOrdersScreen", "backorders"},
    {"price-lists", "/app/sales/price-lists", "Price lists", "PriceListsScreen", nullptr},
    {"online-orders", "/app/sales/online-orders", "Online orders", "OnlineOrdersScreen", nullptr},
    {"sales-quote", "/app/sales/quotes/new", "New quote", "QuoteFormScreen", nullptr},
    {"sales-quote-list", "/app/sales/quotes", "Quotes", "QuotesScreen", nullptr},
    {"sales-returns", "/app/sales/returns", "Returns", "SalesReturnsScreen", nullptr},
    {"sales-shipments", "/app/sales/shipments", "Shipments", "ShipmentsScreen", nullptr},
    {"invoice-list", "/app/sales/invoices", "Invoices", "InvoicesScreen", nullptr},
    {"customer-payment", "/app/sales/payments/new", "Record payment", "RecordPaymentScreen", nullptr},
    {"customer-payments", "/app/sales/payments", "Payments received", "CustomerPaymentsScreen", nullptr},
    {"customer-statement", "/app/sales/statements/customer", "Statement", "CustomerStatementPage", nullptr},
    {"receivables-aging", "/app/sales/aging", "Who owes you", "AgingReportScreen", "receivables"},
    {"new-customer", "/app/sales/customers/new", "New customer", "CustomerFormScreen", "new, full page"},
    {"customer-list", "/app/sales/customers", "Customers", "CustomersScreen", nullptr},
    {"restaurant-tables", "/app/restaurant/tables", "Tables", "TablePlannerScreen", nullptr},
    {"restaurant-kitchen", "/app/restaurant/kitchen", "Kitchen display", "KitchenDisplayScreen", nullptr},
    {"restaurant-prep", "/app/restaurant/prep", "Prep board", "PrepBoardScreen", nullptr},
    {"restaurant-reservations", "/app/restaurant/reservations", "Reservations", "ReservationsScreen", nullptr},
    {"new-purchase-order", "/app/purchasing/orders/new", "New purchase order", "PurchaseOrderFormScreen", nullptr},
    {"purchase-order-list", "/app/purchasing/orders", "Purchase orders", "PurchaseOrdersScreen", nullptr},
    {"reorder-stock", "/app/purchasing/reorder", "Below reorder", "ReorderStockScreen", nullptr},
    {"receive-stock", "/app/purchasing/receiving", "Receive delivery", "ReceiveStockScreen", "no order"},
    {"purchase-returns", "/app/purchasing/returns", "Return to supplier", "PurchaseReturnsScreen", nullptr},
    {"supplier-payment", "/app/purchasing/payments/new", "Pay supplier", "PaySupplierScreen", nullptr},
    {"supplier-payments", "/app/purchasing/payments", "Payments made", "SupplierPaymentsScreen", nullptr},
    {"supplier-statement", "/app/purchasing/statements/supplier", "Supplier statement", "StatementScreen", "supplier"},
    {"payables-aging", "/app/purchasing/aging", "What you owe", "AgingReportScreen", "payables"},
    {"new-supplier", "/app/purchasing/suppliers/new", "New supplier", "SupplierFormScreen", "new, full page"},
    {"supplier-list", "/app/purchasing/suppliers", "Suppliers", "SuppliersScreen", nullptr},
    {"new-product", "/app/inventory/products/new", "New product", "ProductFormScreen", "new, full page"},
    {"product-list", "/app/inventory/products", "Products", "ProductsScreen", nullptr},
    {"product-category-list", "/app/inventory/categories", "Categories", "CategoriesScreen", nullptr},
    {"location-list", "/app/inventory/locations", "Locations and bins", "LocationsScreen", nullptr},
    {"sublocation-list", "/app/inventory/sublocations", "Bins", "SublocationsScreen", nullptr},
    {"assembly-list", "/app/inventory/assemblies", "Assemblies", "AssembliesScreen", nullptr},
    {"assembly-build", "/app/inventory/assemblies/build", "Build", "AssemblyBuildScreen", nullptr},
    {"assembly-history", "/app/inventory/assemblies/history", "Build history", "BuildHistoryScreen", nullptr},
    {"stock-movement-list", "/app/inventory/movements", "Stock movements", "StockMovementsScreen", nullptr},
    {"stock-adjustment", "/app/inventory/adjustments", "Stock adjustment", "StockAdjustmentScreen", "full page"},
    {"stock-count", "/app/inventory/counts", "Stock count", "StockCountScreen", nullptr},
    {"stock-transfer", "/app/inventory/transfers", "Transfer stock", "StockTransferScreen", nullptr},
    {"reports-home", "/app/reports", "Reports", "ReportsHomeScreen", nullptr},
    {"sales-reports", "/app/reports/sales", "Sales", "SalesReportScreen", nullptr},
    {"inventory-reports", "/app/reports/inventory", "Inventory", "InventoryReportScreen", nullptr},
    {"stock-value", "/app/reports/stock-value", "Stock value", "StockValueReportScreen", nullptr},
    {"customer-reports", "/app/reports/customers", "Customers", "CustomerReportPage", nullptr},
    {"employee-reports", "/app/reports/employees", "Salespeople", "SalespeopleReportPage", nullptr},
    {"purchasing-reports", "/app/reports/purchasing", "Purchasing", "PurchasingReportScreen", nullptr},
    {"financial-reports", "/app/reports/financial", "Financial", "FinancialReportScreen", nullptr},
    {"tax-return", "/app/reports/tax", "Tax return", "TaxReturnPage", nullptr},
    {"shift-report", "/app/reports/shifts", "Till report", "TillReportPage", nullptr},
    {"help", "/app/help", "Help center", "HelpScreen", nullptr},
    {"support", "/app/support", "Support", "SupportScreen", nullptr},
    {"settings", "/app/settings", "Settings", "SettingsScreen", nullptr},
    {"settings-costing", "/app/settings/costing", "Costing", "CostingSettingsScreen", nullptr},
    {"online-shop", "/app/settings/online-shop", "Online shop", "OnlineShopScreen", nullptr},
    {"users", "/app/users", "Users and roles", "UsersScreen", nullptr},
    {"sync-status", "/app/sync", "Sync and LAN hosting", "SyncStatusScreen", nullptr},
    {"cloud-dashboard", "/app/cloud", "Cloud", "CloudDashboardScreen", nullptr},
    {"lan-hosting", "/app/lan", "LAN hosting", "LanHostingScreen", nullptr},
    {"audit-log", "/app/audit-log", "Audit log", "AuditLogScreen", nullptr},
    {"backup", "/app/backup", "Data", "BackupScreen", nullptr},
};
// clang-format on

QString pageTableText(const char* text) { return QString::fromUtf8(text); }

QVariantMap pageTableVariant(const char* variant) {
    QVariantMap arguments;
    if (variant) arguments.insert(QStringLiteral("variant"), pageTableText(variant));
    return arguments;
}

QString pageTableLabelOf(const QString& pageId) {
    const OrvikPage* page = orvikPageById(pageId);
    return page ? page->label : pageId;
}

// A detail route whose screen takes the record id as it arrived, with `absent` in place of none.
DetailBuilder pageTableRecordScreen(const QString& pageId, const QString& screen, const QString& absent = {},
                                    const QString& variant = {}) {
    return [pageId, screen, absent, variant](const std::optional<QString>& id) {
        QVariantMap arguments;
        arguments.insert(QStringLiteral("recordId"), id.value_or(absent));
        if (!variant.isEmpty()) arguments.insert(QStringLiteral("variant"), variant);
        return pageFrame(pageTableLabelOf(pageId), screen, arguments);
    };
}

QWidget* pageTableDesignerScreen(const std::optional<QString>& id) {
    const DesignerTarget target = designerTarget(id);
    return pageFrame(pageTableLabelOf(QStringLiteral("settings")), QStringLiteral("DocumentDesignerScreen"),
                     {{QStringLiteral("designId"), target.designId}, {QStringLiteral("mode"), target.mode}});
}

QWidget* pageTablePreviewScreen(const std::optional<QString>& id) {
    return pageFrame(pageTableLabelOf(QStringLiteral("settings")), printPreviewScreen(id));
}

}  // namespace

DesignerTarget designerTarget(const std::optional<QString>& id) {
    const QString decoded = QUrl::fromPercentEncoding(id.value_or(QString()).toUtf8());
    const qsizetype at = decoded.indexOf(QLatin1Char('@'));
    if (at < 0) return {decoded, QStringLiteral("design")};
    return {decoded.left(at), decoded.mid(at + 1)};
}

QString printPreviewScreen(const std::optional<QString>& id) {
    return id == QStringLiteral("slips") ? QStringLiteral("SlipSettingsScreen")
                                         : QStringLiteral("ReceiptPreviewScreen");
}

QWidget* OrvikPage::recordHandleScreen() {
    throw std::logic_error(
        "A record tab handle has no screen of its own; its route is served by a OrvikDetailRoute matched on its path.");
}

const std::vector<OrvikPage>& orvikPages() {
    static const std::vector<OrvikPage> pages = [] {
        std::vector<OrvikPage> built;
        built.reserve(std::size(kPageTableRows));
        for (const PageTableRow& row : kPageTableRows) {
            const QString label = pageTableText(row.label);
            const QString screen = pageTableText(row.screen);
            const QVariantMap arguments = pageTableVariant(row.variant);
            built.push_back({pageTableText(row.id), pageTableText(row.path), label,
                             [label, screen, arguments] { return pageFrame(label, screen, arguments); }});
        }
        return built;
    }();
    return pages;
}

const std::vector<OrvikDetailRoute>& orvikDetailRoutes() {
    static const std::vector<OrvikDetailRoute> routes = [] {
        const auto s = [](const char* text) { return QString::fromUtf8(text); };
        return std::vector<OrvikDetailRoute>{
            {s("/app/settings/designs/:id"), s("settings"), pageTableDesignerScreen},
            {s("/app/settings/print-preview/:id"), s("settings"), pageTablePreviewScreen},
            {s("/app/inventory/products/:id"), s("product-list"),
             pageTableRecordScreen(s("product-list"), s("ProductDetailScreen"))},
            {s("/app/sales/orders/:id"), s("sales-order-list-all"),
             pageTableRecordScreen(s("sales-order-list-all"), s("SalesOrderPage"))},
            {s("/app/sales/orders/:id/fulfil"), s("sales-order-list-all"),
             pageTableRecordScreen(s("sales-order-list-all"), s("FulfilShipScreen"))},
            {s("/app/sales/orders/:id/edit"), s("sales-order-list-all"),
             pageTableRecordScreen(s("sales-order-list-all"), s("SalesOrderFormScreen"), {}, s("edit"))},
            {s("/app/sales/payments/new/:id"), s("customer-payment"),
             pageTableRecordScreen(s("customer-payment"), s("RecordPaymentScreen"), {}, s("customer"))},
            {s("/app/sales/orders/:id/payment"), s("customer-payment"),
             pageTableRecordScreen(s("customer-payment"), s("RecordPaymentScreen"), {}, s("order"))},
            {s("/app/sales/invoices/:id"), s("invoice-list"),
             pageTableRecordScreen(s("invoice-list"), s("InvoiceDetailScreen"))},
            {s("/app/sales/quotes/:id"), s("sales-quote-list"),
             pageTableRecordScreen(s("sales-quote-list"), s("QuoteFormScreen"), {}, s("edit"))},
            {s("/app/purchasing/requisitions/:id"), s("requisitions"),
             pageTableRecordScreen(s("requisitions"), s("RequisitionReviewScreen"))},
            {s("/app/purchasing/receiving/:id"), s("receive-stock"),
             pageTableRecordScreen(s("receive-stock"), s("ReceiveStockScreen"))},
            {s("/app/purchasing/orders/:id"), s("purchase-order-list"),
             pageTableRecordScreen(s("purchase-order-list"), s("PurchaseOrderPage"))},
            {s("/app/purchasing/orders/:id/edit"), s("purchase-order-list"),
             pageTableRecordScreen(s("purchase-order-list"), s("PurchaseOrderFormScreen"), {}, s("edit"))},
            {s("/app/purchasing/payments/new/:id"), s("supplier-payment"),
             pageTableRecordScreen(s("supplier-payment"), s("PaySupplierScreen"))},
            {s("/app/purchasing/returns/:id"), s("purchase-returns"),
             pageTableRecordScreen(s("purchase-returns"), s("PurchaseReturnsScreen"))},
            {s("/app/sales/price-lists/:id"), s("price-lists"),
             pageTableRecordScreen(s("price-lists"), s("PriceListScreen"), s("new"))},
            {s("/app/sales/customers/:id"), s("customer-list"),
             pageTableRecordScreen(s("customer-list"), s("CustomerDetailScreen"))},
            {s("/app/sales/customers/:id/edit"), s("customer-list"),
             pageTableRecordScreen(s("customer-list"), s("CustomerFormScreen"), {}, s("edit, full page"))},
            {s("/app/purchasing/suppliers/:id"), s("supplier-list"),
             pageTableRecordScreen(s("supplier-list"), s("SupplierDetailScreen"))},
            {s("/app/purchasing/suppliers/:id/edit"), s("supplier-list"),
             pageTableRecordScreen(s("supplier-list"), s("SupplierFormScreen"), {}, s("edit, full page"))},
        };
    }();
    return routes;
}

const std::vector<OrvikModeRoute>& orvikModeRoutes() {
    static const std::vector<OrvikModeRoute> routes{
        {QStringLiteral("/pos"), QStringLiteral("pos"),
         [] { return pageFrame(QStringLiteral("POS"), QStringLiteral("PosScreen")); }},
        {QStringLiteral("/pos/display"), QStringLiteral("pos-display"),
         [] { return pageFrame(QStringLiteral("Customer display"), QStringLiteral("CustomerDisplayScreen")); }},
    };
    return routes;
}

}  // namespace orvik_app::page_registry
