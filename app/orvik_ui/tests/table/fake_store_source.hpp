#pragma once
// An in-memory store list for table tests: it records every request and answers only when the
// test releases the answers, so tests decide what arrives late, what fails and what changed.

#include "orvik_ui/table/table_source.hpp"

#include <deque>
#include <functional>
#include <vector>

namespace orvik_ui::table::testing {

template <class T>
class FakeStoreSource : public StoreTableSource<T> {
  public:
    std::vector<T> rows;
    std::function<QString(const T&)> idOf;
    // Whether a row passes the query's view, filters and search (all rows when none).
    std::function<bool(const T&, const TableQuery&)> passes;
    // Set: the next answers of that kind fail with this sentence.
    std::optional<QString> pageFailure, summaryFailure;
    bool pagesStale = false;    // page answers come back as none
    bool answerAtOnce = false;  // answers inside the request (pictures, long walks through a screen)
    // Set: answers of that kind come from here instead of `rows`.
    std::function<TablePage<T>(const TablePageRequest&)> pageFor;
    std::function<TableSummary(const TableQuery&)> summaryFor;

    std::vector<TablePageRequest> loads;
    std::vector<TableQuery> summaries;
    std::vector<std::pair<TableQuery, std::set<QString>>> countAsks;
    std::vector<QStringList> idAsks;

    QString rowId(const T& row) const override { return idOf(row); }

    void load(const TablePageRequest& request, std::function<void(TableAnswer<TablePage<T>>)> done) override {
        loads.push_back(request);
        enqueue([this, request, done] {
            if (pageFailure) return done(TableAnswer<TablePage<T>>::failed(*pageFailure));
            if (pagesStale) return done(TableAnswer<TablePage<T>>::none());
            if (pageFor) return done(TableAnswer<TablePage<T>>::of(pageFor(request)));
            const auto match = matching(request.query);
            TablePage<T> page;
            for (int i = request.offset; i < std::min<int>(match.size(), request.offset + request.size); ++i)
                page.rows.push_back(match[i]);
            if (!page.rows.empty()) {
                page.firstCursor = QString("c%1").arg(request.offset);
                page.lastCursor = QString("c%1").arg(request.offset + page.rows.size() - 1);
            }
            page.stubs.assign(page.rows.size(), false);
            done(TableAnswer<TablePage<T>>::of(std::move(page)));
        });
    }
    void summary(const TableQuery& query, std::function<void(TableAnswer<TableSummary>)> done) override {
        summaries.push_back(query);
        enqueue([this, query, done] {
            if (summaryFailure) return done(TableAnswer<TableSummary>::failed(*summaryFailure));
            if (summaryFor) return done(TableAnswer<TableSummary>::of(summaryFor(query)));
            TableSummary s;
            s.total = s.slotCount = static_cast<int>(matching(query).size());
            s.all = static_cast<int>(rows.size());
            done(TableAnswer<TableSummary>::of(s));
        });
    }
    void counts(const TableQuery& query, const std::set<QString>& facets,
                std::function<void(TableAnswer<TableCounts>)> done) override {
        countAsks.emplace_back(query, facets);
        enqueue([this, query, facets, done] {
            TableCounts c;
            c.total = static_cast<int>(matching(query).size());
            c.all = static_cast<int>(rows.size());
            for (const QString& f : facets)
                if (facetOf) {
                    TableQuery without = query.withFilter(f, nullptr);
                    for (const T& r : matching(without)) c.facets[f][facetOf(r, f)] += 1;
                }
            done(TableAnswer<TableCounts>::of(c));
        });
    }
    void rowsById(const QStringList& ids, std::function<void(TableAnswer<std::vector<T>>)> done) override {
        idAsks.push_back(ids);
        enqueue([this, ids, done] {
            std::vector<T> out;
            for (const T& r : rows)
                if (ids.contains(idOf(r))) out.push_back(r);
            done(TableAnswer<std::vector<T>>::of(out));
        });
    }

    // The option key of a row under a facet, for counts.
    std::function<QString(const T&, const QString&)> facetOf;

    int waiting() const { return static_cast<int>(pending_.size()); }
    // Answers every request asked so far, oldest first (answers may ask again: those wait).
    void answerAll() {
        auto now = std::move(pending_);
        pending_.clear();
        for (auto& f : now) f();
    }
    // Answers only the newest request, keeping the older ones waiting.
    void answerNewest() {
        auto f = std::move(pending_.back());
        pending_.pop_back();
        f();
    }
    void answerOldest() {
        auto f = std::move(pending_.front());
        pending_.pop_front();
        f();
    }
    void forgetRequests() {
        loads.clear();
        summaries.clear();
        countAsks.clear();
        idAsks.clear();
    }

  private:
    void enqueue(std::function<void()> answer) {
        if (answerAtOnce)
            answer();
        else
            pending_.push_back(std::move(answer));
    }
    std::vector<T> matching(const TableQuery& q) const {
        std::vector<T> out;
        for (const T& r : rows)
            if (!passes || passes(r, q)) out.push_back(r);
        return out;
    }
    std::deque<std::function<void()>> pending_;
};

}  // namespace orvik_ui::table::testing
