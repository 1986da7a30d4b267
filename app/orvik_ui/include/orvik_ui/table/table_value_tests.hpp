#pragma once
// Table filters and their value tests (text, number, time of day), sorting and change notices.

#include <QDateTime>
#include <QString>
#include <QSet>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace orvik_ui::table {

enum class TableSortDirection { ascending, descending };
QString nameOf(TableSortDirection d);
QString toString(TableSortDirection d);  // "TableSortDirection.ascending"

struct TableSort {
    QString field;
    TableSortDirection direction = TableSortDirection::ascending;
    bool operator==(const TableSort&) const = default;
    QString toString() const;  // "TableSort(name, ascending)"
};

// The current value of a filter, as the table engine hands it to `test`. Values are immutable;
// an empty value is never an active filter.
struct TableFilterValue {
    virtual ~TableFilterValue() = default;
    virtual bool isEmpty() const = 0;
    // Value equality; a value of another kind is unequal.
    virtual bool equals(const TableFilterValue& other) const = 0;
};

struct TableTextValue : TableFilterValue {
    QString text;
    explicit TableTextValue(QString t) : text(std::move(t)) {}
    bool isEmpty() const override { return text.trimmed().isEmpty(); }
    bool operator==(const TableTextValue& o) const { return text == o.text; }
    bool equals(const TableFilterValue& o) const override;
};

struct TableNumberRange : TableFilterValue {
    std::optional<double> min, max;
    TableNumberRange(std::optional<double> lo, std::optional<double> hi) : min(lo), max(hi) {}
    bool isEmpty() const override { return !min && !max; }
    bool equals(const TableFilterValue& o) const override;
};

// Minutes after midnight.
struct TableTimeOfDayRange : TableFilterValue {
    std::optional<int> start, end;
    TableTimeOfDayRange(std::optional<int> s, std::optional<int> e) : start(s), end(e) {}
    bool isEmpty() const override { return !start && !end; }
    bool equals(const TableFilterValue& o) const override;
};

// Chosen choice keys, in the order they were chosen; equality ignores that order.
struct TableChoiceValue : TableFilterValue {
    QStringList chosen;
    explicit TableChoiceValue(QStringList keys = {});
    bool isEmpty() const override { return chosen.isEmpty(); }
    bool contains(const QString& key) const { return chosen.contains(key); }
    bool equals(const TableFilterValue& o) const override;
    size_t hash() const;  // independent of the order of the keys
    TableChoiceValue toggle(const QString& key) const;
};

enum class TableDatePreset { allTime, today, last7Days, last30Days, thisMonth, custom };
QString nameOf(TableDatePreset p);

// A date window: a preset, or custom bounds. Start inclusive, end exclusive once resolved.
struct TableDateTimeRange : TableFilterValue {
    TableDatePreset preset = TableDatePreset::allTime;
    std::optional<QDateTime> from;
    std::optional<QDateTime> to;  // the whole minute of `to` is included
    explicit TableDateTimeRange(TableDatePreset p = TableDatePreset::allTime, std::optional<QDateTime> f = {},
                                std::optional<QDateTime> t = {})
        : preset(p), from(std::move(f)), to(std::move(t)) {}
    bool isEmpty() const override;
    bool equals(const TableFilterValue& o) const override;
    // The window around `now` in local time: (start, end), each none when open.
    std::pair<std::optional<QDateTime>, std::optional<QDateTime>> resolve(const QDateTime& now) const;
    bool contains(const QDateTime& time, const QDateTime& now) const;
};

// The row tests themselves, over the value a definition extracted from its row.
bool tableTextPasses(const QString& rowText, const TableFilterValue* value);
bool tableNumberPasses(std::optional<double> rowNumber, const TableFilterValue* value);
bool tableTimeOfDayPasses(const std::optional<QDateTime>& rowTime, const TableFilterValue* value);

bool tableChoicePasses(const QStringList& rowKeys, const TableFilterValue* value);
bool tableDateTimePasses(const std::optional<QDateTime>& rowTime, const TableFilterValue* value, const QDateTime& now);
// Whether a date-time filter with this value narrows anything (custom needs a bound).
bool tableDateTimeActive(const TableFilterValue* value);

template <class Row>
struct TableFilterDef {
    QString key;
    explicit TableFilterDef(QString k) : key(std::move(k)) {}
    virtual ~TableFilterDef() = default;
    virtual bool test(const Row& row, const TableFilterValue* value) const = 0;
    // The test with its value already read, for a pass over many rows.
    virtual std::function<bool(const Row&)> bind(const TableFilterValue* value) const {
        return [this, value](const Row& row) { return test(row, value); };
    }
};

template <class Row>
struct TableTextFilter : TableFilterDef<Row> {
    std::function<QString(const Row&)> accessor;
    TableTextFilter(QString key, std::function<QString(const Row&)> a)
        : TableFilterDef<Row>(std::move(key)), accessor(std::move(a)) {}
    bool test(const Row& row, const TableFilterValue* value) const override {
        const auto* v = dynamic_cast<const TableTextValue*>(value);
        if (!v || v->isEmpty()) return true;
        return tableTextPasses(accessor(row), value);
    }
};

template <class Row>
struct TableNumberFilter : TableFilterDef<Row> {
    std::function<std::optional<double>(const Row&)> accessor;
    TableNumberFilter(QString key, std::function<std::optional<double>(const Row&)> a)
        : TableFilterDef<Row>(std::move(key)), accessor(std::move(a)) {}
    bool test(const Row& row, const TableFilterValue* value) const override {
        const auto* v = dynamic_cast<const TableNumberRange*>(value);
        if (!v || (!v->min && !v->max)) return true;
        return tableNumberPasses(accessor(row), value);
    }
    std::function<bool(const Row&)> bind(const TableFilterValue* value) const override {
        const auto* v = dynamic_cast<const TableNumberRange*>(value);
        if (!v || (!v->min && !v->max)) return [](const Row&) { return true; };
        return [this, lo = v->min, hi = v->max](const Row& row) {
            const std::optional<double> n = accessor(row);
            return n && (!lo || *n >= *lo) && (!hi || *n <= *hi);
        };
    }
};

template <class Row>
struct TableTimeOfDayFilter : TableFilterDef<Row> {
    std::function<std::optional<QDateTime>(const Row&)> accessor;
    TableTimeOfDayFilter(QString key, std::function<std::optional<QDateTime>(const Row&)> a)
        : TableFilterDef<Row>(std::move(key)), accessor(std::move(a)) {}
    bool test(const Row& row, const TableFilterValue* value) const override {
        const auto* v = dynamic_cast<const TableTimeOfDayRange*>(value);
        if (!v || (!v->start && !v->end)) return true;
        return tableTimeOfDayPasses(accessor(row), value);
    }
};

template <class Row>
struct TableChoiceFilter : TableFilterDef<Row> {
    std::function<QStringList(const Row&)> valuesOf;
    TableChoiceFilter(QString key, std::function<QStringList(const Row&)> v)
        : TableFilterDef<Row>(std::move(key)), valuesOf(std::move(v)) {}
    bool test(const Row& row, const TableFilterValue* value) const override {
        const auto* v = dynamic_cast<const TableChoiceValue*>(value);
        if (!v || v->isEmpty()) return true;
        return tableChoicePasses(valuesOf(row), value);
    }
    std::function<bool(const Row&)> bind(const TableFilterValue* value) const override {
        const auto* v = dynamic_cast<const TableChoiceValue*>(value);
        if (!v || v->isEmpty()) return [](const Row&) { return true; };
        return [this, chosen = QSet<QString>(v->chosen.begin(), v->chosen.end())](const Row& row) {
            for (const QString& k : valuesOf(row))
                if (chosen.contains(k)) return true;
            return false;
        };
    }
};

template <class Row>
struct TableDateTimeFilter : TableFilterDef<Row> {
    std::function<std::optional<QDateTime>(const Row&)> dateOf;
    std::function<QDateTime()> clock;  // none: the system clock
    TableDateTimeFilter(QString key, std::function<std::optional<QDateTime>(const Row&)> d,
                        std::function<QDateTime()> c = {})
        : TableFilterDef<Row>(std::move(key)), dateOf(std::move(d)), clock(std::move(c)) {}
    bool test(const Row& row, const TableFilterValue* value) const override {
        if (!tableDateTimeActive(value)) return true;
        return tableDateTimePasses(dateOf(row), value, clock ? clock() : QDateTime::currentDateTime());
    }
    // One "now" for the whole pass, so rows near a boundary are judged alike.
    std::function<bool(const Row&)> bind(const TableFilterValue* value) const override {
        if (!tableDateTimeActive(value)) return [](const Row&) { return true; };
        const auto [start, end] =
            static_cast<const TableDateTimeRange*>(value)->resolve(clock ? clock() : QDateTime::currentDateTime());
        return [this, start, end](const Row& row) {
            const std::optional<QDateTime> t = dateOf(row);
            return t && t->isValid() && (!start || *t >= *start) && (!end || *t < *end);
        };
    }
};

// The native data layer's change event; equal only when it carries the very same list.
struct TableChanged {
    std::shared_ptr<const QStringList> tables;
    explicit TableChanged(std::shared_ptr<const QStringList> t) : tables(std::move(t)) {}
    bool operator==(const TableChanged& o) const { return this == &o || tables == o.tables; }
};

}  // namespace orvik_ui::table
