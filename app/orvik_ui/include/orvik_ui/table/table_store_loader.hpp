#pragma once
// How a table keeps one page and one summary of a store-backed list: what to ask for at each
// build, debounced search, late answers dropped by generation, refreshes after store changes,
// the phone list growing 50 rows at a time, a wide page pulled back into range, a failure held
// until the user retries, and ticked rows swapped for their fresh copies.

#include "orvik_ui/table/table_source.hpp"
#include "orvik_ui/table/table_controller.hpp"

#include <QDebug>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

namespace orvik_ui::table {

inline constexpr int kTableSearchDebounceMs = 200;
inline constexpr int kTablePhoneStep = 50;
inline constexpr int kTablePhoneRefreshCap = 1000;

// Page and page size aside, the two queries ask for the same rows in the same order.
bool tableSameShape(const TableQuery& a, const TableQuery& b);

// Where the phone list is scrolled, for the size of a refresh.
struct TablePhoneScroll {
    double offset = 0;
    double viewport = 0;
    double maxExtent = 0;
};

// How many rows a phone refresh asks for when `held` rows are on screen: the rows seen so far,
// up to the next step of 50, never more than 1,000 and at least 50.
int tablePhoneRefreshSize(int held, const std::optional<TablePhoneScroll>& scroll);

template <class T>
class TableStoreLoader {
  public:
    struct Host {
        QObject* view = nullptr;  // answers after the view is gone are dropped
        std::function<void()> rebuild;
        std::function<std::optional<TablePhoneScroll>()> phoneScroll;
    };

    explicit TableStoreLoader(Host host) : host_(std::move(host)) {
        searchTimer_ = new QTimer(host_.view);
        searchTimer_->setSingleShot(true);
        QObject::connect(searchTimer_, &QTimer::timeout, host_.view, [this] {
            if (auto plan = std::move(plan_)) plan();
        });
    }

    void attach(StoreTableSource<T>* source, OrvikTableController<T>* controller) {
        if (source != source_) forget();
        source_ = source;
        controller_ = controller;
    }
    StoreTableSource<T>* source() const { return source_; }

    // Forgets every held answer and bookkeeping: the next build loads from scratch.
    void forget() {
        page_.reset();
        pageQuery_.reset();
        pagePhone_.reset();
        summary_.reset();
        summaryQuery_.reset();
        lastPageAsk_.reset();
        lastSummaryAsk_.reset();
        memo_.reset();
        failure_.reset();
        moreFailed_ = false;
        summaryPending_ = false;
        ++pageGeneration_;
        ++summaryGeneration_;
    }

    const std::optional<QString>& failure() const { return failure_; }
    bool moreFailed() const { return moreFailed_; }
    bool loadingMore() const { return loadingMore_; }
    int changeCount() const { return changeCount_; }
    bool searchTimerRunning() const { return searchTimer_->isActive(); }

    // The result to draw, none until a page and a summary are held. Schedules what is missing.
    std::optional<TableResult<T>> resultFor(bool phone) {
        const TableQueryRef query = controller_->queryRef();
        ensureLoaded(phone, query);
        if (!page_ || !summary_ || !pageQuery_) return std::nullopt;
        if (memo_ && memo_->page == page_ && memo_->summary == summary_ && memo_->query == query &&
            memo_->phone == phone)
            return memo_->result;
        memo_ = Memo{page_, summary_, query, phone, resultOfPage(page_, *summary_, *query, *pageQuery_)};
        return memo_->result;
    }

    // A store change: the next build refreshes the page and the summary.
    void changed() {
        reloadWanted_ = true;
        ++changeCount_;
    }

    // The failure state's Retry: loads both again at the next build.
    void retry() {
        failure_.reset();
        moreFailed_ = false;
        lastPageAsk_.reset();
        lastSummaryAsk_.reset();
        host_.rebuild();
    }

    bool phoneHasAll() const {
        if (!page_ || !summary_ || !summaryQuery_) return true;
        return !(pageQuery_ && tableSameShape(*pageQuery_, *summaryQuery_) &&
                 static_cast<int>(page_->rows.size()) < summary_->slotCount);
    }

    // Appends the next 50 rows to the phone list; refuses while anything else loads.
    void loadMore() {
        if (!source_ || loadingMore_ || moreFailed_ || pagePending_ || pagesInFlight_ > 0 || failure_) return;
        if (!page_ || !pageQuery_ || pagePhone_ != true || phoneHasAll()) return;
        loadingMore_ = true;
        const int generation = pageGeneration_;
        const auto held = page_;
        TablePageRequest request;
        request.query = *pageQuery_;
        request.offset = static_cast<int>(held->rows.size());
        request.size = kTablePhoneStep;
        request.after = held->lastCursor;
        request.append = true;
        QPointer<QObject> view(host_.view);
        source_->load(request, [this, view, generation, held](TableAnswer<TablePage<T>> answer) {
            if (!view) return;
            if (answer.failure) {
                qWarning().noquote() << *answer.failure << "(while reading more cards of a store list)";
                loadingMore_ = false;
                if (generation == pageGeneration_) {
                    moreFailed_ = true;
                    host_.rebuild();
                }
                return;
            }
            loadingMore_ = false;
            if (!answer.value) return;
            if (generation != pageGeneration_ || page_ != held) {
                // A refresh or a new query replaced the page meanwhile: ask again after the frame.
                QTimer::singleShot(0, view, [this, view] {
                    if (view) loadMore();
                });
                return;
            }
            if (answer.value->rows.empty()) return;
            page_ = merged(*held, std::move(*answer.value));
            host_.rebuild();
            swapTicks(page_->rows, held->rows.size());
        });
    }

    // The "Retry" at the end of a phone list.
    void retryMore() {
        moreFailed_ = false;
        host_.rebuild();
        loadMore();
    }

  private:
    struct Ask {
        bool phone = false;
        int changeCount = 0;  // summaries only
        TableQueryRef query;
    };
    struct Memo {
        std::shared_ptr<const TablePage<T>> page;
        std::shared_ptr<const TableSummary> summary;
        TableQueryRef query;
        bool phone = false;
        TableResult<T> result;
    };

    void ensureLoaded(bool phone, const TableQueryRef& query) {
        const bool samePage =
            lastPageAsk_ && lastPageAsk_->phone == phone && tableSameShape(*lastPageAsk_->query, *query) &&
            (phone || (lastPageAsk_->query->page == query->page && lastPageAsk_->query->pageSize == query->pageSize));
        const bool needPage = !samePage || reloadWanted_;
        const bool refresh = samePage && reloadWanted_;
        const bool needSummary = !lastSummaryAsk_ || lastSummaryAsk_->changeCount != changeCount_ ||
                                 !tableSameShape(*lastSummaryAsk_->query, *query);
        if (!needPage && !needSummary) return;
        bool debounced = false;
        if (lastPageAsk_ && lastPageAsk_->phone == phone &&
            lastPageAsk_->query->search.trimmed() != query->search.trimmed()) {
            const TableQuery typed = lastPageAsk_->query->copyWith({.search = query->search});
            debounced = tableSameShape(typed, *query);
        }
        bool withPage = false;
        if (needPage) {
            reloadWanted_ = false;
            lastPageAsk_ = Ask{phone, 0, query};
            pagePending_ = true;
            withPage = true;
        }
        bool withSummary = false;
        if (needSummary || (summaryPending_ && searchTimer_->isActive())) {
            if (needSummary) lastSummaryAsk_ = Ask{phone, changeCount_, query};
            summaryPending_ = true;
            withSummary = true;
        } else {
            summaryPending_ = false;
        }
        auto plan = [this, phone, query, refresh, withPage, withSummary] {
            if (withPage) load(phone, query, refresh);
            if (withSummary) {
                summaryPending_ = false;
                loadSummary(query);
            }
        };
        searchTimer_->stop();
        plan_ = nullptr;
        if (debounced) {
            plan_ = std::move(plan);
            searchTimer_->start(kTableSearchDebounceMs);
        } else {
            // At the end of this event-loop turn.
            QPointer<QObject> view(host_.view);
            QTimer::singleShot(0, host_.view, [view, plan = std::move(plan)] {
                if (view) plan();
            });
        }
    }

    void load(bool phone, const TableQueryRef& query, bool refresh) {
        pagePending_ = false;
        if (!source_) return;
        const int generation = ++pageGeneration_;
        const bool matches = page_ && pageQuery_ && pagePhone_ == phone && tableSameShape(*pageQuery_, *query);
        TablePageRequest request;
        request.query = *query;
        if (phone) {
            const int held = refresh && matches ? static_cast<int>(page_->rows.size()) : 0;
            request.offset = 0;
            request.size = tablePhoneRefreshSize(held, host_.phoneScroll ? host_.phoneScroll() : std::nullopt);
        } else {
            request.offset = query->page * query->pageSize;
            request.size = query->pageSize;
            if (!refresh && matches && pageQuery_->pageSize == query->pageSize && page_->lastCursor) {
                if (query->page == pageQuery_->page + 1)
                    request.after = page_->lastCursor;
                else if (pageQuery_->page == query->page + 1)
                    request.before = page_->firstCursor;
            }
        }
        ++pagesInFlight_;
        QPointer<QObject> view(host_.view);
        source_->load(request, [this, view, generation, phone, query](TableAnswer<TablePage<T>> answer) {
            if (!view) return;
            --pagesInFlight_;
            if (answer.failure) {
                if (generation == pageGeneration_) failed(*answer.failure, QStringLiteral("a page"));
                return;
            }
            if (generation != pageGeneration_ || !answer.value) return;
            page_ = std::make_shared<const TablePage<T>>(std::move(*answer.value));
            pageQuery_ = query;
            pagePhone_ = phone;
            moreFailed_ = false;
            host_.rebuild();
            swapTicks(page_->rows, 0);
            clampPage(phone, query);
        });
    }

    void loadSummary(const TableQueryRef& query) {
        if (!source_) return;
        const int generation = ++summaryGeneration_;
        QPointer<QObject> view(host_.view);
        source_->summary(*query, [this, view, generation, query](TableAnswer<TableSummary> answer) {
            if (!view) return;
            if (answer.failure) {
                if (generation == summaryGeneration_) failed(*answer.failure, QStringLiteral("the counts"));
                return;
            }
            if (generation != summaryGeneration_ || !answer.value) return;
            summary_ = std::make_shared<const TableSummary>(std::move(*answer.value));
            summaryQuery_ = query;
            host_.rebuild();
            if (pageQuery_) clampPage(pagePhone_.value_or(false), pageQuery_);
        });
    }

    void failed(const QString& error, const QString& what) {
        qWarning().noquote() << error << QStringLiteral("(while reading %1 of a store list)").arg(what);
        failure_ = error;
        host_.rebuild();
    }

    // A wide page left empty by deletions or filters moves to the last page that has rows.
    void clampPage(bool phone, const TableQueryRef& query) {
        if (phone || !page_ || !summary_ || !summaryQuery_) return;
        if (!tableSameShape(*summaryQuery_, *query) || !page_->rows.empty() || query->page <= 0 ||
            summary_->slotCount <= 0)
            return;
        const int last = (summary_->slotCount - 1) / query->pageSize;
        if (last < query->page && controller_->queryRef() == query)
            controller_->setQuery(query->copyWith({.page = last}));
    }

    // Ticked rows take the values last read from the store; nothing is said when none changed.
    void swapTicks(const std::vector<T>& rows, size_t from) {
        if (!source_ || controller_->selection().isEmpty() || rows.size() <= from) return;
        std::unordered_map<QString, const T*> byId;
        for (size_t i = from; i < rows.size(); ++i) byId.emplace(source_->rowId(rows[i]), &rows[i]);
        std::vector<T> next;
        bool replaced = false;
        for (const T& ticked : controller_->selection().rows()) {
            const auto it = byId.find(source_->rowId(ticked));
            if (it != byId.end() && !(ticked == *it->second)) {
                next.push_back(*it->second);
                replaced = true;
            } else {
                next.push_back(ticked);
            }
        }
        if (replaced) controller_->setSelection(TableSelection<T>(std::move(next)));
    }

    static std::shared_ptr<const TablePage<T>> merged(const TablePage<T>& held, TablePage<T> more) {
        auto out = std::make_shared<TablePage<T>>(held);
        const size_t was = out->rows.size();
        for (auto& r : more.rows) out->rows.push_back(std::move(r));
        if (!out->keys.empty() || !more.keys.empty()) {
            out->keys.resize(was);
            for (auto& k : more.keys) out->keys.push_back(std::move(k));
        }
        out->stubs.resize(was, false);
        for (bool s : more.stubs) out->stubs.push_back(s);
        out->lastCursor = more.lastCursor;
        for (auto& [key, g] : more.groups) {
            auto it = std::find_if(out->groups.begin(), out->groups.end(),
                                   [&key = key](const auto& e) { return e.first == key; });
            if (it != out->groups.end())
                it->second = g;
            else
                out->groups.emplace_back(key, g);
        }
        return out;
    }

    // Rows in page order; group headers where the page is grouped and says which row is where.
    static TableResult<T> resultOfPage(const std::shared_ptr<const TablePage<T>>& page, const TableSummary& summary,
                                       const TableQuery& query, const TableQuery& pageQuery) {
        TableResult<T> r;
        r.rows = TableRows<T>(page, &page->rows);
        const auto& rows = page->rows;
        const bool grouped = pageQuery.groupBy && page->keys.size() == rows.size();
        const auto keyAt = [&](size_t i) { return page->keys[i].value_or(QString()); };
        if (!grouped) {
            for (const T& row : rows) {
                r.matched.push_back(&row);
                r.entries.push_back(TableEntry<T>{nullptr, false, &row});
            }
        } else {
            std::vector<std::pair<QString, std::shared_ptr<TableGroup<T>>>> groups;
            const auto groupOf = [&](const QString& key) -> std::shared_ptr<TableGroup<T>>& {
                for (auto& [k, g] : groups)
                    if (k == key) return g;
                auto g = std::make_shared<TableGroup<T>>();
                g->key = key;
                if (const TablePageGroup* known = page->group(key)) {
                    g->sums = known->subtotals;
                    g->knownCount = known->count;
                }
                groups.emplace_back(key, std::move(g));
                return groups.back().second;
            };
            for (size_t i = 0; i < rows.size(); ++i) groupOf(keyAt(i))->rows.push_back(&rows[i]);
            std::optional<QString> previous;
            for (size_t i = 0; i < rows.size(); ++i) {
                const QString key = keyAt(i);
                const bool collapsed = pageQuery.collapsed.count(key) > 0;
                if (!previous || *previous != key) r.entries.push_back(TableEntry<T>{groupOf(key), collapsed, nullptr});
                previous = key;
                const bool stub = i < page->stubs.size() && page->stubs[i];
                if (stub || collapsed) continue;
                r.matched.push_back(&rows[i]);
                r.entries.push_back(TableEntry<T>{nullptr, false, &rows[i]});
            }
        }
        r.pageRows = r.matched;
        r.page = query.page;
        r.pageSize = query.pageSize;
        r.totals = summary.totals;
        r.viewCounts = summary.viewCounts;
        r.allTotal = summary.all;
        r.matchTotal = summary.total;
        r.slotTotal = summary.slotCount;
        return r;
    }

    Host host_;
    StoreTableSource<T>* source_ = nullptr;
    OrvikTableController<T>* controller_ = nullptr;
    std::shared_ptr<const TablePage<T>> page_;
    TableQueryRef pageQuery_;
    std::optional<bool> pagePhone_;
    std::shared_ptr<const TableSummary> summary_;
    TableQueryRef summaryQuery_;
    std::optional<Ask> lastPageAsk_, lastSummaryAsk_;
    bool reloadWanted_ = false;
    int changeCount_ = 0;
    int pageGeneration_ = 0, summaryGeneration_ = 0;
    bool pagePending_ = false, summaryPending_ = false;
    int pagesInFlight_ = 0;
    bool loadingMore_ = false, moreFailed_ = false;
    std::optional<QString> failure_;
    std::optional<Memo> memo_;
    QTimer* searchTimer_ = nullptr;
    std::function<void()> plan_;  // the debounced plan
};

}  // namespace orvik_ui::table
