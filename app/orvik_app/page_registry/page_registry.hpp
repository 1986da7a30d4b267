#pragma once
// The one table of the App's pages: routes, tab pages, menu tree. Constant after first use.

#include "orvik_ui/backoffice/app_module.hpp"
#include "orvik_ui/foundation/localization.hpp"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace orvik_app::page_registry {

using orvik_ui::backoffice::OrvikModule;
using orvik_ui::backoffice::OrvikModuleSignal;

// Builds a fresh screen each time its route is shown.
using PageBuilder = std::function<QWidget*()>;
// Builds a record's screen from the ":id" segment (absent when the location had none).
using DetailBuilder = std::function<QWidget*(const std::optional<QString>& id)>;

struct OrvikPage {
    QString id;     // unique among registry pages; record tab handles name their record
    QString path;   // under "/app/"; five pages add "?view=..." to "/app/sales/orders"
    QString label;  // English; translated on display by localizedLabel
    PageBuilder builder;

    // Registry pages pass through the navigation labels; record tab handles stay as they are.
    QString localizedLabel(const orvik_ui::foundation::OrvikLocalizations& catalogue) const;

    // The builder of record tab handles: always throws std::logic_error, because their
    // route is served by the detail route matched on their path.
    static QWidget* recordHandleScreen();
};

struct OrvikDetailRoute {
    QString path;    // pattern with one ":id" segment
    QString pageId;  // the registry page the route counts as for access, tabs and menus
    DetailBuilder builder;
};

struct OrvikModeRoute {
    QString path;
    QString id;  // also the page-access key
    PageBuilder builder;
};

struct OrvikAttentionSpec {
    QString key;  // key of the attention count
    QString label;
    std::optional<QString> pageId;  // the page a tap opens
    bool warning = false;           // a positive count is a problem, not just work waiting
};

struct OrvikMenuEntrySpec {
    QString pageId;
    QString label;
    char32_t icon = 0;
    QString description;                  // the line under the label
    std::optional<QString> createPageId;  // quick-create page offered beside the entry
    std::optional<QString> createLabel;
    bool setupGuide = false;  // only while a setup checklist exists; never flattened
};

struct OrvikMenuGroupSpec {
    QString label;
    std::vector<OrvikMenuEntrySpec> entries;
    bool secondary = false;  // drawn under a dividing rule with plain icons
};

struct OrvikModuleMenuSpec {
    std::vector<OrvikMenuGroupSpec> groups;
    std::optional<QString> primaryLabel;
    std::optional<QString> primaryPageId;
    bool primaryCreates = false;  // the primary makes a new record (create icon) rather than opens a page
    std::vector<OrvikAttentionSpec> attention;
    std::optional<QString> attentionHint;
};

// One row of a module's flattened menu.
struct FlatMenuRow {
    QString groupLabel;
    QString label;
    char32_t icon = 0;
    QString pageId;
};

// The eight menu modules, in menu order; every signal is none (the live one is counted).
const std::vector<OrvikModule>& orvikModules();

const std::vector<OrvikPage>& orvikPages();
// The registry page with this id, or null.
const OrvikPage* orvikPageById(const QString& id);
// The first page whose path equals the text exactly, query included; null when none does.
const OrvikPage* orvikPageForPath(const QString& path);
// The pages without a query in their path; one route each.
std::vector<const OrvikPage*> routablePages();
// The query variant of a page named by the location's query, else the page itself.
const OrvikPage& routedPage(const OrvikPage& page, const QString& location);

const std::vector<OrvikDetailRoute>& orvikDetailRoutes();
const std::vector<OrvikModeRoute>& orvikModeRoutes();

// What the designs route opens: the id percent-decoded (absent reads as empty), the design
// id before the first at sign and the designer mode after it; "design" without one.
struct DesignerTarget {
    QString designId;
    QString mode;
};
DesignerTarget designerTarget(const std::optional<QString>& id);
// The screen of the print-preview route: the slip settings for "slips", else the receipt preview.
QString printPreviewScreen(const std::optional<QString>& id);

// The location opened at start: read once from ORVIK_INITIAL_ROUTE, else "/app/home".
const QString& orvikInitialRoute();
// The rule behind orvikInitialRoute for a given variable value (null: not set).
QString resolveInitialRoute(const char* environmentValue);

// The menu tree of a module, or null for an unknown id.
const OrvikModuleMenuSpec* orvikModuleMenu(const QString& moduleId);
std::vector<FlatMenuRow> flattenMenu(const OrvikModuleMenuSpec* moduleMenu);
// Every module id, in module order, with its flattened rows.
std::vector<std::pair<QString, std::vector<FlatMenuRow>>> orvikMenu();
// Online orders show under Kitchen in restaurant mode and under Sell otherwise.
bool menuShowsPage(const QString& moduleId, const QString& pageId, bool restaurantEnabled);

}  // namespace orvik_app::page_registry
