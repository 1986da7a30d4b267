#include "orvik_ui/table/table_query.hpp"

#include <array>
#include <bitset>
#include <cmath>
#include <memory>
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

// What QString::toLower makes of each code unit on its own. A unit whose lowering is not one
// unit (U+0130) and every surrogate is marked: texts holding one take the general path.
struct TableQueryLowering {
    std::array<char16_t, 65536> unit;
    std::bitset<65536> special;
};

const TableQueryLowering& tableQueryLowering() {
    static const std::unique_ptr<const TableQueryLowering> table = [] {
        auto t = std::make_unique<TableQueryLowering>();
        for (int u = 0; u < 65536; ++u) {
            const auto c = static_cast<char16_t>(u);
            t->unit[u] = c;
            if (QChar::isSurrogate(c)) {
                t->special.set(u);
                continue;
            }
            const QString lowered = QString(QChar(c)).toLower();
            if (lowered.size() == 1)
                t->unit[u] = lowered.at(0).unicode();
            else
                t->special.set(u);
        }
        return t;
    }();
    return *table;
}

// The first sixteen units of `text` lowered (zero past its end); false when one of them needs
// the general path.
bool tableQueryLowerHead(const QString& text, std::array<char16_t, 16>& head) {
    const TableQueryLowering& low = tableQueryLowering();
    const auto* units = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype n = std::min<qsizetype>(text.size(), 16);
    for (qsizetype k = 0; k < n; ++k) {
        if (low.special[units[k]]) return false;
        head[k] = low.unit[units[k]];
    }
    return true;
}

// The order of a.toLower() and b.toLower(), unit by unit, without making either text.
int tableQueryCompareLowered(const QString& a, const QString& b) {
    const TableQueryLowering& low = tableQueryLowering();
    const auto* x = reinterpret_cast<const char16_t*>(a.constData());
    const auto* y = reinterpret_cast<const char16_t*>(b.constData());
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype k = 0; k < n; ++k) {
        if (low.special[x[k]] || low.special[y[k]])
            return tableQuerySign(QString::compare(a.toLower(), b.toLower(), Qt::CaseSensitive));
        if (low.unit[x[k]] != low.unit[y[k]]) return low.unit[x[k]] < low.unit[y[k]] ? -1 : 1;
    }
    // One is a prefix of the other, up to the shorter one's length; the rest of the longer one
    // may still hold a unit that lowers to more than one, which keeps it the longer.
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

}  // namespace

namespace detail {

bool tableLoweredContains(const QString& text, const QString& lowered) {
    const TableQueryLowering& low = tableQueryLowering();
    const auto* t = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i)
        if (low.special[t[i]]) return text.toLower().contains(lowered);
    const qsizetype m = lowered.size();
    if (m == 0) return true;
    const auto* needle = reinterpret_cast<const char16_t*>(lowered.constData());
    for (qsizetype i = 0; i + m <= n; ++i) {
        qsizetype k = 0;
        while (k < m && low.unit[t[i + k]] == needle[k]) ++k;
        if (k == m) return true;
    }
    return false;
}

}  // namespace detail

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
// first sixteen lowered code units, then settles each run of equal prefixes with the full rule,
// still lowering unit by unit.
std::optional<std::vector<int>> tableQueryTextOrder(const std::vector<TableValue>& keys, bool ascending) {
    struct Item {
        quint64 p0, p1, p2, p3;  // the first sixteen lowered code units, four to a word
        int at;
    };
    std::vector<Item> items;
    std::vector<int> nones;
    items.reserve(keys.size());
    for (int i = 0; i < static_cast<int>(keys.size()); ++i) {
        if (std::holds_alternative<std::monostate>(keys[i])) {
            nones.push_back(i);
            continue;
        }
        const auto* t = std::get_if<QString>(&keys[i]);
        if (!t) return std::nullopt;
        std::array<char16_t, 16> head{};
        if (!tableQueryLowerHead(*t, head)) {
            const QString lowered = t->toLower();
            for (int k = 0; k < 16; ++k) head[k] = k < lowered.size() ? lowered.at(k).unicode() : 0;
        }
        const auto word = [&](int w) {
            return (quint64(head[w * 4]) << 48) | (quint64(head[w * 4 + 1]) << 32) | (quint64(head[w * 4 + 2]) << 16) |
                   quint64(head[w * 4 + 3]);
        };
        items.push_back({word(0), word(1), word(2), word(3), i});
    }
    const auto samePrefix = [](const Item& x, const Item& y) {
        return x.p0 == y.p0 && x.p1 == y.p1 && x.p2 == y.p2 && x.p3 == y.p3;
    };
    // Negative, zero or positive by prefix alone.
    const auto prefixOrder = [](const Item& x, const Item& y) {
        if (x.p0 != y.p0) return x.p0 < y.p0 ? -1 : 1;
        if (x.p1 != y.p1) return x.p1 < y.p1 ? -1 : 1;
        if (x.p2 != y.p2) return x.p2 < y.p2 ? -1 : 1;
        if (x.p3 != y.p3) return x.p3 < y.p3 ? -1 : 1;
        return 0;
    };
    std::sort(items.begin(), items.end(), [&](const Item& x, const Item& y) {
        const int c = prefixOrder(x, y);
        if (c != 0) return ascending ? c < 0 : c > 0;
        return x.at < y.at;
    });
    for (size_t start = 0; start < items.size();) {
        size_t end = start + 1;
        while (end < items.size() && samePrefix(items[end], items[start])) ++end;
        if (end - start > 1)
            std::sort(items.begin() + start, items.begin() + end, [&](const Item& x, const Item& y) {
                const QString& a = std::get<QString>(keys[x.at]);
                const QString& b = std::get<QString>(keys[y.at]);
                int c = tableQueryCompareLowered(a, b);
                if (c == 0) c = tableQuerySign(QString::compare(a, b, Qt::CaseSensitive));
                if (!ascending) c = -c;
                return c != 0 ? c < 0 : x.at < y.at;
            });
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
