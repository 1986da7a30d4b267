#include "orvik_ui/table/table_value_tests.hpp"

namespace orvik_ui::table {

QString nameOf(TableSortDirection d) {
    return d == TableSortDirection::ascending ? QStringLiteral("ascending") : QStringLiteral("descending");
}

QString toString(TableSortDirection d) { return QStringLiteral("TableSortDirection.") + nameOf(d); }

QString TableSort::toString() const {
    return QStringLiteral("TableSort(") + field + QStringLiteral(", ") + nameOf(direction) + QStringLiteral(")");
}

bool tableTextPasses(const QString& rowText, const TableFilterValue* value) {
    const auto* v = dynamic_cast<const TableTextValue*>(value);
    if (!v || v->isEmpty()) return true;
    return rowText.toLower().contains(v->text.trimmed().toLower());
}

bool tableNumberPasses(std::optional<double> n, const TableFilterValue* value) {
    const auto* v = dynamic_cast<const TableNumberRange*>(value);
    if (!v || (!v->min && !v->max)) return true;
    if (!n) return false;
    if (v->min && *n < *v->min) return false;
    if (v->max && *n > *v->max) return false;
    return true;
}

bool tableTimeOfDayPasses(const std::optional<QDateTime>& t, const TableFilterValue* value) {
    const auto* v = dynamic_cast<const TableTimeOfDayRange*>(value);
    if (!v || (!v->start && !v->end)) return true;
    if (!t || !t->isValid()) return false;
    const QTime time = t->time();  // in the date-time's own zone
    const int m = time.hour() * 60 + time.minute();
    if (v->start && v->end && *v->end < *v->start) return m >= *v->start || m <= *v->end;
    if (v->start && m < *v->start) return false;
    if (v->end && m > *v->end) return false;
    return true;
}

bool TableTextValue::equals(const TableFilterValue& o) const {
    const auto* v = dynamic_cast<const TableTextValue*>(&o);
    return v && v->text == text;
}

bool TableNumberRange::equals(const TableFilterValue& o) const {
    const auto* v = dynamic_cast<const TableNumberRange*>(&o);
    return v && v->min == min && v->max == max;
}

bool TableTimeOfDayRange::equals(const TableFilterValue& o) const {
    const auto* v = dynamic_cast<const TableTimeOfDayRange*>(&o);
    return v && v->start == start && v->end == end;
}

TableChoiceValue::TableChoiceValue(QStringList keys) {
    for (QString& k : keys)
        if (!chosen.contains(k)) chosen.push_back(std::move(k));
}

bool TableChoiceValue::equals(const TableFilterValue& o) const {
    const auto* v = dynamic_cast<const TableChoiceValue*>(&o);
    if (!v || v->chosen.size() != chosen.size()) return false;
    for (const QString& k : chosen)
        if (!v->contains(k)) return false;
    return true;
}

size_t TableChoiceValue::hash() const {
    size_t h = 0;
    for (const QString& k : chosen) h += qHash(k);  // a sum does not depend on the order
    return h;
}

TableChoiceValue TableChoiceValue::toggle(const QString& key) const {
    TableChoiceValue next(chosen);
    if (next.chosen.contains(key))
        next.chosen.removeAll(key);
    else
        next.chosen.push_back(key);
    return next;
}

QString nameOf(TableDatePreset p) {
    switch (p) {
        case TableDatePreset::allTime:
            return QStringLiteral("allTime");
        case TableDatePreset::today:
            return QStringLiteral("today");
        case TableDatePreset::last7Days:
            return QStringLiteral("last7Days");
        case TableDatePreset::last30Days:
            return QStringLiteral("last30Days");
        case TableDatePreset::thisMonth:
            return QStringLiteral("thisMonth");
        case TableDatePreset::custom:
            return QStringLiteral("custom");
    }
    return {};
}

bool TableDateTimeRange::isEmpty() const {
    return preset == TableDatePreset::allTime || (preset == TableDatePreset::custom && !from && !to);
}

bool TableDateTimeRange::equals(const TableFilterValue& o) const {
    const auto* v = dynamic_cast<const TableDateTimeRange*>(&o);
    return v && v->preset == preset && v->from == from && v->to == to;
}

std::pair<std::optional<QDateTime>, std::optional<QDateTime>> TableDateTimeRange::resolve(const QDateTime& now) const {
    // Calendar steps on local dates, so month and year ends roll over as the calendar does.
    const QDate day = now.toLocalTime().date();
    const auto midnight = [](QDate d) { return QDateTime(d, QTime(0, 0), Qt::LocalTime); };
    const QDateTime tomorrow = midnight(day.addDays(1));
    switch (preset) {
        case TableDatePreset::allTime:
            return {std::nullopt, std::nullopt};
        case TableDatePreset::today:
            return {midnight(day), tomorrow};
        case TableDatePreset::last7Days:
            return {midnight(day.addDays(-6)), tomorrow};
        case TableDatePreset::last30Days:
            return {midnight(day.addDays(-29)), tomorrow};
        case TableDatePreset::thisMonth: {
            const QDate first(day.year(), day.month(), 1);
            return {midnight(first), midnight(first.addMonths(1))};
        }
        case TableDatePreset::custom: {
            std::optional<QDateTime> end;
            if (to) end = to->addSecs(60);
            return {from, end};
        }
    }
    return {std::nullopt, std::nullopt};
}

bool TableDateTimeRange::contains(const QDateTime& time, const QDateTime& now) const {
    const auto [start, end] = resolve(now);
    return (!start || time >= *start) && (!end || time < *end);
}

bool tableChoicePasses(const QStringList& rowKeys, const TableFilterValue* value) {
    const auto* v = dynamic_cast<const TableChoiceValue*>(value);
    if (!v || v->isEmpty()) return true;
    for (const QString& k : rowKeys)
        if (v->contains(k)) return true;
    return false;
}

bool tableDateTimeActive(const TableFilterValue* value) {
    const auto* v = dynamic_cast<const TableDateTimeRange*>(value);
    return v && !v->isEmpty();
}

bool tableDateTimePasses(const std::optional<QDateTime>& rowTime, const TableFilterValue* value, const QDateTime& now) {
    if (!tableDateTimeActive(value)) return true;
    if (!rowTime || !rowTime->isValid()) return false;
    return static_cast<const TableDateTimeRange*>(value)->contains(*rowTime, now);
}

}  // namespace orvik_ui::table
