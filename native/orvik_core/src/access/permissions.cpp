#include "orvik_core/access/permissions.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "orvik_core/access/workspace_action_permissions.hpp"

namespace orvik_core::access {

namespace {

const std::vector<std::string> kOwnerPermissions{
    "app.view",         "sales.read",          "sales.write",       "sales.payments",         "sales.ship",
    "sales.shipManage", "sales.priceOverride", "pos.shift.manage",  "pos.shift.viewVariance", "purchasing.read",
    "purchasing.write", "purchasing.payments", "inventory.read",    "inventory.write",        "inventory.adjust",
    "restaurant.read",  "restaurant.write",    "restaurant.manage", "contacts.read",          "contacts.write",
    "reports.read",     "settings.manage",     "users.manage",      "users.grantOwner",       "sync.manage",
    "backup.manage",    "importExport.manage"};

std::vector<std::string> without(std::vector<std::string> list, std::string_view key) {
    list.erase(std::remove(list.begin(), list.end(), key), list.end());
    return list;
}

const std::vector<std::string> kAdminPermissions = without(kOwnerPermissions, "users.grantOwner");

const std::vector<std::string> kManagerPermissions{
    "app.view",         "sales.read",          "sales.write",       "sales.payments",         "sales.ship",
    "sales.shipManage", "sales.priceOverride", "pos.shift.manage",  "pos.shift.viewVariance", "purchasing.read",
    "purchasing.write", "purchasing.payments", "inventory.read",    "inventory.write",        "inventory.adjust",
    "restaurant.read",  "restaurant.write",    "restaurant.manage", "contacts.read",          "contacts.write",
    "reports.read",     "importExport.manage"};

const std::vector<std::string> kSalesPermissions{
    "app.view",       "sales.read",      "sales.write",      "sales.payments", "sales.ship",     "pos.shift.manage",
    "inventory.read", "restaurant.read", "restaurant.write", "contacts.read",  "contacts.write", "reports.read"};

const std::vector<std::string> kInventoryPermissions{"app.view",       "purchasing.read", "purchasing.write",
                                                     "inventory.read", "inventory.write", "inventory.adjust",
                                                     "contacts.read",  "contacts.write",  "reports.read"};

const std::vector<std::string> kViewerPermissions{
    "app.view", "sales.read", "restaurant.read", "purchasing.read", "inventory.read", "contacts.read", "reports.read"};

const std::vector<std::string> kNoPermissions;

// Pages whose permission is named outright; the rest go by prefix.
const std::array<std::pair<std::string_view, std::string_view>, 35> kPagePermissions{{
    {"new-requisition", "purchasing.requisitions.create"},
    {"pos-requisition", "purchasing.requisitions.create"},
    {"requisitions", "purchasing.requisitions.manage"},
    {"audit-log", "settings.manage"},
    {"backup", "backup.manage"},
    {"customer-payment", "sales.payments"},
    {"dashboard", "reports.read"},
    {"edit-product", "inventory.write"},
    {"employee-reports", "reports.read"},
    {"export-data", "importExport.manage"},
    {"financial-reports", "reports.read"},
    {"import-data", "importExport.manage"},
    {"new-location", "inventory.write"},
    {"new-product-category", "inventory.write"},
    {"new-sublocation", "inventory.write"},
    {"product-category", "inventory.write"},
    {"online-orders", "sales.read"},
    {"price-lists", "sales.read"},
    {"sales-quote-list", "sales.read"},
    {"receive-stock", "purchasing.receive"},
    {"settings", "settings.manage"},
    {"settings-costing", "settings.manage"},
    {"stock-value", "costs.view"},
    {"restaurant-kitchen", "restaurant.write"},
    {"restaurant-prep", "restaurant.write"},
    {"restaurant-tables", "restaurant.write"},
    {"sales-quote", "sales.write"},
    {"stock-adjustment", "inventory.adjust"},
    {"stock-count", "inventory.adjust"},
    {"stock-transfer", "inventory.adjust"},
    {"stock-movement-list", "inventory.read"},
    {"supplier-payment", "purchasing.payments"},
    {"sync-status", "sync.manage"},
    {"user-invite", "users.manage"},
    {"users", "users.manage"},
}};

// Checked in order, so the longer prefixes come before the shorter ones they extend.
const std::array<std::pair<std::string_view, std::string_view>, 22> kPrefixPermissions{{
    {"new-sales-", "sales.write"},
    {"sales-", "sales.read"},
    {"invoice-", "sales.read"},
    {"customer-reports", "reports.read"},
    {"purchasing-reports", "reports.read"},
    {"inventory-", "reports.read"},
    {"receivables-", "reports.read"},
    {"payables-", "reports.read"},
    {"customer-", "contacts.read"},
    {"supplier-", "contacts.read"},
    {"new-customer", "contacts.write"},
    {"new-supplier", "contacts.write"},
    {"new-purchase-", "purchasing.write"},
    {"reorder-", "purchasing.write"},
    {"purchase-", "purchasing.read"},
    {"new-product", "inventory.write"},
    {"assembly-", "inventory.write"},
    {"product-", "inventory.read"},
    {"stock-", "inventory.read"},
    {"location-", "inventory.read"},
    {"sublocation-", "inventory.read"},
    {"", "app.view"},
}};

}  // namespace

const std::vector<std::string>& role_permission_list(std::string_view role) {
    if (role == "owner") return kOwnerPermissions;
    if (role == "admin") return kAdminPermissions;
    if (role == "manager") return kManagerPermissions;
    if (role == "sales") return kSalesPermissions;
    if (role == "inventory") return kInventoryPermissions;
    if (role == "viewer") return kViewerPermissions;
    return kNoPermissions;
}

bool role_has_permission(std::string_view role, std::string_view permission) {
    const auto& list = role_permission_list(role);
    if (std::find(list.begin(), list.end(), permission) != list.end()) return true;
    return built_in_has_permission(role, permission);
}

std::string permission_for_page(std::string_view page_id) {
    for (const auto& [page, permission] : kPagePermissions)
        if (page == page_id) return std::string(permission);
    for (const auto& [prefix, permission] : kPrefixPermissions)
        if (page_id.starts_with(prefix)) return std::string(permission);
    return "app.view";
}

}  // namespace orvik_core::access
