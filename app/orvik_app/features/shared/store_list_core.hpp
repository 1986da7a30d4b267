#pragma once
// The row-type-free half of a store-backed list: its instance and tokens, the wait for the change
// hub, the one road to the store's list query, the facts of rows, and the change announcements
// (the first change of a quiet spell at the end of its event-loop turn, then at most one per
// 250 ms window). Shared by the source and its running requests, so an answer that arrives after
// the source went finds it closed instead of gone.

#include "features/shared/store_table_records.hpp"
#include "orvik_ui/table/table_source.hpp"

#include <QCoroTask>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "orvik_native/workspace/completion.hpp"
#include "orvik_native/workspace/subscription.hpp"

namespace orvik_native::workspace {
class NativeWorkspace;
}  // namespace orvik_native::workspace

namespace orvik_app::shared {

inline constexpr int kStoreListChangeWindowMs = 250;
inline constexpr int kStoreListExportBatch = 1000;

class StoreListCore : public std::enable_shared_from_this<StoreListCore> {
  public:
    // Subscribes to the watched tables and starts the workspace's change hub.
    static std::shared_ptr<StoreListCore> make(std::shared_ptr<orvik_native::workspace::NativeWorkspace> workspace,
                                               QString list, QJsonObject params, std::vector<std::string> tables);
    ~StoreListCore();
    StoreListCore(const StoreListCore&) = delete;
    StoreListCore& operator=(const StoreListCore&) = delete;

    const QString& list() const { return list_; }
    const QString& instance() const { return instance_; }
    QString summaryInstance() const { return instance_ + QStringLiteral("/summary"); }
    const QJsonObject& params() const { return params_; }
    bool closed() const { return closed_; }
    int tokenCounter() const { return tokenCounter_; }
    int nextToken() { return ++tokenCounter_; }

    // Told (on the event loop) that the list changed; cleared by dispose.
    void setAnnounce(std::function<void()> announce) { announce_ = std::move(announce); }
    // Stores a different map and announces a change; an equal map changes nothing.
    void setParams(const QJsonObject& params);
    // A change of a watched table or of the params.
    void changed();

    nlohmann::json paramsJson() const;
    // The base request of the query, as a plain object to add keys to.
    nlohmann::json requestFor(const orvik_ui::table::TableQuery& query) const;
    // Waits for the change hub, then asks the store. None once closed (before or after the
    // answer) or when the workspace is closed; the store's failures reach the caller.
    QCoro::Task<std::optional<nlohmann::json>> ask(nlohmann::json request);

    // Facts of a loaded page: an append adds to the held ones, a newer page replaces them, an
    // older non-append page keeps none. Returns the map the page's facts go into, or null.
    ListFactsMap* factsForPage(bool append, int token);
    ListFactsMap& keptFacts() { return keptFacts_; }
    ListFacts factsOf(const QString& id) const;
    void keepFactsOf(const QStringList& ids);

    // The all-rows count of the newest summary; told to `allCountChanged` when it changes.
    std::optional<int> allCount() const { return allCount_; }
    void setAllCount(int all);
    std::function<void(int)> allCountChanged;

    // Closes the list: stops the window, drops the listeners, and forgets both instances in the
    // store when the workspace is still open (never failing).
    void dispose();

    // Rows of the answer in order, each with its facts object (null when none).
    static void eachRow(const nlohmann::json& answer,
                        const std::function<void(const nlohmann::json& row, const nlohmann::json* facts)>& take);

  private:
    StoreListCore(std::shared_ptr<orvik_native::workspace::NativeWorkspace> workspace, QString list,
                  QJsonObject params);
    void windowEnded();

    std::shared_ptr<orvik_native::workspace::NativeWorkspace> workspace_;
    QString list_;
    QJsonObject params_;
    QString instance_;
    std::vector<orvik_native::workspace::Subscription> ticks_;
    orvik_native::workspace::Completion ready_;  // the hub's start
    int tokenCounter_ = 0;
    bool closed_ = false;
    bool notifyScheduled_ = false;
    bool changedAgain_ = false;
    QObject context_;  // owns the window timer and the end-of-turn call
    QTimer* window_ = nullptr;
    ListFactsMap pageFacts_, keptFacts_;
    int factsToken_ = 0;
    std::optional<int> allCount_;
    std::function<void()> announce_;
};

// Readers of the answer's fields; a required field that is missing or mistyped throws
// ListAnswerTypeError.
struct StoreListPageMeta {
    std::vector<std::optional<QString>> keys;
    std::vector<bool> stubs;
    std::optional<orvik_ui::table::TableCursor> firstCursor, lastCursor;
    std::vector<std::pair<QString, orvik_ui::table::TablePageGroup>> groups;
};
StoreListPageMeta readStoreListPage(const nlohmann::json& answer, bool grouped);
orvik_ui::table::TableSummary readStoreListSummary(const nlohmann::json& answer);
orvik_ui::table::TableCounts readStoreListCounts(const nlohmann::json& answer);
QStringList readStoreListDistinct(const nlohmann::json& answer, const char* field);
// The answer's cursor under the key (none when missing or null).
std::optional<orvik_ui::table::TableCursor> storeListCursorOf(const nlohmann::json& answer, const char* key);
// The cursor's JSON value (null when none).
nlohmann::json storeListCursorValue(const std::optional<orvik_ui::table::TableCursor>& cursor);

}  // namespace orvik_app::shared
