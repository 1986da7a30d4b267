#pragma once
// The one list view of the back office. A screen hands it rows (or a store-backed source),
// columns, a schema, a controller and texts; the table shows a wide grid with toolbar and footer
// from 600 pixels on, and a phone list of cards below. Every choice lives in the controller.

#include "orvik_ui/components/sheets.hpp"
#include "orvik_ui/menu/context_menu.hpp"
#include "orvik_ui/foundation/breakpoint.hpp"
#include "orvik_ui/foundation/localization.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/icons/icons.hpp"
#include "orvik_ui/kit/kit_text_field.hpp"
#include "orvik_ui/menu/context_menu.hpp"
#include "orvik_ui/table/grid_engine.hpp"
#include "orvik_ui/table/orvik_table_view.hpp"
#include "orvik_ui/table/page_stats.hpp"
#include "orvik_ui/table/table_columns.hpp"
#include "orvik_ui/table/table_controller.hpp"
#include "orvik_ui/table/table_columns_panel.hpp"
#include "orvik_ui/table/table_controls.hpp"
#include "orvik_ui/table/table_dates.hpp"
#include "orvik_ui/table/table_filters_panel.hpp"
#include "orvik_ui/table/table_fit_columns.hpp"
#include "orvik_ui/table/table_option_counts.hpp"
#include "orvik_ui/table/table_icons.hpp"
#include "orvik_ui/table/table_inline_filters.hpp"
#include "orvik_ui/table/table_range_picker.hpp"
#include "orvik_ui/table/table_source.hpp"
#include "orvik_ui/table/table_store_loader.hpp"
#include "orvik_ui/table/table_toolbar_budget.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayoutItem>
#include <QVBoxLayout>
#include <QListView>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <cmath>
#include <memory>
#include <numeric>

namespace orvik_ui::table {

template <class T>
struct OrvikTableConfig {
    TableRows<T> rows = tableRows<T>({});
    StoreTableSource<T>* source = nullptr;  // when given, pages and counts come from it
    // Shared so that the table can tell a new list from the one it has (identity matters).
    std::shared_ptr<const std::vector<OrvikColumn<T>>> columns;
    std::shared_ptr<const TableSchema<T>> schema;
    OrvikTableLabels labels;
    OrvikTableController<T>* controller = nullptr;
    std::vector<OrvikFilterSection> filterSections;
    std::vector<OrvikTableSortOption> sortOptions;
    std::vector<OrvikTableGroupOption> groupOptions;
    std::optional<OrvikFilterSection> quickFilter;
    std::optional<QString> quickFilterLabel;
    std::optional<OrvikTableFacetRow<T>> facetRow;
    std::optional<QString> dateLabel;
    std::vector<TableDatePreset> datePresets{TableDatePreset::allTime, TableDatePreset::today,
                                             TableDatePreset::last7Days, TableDatePreset::last30Days,
                                             TableDatePreset::thisMonth};
    std::vector<int> pageSizes{10, 25, 50, 100};
    double rowHeight = 52;
    OrvikTableRowEnd rowEnd = OrvikTableRowEnd::chevron;
    OrvikTableToolbar toolbar = OrvikTableToolbar::full;
    QMargins padding{16, 4, 16, 16};
    bool useScreenWidth = false;
    QString searchKey = QStringLiteral("table.search");
    QWidget* header = nullptr;      // the table takes these views over
    std::optional<QString> notice;  // phones: a muted line under the heading
    std::optional<QString> caption;
    std::function<QWidget*(const TableResult<T>&)> stats;
    // Shown above the phone cards: a list's own summary of what it shows.
    std::function<QWidget*(const TableResult<T>&)> phoneSummary;
    QWidget* banner = nullptr;
    QWidget* empty = nullptr;
    std::optional<QString> footNote;
    std::function<QString(const TableGroup<T>&)> groupHeader;
    std::function<void(const T&)> onTap, onOpen, onQuickLook;
    std::function<std::vector<menu::OrvikMenuItem>(const T&)> rowMenu;
    std::vector<OrvikTableBulkAction<T>> bulkActions;
    std::function<QString(const std::vector<T>&)> selectionSummary;
    std::function<bool(const T&)> highlight;
    std::function<QDateTime()> now;
};

// Large local lists never compute their first result inside the first frame.
inline constexpr int kOrvikTableDeferFrom = 5000;
inline constexpr int kOrvikTablePhonePageSize = 1 << 30;

template <class T>
class OrvikTable : public OrvikTableView {
  public:
    explicit OrvikTable(OrvikTableConfig<T> config, QWidget* parent = nullptr) : OrvikTableView(parent) {
        assert(config.controller && config.columns && config.schema);
        config_ = std::move(config);
        effective_ = effectiveSchema();
        store_.attach(config_.source, config_.controller);
        onPhoneScrolled = [this] { phoneNearEnd(); };
        listen();
        adopt();
        search_->setTextQuietly(controller().query().search);
        phoneSearch_->setTextQuietly(controller().query().search);
        search_->onChanged =
            phoneSearch_->onChanged = [this](const QString& text) { setQuery(controller().query().withSearch(text)); };
        rebuild();
    }

    // New parameters from the screen: keeps what still applies, in the order the screen expects.
    void setConfig(OrvikTableConfig<T> next) {
        OrvikTableConfig<T> old = std::move(config_);
        config_ = std::move(next);
        if (old.controller != config_.controller) {
            QObject::disconnect(controllerLink_);
            listen();
        }
        if (old.schema != config_.schema || old.columns != config_.columns) effective_ = effectiveSchema();
        store_.attach(config_.source, config_.controller);
        if (old.source != config_.source) {
            QObject::disconnect(sourceLink_);
            ++selectionGeneration_;
            storeClear_ = {};
            listen();
        }
        if (!config_.source && old.rows != config_.rows && !selection().isEmpty()) {
            auto kept = selection().retain(*config_.rows);
            if (kept.length() != selection().length()) {
                // After the frame, so listeners are not told during a build.
                QPointer<OrvikTableView> self(this);
                QTimer::singleShot(0, this, [self, this, kept] {
                    if (self) config_.controller->setSelection(kept);
                });
            }
        }
        adopt();
        rebuild();
    }

    const OrvikTableConfig<T>& config() const { return config_; }
    const TableSchema<T>& effectiveSchemaRef() const { return *effective_; }
    OrvikTableController<T>& controller() const { return *config_.controller; }
    const TableSelection<T>& selection() const { return config_.controller->selection(); }
    // The result the last build showed (none while skeleton rows show).
    const std::optional<TableResult<T>>& lastResult() const { return shown_; }
    const std::vector<OrvikColumn<T>>& fittedColumns() const { return fitted_; }

    // Every control changes the table through here.
    void setQuery(TableQuery q) { config_.controller->setQuery(tableQueryRef(std::move(q))); }

    // The query that drops the filters: defaults' view and grouping, no filters, page 0.
    TableQuery clearFilters(const TableQuery& q) const { return resetTo(q, false); }
    TableQuery resetFilters(const TableQuery& q) const { return resetTo(q, true); }

    int filterCount(const TableQuery& q) const {
        const TableQuery& d = controller().defaults();
        return static_cast<int>(q.activeFilters().size()) + (q.view != d.view ? 1 : 0) +
               (!config_.groupOptions.empty() && q.groupBy != d.groupBy ? 1 : 0);
    }
    bool hasFilters() const {
        return !effective_->views.empty() || effective_->window || config_.quickFilter || config_.facetRow ||
               !config_.filterSections.empty() || !config_.groupOptions.empty();
    }
    std::optional<QString> sortLabel() const {
        const auto& s = controller().query().sort;
        if (!s) return std::nullopt;
        for (const auto& o : config_.sortOptions)
            if (o.sort == *s) return o.label;
        for (const auto& c : *config_.columns)
            if (c.key() == s->field)
                return c.label +
                       (s->direction == TableSortDirection::ascending ? QStringLiteral(" ↑") : QStringLiteral(" ↓"));
        return std::nullopt;
    }
    // The query the empty state's "Clear filters" would set; none when nothing helps.
    std::optional<TableQuery> clearTarget() {
        const TableQueryRef& q = controller().queryRef();
        if (clearCache_.query == q && clearCache_.rows == config_.rows) return clearCache_.target;
        const TableQuery reset = resetFilters(*q);
        const TableQuery cleared = clearFilters(*q);
        const auto matches = [&](const TableQuery& t) { return tableMatchCount(*config_.rows, *effective_, t) > 0; };
        std::optional<TableQuery> target;
        if (sameActive(reset, *q) && reset.view == q->view) {
            if (matches(cleared)) target = cleared;
        } else if (matches(reset)) {
            target = reset;
        } else if (matches(cleared)) {
            target = cleared;
        }
        clearCache_ = {q, config_.rows, target};
        return target;
    }
    // Checked rows: table order for a local list, selection order for a store-backed one.
    std::vector<T> ticked() const {
        if (config_.source) return selection().rows();
        return selection().inOrder(*config_.rows);
    }

  protected:
    void rebuild() override {
        const double width = layoutWidth(config_.useScreenWidth);
        const bool phone = width < 600;
        showPhone(phone);
        layout()->setContentsMargins(config_.padding);
        setCaption(config_.caption);
        setHeaderView(config_.header);
        setBannerView(config_.banner);
        const TableQuery& query = controller().query();
        searchShown_ = false;
        search_->setTextQuietly(query.search);
        phoneSearch_->setTextQuietly(query.search);

        std::optional<TableResult<T>> result;
        if (config_.source) {
            if (store_.failure()) {
                shown_.reset();
                searchShown_ = false;
                showFailed();
                return;
            }
            // Nothing is asked of the store before the table has its real width.
            if (isVisible())
                result = store_.resultFor(phone);
            else
                loadWaitsForShow_ = true;
        } else if (!cached_ && static_cast<int>(config_.rows->size()) >= kOrvikTableDeferFrom && !deferred_) {
            // One frame of skeleton rows first; the result is computed in the next build.
            QPointer<OrvikTableView> self(this);
            QTimer::singleShot(0, this, [self, this] {
                if (!self) return;
                deferred_ = true;
                rebuild();
            });
        } else {
            result = localResult(phone);
        }
        shown_ = result;
        setPhoneLoading(phone && !result);
        if (!result) {
            setBody(skeleton_);
            setFooter(nullptr);
            return;
        }
        if (phone) {
            buildPhone(*result);
        } else {
            searchShown_ = true;
            buildWide(*result, width);
        }
    }

  private:
    struct LocalCache {
        TableRows<T> rows;
        std::shared_ptr<const TableSchema<T>> schema;
        TableQueryRef query;
        bool phone = false;
        std::shared_ptr<const TableResult<T>> result;
    };
    struct ClearCache {
        TableQueryRef query;
        TableRows<T> rows;
        std::optional<TableQuery> target;
    };

    void listen() {
        controllerLink_ =
            QObject::connect(config_.controller, &OrvikTableControllerBase::changed, this, [this] { rebuild(); });
        if (config_.source)
            sourceLink_ =
                QObject::connect(config_.source, &StoreTableSourceBase::changed, this, [this] { sourceChanged(); });
    }

    // The table owns the views a screen hands it.
    void adopt() {
        for (QWidget* w : {config_.header, config_.banner, config_.empty})
            if (w && !w->parent()) {
                w->setParent(this);
                w->hide();  // shown once placed
            }
    }

    std::shared_ptr<const TableSchema<T>> effectiveSchema() const {
        auto s = std::make_shared<TableSchema<T>>(*config_.schema);
        std::vector<std::pair<QString, std::function<TableValue(const T&)>>> sorts;
        std::vector<std::pair<QString, std::function<TableNumber(const T&)>>> sums;
        const auto put = [](auto& list, const QString& key, auto fn) {
            for (auto& [k, f] : list)
                if (k == key) {
                    f = std::move(fn);
                    return;
                }
            list.emplace_back(key, std::move(fn));
        };
        for (const auto& c : *config_.columns) {
            if (c.sortable && c.sortValue) put(sorts, c.key(), c.sortValue);
            if (c.sumValue) put(sums, c.key(), c.sumValue);
        }
        // The schema's own entries replace column entries with the same key.
        for (const auto& [k, f] : config_.schema->sorts) put(sorts, k, f);
        for (const auto& [k, f] : config_.schema->sums) put(sums, k, f);
        s->sorts = std::move(sorts);
        s->sums = std::move(sums);
        return s;
    }

    std::optional<TableResult<T>> localResult(bool phone) {
        const TableQueryRef& q = controller().queryRef();
        if (cached_ && cached_->rows == config_.rows && cached_->schema == effective_ && cached_->query == q &&
            cached_->phone == phone)
            return *cached_->result;
        TableQuery run = *q;
        if (phone) {
            run.page = 0;
            run.pageSize = kOrvikTablePhonePageSize;
        }
        cached_ = LocalCache{config_.rows, effective_, q, phone,
                             std::make_shared<const TableResult<T>>(runTableQuery(config_.rows, *effective_, run))};
        return *cached_->result;
    }

    // --- store-backed lists -------------------------------------------------------------------

    // A store change: refresh at the next build, and ask for the ticked rows again.
    void sourceChanged() {
        storeClear_ = {};
        store_.changed();
        if (!selection().isEmpty()) {
            // Refresh the selected rows; rows selected while this runs stay as they are.
            QStringList ids;
            for (const T& r : selection().rows()) ids << config_.source->rowId(r);
            const int generation = ++selectionGeneration_;
            QPointer<OrvikTableView> self(this);
            config_.source->rowsById(ids, [self, this, ids, generation](TableAnswer<std::vector<T>> answer) {
                if (!self || generation != selectionGeneration_ || !config_.source || !answer.value) return;
                const std::vector<T>& fresh = *answer.value;
                std::vector<T> next;
                for (const T& r : selection().rows()) {
                    const QString id = config_.source->rowId(r);
                    if (!ids.contains(id)) {
                        next.push_back(r);
                        continue;
                    }
                    for (const T& f : fresh)
                        if (config_.source->rowId(f) == id) {
                            next.push_back(f);
                            break;
                        }
                }
                TableSelection<T> rebuilt(next);
                if (!(rebuilt == selection()) || rebuilt.rows() != selection().rows())
                    config_.controller->setSelection(rebuilt);
            });
        }
        rebuild();
    }

    std::optional<TableQuery> storeClearTarget() {
        const TableQueryRef& q = controller().queryRef();
        if (storeClear_.query == q) return storeClear_.target;
        storeClear_ = {q, config_.rows, std::nullopt};
        const TableQuery reset = resetFilters(*q);
        const TableQuery cleared = clearFilters(*q);
        const bool resetDiffers = !sameActive(reset, *q) || reset.view != q->view;
        QPointer<OrvikTableView> self(this);
        const auto apply = [self, this, q](std::optional<TableQuery> target) {
            if (!self || storeClear_.query != q) return;  // an answer about an older query
            storeClear_.target = std::move(target);
            rebuild();
        };
        const auto askCleared = [this, cleared, apply] {
            config_.source->counts(cleared, {}, [apply, cleared](TableAnswer<TableCounts> c) {
                apply(c.value && c.value->total > 0 ? std::optional<TableQuery>(cleared) : std::nullopt);
            });
        };
        if (resetDiffers)
            config_.source->counts(reset, {}, [apply, reset, askCleared](TableAnswer<TableCounts> c) {
                if (c.value && c.value->total > 0)
                    apply(reset);
                else
                    askCleared();
            });
        else
            askCleared();
        return std::nullopt;
    }

    void showFailed() {
        showLoadFailed([this] { store_.retry(); });
    }

    // --- the two layouts ----------------------------------------------------------------------

    TableQuery resetTo(const TableQuery& q, bool defaultsFilters) const {
        const TableQuery& d = controller().defaults();
        TableQuery out = q;
        out.view = d.view;
        out.filters = defaultsFilters ? d.filters : TableFilterMap{};
        out.page = 0;
        if (!config_.groupOptions.empty()) out.groupBy = d.groupBy;
        return out;
    }

    static bool sameActive(const TableQuery& a, const TableQuery& b) {
        TableFilterMap x, y;
        for (const auto& [k, v] : a.activeFilters()) x.set(k, v);
        for (const auto& [k, v] : b.activeFilters()) y.set(k, v);
        return x == y;
    }

    std::vector<const OrvikColumn<T>*> visibleColumns() const {
        std::vector<const OrvikColumn<T>*> out;
        for (const auto* c : orderedColumns()) {
            const bool hidden = controller().hidden() ? controller().hidden()->count(c->key()) > 0 : c->hiddenByDefault;
            if (!hidden) out.push_back(c);
        }
        return out;
    }

    // The user's order: keys unknown to the table dropped, columns missing from it appended.
    std::vector<const OrvikColumn<T>*> orderedColumns() const {
        const auto& cols = *config_.columns;
        std::vector<const OrvikColumn<T>*> ordered;
        if (const auto& order = controller().order()) {
            for (const QString& key : *order)
                for (const auto& c : cols)
                    if (c.key() == key) ordered.push_back(&c);
        }
        for (const auto& c : cols)
            if (std::find(ordered.begin(), ordered.end(), &c) == ordered.end()) ordered.push_back(&c);
        return ordered;
    }

    // The shown columns fitted into `width` (the table's width less its insets): fixed columns
    // shrink and give way (orvikFitColumns), flexible ones are capped to a fair share of what is
    // left; then, as the grid does, spare width grows the flexible columns (or, without any, every
    // column in proportion to its width).
    std::vector<OrvikColumn<T>> fitColumns(double width) const {
        std::vector<OrvikColumn<T>> shown;
        for (const auto* c : visibleColumns()) shown.push_back(*c);
        const bool compact = controller().density() == OrvikTableDensity::compact;
        const double selectionGutter = config_.bulkActions.empty() ? 8 : compact ? 41 : 44;
        const bool quickLook = static_cast<bool>(config_.onQuickLook);
        const double rowEndGutter = config_.rowEnd == OrvikTableRowEnd::chevron && !quickLook ? 48
                                    : quickLook || config_.rowMenu                            ? 60
                                                                                              : 12;
        const double available = width - selectionGutter - rowEndGutter;
        std::vector<OrvikColumn<T>> out;
        bool fits = false;
        for (const auto& c : shown) fits = fits || c.minWidth || c.priority;
        if (!fits) {
            out = shown;
        } else {
            std::vector<OrvikFitColumn> fixed;
            double reserved = 0;
            int flexCount = 0;
            for (const auto& c : shown) {
                if (c.flex) {
                    reserved += c.width;
                    ++flexCount;
                } else {
                    fixed.push_back({c.width, c.minWidth, c.priority});
                }
            }
            const std::vector<double> widths = orvikFitColumns(fixed, available, reserved);
            const double used = std::accumulate(widths.begin(), widths.end(), 0.0);
            std::optional<double> cap;
            if (flexCount > 0 && available - used < reserved) cap = std::max(96.0, (available - used) / flexCount);
            size_t f = 0;
            for (const auto& c : shown) {
                if (c.flex) {
                    out.push_back(c);
                    if (cap && out.back().width > *cap) out.back().width = *cap;
                    continue;
                }
                const double w = widths[f++];
                if (w <= 0) continue;
                out.push_back(c);
                out.back().width = w;
            }
        }
        double spare = available;
        int flexCount = 0;
        for (const auto& c : out) {
            spare -= c.width;
            flexCount += c.flex ? 1 : 0;
        }
        if (spare > 0) {
            double total = 0;
            for (const auto& c : out) total += c.width;
            for (auto& c : out) {
                if (flexCount > 0 && c.flex)
                    c.width += spare / flexCount;
                else if (flexCount == 0 && total > 0)
                    c.width += spare * c.width / total;
            }
        }
        return out;
    }

    QStringList shownKeys() const {
        QStringList keys;
        for (const auto* c : visibleColumns()) keys << c->key();
        return keys;
    }

    // The chooser's apply step: the given columns shown in that order, every other one hidden.
    void applyShown(const QStringList& keys) {
        QStringList order = keys;
        std::set<QString> hidden;
        for (const auto& c : *config_.columns)
            if (!keys.contains(c.key())) {
                order << c.key();
                hidden.insert(c.key());
            }
        config_.controller->setColumns(hidden, order);
    }

    bool hasRowEnd() const { return config_.rowEnd == OrvikTableRowEnd::chevron || static_cast<bool>(config_.rowMenu); }

    QString numberText(const OrvikColumn<T>* column, const TableNumber& n) const {
        if (column && column->sumText) return column->sumText(n);
        if (std::holds_alternative<qint64>(n)) return QString::number(std::get<qint64>(n));
        return QString::number(std::get<double>(n), 'f', 2);
    }

    QString totalsLabel(const TableResult<T>& r) const {
        const TableQuery& q = controller().query();
        const int matching = r.matchingCount();
        bool counted = false;
        for (const auto& [key, v] : q.activeFilters()) {
            if (effective_->window && key == *effective_->window) continue;
            if (config_.quickFilter && key == config_.quickFilter->key) continue;
            if (config_.facetRow && key == config_.facetRow->section.key) continue;
            counted = true;
        }
        if (q.view && !counted && q.search.trimmed().isEmpty() && config_.labels.viewTotals)
            return config_.labels.viewTotals(matching);
        return config_.labels.totals ? config_.labels.totals(matching) : QString::number(matching);
    }

    void buildPhone(const TableResult<T>& r) {
        setPhoneSummary(config_.phoneSummary ? config_.phoneSummary(r) : nullptr);
        setNotice(config_.notice);
        setStats(config_.stats && OrvikPageStatsScope::visibleOf(this) ? config_.stats(r) : nullptr, true);
        // Cards come from the shown columns; the trailing one also sums group headers.
        auto shown = std::make_shared<std::vector<OrvikColumn<T>>>();
        for (const auto* c : visibleColumns()) shown->push_back(*c);
        const OrvikCardRoles roles = OrvikCardRoles::resolve(*shown);
        const bool selecting = !config_.bulkActions.empty() && !selection().isEmpty();
        const auto entries = std::make_shared<const std::vector<TableEntry<T>>>(r.entries);
        const TableRows<T> keepAlive = r.rows;
        std::optional<OrvikColumn<T>> sumColumn;
        if (roles.trailing && effective_->sums.size())
            for (const auto& [k, f] : effective_->sums)
                if (k == (*shown)[*roles.trailing].key()) sumColumn = (*shown)[*roles.trailing];
        orvikSetCardList(
            phoneModel_, static_cast<int>(entries->size()),
            [this, entries, shown, roles, selecting, sumColumn, keepAlive](int i) {
                const TableEntry<T>& e = (*entries)[i];
                OrvikPhoneItem item;
                if (e.isGroup()) {
                    item.key = QStringLiteral("table.phoneGroup.") + e.group->key;
                    item.groupText = config_.groupHeader
                                         ? config_.groupHeader(*e.group)
                                         : e.group->key + QStringLiteral(" · ") + QString::number(e.group->count());
                    if (sumColumn)
                        for (const auto& [k, v] : e.group->sums)
                            if (k == sumColumn->key()) item.groupSum = numberText(&*sumColumn, v);
                    item.collapsed = e.collapsed;
                    return item;
                }
                item.card = roles.face(*shown, *e.row);
                item.checked = selection().contains(*e.row);
                item.selecting = selecting;
                item.menu = static_cast<bool>(config_.rowMenu);
                return item;
            },
            [this, entries, selecting, keepAlive](int i) {
                const TableEntry<T>& e = (*entries)[i];
                if (e.isGroup()) {
                    setQuery(controller().query().toggleGroup(e.group->key));
                    return;
                }
                if (selecting) {
                    config_.controller->setSelection(selection().toggle(*e.row));
                    return;
                }
                const auto& tap = config_.onQuickLook ? config_.onQuickLook
                                  : config_.onOpen    ? config_.onOpen
                                                      : config_.onTap;
                if (tap) tap(*e.row);
            },
            [this, entries, keepAlive](int i, QPoint) {
                const TableEntry<T>& e = (*entries)[i];
                if (e.row && config_.rowMenu) components::showOrvikActionsSheet(this, config_.rowMenu(*e.row));
            });
        phoneSearch_->setHint(config_.labels.searchHint);
        phoneSearch_->setFieldHeight(44);
        // Phone tools: the filters button sits on the canvas beside the search.
        phoneFilters_->setVisible(hasFilters());
        if (hasFilters()) {
            const int count = filterCount(controller().query());
            phoneFilters_->setOptions({.icon = icons::filters,
                                       .count = count > 0 ? std::optional<int>(count) : std::nullopt,
                                       .pressed = filtersOpen_,
                                       .height = 44,
                                       .onTap = [this] {
                                           if (openFilters)
                                               openFilters();
                                           else
                                               openFiltersNow();
                                       }});
            phoneFilters_->setToolTip(config_.labels.filters);
            phoneFilters_->setAccessibleName(config_.labels.filters);
        }
        setPhoneEmpty(r.matchingCount() == 0);
        // A store list grows at its end until every row is held.
        if (config_.source && !store_.phoneHasAll()) {
            setPhoneMore(store_.moreFailed() ? PhoneMore::failed : PhoneMore::loading, [this] { store_.retryMore(); });
            if (!store_.moreFailed()) {
                QPointer<OrvikTableView> self(this);
                QTimer::singleShot(0, this, [self, this] {
                    if (self) phoneNearEnd();
                });
            }
        } else {
            setPhoneMore(PhoneMore::none, {});
        }
        const std::vector<T> tickedRows = ticked();
        phoneBulkBar_->setVisible(!tickedRows.empty() && !config_.bulkActions.empty());
        if (phoneBulkBar_->isVisibleTo(this)) setBulkBar(phoneBulkBar_, tickedRows, true);
    }

    // Within 600 pixels of the end of a store-backed phone list: the next 50 rows.
    void phoneNearEnd() {
        if (!config_.source || wide_) return;
        const std::optional<double> remaining = phoneRemaining();
        if (!remaining || *remaining < 600) store_.loadMore();
    }

    std::optional<TablePhoneScroll> phoneScroll() const {
        const QScrollBar* bar = phoneList_->verticalScrollBar();
        if (!phoneList_->isVisible()) return std::nullopt;
        return TablePhoneScroll{static_cast<double>(bar->value()),
                                static_cast<double>(phoneList_->viewport()->height()),
                                static_cast<double>(bar->maximum())};
    }

    void setBulkBar(OrvikTableBulkBar* bar, const std::vector<T>& tickedRows, bool compact) {
        std::vector<OrvikBulkBarAction> actions;
        for (const auto& a : config_.bulkActions)
            actions.push_back({a.label, a.icon, a.key, [this, a] { a.onPressed(ticked()); }});
        bar->setState(
            static_cast<int>(tickedRows.size()),
            config_.selectionSummary ? config_.selectionSummary(tickedRows) : QString(), actions,
            [this] { config_.controller->setSelection({}); }, compact);
    }

    void buildWide(const TableResult<T>& r, double width) {
        const TableQuery& query = controller().query();
        const bool full = config_.toolbar == OrvikTableToolbar::full;
        // The grid's vertical scroll bar takes its share of the width too.
        fitted_ = fitColumns(width - config_.padding.left() - config_.padding.right() - 16);
        // A short window scrolls the whole panel instead of squeezing it.
        panel_->setMinimumHeight(shortestHeight());
        const auto& sums = effective_->sums;
        bool summed = false;
        for (const auto& c : fitted_)
            for (const auto& [k, f] : sums) summed = summed || k == c.key();

        // Outside the panel: the statistics strip when the page shows statistics.
        setStats(config_.stats && OrvikPageStatsScope::visibleOf(this) ? config_.stats(r) : nullptr);
        buildToolbar(r, width);
        toolbarLayout_->setContentsMargins(16, full ? 14 : 16, 16, full ? 8 : 12);

        const int matching = r.matchingCount();
        const int all = r.allCount();
        if (matching > 0) {
            buildGrid(r, summed);
            setBody(grid_);
        } else {
            std::optional<TableQuery> offer;
            const bool nothingToClear = query.activeFilters().empty() && query.view == controller().defaults().view;
            if (all > 0 && !nothingToClear) offer = config_.source ? storeClearTarget() : clearTarget();
            std::function<void()> onClear;
            if (offer) onClear = [this, target = *offer] { setQuery(target); };
            setEmptyView(config_.empty, onClear);
            setBody(emptyPage_);
        }

        const std::vector<T> tickedRows = ticked();
        if (!tickedRows.empty()) {
            setBulkBar(bulkBar_, tickedRows, false);
            setFooter(bulkBar_);
        } else if (config_.footNote && r.pageCount() <= 1) {
            setFoot(*config_.footNote, foundation::l10n(this).kitCountOfAll(matching, all));
            setFooter(foot_);
        } else {
            const QString caption =
                config_.labels.showing
                    ? config_.labels.showing(r.firstShown(), r.lastShown(), matching, all)
                    : QStringLiteral("%1–%2 / %3").arg(r.firstShown()).arg(r.lastShown()).arg(matching);
            pager_->setState(caption, config_.labels.rowsPerPage, r.page, r.pageCount(), r.pageSize, config_.pageSizes);
            pager_->onPage = [this](int page) { setQuery(controller().query().copyWith({.page = page})); };
            pager_->onPageSize = [this](int size) {
                setQuery(controller().query().copyWith({.page = 0, .pageSize = size}));
            };
            setFooter(pager_);
        }
    }

    void buildGrid(const TableResult<T>& r, bool summed) {
        const TableQuery& query = controller().query();
        const bool compact = controller().density() == OrvikTableDensity::compact;
        grid_->setObjectName(QStringLiteral("table.") + nameOf(controller().density()));
        OrvikGridConfig g;
        const T* base = r.rows->data();
        for (const auto& c : fitted_) {
            std::optional<QString> key;
            if (effective_->sortKey(c.key())) key = c.key();
            g.columns.push_back({c.label, c.width, c.numeric, key});
        }
        for (const auto& e : r.entries) {
            OrvikGridEntry out;
            if (e.isGroup()) {
                out.groupKey = e.group->key;
                out.groupTitle = config_.groupHeader ? config_.groupHeader(*e.group) : e.group->key;
                out.groupDetail = QString::number(e.group->count());
                for (const auto& c : fitted_)
                    for (const auto& [k, v] : e.group->sums)
                        if (k == c.key()) out.groupDetail += QStringLiteral("  ·  ") + numberText(&c, v);
                out.collapsed = e.collapsed;
            } else {
                out.row = static_cast<int>(e.row - base);
            }
            g.entries.push_back(std::move(out));
        }
        const auto rows = r.rows;
        const auto columns = fitted_;
        g.cellText = [rows, columns](int row, int column) {
            const auto& c = columns[column];
            return c.cell ? c.cell((*rows)[row]) : QString();
        };
        g.rowHeight = compact ? 38 : config_.rowHeight;
        g.headerHeight = 28;
        g.groupHeight = 38;
        g.totalsHeight = 44;
        g.sort = query.sort;
        g.onHeaderTap = [this](const QString& key) { setQuery(controller().query().cycleSort(key)); };
        g.fullToolbar = config_.toolbar == OrvikTableToolbar::full;
        g.selectable = !config_.bulkActions.empty();
        g.isSelected = [this, rows](int row) { return selection().contains((*rows)[row]); };
        g.toggleRow = [this, rows](int row) { config_.controller->setSelection(selection().toggle((*rows)[row])); };
        const auto page = r.pageRows;
        g.selectAllState = [this, page] { return selection().stateOf(page); };
        g.onSelectAll = [this, page] { config_.controller->setSelection(selection().toggleAll(page)); };
        const auto& primary = config_.onTap ? config_.onTap : config_.onOpen ? config_.onOpen : config_.onQuickLook;
        if (primary) g.primary = [primary, rows](int row) { primary((*rows)[row]); };
        if (config_.rowMenu) {
            g.rowMenu = [this, rows](int row) { return config_.rowMenu((*rows)[row]); };
            g.secondary = [this, rows](int row, QPoint global) {
                menu::showOrvikContextMenu(this, config_.rowMenu((*rows)[row]), window()->mapFromGlobal(global));
            };
        }
        // With a tap action, opening the record takes a double tap.
        if (config_.onTap && config_.onOpen) g.doubleTap = [this, rows](int row) { config_.onOpen((*rows)[row]); };
        if (config_.onQuickLook) {
            g.quickLook = [this, rows](int row) { config_.onQuickLook((*rows)[row]); };
            g.quickLookLabel =
                config_.labels.quickLook ? *config_.labels.quickLook : orvik_ui::foundation::l10n(this).kitPreview();
        }
        g.groupToggle = [this](const QString& key) { setQuery(controller().query().toggleGroup(key)); };
        g.showTotals = summed;
        if (summed) {
            g.totalsCaption = totalsLabel(r);
            for (const auto& c : fitted_) {
                const auto total = r.total(c.key());
                g.totals.push_back(total ? numberText(&c, *total) : QString());
            }
        }
        g.heightFollowsRows = false;
        g.chevronEnds = config_.rowEnd == OrvikTableRowEnd::chevron && !config_.rowMenu && !config_.onQuickLook;
        if (config_.highlight) g.highlight = [this, rows](int row) { return config_.highlight((*rows)[row]); };
        grid_->setConfig(std::move(g));
    }

    double measure(const QString& text) {
        const QFont font = orvikChipTextStyle(this, foundation::orvikType(this).px(13).withWeight(600)).font();
        return widths_.of(text, font, foundation::OrvikThemeHost::of(this).textScale());
    }

    struct Candidate {
        std::vector<double> widths;
        std::vector<std::function<OrvikTableChip::Options(double)>> build;
        QString key;
    };

    std::vector<Candidate> inlineCandidates(const TableResult<T>& r) {
        std::vector<Candidate> out;
        const TableQuery& q = controller().query();
        const auto& labels = config_.labels;
        const QString viewWord = orvik_ui::foundation::l10n(this).kitView();
        const auto menuEntry = [](const QString& label, bool checked, const QString& key, std::function<void()> run,
                                  bool keepsOpen = false) {
            return menu::OrvikMenuItem{.label = label,
                                       .action = std::move(run),
                                       .icon = checked ? std::optional<char32_t>(0xE06C) : std::nullopt,
                                       .keepsOpen = keepsOpen,
                                       .key = key};
        };
        const auto selectChip = [](QString text, bool selected, std::optional<char32_t> icon,
                                   std::function<std::vector<menu::OrvikMenuItem>()> entries) {
            return [=](double w) {
                return OrvikTableChip::Options{
                    .text = text, .icon = icon, .dropDown = true, .selected = selected, .maxWidth = w, .menu = entries};
            };
        };
        // Saved views.
        if (!effective_->views.empty()) {
            Candidate c;
            c.key = "table.inline.view";
            const double n = measure(QString::number(r.allCount()));
            double segments = measure(labels.all) + n + 37;
            for (const auto& v : effective_->views) segments += 8 + measure(v.label) + n + 37;
            QString current = labels.all;
            std::vector<double> texts{measure(viewWord + ": " + labels.all)};
            for (const auto& v : effective_->views) {
                texts.push_back(measure(viewWord + ": " + v.label));
                if (q.view == v.key) current = v.label;
            }
            c.widths = {segments, tableSelectWidth(texts, false)};
            c.build.push_back([](double) { return OrvikTableChip::Options{.text = QStringLiteral("segments")}; });
            auto entries = [this, menuEntry] {
                std::vector<menu::OrvikMenuItem> items;
                const TableQuery& now = controller().query();
                items.push_back(menuEntry(config_.labels.all, !now.view, "table.inline.view.all",
                                          [this] { setQuery(controller().query().withViewKey(std::nullopt)); }));
                for (const auto& v : effective_->views)
                    items.push_back(
                        menuEntry(v.label, now.view == v.key, "table.inline.view." + v.key,
                                  [this, key = v.key] { setQuery(controller().query().withViewKey(key)); }));
                return items;
            };
            c.build.push_back(
                selectChip(viewWord + ": " + current, q.view != controller().defaults().view, std::nullopt, entries));
            out.push_back(std::move(c));
        }
        // Date window.
        if (effective_->window) {
            const QString windowKey = *effective_->window;
            Candidate c;
            c.key = "table.inline.date";
            const auto* value = q.filters.find(windowKey);
            const auto* range = value ? dynamic_cast<const TableDateTimeRange*>(value->get()) : nullptr;
            const TableDateTimeRange current = range ? *range : TableDateTimeRange();
            const QString prefix = config_.dateLabel ? *config_.dateLabel + ": " : QString();
            const bool customDates = current.preset == TableDatePreset::custom && (current.from || current.to);
            const QString text =
                prefix + (customDates ? orvikTableWindowText(this, current.from, current.to, true, true)
                                      : tablePresetLabel(this, current.preset, labels));
            std::vector<double> texts{measure(prefix + tablePresetLabel(this, TableDatePreset::allTime, labels))};
            for (auto p : config_.datePresets) texts.push_back(measure(prefix + tablePresetLabel(this, p, labels)));
            texts.push_back(
                measure(prefix + orvikTableWindowText(this, QDateTime(QDate(2026, 12, 28), QTime(9, 30)),
                                                      QDateTime(QDate(2026, 12, 31), QTime(18, 45)), true, true)));
            c.widths = {tableSelectWidth(texts, true)};
            auto entries = [this, windowKey, current, menuEntry] {
                std::vector<menu::OrvikMenuItem> items;
                const bool allTime = current.isEmpty();
                for (auto p : config_.datePresets)
                    items.push_back(menuEntry(tablePresetLabel(this, p, config_.labels),
                                              current.preset == p || (p == TableDatePreset::allTime && allTime),
                                              "table.inline.date." + nameOf(p), [this, windowKey, p] {
                                                  setQuery(controller().query().withFilter(
                                                      windowKey, std::make_shared<TableDateTimeRange>(p)));
                                              }));
                auto custom =
                    menuEntry(tablePresetLabel(this, TableDatePreset::custom, config_.labels) + QStringLiteral("…"),
                              current.preset == TableDatePreset::custom && (current.from || current.to),
                              "table.inline.date.custom", [this] {
                                  if (pickCustomRange)
                                      pickCustomRange();
                                  else
                                      pickCustomRangeNow();
                              });
                if (!custom.icon) custom.icon = icons::calendar;
                items.push_back(custom);
                return items;
            };
            const bool active = range && !range->isEmpty();
            c.build.push_back(selectChip(text, active, icons::calendar, entries));
            // A screen whose defaults preset the window shows the date chip first.
            const auto* d = controller().defaults().filters.find(windowKey);
            if (d && *d && !(*d)->isEmpty())
                out.insert(out.begin(), std::move(c));
            else
                out.push_back(std::move(c));
        }
        const auto choiceChip = [&](const QString& kind, const OrvikFilterSection& section, const QString& unset,
                                    std::function<QString(const QString&)> chosenText) {
            Candidate c;
            const QString prefix = "table.inline." + kind + "." + section.key;
            c.key = prefix;
            const auto* value = q.filters.find(section.key);
            const auto* choice = value ? dynamic_cast<const TableChoiceValue*>(value->get()) : nullptr;
            QStringList chosenLabels;
            std::vector<double> texts{measure(unset)};
            for (const auto& o : section.options) {
                if (choice && choice->contains(o.value)) chosenLabels << o.label;
                texts.push_back(measure(chosenText(o.label)));
            }
            c.widths = {tableSelectWidth(texts, false)};
            bool active = false;
            for (const auto& [k, v] : q.activeFilters()) active = active || k == section.key;
            const QString allLabel = kind == "quick" ? unset : config_.labels.all;
            auto entries = [this, section, prefix, allLabel, menuEntry] {
                std::vector<menu::OrvikMenuItem> items;
                const auto* v = controller().query().filters.find(section.key);
                const auto* ch = v ? dynamic_cast<const TableChoiceValue*>(v->get()) : nullptr;
                items.push_back(menuEntry(allLabel, !ch || ch->isEmpty(), prefix + ".all", [this, key = section.key] {
                    setQuery(controller().query().withFilter(key, nullptr));
                }));
                for (const auto& o : section.options)
                    items.push_back(menuEntry(
                        o.label, ch && ch->contains(o.value), prefix + "." + o.value,
                        [this, key = section.key, value = o.value] {
                            const auto* now = controller().query().filters.find(key);
                            const auto* cur = now ? dynamic_cast<const TableChoiceValue*>(now->get()) : nullptr;
                            const TableChoiceValue next = (cur ? *cur : TableChoiceValue()).toggle(value);
                            setQuery(controller().query().withFilter(key, std::make_shared<TableChoiceValue>(next)));
                        },
                        true));
                return items;
            };
            c.build.push_back(
                selectChip(tableChoiceChipText(unset, chosenText, chosenLabels), active, std::nullopt, entries));
            return c;
        };
        if (config_.quickFilter)
            out.push_back(choiceChip("quick", *config_.quickFilter,
                                     config_.quickFilterLabel ? *config_.quickFilterLabel : labels.all,
                                     [](const QString& l) { return l; }));
        if (config_.facetRow) {
            const QString label = config_.facetRow->label;
            out.push_back(choiceChip("facet", config_.facetRow->section, label + ": " + labels.all,
                                     [label](const QString& l) { return label + ": " + l; }));
        }
        for (const auto& s : plainSections())
            if (s.kind == OrvikFilterKind::choice)
                out.push_back(
                    choiceChip("filter", s, s.label, [label = s.label](const QString& l) { return label + ": " + l; }));
        if (!config_.groupOptions.empty()) {
            Candidate c;
            c.key = "table.inline.group";
            const QString none = orvik_ui::foundation::l10n(this).kitNone();
            QString current = none;
            std::vector<double> texts{measure(labels.group + ": " + none)};
            for (const auto& o : config_.groupOptions) {
                texts.push_back(measure(labels.group + ": " + o.label));
                if (q.groupBy == o.key) current = o.label;
            }
            c.widths = {tableSelectWidth(texts, false)};
            auto entries = [this, none, menuEntry] {
                std::vector<menu::OrvikMenuItem> items;
                const auto& g = controller().query().groupBy;
                items.push_back(menuEntry(none, !g, "table.inline.group.none", [this] {
                    setQuery(controller().query().copyWith({.groupBy = std::optional<QString>{}}));
                }));
                for (const auto& o : config_.groupOptions)
                    items.push_back(menuEntry(o.label, g == o.key, "table.inline.group." + o.key, [this, key = o.key] {
                        setQuery(controller().query().copyWith({.groupBy = std::optional<QString>(key), .page = 0}));
                    }));
                return items;
            };
            c.build.push_back(selectChip(labels.group + ": " + current, q.groupBy != controller().defaults().groupBy,
                                         std::nullopt, entries));
            out.push_back(std::move(c));
        }
        return out;
    }

    std::vector<OrvikFilterSection> plainSections() const {
        std::vector<OrvikFilterSection> out;
        for (const auto& s : config_.filterSections) {
            if (config_.quickFilter && s.key == config_.quickFilter->key) continue;
            if (config_.facetRow && s.key == config_.facetRow->section.key) continue;
            if (effective_->window && s.key == *effective_->window) continue;
            out.push_back(s);
        }
        return out;
    }

    QString matchLine(const TableResult<T>& r) const {
        const auto& labels = config_.labels;
        QString text = labels.match ? labels.match(r.matchingCount(), r.allCount())
                                    : QStringLiteral("%1 / %2").arg(r.matchingCount()).arg(r.allCount());
        if (!effective_->window) return text;
        const auto* value = controller().query().filters.find(*effective_->window);
        const auto* range = value ? dynamic_cast<const TableDateTimeRange*>(value->get()) : nullptr;
        if (!range || range->isEmpty()) return text;
        const QDateTime now = config_.now ? config_.now() : QDateTime::currentDateTime();
        auto [start, end] = range->resolve(now);
        if (range->preset != TableDatePreset::custom && end) {
            // A window never shows days that have not begun.
            const QDateTime tomorrow(now.toLocalTime().date().addDays(1), QTime(0, 0), Qt::LocalTime);
            if (*end > tomorrow) end = tomorrow;
        }
        std::optional<QDateTime> shownEnd;
        if (end) shownEnd = end->addSecs(-60);
        const QString window =
            orvikTableWindowText(this, start, shownEnd, false, range->preset == TableDatePreset::custom);
        if (!window.isEmpty()) text += QStringLiteral(" · ") + window;
        return text;
    }

    void buildToolbar(const TableResult<T>& r, double width) {
        const auto& labels = config_.labels;
        const TableQuery& q = controller().query();
        const bool full = config_.toolbar == OrvikTableToolbar::full;
        TableToolbarInput in;
        in.width = width;
        in.full = full;
        in.hasSort = !config_.sortOptions.empty();
        double widest = measure(labels.sort);
        for (const auto& o : config_.sortOptions) widest = std::max(widest, measure(o.label));
        in.sortLabelWidth = widest;
        in.columnsLabelWidth = measure(labels.columns);
        in.hasFilters = hasFilters();
        const QFont badge =
            orvikChipTextStyle(this, foundation::orvikType(this).px(11).withWeight(600).withTabular()).font();
        const double badgeWidth = std::max(19.0, widths_.of("99", badge) + 10);
        in.filtersButtonWidth = measure(labels.filters) + badgeWidth + 59;
        auto candidates = in.hasFilters ? inlineCandidates(r) : std::vector<Candidate>{};
        for (const auto& c : candidates) in.candidates.push_back(c.widths);
        for (const auto& s : plainSections()) in.sheetOnly = in.sheetOnly || s.kind != OrvikFilterKind::choice;
        const TableToolbarBudget b = tableToolbarBudget(in);
        budget_ = b;

        // The strip: the chosen chips, then the filters button when needed.
        while (QLayoutItem* item = stripLayout_->takeAt(0)) {
            if (QWidget* w = item->widget()) {
                // Out of sight and out of reach of key lookups until the loop deletes it.
                w->setObjectName(QString());
                for (QWidget* inner : w->findChildren<QWidget*>()) inner->setObjectName(QString());
                w->hide();
                w->deleteLater();
            }
            delete item;
        }
        for (size_t i = 0; i < b.fit.picks.size(); ++i) {
            const Candidate& c = candidates[i];
            const int pick = b.fit.picks[i];
            const double w = c.widths[pick];
            if (c.key == "table.inline.view" && pick == 0) {
                const auto addSegment = [&](const QString& key, const QString& label, int count, bool on,
                                            std::optional<QString> view) {
                    auto* chip =
                        new OrvikTableChip(key, {.text = label, .count = count, .selected = on, .onTap = [this, view] {
                                                     setQuery(controller().query().withViewKey(view));
                                                 }});
                    stripLayout_->addWidget(chip);
                };
                addSegment("table.inline.view.all", labels.all, r.allCount(), !q.view, std::nullopt);
                for (const auto& v : effective_->views)
                    addSegment("table.inline.view." + v.key, v.label, r.viewCount(v.key), q.view == v.key, v.key);
                continue;
            }
            auto* chip = new OrvikTableChip(c.key, c.build[pick](w));
            stripLayout_->addWidget(chip);
        }
        const int count = filterCount(q);
        // The filters button: its opener and, 4 apart, its clear button.
        QWidget* filtersBox = nullptr;
        QHBoxLayout* filtersRow = nullptr;
        if (b.fit.showFiltersButton || count > 0) {
            filtersBox = new QWidget;
            filtersRow = new QHBoxLayout(filtersBox);
            filtersRow->setContentsMargins(0, 0, 0, 0);
            filtersRow->setSpacing(4);
            stripLayout_->addWidget(filtersBox);
        }
        if (b.fit.showFiltersButton) {
            OrvikTableChip::Options o;
            o.icon = icons::filters;
            o.count = count > 0 ? std::optional<int>(count) : std::nullopt;
            o.pressed = filtersOpen_;
            o.onTap = [this] {
                if (openFilters)
                    openFilters();
                else
                    openFiltersNow();
            };
            if (b.compactButton) {
                // The round form: the count rides on the corner.
                o.cornerBadge = true;
                o.maxWidth = full ? 40 : 44;
                o.height = o.maxWidth;
            } else {
                o.text = labels.filters;
            }
            auto* button = new OrvikTableChip("table.filters", o);
            button->setAccessibleName(count > 0 ? labels.filters + " " + QString::number(count) : labels.filters);
            button->setToolTip(labels.filters);
            if (b.compactButton) button->setFixedWidth(static_cast<int>(o.maxWidth));
            filtersRow->addWidget(button);
        }
        if (count > 0) {
            // Its own clear button beside the opener (or alone when the opener has no room).
            const QString clearText = foundation::l10n(this).kitClearFilters();
            auto* clear = new OrvikTableRoundButton("table.filters.clear",
                                                    {.icon = orvik_ui::icons::x,
                                                     .label = clearText,
                                                     .onTap = [this] { setQuery(clearFilters(controller().query())); },
                                                     .size = full ? 40.0 : 44.0});
            clear->setToolTip(clearText);
            filtersRow->addWidget(clear);
        }
        strip_->setMaximumWidth(static_cast<int>(b.stripMax));
        strip_->setVisible(stripLayout_->count() > 0);

        // Match line: only while something narrows the list and there is room for it.
        const bool narrows = !q.search.trimmed().isEmpty() || count >= 1 || r.matchingCount() != r.allCount();
        // The free width between the strip and the trailing controls, with this layout's own margins.
        const double stripWidth = strip_->isVisible() ? std::min<double>(strip_->sizeHint().width(), b.stripMax) : 0;
        const double matchArea =
            width - config_.padding.left() - config_.padding.right() - 32 - 24 - stripWidth - b.trailing - b.search;
        // The area keeps its place (it takes the free width) and is empty when it has nothing to say.
        matchLine_->setFont(foundation::orvikType(this).small().font());
        matchLine_->setText(narrows && matchArea >= 140
                                ? QFontMetricsF(matchLine_->font()).elidedText(matchLine(r), Qt::ElideRight, matchArea)
                                : QString());
        QPalette pal = matchLine_->palette();
        pal.setColor(QPalette::WindowText, foundation::compact(this).inkFaint);
        matchLine_->setPalette(pal);

        // Sort control.
        sort_->setVisible(!config_.sortOptions.empty());
        if (!config_.sortOptions.empty()) {
            const auto label = sortLabel();
            auto entries = [this] {
                std::vector<menu::OrvikMenuItem> items;
                for (size_t i = 0; i < config_.sortOptions.size(); ++i) {
                    const auto& o = config_.sortOptions[i];
                    items.push_back(menu::OrvikMenuItem{
                        .label = o.label,
                        .action =
                            [this, s = o.sort] {
                                setQuery(
                                    controller().query().copyWith({.sort = std::optional<TableSort>(s), .page = 0}));
                            },
                        .icon = controller().query().sort == o.sort ? std::optional<char32_t>(0xE06C) : std::nullopt,
                        .key = "table.sort." + QString::number(i)});
                }
                return items;
            };
            OrvikTableChip::Options o{.icon = icons::sort, .menu = entries};
            if (full) {
                o.maxWidth = 40;
                sort_->setOptions(o);
                sort_->setFixedWidth(40);
                sort_->setToolTip(label ? labels.sort + " " + *label : labels.sort);
            } else {
                o.text = label ? *label : labels.sort;
                sort_->setOptions(o);
                sort_->setMinimumWidth(0);
                sort_->setMaximumWidth(QWIDGETSIZE_MAX);
                if (label) sort_->setAccessibleName(labels.sort + " " + *label);
            }
        }
        columns_->setVisible(full);
        if (full)
            columns_->setOptions(
                {.text = labels.columns, .icon = icons::columns, .pressed = columnsOpen_, .onTap = [this] {
                     if (openColumns)
                         openColumns();
                     else
                         openColumnsNow();
                 }});
        density_->setVisible(b.density);
        if (b.density) {
            density_->setState(controller().density() == OrvikTableDensity::comfortable, labels.comfortable,
                               orvik_ui::foundation::l10n(this).kitCompact());
            density_->onChanged = [this](bool comfortable) {
                config_.controller->setDensity(comfortable ? OrvikTableDensity::comfortable
                                                           : OrvikTableDensity::compact);
            };
        }
        search_->setObjectName(config_.searchKey + QStringLiteral(".box"));
        search_->field()->setObjectName(config_.searchKey);
        search_->setHint(labels.searchHint);
        search_->setFieldHeight(full ? 40 : 44);
        search_->setFixedWidth(static_cast<int>(b.search));
    }

  public:
    // The filters sheet over the current query; what it applies becomes the query.
    void openFiltersNow() {
        filtersOpen_ = true;
        rebuild();
        const auto l10n = foundation::l10n(this);
        OrvikTableFiltersSetup setup;
        setup.title = config_.labels.filters;
        setup.sections = config_.filterSections;
        for (const auto& v : effective_->views) setup.views.emplace_back(v.key, v.label);
        setup.allText = config_.labels.all;
        setup.viewText = l10n.kitView();
        setup.dateTitle = config_.dateLabel ? *config_.dateLabel : l10n.kitDate();
        setup.windowKey = effective_->window;
        setup.datePresets = config_.datePresets;
        setup.presetLabel = [this](TableDatePreset p) { return tablePresetLabel(this, p, config_.labels); };
        setup.groupOptions = config_.groupOptions;
        setup.groupTitle = config_.labels.group;
        setup.noneText = l10n.kitNone();
        setup.resetText = l10n.kitReset();
        setup.applyText = config_.labels.show;
        setup.quick = config_.quickFilter;
        setup.quickAllText = config_.quickFilterLabel;
        const auto rows = config_.rows;
        const auto schema = effective_;
        if (StoreTableSource<T>* source = config_.source) {
            QPointer<StoreTableSourceBase> alive(source);
            setup.askCounts = [source, alive](const TableQuery& q, const std::set<QString>& facets,
                                              std::function<void(std::optional<TableCounts>)> done) {
                if (!alive) return done(std::nullopt);
                source->counts(q, facets, [done](TableAnswer<TableCounts> answer) { done(std::move(answer.value)); });
            };
        } else {
            setup.count = [rows, schema](const TableQuery& q) { return tableMatchCount(*rows, *schema, q); };
            setup.optionCounts = [rows, schema](const TableQuery& q, const QString& key) {
                return tableOptionCounts(*rows, *schema, q, key);
            };
            setup.allCount = static_cast<int>(rows->size());
            setup.viewCount = [rows, schema](const QString& view) {
                int n = 0;
                const auto* v = schema->view(view);
                for (const T& row : *rows) n += v && schema->inView(row, v) ? 1 : 0;
                return n;
            };
            // The facet row summarises rows in memory only, over a filter the schema knows.
            const auto* choice =
                config_.facetRow
                    ? dynamic_cast<const TableChoiceFilter<T>*>(schema->filter(config_.facetRow->section.key))
                    : nullptr;
            if (choice) {
                const OrvikTableFacetRow<T> facet = *config_.facetRow;
                OrvikTableFacetSetup f{
                    .section = facet.section, .heading = facet.label, .colors = facet.colors, .icons = facet.icons};
                f.figures = [rows, schema, facet, choice](const TableQuery& draft) {
                    const detail::TableMatcher<T> matches(*schema, draft.withFilter(facet.section.key, nullptr));
                    std::vector<const T*> base;
                    for (const T& row : *rows)
                        if (matches(row)) base.push_back(&row);
                    std::map<QString, QString> out;
                    if (!facet.figure) return out;
                    out[QString()] = facet.figure(base);
                    for (const auto& option : facet.section.options) {
                        std::vector<const T*> carrying;
                        for (const T* row : base)
                            if (choice->valuesOf(*row).contains(option.value)) carrying.push_back(row);
                        out[option.value] = facet.figure(carrying);
                    }
                    return out;
                };
                setup.facet = std::move(f);
            }
        }
        QPointer<OrvikTableView> applySelf(this);
        setup.applyQuery = [applySelf, this](const TableQuery& q) {
            if (applySelf) setQuery(q);
        };
        setup.reset = [this](const TableQuery& q) { return resetFilters(q); };
        setup.filterCount = [this](const TableQuery& q) { return filterCount(q); };
        const TableQuery start = controller().query();
        QPointer<OrvikTableView> self(this);
        // The overlay itself takes the bottom-sheet form on compact windows.
        showOrvikTableFilters(
            this,
            [setup, start](std::function<void(std::optional<TableQuery>)> close) {
                return new OrvikTableFiltersPanel(setup, start, std::move(close));
            },
            [self, this](std::optional<TableQuery> q) {
                if (!self) return;  // the table left the screen meanwhile
                filtersOpen_ = false;
                if (q) setQuery(*q);
                rebuild();
            });
    }

    // The custom range picker for the date window; a pick after the table left is dropped.
    void pickCustomRangeNow() {
        if (!effective_->window) return;
        const QString key = *effective_->window;
        const auto* v = controller().query().filters.find(key);
        const auto* r = v ? dynamic_cast<const TableDateTimeRange*>(v->get()) : nullptr;
        std::optional<QDateTime> from, to;
        if (r && r->preset == TableDatePreset::custom) {
            from = r->from;
            to = r->to;
        }
        QPointer<OrvikTableView> self(this);
        showOrvikTableRangePicker(
            this, from, tablePresetLabel(this, TableDatePreset::custom, config_.labels), to,
            [self, this, key](std::optional<TableRangePick> pick) {
                if (!self || !pick) return;
                setQuery(controller().query().withFilter(
                    key, std::make_shared<TableDateTimeRange>(TableDatePreset::custom, pick->from, pick->to)));
            });
    }

    // The chooser's content from the controller's choices: named shown columns in shown order,
    // then the named hidden ones in the screen's order. Every action applies at once.
    OrvikTableColumnsChooserState columnsChooser() {
        OrvikTableColumnsChooserState s;
        s.title = config_.labels.columns;
        s.shownCaption = config_.labels.shownColumns;
        s.hiddenCaption = config_.labels.hiddenColumns;
        s.resetText = foundation::l10n(this).kitReset();
        const auto shown = visibleColumns();
        for (const auto* c : shown)
            if (!c->label.trimmed().isEmpty()) s.shown.push_back({c->key(), c->label, !c->hideable});
        for (const auto& c : *config_.columns)
            if (std::find(shown.begin(), shown.end(), &c) == shown.end() && !c.label.trimmed().isEmpty())
                s.hidden.push_back({c.key(), c.label, false});
        s.onShow = [this](const QString& id) {
            QStringList keys = shownKeys();
            keys << id;
            applyShown(keys);
        };
        s.onHide = [this](const QString& id) {
            QStringList keys = shownKeys();
            keys.removeAll(id);
            applyShown(keys);
        };
        s.onReorder = [this](int from, int to) {
            // Unnamed columns keep their places; the named ones fill theirs in the new order.
            const auto shownNow = visibleColumns();
            QStringList named;
            for (const auto* c : shownNow)
                if (!c->label.trimmed().isEmpty()) named << c->key();
            if (from < 0 || to < 0 || from >= named.size() || to >= named.size()) return;
            named.move(from, to);
            QStringList keys;
            int next = 0;
            for (const auto* c : shownNow) keys << (c->label.trimmed().isEmpty() ? c->key() : named[next++]);
            applyShown(keys);
        };
        s.onReset = [this] { config_.controller->resetColumns(); };
        return s;
    }

    // Opens the chooser: a pop-over under the columns button on wide windows, a modal on phones.
    void openColumnsNow() {
        auto* chooser = new OrvikTableColumnsChooser(columnsChooser());
        QPointer<OrvikTableColumnsChooser> alive(chooser);
        QObject::connect(config_.controller, &OrvikTableControllerBase::changed, chooser, [this, alive] {
            if (alive) alive->setState(columnsChooser());
        });
        QPointer<OrvikTableView> self(this);
        const bool popover = lastBuildWide() && columns_->isVisible();
        if (popover) {
            columnsOpen_ = true;
            rebuild();
        }
        showOrvikTableColumnsChooser(popover ? static_cast<QWidget*>(columns_) : this, chooser, popover,
                                     config_.labels.columns, foundation::l10n(this).tableColumnsDone(), [self, this] {
                                         if (!self || !columnsOpen_) return;
                                         columnsOpen_ = false;
                                         rebuild();
                                     });
    }

    // Hooks a screen may set instead of the built-in sheets.
    std::function<void()> openFilters;
    std::function<void()> openColumns;
    std::function<void()> pickCustomRange;
    void setFiltersOpen(bool open) {
        filtersOpen_ = open;
        rebuild();
    }
    const TableToolbarBudget& lastBudget() const { return budget_; }

  private:
    OrvikTableConfig<T> config_;
    std::shared_ptr<const TableSchema<T>> effective_;
    QMetaObject::Connection controllerLink_, sourceLink_;
    std::optional<LocalCache> cached_;
    std::optional<TableResult<T>> shown_;
    ClearCache clearCache_, storeClear_;
    std::vector<OrvikColumn<T>> fitted_;
    TableToolbarBudget budget_;
    bool deferred_ = false;
    bool filtersOpen_ = false;
    bool columnsOpen_ = false;
    // Store-backed paging.
    TableStoreLoader<T> store_{{this, [this] { rebuild(); }, [this] { return phoneScroll(); }}};
    int selectionGeneration_ = 0;
};

}  // namespace orvik_ui::table
