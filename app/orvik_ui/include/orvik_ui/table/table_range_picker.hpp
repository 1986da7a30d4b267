#pragma once
// The custom date window of a table: a small modal with a From side (00:00 until a day is picked)
// and a To side (23:59), applied with "Apply".

#include <QDateTime>
#include <QWidget>

#include <functional>
#include <optional>

class QCalendarWidget;
class QTimeEdit;

namespace orvik_ui::form_overlay {
class OrvikModalRoute;
class OrvikUnsavedChanges;
}  // namespace orvik_ui::form_overlay

namespace orvik_ui::table {

struct TableRangePick {
    std::optional<QDateTime> from, to;
};

// The picker's content. Counts as unsaved while either bound differs from where it started.
// Keys "table.range.from.calendar", ".from.time", ".to.calendar", ".to.time".
class OrvikTableRangePicker : public QWidget {
    Q_OBJECT
  public:
    OrvikTableRangePicker(std::optional<QDateTime> from, std::optional<QDateTime> to, QWidget* parent = nullptr);
    TableRangePick pick() const;
    bool changed() const;

  private:
    struct Side {
        QCalendarWidget* calendar;
        QTimeEdit* time;
        bool picked;
    };
    Side side(const QString& key, const QString& label, const std::optional<QDateTime>& start, QTime fallback);
    std::optional<QDateTime> valueOf(const Side& s) const;
    void follow();
    Side from_{}, to_{};
    std::optional<QDateTime> startFrom_, startTo_;
    form_overlay::OrvikUnsavedChanges* unsaved_ = nullptr;
};

// Opens the picker in a small modal; `done` gets the record on "Apply" (key "table.range.apply")
// and none when the modal is dismissed.
form_overlay::OrvikModalRoute* showOrvikTableRangePicker(QWidget* context, std::optional<QDateTime> from,
                                                         const QString& title, std::optional<QDateTime> to,
                                                         std::function<void(std::optional<TableRangePick>)> done);

}  // namespace orvik_ui::table
