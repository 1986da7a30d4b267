#pragma once

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace orvik_ui::motion {
class OrvikPressable;
}  // namespace orvik_ui::motion

namespace orvik_ui::compact {

// Heads a phone screen: title, subtitle and trailing actions.
class CompactTopBar : public QWidget {
  Q_OBJECT
 public:
  CompactTopBar(const QString& title, const QString& subtitle, std::vector<QWidget*> actions = {},
                QWidget* parent = nullptr);
};

struct DockItem {
  char32_t icon;
  QString label;
  std::optional<int> badgeCount;
  QString key;
};

struct OrvikTab {
  QString id;
  QString label;
};

// The phone till's bottom tab dock.
class CompactTabDock : public QWidget {
  Q_OBJECT
 public:
  CompactTabDock(std::vector<DockItem> items, int selected, std::function<void(int)> onSelect, bool floating,
                 QWidget* parent = nullptr);
  QSize sizeHint() const override;
  int selected() const { return selected_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  int selected_;
  bool floating_;
};

// The round icon button of headers and rows.
class CompactIconButton : public QWidget {
  Q_OBJECT
 public:
  CompactIconButton(char32_t icon, const QString& label, std::function<void()> onTap, bool filled = false,
                    bool onSurface = false, double size = 40, QWidget* parent = nullptr);
  static int iconSize(double size);
  QColor fillColor() const;
  QColor iconColor() const;
  motion::OrvikPressable* pressable() const { return pressable_; }

 private:
  class Face;
  bool filled_, onSurface_;
  motion::OrvikPressable* pressable_;
};

// The small initials disc on the till ticket.
class CompactAvatar : public QWidget {
  Q_OBJECT
 public:
  CompactAvatar(const QString& text, double size = 28, QWidget* parent = nullptr);
  double fontSize() const { return size_ * 0.35; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QString text_;
  double size_;
};

enum class MonogramFill { surface, well, brand };
QString toString(MonogramFill fill);

// The rounded-square initials or icon tile in front of list rows.
class MonogramTile : public QWidget {
  Q_OBJECT
 public:
  struct Options {
    std::optional<char32_t> icon;
    QString text;
    std::optional<MonogramFill> fill;
    double size = 40;
    std::optional<QColor> color;
    std::optional<QColor> ink;
  };
  explicit MonogramTile(Options options, QWidget* parent = nullptr);

  static QString initials(const QString& name);
  static double fontSizeFor(double size);
  static int radiusFor(double size);
  QColor fillColor() const;
  QColor inkColor() const;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  Options options_;
};

}  // namespace orvik_ui::compact
