#pragma once
// The month calendar of the pickers: single days or ranges, within limits.

#include <QCalendarWidget>

#include <functional>
#include <optional>

namespace orvik_ui::date_picker {

struct OrvikCalendarLimits {
    std::optional<QDate> first;  // earliest day that may be chosen
    std::optional<QDate> last;   // latest day that may be chosen
    std::function<bool(const QDate&)> isDateEnabled;
    bool allows(const QDate& day) const;
};

// Qt's month calendar with the pickers' rules: days outside the limits are greyed and
// cannot be chosen (by click, or Enter on the keyboard's current day); in range mode each
// choice reports a range: a one-day range after the first of a pair, the two days in
// order after the second.
class OrvikMonthCalendar : public QCalendarWidget {
    Q_OBJECT
  public:
    OrvikMonthCalendar(OrvikCalendarLimits limits, bool rangeMode, QWidget* parent = nullptr);

    // Chooses a day as a tap would; refused days are ignored.
    void choose(const QDate& day);
    void setRange(const std::optional<QDate>& start, const std::optional<QDate>& end);
    // The cell size for a body of the given width: a seventh, held to 34..48; 46 unbounded.
    static int cellSize(std::optional<double> bodyWidth);

  protected:
    void showEvent(QShowEvent* e) override;

  signals:
    void dayChosen(const QDate& day);
    void rangeChosen(const QDate& start, const QDate& end);

  private:
    void paintMonth();
    OrvikCalendarLimits limits_;
    bool range_;
    std::optional<QDate> pending_;  // the first day of a pair in range mode
    std::optional<QDate> start_, end_;
};

}  // namespace orvik_ui::date_picker
