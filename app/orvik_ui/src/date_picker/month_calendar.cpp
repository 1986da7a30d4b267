#include "date_picker/month_calendar.hpp"

#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/localization.hpp"
#include "orvik_ui/foundation/theme_host.hpp"

#include <QTextCharFormat>

#include <algorithm>
#include <cmath>

namespace orvik_ui::date_picker {

bool OrvikCalendarLimits::allows(const QDate& day) const {
    if (first && day < *first) return false;
    if (last && day > *last) return false;
    if (isDateEnabled) return isDateEnabled(day);
    return true;
}

OrvikMonthCalendar::OrvikMonthCalendar(OrvikCalendarLimits limits, bool rangeMode, QWidget* parent)
    : QCalendarWidget(parent), limits_(std::move(limits)), range_(rangeMode) {
    setObjectName(QStringLiteral("date.calendar"));
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setGridVisible(false);
    // The unbounded cell size until the body's width is known.
    setMinimumSize(cellSize(std::nullopt) * 7, cellSize(std::nullopt) * 5 + 34);
    if (limits_.first) setMinimumDate(*limits_.first);
    if (limits_.last) setMaximumDate(*limits_.last);
    connect(this, &QCalendarWidget::clicked, this, &OrvikMonthCalendar::choose);
    connect(this, &QCalendarWidget::activated, this, &OrvikMonthCalendar::choose);
    connect(this, &QCalendarWidget::currentPageChanged, this, [this] { paintMonth(); });
    paintMonth();
}

int OrvikMonthCalendar::cellSize(std::optional<double> bodyWidth) {
    if (!bodyWidth || !std::isfinite(*bodyWidth)) return 46;
    return static_cast<int>(std::floor(std::clamp(*bodyWidth / 7, 34.0, 48.0)));
}

void OrvikMonthCalendar::choose(const QDate& day) {
    if (!day.isValid() || !limits_.allows(day)) return;
    if (!range_) {
        emit dayChosen(day);
        return;
    }
    if (!pending_) {
        pending_ = day;
        start_ = end_ = day;
        paintMonth();
        emit rangeChosen(day, day);
        return;
    }
    const QDate a = std::min(*pending_, day), b = std::max(*pending_, day);
    pending_.reset();
    start_ = a;
    end_ = b;
    paintMonth();
    emit rangeChosen(a, b);
}

void OrvikMonthCalendar::setRange(const std::optional<QDate>& start, const std::optional<QDate>& end) {
    start_ = start;
    end_ = end;
    pending_.reset();
    paintMonth();
}

// Month names follow the language in effect; the bar takes the kit's colours.
void OrvikMonthCalendar::showEvent(QShowEvent* e) {
    const QString language = foundation::l10n(this).isSwahili() ? QStringLiteral("sw") : QStringLiteral("en");
    if (locale().name().left(2) != language) {
        // A new locale rebuilds the grid; the chosen day stays.
        const QDate keep = selectedDate();
        const int year = yearShown(), month = monthShown();
        setLocale(QLocale(language));
        setSelectedDate(keep);
        setCurrentPage(year, month);
    }
    const auto& k = foundation::compact(this);
    setStyleSheet(QStringLiteral("#qt_calendar_navigationbar { background: %1; }"
                                 "#qt_calendar_navigationbar QToolButton { color: %2; font-weight: 600; }"
                                 "QCalendarWidget QAbstractItemView { background: %1; color: %2;"
                                 " selection-background-color: %3; selection-color: %4; }")
                      .arg(k.surface.name(), k.ink.name(), k.fill().name(), k.onFill().name()));
    QTextCharFormat header;
    header.setBackground(k.surface);
    header.setForeground(k.inkSoft);
    setHeaderTextFormat(header);
    QTextCharFormat weekend;
    weekend.setForeground(k.inkSoft);
    setWeekdayTextFormat(Qt::Saturday, weekend);
    setWeekdayTextFormat(Qt::Sunday, weekend);
    const int cell = cellSize(parentWidget() ? std::optional<double>(parentWidget()->width()) : std::nullopt);
    setMinimumSize(cell * 7, cell * 5 + 34);
    paintMonth();
    QCalendarWidget::showEvent(e);
}

// Greys refused days of the month shown and tints the chosen range.
void OrvikMonthCalendar::paintMonth() {
    setDateTextFormat(QDate(), QTextCharFormat());
    const QDate firstOfMonth(yearShown(), monthShown(), 1);
    const auto& tokens = foundation::compact(this);
    // Six weeks around the month cover every cell the grid shows.
    for (QDate d = firstOfMonth.addDays(-7); d <= firstOfMonth.addDays(42); d = d.addDays(1)) {
        QTextCharFormat f;
        if (!limits_.allows(d)) f.setForeground(foundation::withAlpha(tokens.inkFaint, 0.5));
        if (range_ && start_ && end_ && d >= *start_ && d <= *end_) {
            f.setBackground(tokens.accentTint);
            f.setFontWeight(QFont::DemiBold);
        }
        if (f != QTextCharFormat()) setDateTextFormat(d, f);
    }
}

}  // namespace orvik_ui::date_picker
