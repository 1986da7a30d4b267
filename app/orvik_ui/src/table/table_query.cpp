#include "orvik_ui/table/table_query.hpp"

#include <array>
#include <cmath>
#include <mutex>
#include <unordered_map>

namespace orvik_ui::table {

namespace {

bool tableQueryIsNumber(const TableValue& v) {
    return std::holds_alternative<qint64>(v) || std::holds_alternative<double>(v);
}

double tableQueryNumberOf(const TableValue& v) {
    return std::holds_alternative<qint64>(v) ? static_cast<double>(std::get<qint64>(v)) : std::get<double>(v);
}

int tableQuerySign(int c) { return c < 0 ? -1 : c > 0 ? 1 : 0; }

}  // namespace

QString tableValueText(const TableValue& v) {
    return std::visit(
        [](const auto& x) -> QString {
            using X = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<X, std::monostate>)
                return QStringLiteral("null");
            else if constexpr (std::is_same_v<X, bool>)
                return x ? QStringLiteral("true") : QStringLiteral("false");
            else if constexpr (std::is_same_v<X, qint64>)
                return QString::number(x);
            else if constexpr (std::is_same_v<X, double>) {
                // Whole reals keep their ".0", as a real's text form does everywhere in the app.
                if (std::isfinite(x) && x == std::floor(x) && std::fabs(x) < 1e21)
                    return QString::number(x, 'f', 0) + QStringLiteral(".0");
                return QString::number(x, 'g', QLocale::FloatingPointShortest);
            } else if constexpr (std::is_same_v<X, QString>)
                return x;
            else
                return x.toString(Qt::ISODateWithMs);
        },
        v);
}

int compareTableValues(const TableValue& a, const TableValue& b) {
    const bool aNone = std::holds_alternative<std::monostate>(a);
    const bool bNone = std::holds_alternative<std::monostate>(b);
    if (aNone || bNone) return aNone && bNone ? 0 : aNone ? 1 : -1;
    if (tableQueryIsNumber(a) && tableQueryIsNumber(b)) {
        if (std::holds_alternative<qint64>(a) && std::holds_alternative<qint64>(b))
            return std::get<qint64>(a) < std::get<qint64>(b) ? -1 : std::get<qint64>(a) > std::get<qint64>(b) ? 1 : 0;
        const double x = tableQueryNumberOf(a), y = tableQueryNumberOf(b);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    if (std::holds_alternative<QString>(a) && std::holds_alternative<QString>(b)) {
        const QString& x = std::get<QString>(a);
        const QString& y = std::get<QString>(b);
        const int folded = tableQuerySign(QString::compare(x.toLower(), y.toLower(), Qt::CaseSensitive));
        return folded != 0 ? folded : tableQuerySign(QString::compare(x, y, Qt::CaseSensitive));
    }
    if (std::holds_alternative<QDateTime>(a) && std::holds_alternative<QDateTime>(b)) {
        const QDateTime& x = std::get<QDateTime>(a);
        const QDateTime& y = std::get<QDateTime>(b);
        return x < y ? -1 : y < x ? 1 : 0;
    }
    return tableQuerySign(QString::compare(tableValueText(a), tableValueText(b), Qt::CaseSensitive));
}

TableNumber tableNumberAdd(const TableNumber& a, const TableNumber& b) {
    if (std::holds_alternative<qint64>(a) && std::holds_alternative<qint64>(b))
        return std::get<qint64>(a) + std::get<qint64>(b);
    return tableNumberValue(a) + tableNumberValue(b);
}

double tableNumberValue(const TableNumber& n) {
    return std::holds_alternative<qint64>(n) ? static_cast<double>(std::get<qint64>(n)) : std::get<double>(n);
}

// --- filter map --------------------------------------------------------------------------

const TableFilterMap::Value* TableFilterMap::find(const QString& key) const {
    for (const auto& e : entries_)
        if (e.first == key) return &e.second;
    return nullptr;
}

void TableFilterMap::set(const QString& key, Value value) {
    for (auto& e : entries_)
        if (e.first == key) {
            e.second = std::move(value);
            return;
        }
    entries_.emplace_back(key, std::move(value));
}

void TableFilterMap::remove(const QString& key) {
    std::erase_if(entries_, [&](const auto& e) { return e.first == key; });
}

bool TableFilterMap::operator==(const TableFilterMap& o) const {
    if (entries_.size() != o.entries_.size()) return false;
    for (const auto& [key, value] : entries_) {
        const Value* other = o.find(key);
        if (!other) return false;
        if (value == *other) continue;
        if (!value || !*other || !value->equals(**other)) return false;
    }
    return true;
}

// --- query -------------------------------------------------------------------------------

TableQuery TableQuery::copyWith(const TableQueryPatch& p) const {
    TableQuery q = *this;
    if (p.view) q.view = *p.view;
    if (p.search) q.search = *p.search;
    if (p.filters) q.filters = *p.filters;
    if (p.sort) q.sort = *p.sort;
    if (p.groupBy) q.groupBy = *p.groupBy;
    if (p.collapsed) q.collapsed = *p.collapsed;
    if (p.page) q.page = *p.page;
    if (p.pageSize) q.pageSize = std::max(1, *p.pageSize);
    return q;
}

TableQuery TableQuery::withFilter(const QString& key, TableFilterMap::Value value) const {
    TableQuery q = *this;
    if (!value || value->isEmpty())
        q.filters.remove(key);
    else
        q.filters.set(key, std::move(value));
    q.page = 0;
    return q;
}

TableQuery TableQuery::withViewKey(std::optional<QString> key) const {
    TableQuery q = *this;
    q.view = std::move(key);
    q.page = 0;
    return q;
}

TableQuery TableQuery::withSearch(const QString& text) const {
    TableQuery q = *this;
    q.search = text;
    q.page = 0;
    return q;
}

TableQuery TableQuery::cycleSort(const QString& field) const {
    TableQuery q = *this;
    if (sort && sort->field == field && sort->direction == TableSortDirection::ascending)
        q.sort = TableSort{field, TableSortDirection::descending};
    else if (sort && sort->field == field)
        q.sort.reset();
    else
        q.sort = TableSort{field, TableSortDirection::ascending};
    q.page = 0;
    return q;
}

TableQuery TableQuery::toggleGroup(const QString& groupKey) const {
    TableQuery q = *this;
    if (!q.collapsed.erase(groupKey)) q.collapsed.insert(groupKey);
    return q;
}

std::vector<std::pair<QString, TableFilterMap::Value>> TableQuery::activeFilters() const {
    std::vector<std::pair<QString, TableFilterMap::Value>> out;
    for (const auto& e : filters.entries())
        if (e.second && !e.second->isEmpty()) out.push_back(e);
    return out;
}

// --- stable sort and its cache -------------------------------------------------------------

namespace detail {

namespace {

// Text keys (and nones) only, the common case of name columns: sorts compact records of the
// first eight folded code units, then settles each run of equal prefixes with the full rule.
std::optional<std::vector<int>> tableQueryTextOrder(const std::vector<TableValue>& keys, bool ascending) {
    struct Item {
        std::array<quint64, 4> prefix;  // the first sixteen folded code units
        int at;
    };
    std::vector<Item> items;
    std::vector<int> nones;
    std::vector<QString> folded(keys.size());
    items.reserve(keys.size());
    for (int i = 0; i < static_cast<int>(keys.size()); ++i) {
        if (std::holds_alternative<std::monostate>(keys[i])) {
            nones.push_back(i);
            continue;
        }
        const auto* t = std::get_if<QString>(&keys[i]);
        if (!t) return std::nullopt;
        folded[i] = t->toLower();
        Item it{{0, 0, 0, 0}, i};
        for (int w = 0; w < 4; ++w)
            for (int k = w * 4; k < w * 4 + 4; ++k)
                it.prefix[w] = (it.prefix[w] << 16) | (k < folded[i].size() ? folded[i].at(k).unicode() : 0);
        items.push_back(it);
    }
    const auto prefixLess = [ascending](const Item& x, const Item& y) {
        if (x.prefix != y.prefix) return ascending ? x.prefix < y.prefix : x.prefix > y.prefix;
        return x.at < y.at;
    };
    std::sort(items.begin(), items.end(), prefixLess);
    const auto fullLess = [&](const Item& x, const Item& y) {
        int c = tableQuerySign(QString::compare(folded[x.at], folded[y.at], Qt::CaseSensitive));
        if (c == 0)
            c = tableQuerySign(
                QString::compare(std::get<QString>(keys[x.at]), std::get<QString>(keys[y.at]), Qt::CaseSensitive));
        if (!ascending) c = -c;
        return c != 0 ? c < 0 : x.at < y.at;
    };
    for (size_t start = 0; start < items.size();) {
        size_t end = start + 1;
        while (end < items.size() && items[end].prefix == items[start].prefix) ++end;
        if (end - start > 1) std::sort(items.begin() + start, items.begin() + end, fullLess);
        start = end;
    }
    // None sorts after every text ascending, before them descending; in position order.
    std::vector<int> order;
    order.reserve(keys.size());
    if (!ascending) order.insert(order.end(), nones.begin(), nones.end());
    for (const Item& it : items) order.push_back(it.at);
    if (ascending) order.insert(order.end(), nones.begin(), nones.end());
    return order;
}

}  // namespace

std::vector<int> tableStableOrder(const std::vector<TableValue>& keys, TableSortDirection direction) {
    const int n = static_cast<int>(keys.size());
    const bool ascending = direction == TableSortDirection::ascending;
    std::vector<int> order(n);
    for (int i = 0; i < n; ++i) order[i] = i;

    // Numbers and date-times compare as reals; a list already in order costs one pass.
    bool numeric = true;
    std::vector<double> reals;
    reals.reserve(n);
    for (const TableValue& k : keys) {
        if (tableQueryIsNumber(k)) {
            reals.push_back(tableQueryNumberOf(k));
        } else if (const auto* t = std::get_if<QDateTime>(&k)) {
            reals.push_back(static_cast<double>(t->toMSecsSinceEpoch()) * 1000.0);
        } else {
            numeric = false;
            break;
        }
    }
    if (numeric) {
        bool inOrder = true;
        for (int i = 1; i < n && inOrder; ++i)
            inOrder = ascending ? reals[i] >= reals[i - 1] : reals[i] <= reals[i - 1];
        if (inOrder) return order;
        std::sort(order.begin(), order.end(), [&](int a, int b) {
            if (reals[a] != reals[b]) return ascending ? reals[a] < reals[b] : reals[a] > reals[b];
            return a < b;
        });
        return order;
    }
    if (auto textual = tableQueryTextOrder(keys, ascending)) return std::move(*textual);
    // Texts are folded once up front; comparing folds nothing per pair.
    // The first eight folded code units packed in two integers settle most comparisons without
    // touching the strings.
    std::vector<QString> folded(n);
    std::vector<std::pair<quint64, quint64>> prefix(n, {0, 0});
    for (int i = 0; i < n; ++i)
        if (const auto* t = std::get_if<QString>(&keys[i])) {
            folded[i] = t->toLower();
            const auto unit = [&](int k) -> quint64 { return k < folded[i].size() ? folded[i].at(k).unicode() : 0; };
            for (int k = 0; k < 4; ++k) {
                prefix[i].first = (prefix[i].first << 16) | unit(k);
                prefix[i].second = (prefix[i].second << 16) | unit(k + 4);
            }
        }
    const auto compare = [&](int a, int b) {
        const auto* x = std::get_if<QString>(&keys[a]);
        const auto* y = std::get_if<QString>(&keys[b]);
        if (!x || !y) return compareTableValues(keys[a], keys[b]);
        if (prefix[a] != prefix[b]) return prefix[a] < prefix[b] ? -1 : 1;
        const int c = tableQuerySign(QString::compare(folded[a], folded[b], Qt::CaseSensitive));
        return c != 0 ? c : tableQuerySign(QString::compare(*x, *y, Qt::CaseSensitive));
    };
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        int c = compare(a, b);
        if (!ascending) c = -c;
        return c != 0 ? c < 0 : a < b;
    });
    return order;
}

namespace {

struct TableSortCacheSlot {
    std::weak_ptr<const void> owner;
    std::vector<std::pair<TableSort, std::shared_ptr<const std::vector<int>>>> orders;
};

std::mutex& tableSortCacheMutex() {
    static std::mutex m;
    return m;
}

std::unordered_map<const void*, TableSortCacheSlot>& tableSortCache() {
    static std::unordered_map<const void*, TableSortCacheSlot> cache;
    return cache;
}

void tableSortCachePrune() {
    std::erase_if(tableSortCache(), [](const auto& e) { return e.second.owner.expired(); });
}

}  // namespace

std::shared_ptr<const std::vector<int>> tableSortedOnce(const std::shared_ptr<const void>& list, size_t size,
                                                        const TableSort& sort,
                                                        const std::function<std::vector<TableValue>()>& keys) {
    {
        std::lock_guard lock(tableSortCacheMutex());
        auto it = tableSortCache().find(list.get());
        if (it != tableSortCache().end() && it->second.owner.lock() == list) {
            for (const auto& [s, order] : it->second.orders)
                if (s == sort) return order;
        }
    }
    auto order = std::make_shared<const std::vector<int>>(tableStableOrder(keys(), sort.direction));
    assert(order->size() == size);
    (void)size;
    std::lock_guard lock(tableSortCacheMutex());
    tableSortCachePrune();
    TableSortCacheSlot& slot = tableSortCache()[list.get()];
    if (slot.owner.lock() != list) slot = TableSortCacheSlot{list, {}};
    slot.orders.emplace_back(sort, order);
    return order;
}

size_t tableSortCacheSize() {
    std::lock_guard lock(tableSortCacheMutex());
    tableSortCachePrune();
    return tableSortCache().size();
}

}  // namespace detail

}  // namespace orvik_ui::table
