#pragma once
// Table filters and their value tests (text, number, time of day), sorting and change notices.

#include <QDateTime>
#include <QString>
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

// The current value of a filter, as the table engine hands it to `test`.
struct TableFilterValue {
    virtual ~TableFilterValue() = default;
};

struct TableTextValue : TableFilterValue {
    QString text;
    explicit TableTextValue(QString t) : text(std::move(t)) {}
    bool isEmpty() const { return text.trimmed().isEmpty(); }
    bool operator==(const TableTextValue& o) const { return text == o.text; }
};

struct TableNumberRange : TableFilterValue {
    std::optional<double> min, max;
    TableNumberRange(std::optional<double> lo, std::optional<double> hi) : min(lo), max(hi) {}
};

// Minutes after midnight.
struct TableTimeOfDayRange : TableFilterValue {
    std::optional<int> start, end;
    TableTimeOfDayRange(std::optional<int> s, std::optional<int> e) : start(s), end(e) {}
};

// The row tests themselves, over the value a definition extracted from its row.
bool tableTextPasses(const QString& rowText, const TableFilterValue* value);
bool tableNumberPasses(std::optional<double> rowNumber, const TableFilterValue* value);
bool tableTimeOfDayPasses(const std::optional<QDateTime>& rowTime, const TableFilterValue* value);

template <class Row>
struct TableFilterDef {
    QString key;
    explicit TableFilterDef(QString k) : key(std::move(k)) {}
    virtual ~TableFilterDef() = default;
    virtual bool test(const Row& row, const TableFilterValue* value) const = 0;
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

// The native data layer's change event; equal only when it carries the very same list.
struct TableChanged {
    std::shared_ptr<const QStringList> tables;
    explicit TableChanged(std::shared_ptr<const QStringList> t) : tables(std::move(t)) {}
    bool operator==(const TableChanged& o) const { return this == &o || tables == o.tables; }
};

}  // namespace orvik_ui::table
