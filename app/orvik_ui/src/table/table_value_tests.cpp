#include "table/table_value_tests.hpp"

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

}  // namespace orvik_ui::table
