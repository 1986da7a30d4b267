// The eight menu modules and the constant menu of each.
#include "page_registry/page_registry.hpp"

#include "page_registry/registry_icons.hpp"

namespace orvik_app::page_registry {

namespace {

QString menuTreeText(const char* text) { return QString::fromUtf8(text); }

OrvikMenuEntrySpec menuTreeEntry(const char* pageId, const char* label, char32_t icon, const char* description,
                                 const char* createPageId = nullptr, const char* createLabel = nullptr) {
    OrvikMenuEntrySpec entry;
    entry.pageId = menuTreeText(pageId);
    entry.label = menuTreeText(label);
    entry.icon = icon;
    entry.description = menuTreeText(description);
    if (createPageId) entry.createPageId = menuTreeText(createPageId);
    if (createLabel) entry.createLabel = menuTreeText(createLabel);
    return entry;
}

OrvikAttentionSpec menuTreeRow(const char* key, const char* label, const char* pageId, bool warning = false) {
    OrvikAttentionSpec row;
    row.key = menuTreeText(key);
    row.label = menuTreeText(label);
    if (pageId) row.pageId = menuTreeText(pageId);
    row.warning = warning;
    return row;
}

using namespace registry_icons;

OrvikModuleMenuSpec menuTreeGeneral() {
    OrvikModuleMenuSpec tree;
    OrvikMenuEntrySpec guide =
        menuTreeEntry("getting-started", "Getting started", rocket, "Six steps to set up your shop");
    guide.setupGuide = true;
    tree.groups = {{menuTreeText("Home"),
                    {menuTreeEntry("homepage", "Dashboard", home, "Today's sales, stock and money"), guide}}};
    tree.attention = {menuTreeRow("approvals", "Approvals waiting", nullptr)};
    tree.attentionHint = menuTreeText("Tap a count to go straight to it.");
    return tree;
}

OrvikModuleMenuSpec menuTreeSales() {
    OrvikModuleMenuSpec tree;
    tree.primaryLabel = menuTreeText("New sale");
    tree.primaryPageId = menuTreeText("new-sales-order");
    tree.primaryCreates = true;
    tree.groups = {
        {menuTreeText("Orders"),
         {menuTreeEntry("sales-order-list-all", "Sales orders", receipt, "What customers have ordered",
                        "new-sales-order", "New sales order"),
          menuTreeEntry("sales-quote-list", "Quotes", file, "Prices you have offered", "sales-quote", "New quote"),
          menuTreeEntry("invoice-list", "Invoices", file, "Bills you have sent to customers"),
          menuTreeEntry("sales-shipments", "Shipments", truck, "Goods packed and on the way"),
          menuTreeEntry("sales-returns", "Returns", undo, "Goods customers brought back")}},
        {menuTreeText("Customers"),
         {menuTreeEntry("customer-list", "Customers", users, "People and shops you sell to", "new-customer",
                        "New customer"),
          menuTreeEntry("price-lists", "Price lists", tag, "What each kind of customer pays"),
          menuTreeEntry("customer-payments", "Payments received", wallet, "Money customers have paid you",
                        "customer-payment", "Record payment"),
          menuTreeEntry("customer-statement", "Statements", file, "A customer's account to print or send"),
          menuTreeEntry("receivables-aging", "Who owes you", calendar, "Unpaid balances, oldest first")}},
    };
    tree.attention = {menuTreeRow("to-fulfil", "To fulfil", "sales-order-list-unfulfilled"),
                      menuTreeRow("to-invoice", "To invoice", "sales-order-list-uninvoiced"),
                      menuTreeRow("awaiting-payment", "Awaiting payment", "sales-order-list-unpaid"),
                      menuTreeRow("online-orders", "New online orders", "online-orders")};
    tree.attentionHint = menuTreeText("Tap a count to open just those orders.");
    return tree;
}

OrvikModuleMenuSpec menuTreePurchasing() {
    OrvikModuleMenuSpec tree;
    tree.primaryLabel = menuTreeText("Purchase order");
    tree.primaryPageId = menuTreeText("new-purchase-order");
    tree.primaryCreates = true;
    tree.groups = {
        {menuTreeText("Orders"),
         {menuTreeEntry("purchase-order-list", "Purchase orders", file, "Orders you sent to suppliers",
                        "new-purchase-order", "New purchase order"),
          menuTreeEntry("requisitions", "Stock requests", list, "What staff ask you to buy", "new-requisition",
                        "New stock request"),
          menuTreeEntry("receive-stock", "Receive delivery", truck, "Check goods in when they arrive"),
          menuTreeEntry("purchase-returns", "Returns to supplier", undo, "Goods you sent back")}},
        {menuTreeText("Suppliers"),
         {menuTreeEntry("supplier-list", "Suppliers", users, "Who you buy from", "new-supplier", "New supplier"),
          menuTreeEntry("supplier-payments", "Payments made", wallet, "Money you have paid suppliers",
                        "supplier-payment", "Pay supplier"),
          menuTreeEntry("supplier-statement", "Statements", file, "A supplier's account, line by line"),
          menuTreeEntry("payables-aging", "What you owe", calendar, "Unpaid supplier bills, oldest first")}},
    };
    tree.attention = {menuTreeRow("below-reorder", "Below reorder", "reorder-stock", true),
                      menuTreeRow("requests", "Requests to approve", "requisitions"),
                      menuTreeRow("deliveries", "Deliveries to receive", "receive-stock")};
    tree.attentionHint = menuTreeText("Tap a count to open just those items.");
    return tree;
}

OrvikModuleMenuSpec menuTreeInventory() {
    OrvikModuleMenuSpec tree;
    tree.primaryLabel = menuTreeText("Adjust stock");
    tree.primaryPageId = menuTreeText("stock-adjustment");
    tree.primaryCreates = false;
    tree.groups = {
        {menuTreeText("Products"),
         {menuTreeEntry("product-list", "Products", package, "What you sell and keep in stock", "new-product",
                        "New product"),
          menuTreeEntry("product-category-list", "Categories", tag, "Groups that keep products tidy"),
          menuTreeEntry("assembly-list", "Assemblies", package, "What you make from other products"),
          menuTreeEntry("assembly-build", "Make / build", package, "Turn parts into a finished product"),
          menuTreeEntry("assembly-history", "Build history", list, "Every build: what it used and what it made")}},
        {menuTreeText("Moves"),
         {menuTreeEntry("stock-movement-list", "Stock movements", list, "Every time stock came in or went out"),
          menuTreeEntry("stock-count", "Count stock", list, "Count the shelves, correct the numbers"),
          menuTreeEntry("stock-transfer", "Transfer stock", truck, "Move stock between locations")}},
        {menuTreeText("Set up"),
         {menuTreeEntry("location-list", "Locations", store, "Shops and stores that hold stock"),
          menuTreeEntry("sublocation-list", "Bins", package, "Shelves and bins inside a location")},
         true},
    };
    tree.attention = {menuTreeRow("below-reorder", "Below reorder", "reorder-stock", true),
                      menuTreeRow("counts-in-progress", "Counts in progress", "stock-count")};
    tree.attentionHint = menuTreeText("Tap a count to open just those items.");
    return tree;
}

OrvikModuleMenuSpec menuTreeRestaurant() {
    OrvikModuleMenuSpec tree;
    tree.primaryLabel = menuTreeText("Tables");
    tree.primaryPageId = menuTreeText("restaurant-tables");
    tree.primaryCreates = false;
    tree.groups = {
        {menuTreeText("Service"),
         {menuTreeEntry("restaurant-tables", "Tables", store, "Seat guests and open their bills"),
          menuTreeEntry("restaurant-kitchen", "Kitchen display", list, "Tickets for the cooks, oldest first"),
          menuTreeEntry("restaurant-prep", "Prep board", list, "What to prepare before service"),
          menuTreeEntry("restaurant-reservations", "Reservations", calendar, "Bookings for today and ahead"),
          menuTreeEntry("online-orders", "Online orders", receipt, "Orders from your online shop")}},
    };
    tree.attention = {menuTreeRow("bills-open", "Bills open", "restaurant-tables"),
                      menuTreeRow("tickets-waiting", "Tickets waiting", "restaurant-kitchen"),
                      menuTreeRow("prep-below-par", "Prep below par", "restaurant-prep"),
                      menuTreeRow("bookings-today", "Bookings today", "restaurant-reservations"),
                      menuTreeRow("online-orders", "New online orders", "online-orders")};
    tree.attentionHint = menuTreeText("Tap a count to go straight to it.");
    return tree;
}

OrvikModuleMenuSpec menuTreeExpenses() {
    OrvikModuleMenuSpec tree;
    tree.primaryLabel = menuTreeText("Record expense");
    tree.primaryPageId = menuTreeText("new-expense");
    tree.primaryCreates = true;
    tree.groups = {
        {menuTreeText("Expenses"), {menuTreeEntry("expenses", "Expenses", wallet, "Rent, salaries and other costs")}}};
    return tree;
}

OrvikModuleMenuSpec menuTreeReports() {
    OrvikModuleMenuSpec tree;
    tree.primaryLabel = menuTreeText("All reports");
    tree.primaryPageId = menuTreeText("reports-home");
    tree.primaryCreates = false;
    tree.groups = {
        {menuTreeText("How are sales?"),
         {menuTreeEntry("sales-reports", "Sales", chart, "What sold, when and for how much"),
          menuTreeEntry("customer-reports", "Customers", users, "Who buys most and who has stopped"),
          menuTreeEntry("employee-reports", "Salespeople", users, "Sales by each member of staff")}},
        {menuTreeText("How is stock?"),
         {menuTreeEntry("inventory-reports", "Inventory", package, "What you hold and what it is worth"),
          menuTreeEntry("stock-value", "Stock value", chart, "What your stock cost, lot by lot"),
          menuTreeEntry("purchasing-reports", "Purchasing", chart, "What you bought and from whom")}},
        {menuTreeText("How is the money?"),
         {menuTreeEntry("financial-reports", "Financial", chart, "Profit, cash and what the business owns"),
          menuTreeEntry("expense-report", "Expenses and performance", chart, "Costs against what you earned"),
          menuTreeEntry("shift-report", "Shift report", receipt, "Cash counted against sales, per shift"),
          menuTreeEntry("tax-return", "Tax return", file, "VAT figures ready for TRA")}},
    };
    return tree;
}

OrvikModuleMenuSpec menuTreeOptions() {
    OrvikModuleMenuSpec tree;
    tree.groups = {
        {menuTreeText("Business"),
         {menuTreeEntry("settings", "Settings", settings, "Shop name, tax, receipts and printers"),
          menuTreeEntry("users", "Users and roles", users, "Who can sign in and what they can do")}},
        {menuTreeText("Data"),
         {menuTreeEntry("import-data", "Import", file, "Bring in products from a file"),
          menuTreeEntry("export-data", "Export", file, "Save your records to a spreadsheet"),
          menuTreeEntry("backup", "Backup", file, "Keep a safe copy, restore it later")}},
        {menuTreeText("Connections"),
         {menuTreeEntry("cloud-dashboard", "Cloud", cloud, "Link this shop to your online account"),
          menuTreeEntry("sync-status", "Sync status", cloud, "What has and has not been sent"),
          menuTreeEntry("lan-hosting", "LAN hosting", store, "Let tablets in the shop connect here")}},
        {menuTreeText("Help"),
         {menuTreeEntry("help", "Help Center", info, "Guides for every part of Orvik"),
          menuTreeEntry("support", "Support", info, "Chat with us or read the guides"),
          menuTreeEntry("audit-log", "Audit log", list, "Who changed what, and when")}},
    };
    tree.attention = {menuTreeRow("sync-problems", "Sync problems", "sync-status", true)};
    tree.attentionHint = menuTreeText("Tap to see what did not sync, and retry.");
    return tree;
}

struct MenuTreeModule {
    QString id;
    OrvikModuleMenuSpec tree;
};

const std::vector<MenuTreeModule>& menuTreeModules() {
    static const std::vector<MenuTreeModule> modules{
        {QStringLiteral("general"), menuTreeGeneral()},       {QStringLiteral("sales"), menuTreeSales()},
        {QStringLiteral("purchasing"), menuTreePurchasing()}, {QStringLiteral("inventory"), menuTreeInventory()},
        {QStringLiteral("restaurant"), menuTreeRestaurant()}, {QStringLiteral("expenses"), menuTreeExpenses()},
        {QStringLiteral("reports"), menuTreeReports()},       {QStringLiteral("options"), menuTreeOptions()},
    };
    return modules;
}

}  // namespace

const std::vector<OrvikModule>& orvikModules() {
    static const std::vector<OrvikModule> modules{
        {QStringLiteral("general"), QStringLiteral("Home"), home, OrvikModuleSignal::none},
        {QStringLiteral("sales"), QStringLiteral("Sell"), receipt, OrvikModuleSignal::none},
        {QStringLiteral("purchasing"), QStringLiteral("Buy"), truck, OrvikModuleSignal::none},
        {QStringLiteral("inventory"), QStringLiteral("Stock"), package, OrvikModuleSignal::none},
        {QStringLiteral("restaurant"), QStringLiteral("Kitchen"), chefHat, OrvikModuleSignal::none},
        {QStringLiteral("expenses"), QStringLiteral("Expenses"), wallet, OrvikModuleSignal::none},
        {QStringLiteral("reports"), QStringLiteral("Reports"), chart, OrvikModuleSignal::none},
        {QStringLiteral("options"), QStringLiteral("Settings"), settings, OrvikModuleSignal::none},
    };
    return modules;
}

const OrvikModuleMenuSpec* orvikModuleMenu(const QString& moduleId) {
    for (const MenuTreeModule& module : menuTreeModules())
        if (module.id == moduleId) return &module.tree;
    return nullptr;
}

}  // namespace orvik_app::page_registry
