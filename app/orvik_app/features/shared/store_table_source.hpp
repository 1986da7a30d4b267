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
// Page and summary requests carry tokens of one counter under two instances, so the store answers
// an overtaken page (or summary) as stale; a stale answer is none, never an error.

#include "features/shared/store_list_core.hpp"
#include "features/shared/store_table_records.hpp"
#include "orvik_ui/table/table_source.hpp"

#include "orvik_native/codec/entity_codec.hpp"

#include <QCoroTask>
#include <QDebug>
#include <QPointer>

#include <algorithm>
#include <exception>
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
    using TableQuery = orvik_ui::table::TableQuery;
    using TablePageRequest = orvik_ui::table::TablePageRequest;
    using TablePage = orvik_ui::table::TablePage<T>;
    using TableSummary = orvik_ui::table::TableSummary;
    using TableCounts = orvik_ui::table::TableCounts;
    template <class V>
    using TableAnswer = orvik_ui::table::TableAnswer<V>;
    using IdOf = std::function<QString(const T&)>;
    // Called with each batch of an export; false cancels the export.
    using ExportBatch = std::function<bool(ListFactsMap facts, std::vector<T> rows)>;

    StoreTableSource(std::shared_ptr<orvik_native::workspace::NativeWorkspace> workspace, QString list,
                     const orvik_native::codec::EntityCodec<T>& codec, IdOf idOf, QJsonObject params,
                     std::vector<std::string> watchedTables, QObject* parent = nullptr)
        : orvik_ui::table::StoreTableSource<T>(parent),
          core_(
              StoreListCore::make(std::move(workspace), std::move(list), std::move(params), std::move(watchedTables))),
          codec_(&codec),
          idOf_(std::move(idOf)) {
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
    // The all-rows count of the newest summary, and who hears when it changes.
    std::optional<int> allCount() const { return core_->allCount(); }
    void onAllCount(std::function<void(int)> listener) { core_->allCountChanged = std::move(listener); }

    // The base list request of the query (the order page browses with it).
    nlohmann::json requestFor(const TableQuery& query) const { return core_->requestFor(query); }

    // None when stale or closed.
    QCoro::Task<std::optional<TablePage>> load(TablePageRequest request) {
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
        TablePage page;
        StoreListPageMeta meta = readStoreListPage(*answer, grouped);
        page.rows = decodeRows(*answer, core->factsForPage(request.append, token));
        page.keys = std::move(meta.keys);
        page.stubs = std::move(meta.stubs);
        page.firstCursor = std::move(meta.firstCursor);
        page.lastCursor = std::move(meta.lastCursor);
        page.groups = std::move(meta.groups);
        co_return page;
    }

    // None when stale or closed.
    QCoro::Task<std::optional<TableSummary>> summary(TableQuery query) {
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

    // Never stale: no instance, no token. None when closed.
    QCoro::Task<std::optional<TableCounts>> counts(TableQuery query, std::set<QString> facets = {}) {
        auto core = core_;
        nlohmann::json ask = core->requestFor(query);
        nlohmann::json fields = nlohmann::json::array();
        for (const QString& f : facets) fields.push_back(f.toStdString());
        ask["want"] = {{"total", true}, {"view_counts", true}, {"facets", std::move(fields)}};
        std::optional<nlohmann::json> answer = co_await core->ask(std::move(ask));
        if (!answer) co_return std::nullopt;
        co_return readStoreListCounts(*answer);
    }

    // The sales people of the list, for its filter; empty when closed.
    QCoro::Task<QStringList> distinct() {
        auto core = core_;
        nlohmann::json ask = {{"list", core->list().toStdString()},
                              {"params", core->paramsJson()},
                              {"want", {{"distinct", nlohmann::json::array({"rep"})}}}};
        std::optional<nlohmann::json> answer = co_await core->ask(std::move(ask));
        if (!answer) co_return QStringList();
        co_return readStoreListDistinct(*answer, "rep");
    }

    // The rows of the ids the store still has; their facts are kept. Empty when closed.
    QCoro::Task<std::vector<T>> rowsById(QStringList ids) {
        if (ids.isEmpty()) co_return std::vector<T>();
        auto core = core_;
        nlohmann::json list = nlohmann::json::array();
        for (const QString& id : ids) list.push_back(id.toStdString());
        nlohmann::json ask = {{"list", core->list().toStdString()}, {"params", core->paramsJson()}, {"ids", list}};
        std::optional<nlohmann::json> answer = co_await core->ask(std::move(ask));
        if (!answer) co_return std::vector<T>();
        co_return decodeRows(*answer, &core->keptFacts());
    }

    // Every matching row, ungrouped, 1,000 at a time, each batch after the last cursor of the one
    // before. Ends with ListClosedError when the list (or its workspace) closes before the end.
    QCoro::Task<void> everyMatchPages(TableQuery query, ExportBatch onBatch) {
        auto core = core_;
        query.groupBy.reset();
        query.collapsed.clear();
        const nlohmann::json base = core->requestFor(query);
        int offset = 0;
        std::optional<orvik_ui::table::TableCursor> cursor;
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

    // --- the table's interface: each answer once, on the event loop -------------------------

    QString rowId(const T& row) const override { return idOf_(row); }

    void load(const TablePageRequest& request, std::function<void(TableAnswer<TablePage>)> done) override {
        answerLater(this, load(request), std::move(done), "a page");
    }
    void summary(const TableQuery& query, std::function<void(TableAnswer<TableSummary>)> done) override {
        answerLater(this, summary(query), std::move(done), "its summary");
    }
    void counts(const TableQuery& query, const std::set<QString>& facets,
                std::function<void(TableAnswer<TableCounts>)> done) override {
        answerLater(this, counts(query, facets), std::move(done), "its counts");
    }
    void rowsById(const QStringList& ids, std::function<void(TableAnswer<std::vector<T>>)> done) override {
        answerLater(this, rowsByIdAnswer(ids), std::move(done), "its ticked rows");
    }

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

    QCoro::Task<std::optional<std::vector<T>>> rowsByIdAnswer(QStringList ids) {
        auto core = core_;
        auto reading = rowsById(std::move(ids));
        std::vector<T> rows = co_await reading;
        if (core->closed()) co_return std::nullopt;
        co_return rows;
    }

    // Runs the task and hands its outcome over once: a value, none (stale or closed) or the
    // failure's sentence. Nothing reaches a source that has gone.
    template <class V>
    static QCoro::Task<void> answerLater(StoreTableSource* self, QCoro::Task<std::optional<V>> task,
                                         std::function<void(TableAnswer<V>)> done, const char* what) {
        QPointer<orvik_ui::table::StoreTableSourceBase> alive(self);
        TableAnswer<V> answer = TableAnswer<V>::none();
        try {
            std::optional<V> value = co_await task;
            if (value) answer = TableAnswer<V>::of(std::move(*value));
        } catch (const std::exception& error) {
            answer = TableAnswer<V>::failed(QString::fromUtf8(error.what()));
        }
        if (!alive) co_return;
        if (answer.failure) qWarning().noquote() << "A store list could not read" << what << ":" << *answer.failure;
        done(std::move(answer));
    }

    std::shared_ptr<StoreListCore> core_;
    const orvik_native::codec::EntityCodec<T>* codec_;
    IdOf idOf_;
};

}  // namespace orvik_app::shared
