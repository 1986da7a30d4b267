#pragma once

#include "orvik_ui/charts/stat_delta.hpp"

#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

namespace orvik_ui::kit {
class KitText;
}  // namespace orvik_ui::kit

namespace orvik_ui::backoffice {

// One line of a change block: what changes, from what to what, and by how much (already signed).
struct OrvikChangeRow {
  QString label;
  QString before;
  QString after;
  QString change;
  charts::OrvikTone tone = charts::OrvikTone::plain;
};

// A card listing what an operation will change, one before-and-after line per item.
class OrvikChangeBlock : public QWidget {
  Q_OBJECT
 public:
  OrvikChangeBlock(const QString& title, const QString& note, std::vector<OrvikChangeRow> rows,
                   std::vector<QWidget*> footer = {}, QWidget* parent = nullptr);
  int rowCount() const { return static_cast<int>(rows_.size()); }
  // Views of row i: "change.label", "change.before", "change.after", "change.delta".
  kit::KitText* rowText(int row, const char* part) const;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  std::vector<QWidget*> rows_;
};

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

// A titled group of fields in a record view, optionally ruled between its children.
class OrvikDetailSection : public QWidget {
  Q_OBJECT
 public:
  OrvikDetailSection(const QString& title, std::vector<QWidget*> children, bool dividers = false,
                     std::optional<QString> caption = {}, QWidget* parent = nullptr);
  int ruleCount() const { return rules_; }

 private:
  int rules_ = 0;
};

struct OrvikDetailFieldOptions {
  QWidget* valueView = nullptr;  // replaces the value text
  charts::OrvikTone tone = charts::OrvikTone::plain;
  bool strong = false;
};

// One label and value line of a detail section; an empty value shows a dash.
class OrvikDetailField : public QWidget {
  Q_OBJECT
 public:
  OrvikDetailField(const QString& label, const QString& value, OrvikDetailFieldOptions options = {},
                   QWidget* parent = nullptr);
  // The value text view, or null when a value view stands in for it.
  kit::KitText* valueText() const { return value_; }

 private:
  kit::KitText* value_ = nullptr;
};

}  // namespace orvik_ui::backoffice
