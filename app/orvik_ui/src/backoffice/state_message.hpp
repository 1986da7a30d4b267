#pragma once

#include "orvik_ui/layout/flow_wrap.hpp"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace orvik_ui::controls {
class OrvikButton;
}  // namespace orvik_ui::controls

namespace orvik_ui::backoffice {

// The painted picture of an empty list: two rows and a green plus badge, 132 × 84.
class OrvikEmptyListPicture : public QWidget {
  Q_OBJECT
 public:
  explicit OrvikEmptyListPicture(QWidget* parent = nullptr);
  QColor cardColor() const;    // `sunken` on a raised surface, else `surface`
  QColor avatarColor() const;  // the other of the two

 protected:
  void paintEvent(QPaintEvent*) override;
};

// A 56 × 56 rounded tile holding one icon.
class OrvikStateTile : public QWidget {
  Q_OBJECT
 public:
  explicit OrvikStateTile(char32_t icon, QWidget* parent = nullptr);
  QColor fillColor() const;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  char32_t icon_;
};

struct OrvikStateMessageOptions {
  QString title;
  QString message;
  std::optional<char32_t> icon;  // shown in a tile when there is no picture
  bool picture = false;          // the empty-list picture, in place of the icon
  std::vector<QWidget*> actions;
  std::optional<QString> footnote;
  std::function<void()> onFootnote;
};

// What a back-office list shows when it has nothing to show.
class OrvikStateMessage : public QWidget {
  Q_OBJECT
 public:
  explicit OrvikStateMessage(OrvikStateMessageOptions options, QWidget* parent = nullptr);
  QWidget* figure() const { return figure_; }  // picture, tile or none
  QWidget* footnote() const { return footnote_; }

 private:
  QWidget* figure_ = nullptr;
  QWidget* footnote_ = nullptr;
};

// Runs of views centred on each line, 8 apart and 8 between lines.
class OrvikCentredWrap : public layout::OrvikWrap {
  Q_OBJECT
 public:
  explicit OrvikCentredWrap(std::vector<QWidget*> items, double spacing = 8, QWidget* parent = nullptr);
};

// The plain empty state: a title, an optional description and an optional button.
class OrvikEmptyState : public QWidget {
  Q_OBJECT
 public:
  OrvikEmptyState(const QString& title, std::optional<QString> description = std::nullopt,
                  controls::OrvikButton* action = nullptr, const QString& key = {}, QWidget* parent = nullptr);
};

}  // namespace orvik_ui::backoffice
