#include "features/shared/store_list_core.hpp"

#include "features/shared/store_list_request.hpp"

#include "orvik_bridge/api/lists/lists.hpp"
#include "orvik_common/json/json_parse.hpp"
#include "orvik_native/bridge/bridge_call.hpp"
#include "orvik_native/workspace/native_workspace.hpp"
#include "orvik_native/workspace/workspace_changes.hpp"

#include <QDateTime>
#include <QJsonDocument>
#include <QMetaObject>

#include <atomic>
#include <cmath>
#include <nlohmann/json.hpp>

namespace orvik_app::shared {

using nlohmann::json;
using orvik_native::workspace::NativeWorkspace;
using orvik_ui::table::TableCounts;
using orvik_ui::table::TableCursor;
using orvik_ui::table::TableNumber;
using orvik_ui::table::TablePageGroup;
using orvik_ui::table::TableSummary;

namespace {

// Instance texts only need to be unique within the process.
std::atomic<int> listInstanceCounter{0};

[[noreturn]] void storeListTypeError(const std::string& what) { throw ListAnswerTypeError(what); }

int storeListInt(const json& value, const std::string& what) {
    if (!value.is_number()) storeListTypeError(what + " must be a number");
    return static_cast<int>(value.get<double>());
}

double storeListNumber(const json& value) { return value.is_number() ? value.get<double>() : 0.0; }

const json& storeListField(const json& answer, const char* key) {
    static const json none;
    if (!answer.is_object()) return none;
    auto it = answer.find(key);
    return it == answer.end() ? none : *it;
}

// Whole numbers stay whole, so sums of counts and cents read as the table's own sums do.
TableNumber storeListTableNumber(const json& value) {
    if (value.is_number_integer()) return TableNumber(static_cast<qint64>(value.get<std::int64_t>()));
    return TableNumber(storeListNumber(value));
}

std::vector<std::pair<QString, TableNumber>> storeListNumbers(const json& object) {
    std::vector<std::pair<QString, TableNumber>> out;
    if (!object.is_object()) return out;
    for (auto it = object.begin(); it != object.end(); ++it)
        out.emplace_back(QString::fromStdString(it.key()), storeListTableNumber(it.value()));
    return out;
}

std::vector<std::pair<QString, int>> storeListCounts(const json& object, const std::string& what) {
    std::vector<std::pair<QString, int>> out;
    if (object.is_null()) return out;
    if (!object.is_object()) storeListTypeError(what + " must be an object");
    for (auto it = object.begin(); it != object.end(); ++it)
        out.emplace_back(QString::fromStdString(it.key()), storeListInt(it.value(), what + "." + it.key()));
    return out;
}

std::optional<TableCursor> storeListCursor(const json& value) {
    if (value.is_null()) return std::nullopt;
    return QString::fromStdString(value.dump());
}

}  // namespace

std::shared_ptr<StoreListCore> StoreListCore::make(std::shared_ptr<NativeWorkspace> workspace, QString list,
                                                   QJsonObject params, std::vector<std::string> tables) {
    std::shared_ptr<StoreListCore> core(new StoreListCore(std::move(workspace), std::move(list), std::move(params)));
    if (core->workspace_->closed()) {
        // Nothing to watch: every request answers none.
        core->ready_.complete();
        return core;
    }
    std::weak_ptr<StoreListCore> weak = core;
    const auto& hub = core->workspace_->changes();
    for (const std::string& table : tables)
        core->ticks_.push_back(hub->ticks(table).listen([weak] {
            if (auto self = weak.lock()) self->changed();
        }));
    // Every request waits for this, so changes between the first query and the hub's start
    // are not missed.
    core->ready_ = hub->start();
    return core;
}

StoreListCore::StoreListCore(std::shared_ptr<NativeWorkspace> workspace, QString list, QJsonObject params)
    : workspace_(std::move(workspace)),
      list_(std::move(list)),
      params_(std::move(params)),
      instance_(QStringLiteral("list-%1").arg(++listInstanceCounter)) {
    window_ = new QTimer(&context_);
    window_->setSingleShot(true);
    window_->setInterval(kStoreListChangeWindowMs);
    QObject::connect(window_, &QTimer::timeout, &context_, [this] { windowEnded(); });
}

StoreListCore::~StoreListCore() = default;

void StoreListCore::setParams(const QJsonObject& params) {
    if (params == params_) return;
    params_ = params;
    changed();
}

void StoreListCore::changed() {
    if (closed_) return;
    if (window_->isActive()) {
        changedAgain_ = true;
        return;
    }
    if (notifyScheduled_) return;
    notifyScheduled_ = true;
    QMetaObject::invokeMethod(
        &context_,
        [this] {
            notifyScheduled_ = false;
            if (closed_) return;
            window_->start();
            if (announce_) announce_();
        },
        Qt::QueuedConnection);
}

void StoreListCore::windowEnded() {
    if (!changedAgain_) return;
    changedAgain_ = false;
    changed();
}

json StoreListCore::requestFor(const orvik_ui::table::TableQuery& query) const {
    const nlohmann::ordered_json request = storeListRequest(list_, params_, query, QDateTime::currentDateTime());
    json plain = json::object();
    for (auto it = request.begin(); it != request.end(); ++it) plain[it.key()] = json(it.value());
    return plain;
}

json StoreListCore::paramsJson() const {
    const QByteArray text = QJsonDocument(params_).toJson(QJsonDocument::Compact);
    return orvik_common::json::parse(std::string_view(text.constData(), static_cast<size_t>(text.size())));
}

QCoro::Task<std::optional<json>> StoreListCore::ask(json request) {
    auto self = shared_from_this();
    co_await ready_;
    if (closed_ || workspace_->closed()) co_return std::nullopt;
    json answer = co_await workspace_->queryList(std::move(request));
    if (closed_) co_return std::nullopt;
    co_return answer;
}

ListFactsMap* StoreListCore::factsForPage(bool append, int token) {
    if (append) return &pageFacts_;
    if (token <= factsToken_) return nullptr;
    factsToken_ = token;
    pageFacts_.clear();
    return &pageFacts_;
}

ListFacts StoreListCore::factsOf(const QString& id) const {
    if (auto it = pageFacts_.find(id); it != pageFacts_.end()) return it->second;
    if (auto it = keptFacts_.find(id); it != keptFacts_.end()) return it->second;
    return nullptr;
}

void StoreListCore::keepFactsOf(const QStringList& ids) {
    ListFactsMap kept;
    for (const QString& id : ids)
        if (ListFacts facts = factsOf(id)) kept[id] = std::move(facts);
    keptFacts_ = std::move(kept);
}

void StoreListCore::setAllCount(int all) {
    const bool differs = allCount_ != all;
    allCount_ = all;
    if (differs && allCountChanged) allCountChanged(all);
}

void StoreListCore::dispose() {
    if (closed_) return;
    closed_ = true;
    window_->stop();
    changedAgain_ = false;
    ticks_.clear();  // cancels every subscription
    allCountChanged = nullptr;
    announce_ = nullptr;
    if (workspace_->closed()) return;
    const auto handle = workspace_->handle();
    const std::string page = instance_.toStdString();
    const std::string summary = summaryInstance().toStdString();
    // The store forgets both instances on a worker; nothing waits for it and nothing fails.
    orvik_native::bridge::runOnWorker([handle, page, summary] {
        try {
            orvik_bridge::api::lists::forget_list_instance(handle, page);
            orvik_bridge::api::lists::forget_list_instance(handle, summary);
        } catch (...) {
        }
    });
}

void StoreListCore::eachRow(const json& answer, const std::function<void(const json& row, const json* facts)>& take) {
    const json& rows = storeListField(answer, "rows");
    const json& facts = storeListField(answer, "facts");
    if (!rows.is_array()) return;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const json* f = facts.is_array() && i < facts.size() && facts[i].is_object() ? &facts[i] : nullptr;
        take(rows[i], f);
    }
}

StoreListPageMeta readStoreListPage(const json& answer, bool grouped) {
    StoreListPageMeta meta;
    const json& stubs = storeListField(answer, "stubs");
    if (!stubs.is_array()) storeListTypeError("stubs must be a list");
    for (const json& s : stubs) {
        if (!s.is_boolean()) storeListTypeError("stubs must hold booleans");
        meta.stubs.push_back(s.get<bool>());
    }
    if (grouped) {
        const json& keys = storeListField(answer, "keys");
        if (!keys.is_array()) storeListTypeError("keys must be a list");
        for (const json& k : keys)
            meta.keys.push_back(k.is_string() ? std::optional<QString>(QString::fromStdString(k.get<std::string>()))
                                              : std::nullopt);
    }
    meta.firstCursor = storeListCursor(storeListField(answer, "first_cursor"));
    meta.lastCursor = storeListCursor(storeListField(answer, "last_cursor"));
    const json& groups = storeListField(answer, "groups");
    if (groups.is_array()) {
        for (const json& g : groups) {
            const json& key = storeListField(g, "key");
            if (!key.is_string()) storeListTypeError("a group's key must be text");
            TablePageGroup info;
            info.count = storeListInt(storeListField(g, "count"), "a group's count");
            info.subtotals = storeListNumbers(storeListField(g, "subtotals"));
            meta.groups.emplace_back(QString::fromStdString(key.get<std::string>()), std::move(info));
        }
    }
    return meta;
}

TableSummary readStoreListSummary(const json& answer) {
    TableSummary summary;
    summary.all = storeListInt(storeListField(answer, "all"), "all");
    summary.total = storeListInt(storeListField(answer, "total"), "total");
    const json& slotField = storeListField(answer, "slots");
    summary.slotCount = slotField.is_null() ? summary.total : storeListInt(slotField, "slots");
    summary.totals = storeListNumbers(storeListField(answer, "totals"));
    summary.viewCounts = storeListCounts(storeListField(answer, "view_counts"), "view_counts");
    return summary;
}

TableCounts readStoreListCounts(const json& answer) {
    TableCounts counts;
    counts.total = storeListInt(storeListField(answer, "total"), "total");
    counts.all = storeListInt(storeListField(answer, "all"), "all");
    counts.viewCounts = storeListCounts(storeListField(answer, "view_counts"), "view_counts");
    const json& facets = storeListField(answer, "facets");
    if (facets.is_object())
        for (auto it = facets.begin(); it != facets.end(); ++it) {
            std::map<QString, int>& field = counts.facets[QString::fromStdString(it.key())];
            for (const auto& [value, n] : storeListCounts(it.value(), "facets." + it.key())) field[value] = n;
        }
    return counts;
}

QStringList readStoreListDistinct(const json& answer, const char* field) {
    QStringList out;
    const json& values = storeListField(storeListField(answer, "distinct"), field);
    if (!values.is_array()) return out;
    for (const json& v : values) out << QString::fromStdString(v.is_string() ? v.get<std::string>() : v.dump());
    return out;
}

std::optional<TableCursor> storeListCursorOf(const json& answer, const char* key) {
    return storeListCursor(storeListField(answer, key));
}

json storeListCursorValue(const std::optional<TableCursor>& cursor) {
    return cursor ? orvik_common::json::parse(cursor->toStdString()) : json(nullptr);
}

}  // namespace orvik_app::shared
