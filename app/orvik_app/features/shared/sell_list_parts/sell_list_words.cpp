#include "features/shared/sell_list_parts/sell_list_words.hpp"

#include "orvik_ui/foundation/localization.hpp"

#include <QTimeZone>

#include <cmath>

namespace orvik_app::shared {

namespace {

// ISO-8601 date or date and time; a text with a zone reads in that zone.
std::optional<QDateTime> sellListParse(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    QDateTime parsed = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!parsed.isValid()) {
        const QDate day = QDate::fromString(t, Qt::ISODate);
        if (!day.isValid()) return std::nullopt;
        parsed = QDateTime(day, QTime(0, 0));
    }
    return parsed;
}

}  // namespace

QDateTime documentMoment(const QString& date, const QString& createdAt) {
    std::optional<QDateTime> created = sellListParse(createdAt);
    if (created) created = created->toLocalTime();
    const std::optional<QDateTime> day = sellListParse(date);
    if (!day) return created ? *created : QDateTime(QDate(1970, 1, 1), QTime(0, 0));
    // A date that carries a zone gives its day in UTC.
    const QDate d = day->timeSpec() == Qt::LocalTime ? day->date() : day->toUTC().date();
    const QTime at = created ? QTime(created->time().hour(), created->time().minute()) : QTime(0, 0);
    return QDateTime(d, at);
}

int daysFromToday(const QDate& day, const QDate& today) {
    const QDateTime a(day, QTime(0, 0));
    const QDateTime b(today, QTime(0, 0));
    const qint64 hours = b.secsTo(a) / 3600;  // truncated toward zero
    return static_cast<int>(std::round(static_cast<double>(hours) / 24.0));
}

QString sellRangeText(const orvik_ui::foundation::OrvikLocalizations& catalogue, int first, int last, int matching,
                      int all) {
    QString text = catalogue.sellListShowingRange(first, last, matching);
    if (matching != all) text += catalogue.sellListFilteredFrom(all);
    return text;
}

orvik_ui::table::OrvikTableLabels sellTableLabels(
    const QWidget* context, std::function<QString(int matching, int all)> match, const QString& searchHint,
    std::function<QString(int count)> show, std::function<QString(int count)> totals,
    std::function<QString(int count)> summary,
    std::function<QString(int first, int last, int matching, int all)> showing) {
    const auto catalogue = orvik_ui::foundation::l10n(context);
    orvik_ui::table::OrvikTableLabels labels;
    labels.all = catalogue.sellListAll();
    labels.filters = catalogue.sellListFilters();
    labels.group = catalogue.sellListGroup();
    labels.sort = catalogue.sellListSort();
    labels.columns = catalogue.sellListColumns();
    labels.rowsPerPage = catalogue.sellListRowsPerPage();
    labels.searchHint = searchHint;
    labels.shownColumns = catalogue.sellListShownColumns();
    labels.hiddenColumns = catalogue.sellListHiddenColumns();
    labels.comfortable = catalogue.sellListComfortable();
    labels.last7Days = catalogue.kitLast7Days();
    labels.last30Days = catalogue.kitLast30Days();
    labels.custom = catalogue.sellListCustomDateAndTime();
    labels.quickLook = catalogue.sellListQuickLook();
    labels.match = std::move(match);
    labels.show = std::move(show);
    labels.totals = std::move(totals);
    labels.viewTotals = std::move(summary);
    if (showing) {
        labels.showing = std::move(showing);
    } else {
        labels.showing = [catalogue = orvik_ui::foundation::l10n(context)](int first, int last, int matching, int all) {
            return sellRangeText(catalogue, first, last, matching, all);
        };
    }
    return labels;
}

}  // namespace orvik_app::shared
