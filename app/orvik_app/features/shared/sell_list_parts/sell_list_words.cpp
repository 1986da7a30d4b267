#include "features/shared/sell_list_parts/sell_list_words.hpp"

#include "orvik_ui/foundation/localization.hpp"

#include <QTimeZone>

#include <cmath>

namespace orvik_app::shared {

using orvik_ui::foundation::orvikText;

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
    const bool sw = catalogue.isSwahili();
    QString text = (sw ? QStringLiteral("Inaonyesha %1–%2 kati ya %3") : QStringLiteral("Showing %1–%2 of %3"))
                       .arg(first)
                       .arg(last)
                       .arg(matching);
    if (matching != all)
        text += (sw ? QStringLiteral(" · zimechujwa kutoka %1") : QStringLiteral(" · filtered from %1")).arg(all);
    return text;
}

orvik_ui::table::OrvikTableLabels sellTableLabels(
    const QWidget* context, std::function<QString(int matching, int all)> match, const QString& searchHint,
    std::function<QString(int count)> show, std::function<QString(int count)> totals,
    std::function<QString(int count)> summary,
    std::function<QString(int first, int last, int matching, int all)> showing) {
    const auto t = [context](const char* en, const char* sw) {
        return orvikText(context, QString::fromUtf8(en), QString::fromUtf8(sw));
    };
    orvik_ui::table::OrvikTableLabels labels;
    labels.all = t("All", "Zote");
    labels.filters = t("Filters", "Vichujio");
    labels.group = t("Group", "Panga kwa");
    labels.sort = t("Sort", "Mpangilio");
    labels.columns = t("Columns", "Safu");
    labels.rowsPerPage = t("Rows per page", "Mistari kwa ukurasa");
    labels.searchHint = searchHint;
    labels.shownColumns = t("Shown · drag to reorder", "Zinazoonekana · buruta kupanga");
    labels.hiddenColumns = t("Hidden", "Zilizofichwa");
    labels.comfortable = t("Comfortable", "Nafasi pana");
    labels.last7Days = t("7 days", "Siku 7");
    labels.last30Days = t("30 days", "Siku 30");
    labels.custom = t("Custom date and time", "Tarehe na saa maalum");
    labels.quickLook = t("Quick look", "Mtazamo wa haraka");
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
