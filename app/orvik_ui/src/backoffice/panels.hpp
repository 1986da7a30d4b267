#pragma once

#include "backoffice/tap_surface.hpp"
#include "orvik_ui/layout/placed_box.hpp"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace orvik_ui::backoffice {

struct OrvikPanelSectionOptions {
  QString title;
  std::optional<QString> subtitle;
  double headerGap = 10;
  QWidget* trailing = nullptr;
  std::vector<QWidget*> children;
  double spacing = 0;
};

// One block of a side panel: a title, an optional explanation and control, and its content.
class OrvikPanelSection : public QWidget {
  Q_OBJECT
 public:
  explicit OrvikPanelSection(OrvikPanelSectionOptions options, QWidget* parent = nullptr);
};

// A small text link with a forward arrow.
class OrvikPanelLink : public OrvikTapSurface {
  Q_OBJECT
 public:
  OrvikPanelLink(const QString& label, std::function<void()> onTap, QWidget* parent = nullptr);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QString label_;
};

// A one-line note in a panel with nothing to show.
class OrvikPanelEmpty : public QWidget {
  Q_OBJECT
 public:
  OrvikPanelEmpty(char32_t icon, const QString& message, QWidget* parent = nullptr);
};

struct OrvikSectionHeadingOptions {
  QString title;
  std::optional<QString> subtitle;
  std::optional<QString> note;
  QWidget* trailing = nullptr;
};

// The heading of a page section.
class OrvikSectionHeading : public QWidget {
  Q_OBJECT
 public:
  explicit OrvikSectionHeading(OrvikSectionHeadingOptions options, QWidget* parent = nullptr);
};

// The small upper-case caption over a group of fields.
class OrvikSideCaption : public QWidget {
  Q_OBJECT
 public:
  explicit OrvikSideCaption(const QString& text, QWidget* parent = nullptr);
  QString shownText() const { return text_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QString text_;
};

// The main button pinned to the bottom of a phone form, with an optional note above.
class OrvikPinnedAction : public QWidget {
  Q_OBJECT
 public:
  OrvikPinnedAction(QWidget* action, QWidget* note = nullptr, QWidget* parent = nullptr);
  // A note as plain text in the pinned action's note style.
  static QWidget* noteText(const QString& text);
};

// Cards in rows of equal width and equal height; the caller picks the column count.
class OrvikCardGrid : public layout::OrvikPlacedBox {
  Q_OBJECT
 public:
  OrvikCardGrid(std::vector<QWidget*> children, int columns, double gap, QWidget* parent = nullptr);
  int columns() const { return columns_; }
  QSize sizeHint() const override;

 protected:
  std::vector<QRect> place(int width, int* height) const override;

 private:
  int columns_;
  double gap_;
};

}  // namespace orvik_ui::backoffice
