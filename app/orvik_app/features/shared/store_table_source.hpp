#pragma once
// A list whose rows stay in the workspace store: the table asks it for one page and the list's
// summary at a time, the filters panel for counts, the list's screen for distinct values, rows by
// id and facts, and exports for every matching row in batches of 1,000. Everything runs on the
// event loop; the store work runs on the bridge's workers.
//
//   StoreTableSource<SalesOrderEntity> source(workspace, "sales_orders", salesOrderEntityCodec(),
//       [](const SalesOrderEntity& o) { return QString::fromStdString(o.id()); }, params,
//       {"sales_orders", "customer_payments"});
//
// Page and summary requests carry a token of one counter under two instances, so the store
// answers an overtaken page (or summary) as stale; a stale answer is none, never an error.

#include "features/shared/store_list_core.hpp"
#include "features/shared/store_table_records.hpp"
#include "table/table_source.hpp"

#include "orvik_native/codec/entity_codec.hpp"

#include <QCoroTask>
#include <QDebug>
#include <QPointer>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace orvik_native::workspace {
class NativeWorkspace;
}

namespace orvik_app::shared {

template <class T>
class StoreTableSource : public orvik_ui::table::StoreTableSource<T> {
  public:
    using IdOf = std::function<QString(const T&)>;
    // Called with each batch of an export; false cancels the export.
    using ExportBatch = std::function<bool(ListFactsMap facts, std::vector<T> rows)>;

    StoreTableSource(std::shared_ptr<orvik_native::workspace::NativeWorkspace> workspace, QString list,
                     const orvik_native::codec::EntityCodec<T>& codec, IdOf idOf, QJsonObject params,
                     std::vector<std::string> watchedTables, QObject* parent = nullptr)
        : orvik_ui::table::StoreTableSource<T>(),
          core_(
              StoreListCore::make(std::move(workspace), std::move(list), std::move(params), std::move(watchedTables))),
          codec_(&codec),
          idOf_(std::move(idOf)) {
        this->setParent(parent);
        QPointer<orvik_ui::table::StoreTableSourceBase> self(this);
        core_->setAnnounce([self] {
            if (self) emit self->changed();
        });
    }
    ~StoreTableSource() override { core_->dispose(); }

    const QString& instance() const { return core_->instance(); }
    QString summaryInstance() const { return core_->summaryInstance(); }
    int tokenCounter() const { return core_->tokenCounter(); }
    bool closed() const { return core_->closed(); }
    const QJsonObject& params() const { return core_->params(); }
    void setParams(const QJsonObject& params) { core_->setParams(params); }
    std::optional<int> allCount() const { return core_->allCount(); }
    void onAllCount(std::function<void(int)> listener) { core_->allCountChanged = std::move(listener); }

    nlohmann::json requestFor(const orvik_ui::table::TableQuery& query) const { return core_->requestFor(query); }

    QCoro::Task<std::optional<TablePage<T>>> load(TablePageRequest request) {
        auto core = core_;
        const int token = core->nextToken();
        nlohmann::json ask = core->requestFor(request.query);
        ask["instance"] = core->instance().toStdString();
        ask["token"] = token;
        ask["page"] = {{"size", request.size},
                       {"offset", request.offset},
                       {"after", storeListCursorValue(request.after)},
                       {"before", storeListCursorValue(request.before)}};
        const bool grouped = request.query.groupBy.has_value();
        ask["want"] = {{"rows", true}, {"groups", grouped}};
        std::optional<nlohmann::json> answer = co_await core->ask(std::move(ask));
        if (!answer || isStale(*answer)) co_return std::nullopt;
        TablePage<T> page;
        StoreListPageMeta meta = readStoreListPage(*answer, grouped);
        page.rows = decodeRows(*answer, core->factsForPage(request.append, token));
        page.keys = std::move(meta.keys);
        page.stubs = std::move(meta.stubs);
        page.firstCursor = std::move(meta.firstCursor);
        page.lastCursor = std::move(meta.lastCursor);
        page.groups = std::move(meta.groups);
        co_return page;
    }

    QCoro::Task<std::optional<TableSummary>> summary(orvik_ui::table::TableQuery query) {
        auto core = core_;
        nlohmann::json ask = core->requestFor(query);
        ask["instance"] = core->summaryInstance().toStdString();
        ask["token"] = core->nextToken();
        ask["want"] = {{"total", true}, {"totals", true}, {"view_counts", true}};
        std::optional<nlohmann::json> answer = co_await core->ask(std::move(ask));
        if (!answer || isStale(*answer)) co_return std::nullopt;
        TableSummary summary = readStoreListSummary(*answer);
        core->setAllCount(summary.all);
        co_return summary;
    }

    // Never stale: no instance, no token.
    QCoro::Task<std::optional<TableCounts>> counts(orvik_ui::table::TableQuery query, std::set<QString> facets = {}) {
        auto core = core_;
        nlohmann::json ask = core->requestFor(query);
        nlohmann::json fields = nlohmann::json::array();
        for (const QString& f : facets) fields.push_back(f.toStdString());
        ask["want"] = {{"total", true}, {"view_counts", true}, {"facets", std::move(fields)}};
        std::optional<nlohmann::json> answer = co_await core->ask(std::move(ask));
        if (!answer) co_return std::nullopt;
        co_return readStoreListCounts(*answer);
    }

    // The sales people of the list, for its filter.
    QCoro::Task<QStringList> distinct() {
        auto core = core_;
        nlohmann::json ask = {{"list", core->list().toStdString()},
                              {"params", core->paramsJson()},
                              {"want", {{"distinct", nlohmann::json::array({"rep"})}}}};
        std::optional<nlohmann::json> answer = co_await core->ask(std::move(ask));
        if (!answer) co_return QStringList();
        co_return readStoreListDistinct(*answer, "rep");
    }

    QCoro::Task<std::vector<T>> rowsWithIds(QStringList ids) {
        if (ids.isEmpty()) co_return std::vector<T>();
        auto core = core_;
        nlohmann::json list = nlohmann::json::array();
        for (const QString& id : ids) list.push_back(id.toStdString());
        nlohmann::json ask = {
            {"list", core->list().toStdString()}, {"params", core->paramsJson()}, {"ids", std::move(list)}};
        std::optional<nlohmann::json> answer = co_await core->ask(std::move(ask));
        if (!answer) co_return std::vector<T>();
        co_return decodeRows(*answer, &core->keptFacts());
    }

    // Every matching row, ungrouped, 1,000 at a time, each batch after the last cursor of the one
    // before. Ends with ListClosedError when the list (or its workspace) closes before the end.
    QCoro::Task<void> everyMatchPages(orvik_ui::table::TableQuery query, ExportBatch onBatch) {
        auto core = core_;
        query.groupBy.reset();
        query.collapsed.clear();
        const nlohmann::json base = core->requestFor(query);
        int offset = 0;
        ListCursor cursor;
        for (;;) {
            nlohmann::json ask = base;
            ask["page"] = {
                {"size", kStoreListExportBatch}, {"offset", offset}, {"after", storeListCursorValue(cursor)}};
            ask["want"] = {{"rows", true}};
            std::optional<nlohmann::json> answer = co_await core->ask(std::move(ask));
            if (!answer) throw ListClosedError();
            ListFactsMap facts;
            std::vector<T> rows = decodeRows(*answer, &facts);
            const int count = static_cast<int>(rows.size());
            const bool more = onBatch(std::move(facts), std::move(rows));
            if (!more || count < kStoreListExportBatch) co_return;
            cursor = storeListCursorOf(*answer, "last_cursor");
            offset += count;
        }
    }

    ListFacts factsOf(const QString& id) const { return core_->factsOf(id); }
    void keepFactsOf(const QStringList& ids) { core_->keepFactsOf(ids); }

    // After this every operation answers none or nothing, and an export ends at its next batch.
    void dispose() { core_->dispose(); }

    // --- the table's interface --------------------------------------------------------------

    QString rowId(const T& row) const override { return idOf_(row); }

    void rowsById(const QStringList& ids, std::function<void(std::vector<T>)> done) override {
        startRowsById(this, ids, std::move(done));
    }

    void counts(const orvik_ui::table::TableQuery& query, const std::set<QString>& facets,
                std::function<void(std::optional<orvik_ui::table::StoreTableCounts>)> done) override {
        startCounts(this, query, facets, std::move(done));
    }

    // One page and its summary, asked together. Stepping one page on under the same query goes
    // from the held page's cursor (keyset), any other page by offset.
    void loadPage(const orvik_ui::table::TableQuery& query,
                  std::function<void(std::optional<orvik_ui::table::StoreTablePage<T>>)> done) override {
        startLoadPage(this, query, std::move(done));
    }

    // The held page's position, kept for the next step (tests read it).
    struct HeldPage {
        orvik_ui::table::TableQuery query;  // page 0: the query the page belongs to
        int page = 0;
        ListCursor first, last;
    };
    const std::optional<HeldPage>& heldPage() const { return held_; }

  private:
    static bool isStale(const nlohmann::json& answer) {
        auto it = answer.find("stale");
        return it != answer.end() && it->is_boolean() && it->template get<bool>();
    }

    std::vector<T> decodeRows(const nlohmann::json& answer, ListFactsMap* facts) const {
        std::vector<T> rows;
        const auto* codec = codec_;
        StoreListCore::eachRow(answer, [&](const nlohmann::json& row, const nlohmann::json* f) {
            rows.push_back(codec->fromJson(row));
            if (facts && f) (*facts)[idOf_(rows.back())] = std::make_shared<const nlohmann::json>(*f);
        });
        return rows;
    }

    TablePageRequest pageRequestFor(const orvik_ui::table::TableQuery& query) const {
        // The store hands out at most 1,000 rows a page; the phone list asks for "all".
        const int size = std::min(query.pageSize, kStoreListExportBatch);
        TablePageRequest request{query, query.page * size, size, {}, {}, false};
        orvik_ui::table::TableQuery base = query;
        base.page = 0;
        if (held_ && held_->query == base && query.page == held_->page + 1 && !held_->last.empty()) {
            request.offset = 0;
            request.after = held_->last;
        } else if (held_ && held_->query == base && query.page == held_->page - 1 && !held_->first.empty()) {
            request.offset = 0;
            request.before = held_->first;
        }
        return request;
    }

    static QCoro::Task<void> startLoadPage(
        StoreTableSource* self, orvik_ui::table::TableQuery query,
        std::function<void(std::optional<orvik_ui::table::StoreTablePage<T>>)> done) {
        QPointer<orvik_ui::table::StoreTableSourceBase> alive(self);
        const TablePageRequest request = self->pageRequestFor(query);
        try {
            auto pageTask = self->load(request);
            auto summaryTask = self->summary(query);
            std::optional<TablePage<T>> page = co_await pageTask;
            std::optional<TableSummary> summary = co_await summaryTask;
            if (!alive || self->closed()) co_return;
            if (!page || !summary) co_return;  // overtaken: a newer load answers
            orvik_ui::table::TableQuery base = query;
            base.page = 0;
            self->held_ = HeldPage{base, query.page, page->firstCursor, page->lastCursor};
            orvik_ui::table::StoreTablePage<T> out;
            out.rows = std::move(page->rows);
            out.matchTotal = summary->total;
            out.allTotal = summary->all;
            out.slotTotal = summary->slotCount;
            for (const auto& [k, v] : summary->totals) out.totals.emplace_back(k, orvik_ui::table::TableNumber(v));
            for (const auto& [k, v] : summary->viewCounts) out.viewCounts.emplace_back(k, v);
            done(std::move(out));
        } catch (const std::exception& error) {
            qWarning().noquote() << "The list" << (alive ? self->core_->list() : QString())
                                 << "could not load a page:" << error.what();
            if (alive && !self->closed()) done(std::nullopt);
        }
    }

    static QCoro::Task<void> startCounts(StoreTableSource* self, orvik_ui::table::TableQuery query,
                                         std::set<QString> facets,
                                         std::function<void(std::optional<orvik_ui::table::StoreTableCounts>)> done) {
        QPointer<orvik_ui::table::StoreTableSourceBase> alive(self);
        std::optional<TableCounts> counts;
        try {
            counts = co_await self->counts(std::move(query), std::move(facets));
        } catch (const std::exception& error) {
            qWarning().noquote() << "The list could not count its rows:" << error.what();
        }
        if (!alive || self->closed()) co_return;
        if (!counts) {
            done(std::nullopt);
            co_return;
        }
        orvik_ui::table::StoreTableCounts out;
        out.total = counts->total;
        out.all = counts->all;
        for (const auto& [k, v] : counts->viewCounts) out.views.emplace_back(k, v);
        out.facets = counts->facets;
        done(std::move(out));
    }

    static QCoro::Task<void> startRowsById(StoreTableSource* self, QStringList ids,
                                           std::function<void(std::vector<T>)> done) {
        QPointer<orvik_ui::table::StoreTableSourceBase> alive(self);
        std::vector<T> rows;
        try {
            rows = co_await self->rowsWithIds(std::move(ids));
        } catch (const std::exception& error) {
            qWarning().noquote() << "The list could not read its ticked rows:" << error.what();
        }
        if (!alive || self->closed()) co_return;
        done(std::move(rows));
    }

    std::shared_ptr<StoreListCore> core_;
    const orvik_native::codec::EntityCodec<T>* codec_;
    IdOf idOf_;
    std::optional<HeldPage> held_;
};

}  // namespace orvik_app::shared
