#pragma once
// A table cell: a main view with an optional faint second line and badge.

#include "orvik_ui/charts/stat_delta.hpp"

#include <QString>
#include <QWidget>

#include <optional>

namespace orvik_ui::backoffice {

// The colour of a tone's figure; `plain` is the caller's own colour.
QColor orvikToneInk(charts::OrvikTone tone, const QWidget* widget, const QColor& plain);

struct OrvikCellBadge {
    char32_t icon;
    QString label;
};

// A table cell: a main view with an optional faint second line and badge.
class OrvikCellLines : public QWidget {
    Q_OBJECT
  public:
    OrvikCellLines(QWidget* main, std::optional<QString> second = {}, std::optional<OrvikCellBadge> badge = {},
                   QWidget* parent = nullptr);
    // The second line, or null when it is not shown.
    QWidget* secondLine() const { return second_; }
    bool showsBadge() const { return badge_; }

  private:
    QWidget* second_ = nullptr;
    bool badge_ = false;
};

}  // namespace orvik_ui::backoffice
