#pragma once

#include <QColor>
#include <QSizeF>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QTimer;

namespace orvik_ui::motion {
class OrvikPressable;
}  // namespace orvik_ui::motion

namespace orvik_ui::calm {

enum class OrvikCalmNoteTone { info, wait, error };
enum class OrvikCalmCheck { done, working, waiting, failed };
QString toString(OrvikCalmNoteTone tone);  // "OrvikCalmNoteTone.info"
QString toString(OrvikCalmCheck check);    // "OrvikCalmCheck.done"
QString nameOf(OrvikCalmCheck check);      // "done"

// The fixed red of the calm family, in both themes.
QColor orvikCalmErrorRed();

// A rounded notice: information, waiting or error.
class OrvikCalmNote : public QWidget {
  Q_OBJECT
 public:
  OrvikCalmNote(const QString& text, OrvikCalmNoteTone tone = OrvikCalmNoteTone::info,
                std::optional<char32_t> icon = std::nullopt, QWidget* parent = nullptr);
  QColor fillColor() const;
  QColor textColor() const;
  QColor iconColor() const;
  char32_t glyph() const;
  double iconSize() const { return tone_ == OrvikCalmNoteTone::error ? 22 : 17; }
  QMargins padding() const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int w) const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QRectF textRect(double width) const;
  QString text_;
  OrvikCalmNoteTone tone_;
  std::optional<char32_t> icon_;
};

// One centred line: label · value.
class OrvikCalmFact : public QWidget {
  Q_OBJECT
 public:
  OrvikCalmFact(const QString& label, const QString& value, QWidget* parent = nullptr);
  QString text() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QString label_, value_;
};

// A full-width tappable row with a chevron and a hairline.
class OrvikCalmListRow : public QWidget {
  Q_OBJECT
 public:
  OrvikCalmListRow(const QString& label, std::function<void()> onTap = {}, QWidget* parent = nullptr);
  motion::OrvikPressable* pressable() const { return press_; }
  double drawnOpacity() const;

 private:
  QString label_;
  bool active_;
  motion::OrvikPressable* press_;
};

// A list of steps, each with a state mark.
class OrvikCalmChecklist : public QWidget {
  Q_OBJECT
 public:
  explicit OrvikCalmChecklist(std::vector<std::pair<QString, OrvikCalmCheck>> items, QWidget* parent = nullptr);
  const std::vector<std::pair<QString, OrvikCalmCheck>>& items() const { return items_; }

 private:
  std::vector<std::pair<QString, OrvikCalmCheck>> items_;
};

// The 26 × 26 mark of one checklist step; the working ring spins unless motion is reduced.
class OrvikCalmCheckMark : public QWidget {
  Q_OBJECT
 public:
  explicit OrvikCalmCheckMark(OrvikCalmCheck check, QWidget* parent = nullptr);
  OrvikCalmCheck check() const { return check_; }
  bool spinning() const;
  // Share of the ring drawn: 0.7 when still; the spinner's arc otherwise.
  double ringSweep() const;

 protected:
  void paintEvent(QPaintEvent*) override;
  void showEvent(QShowEvent*) override;
  void hideEvent(QHideEvent*) override;

 private:
  OrvikCalmCheck check_;
  QTimer* spin_;
  double angle_ = 0;
};

// A large round icon badge.
class OrvikCalmBadge : public QWidget {
  Q_OBJECT
 public:
  OrvikCalmBadge(char32_t icon, bool done = false, bool error = false, QWidget* parent = nullptr);
  QColor fillColor() const;
  QColor iconColor() const;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  char32_t icon_;
  bool done_, error_;
};

struct OrvikCalmPersonCardOptions {
  QString name;
  QString initials;
  QString subtitle;
  std::optional<QString> note;
  std::optional<QString> tag;
  bool selected = false;
  std::optional<QColor> avatarColor;
  std::optional<QColor> avatarInk;
  std::optional<double> avatarSize;
  std::function<void()> onTap;
};

// A person tile: initials avatar, name, role, status pill and note.
class OrvikCalmPersonCard : public QWidget {
  Q_OBJECT
 public:
  explicit OrvikCalmPersonCard(OrvikCalmPersonCardOptions options, QWidget* parent = nullptr);
  double avatarDiameter() const;
  QColor avatarFill() const;
  QColor initialsColor() const;
  QColor borderColor() const;
  motion::OrvikPressable* pressable() const { return press_; }
  const OrvikCalmPersonCardOptions& options() const { return options_; }

 private:
  class Face;
  OrvikCalmPersonCardOptions options_;
  motion::OrvikPressable* press_;
};

// Box width and height of the code boxes at an available width.
QSizeF orvikCalmCodeBoxSize(double width);

// Six boxes showing a short code being typed, over the screen's own invisible field.
class OrvikCalmCodeBoxes : public QWidget {
  Q_OBJECT
 public:
  OrvikCalmCodeBoxes(const QString& code, QWidget* field, bool accepted = false, bool error = false,
                     QWidget* parent = nullptr);
  void setCode(const QString& code);
  void setState(bool accepted, bool error);
  // The character box i shows (empty for none), and which box holds the caret (-1: none).
  QString characterAt(int i) const;
  int caretIndex() const;
  QColor boxFill() const;
  QColor boxBorder(int i) const;
  QSizeF boxSize() const { return orvikCalmCodeBoxSize(width()); }

  QSize sizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int w) const override;

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  QRectF boxRect(int i) const;
  QString code_;
  QWidget* field_;
  bool accepted_, error_;
  std::vector<QWidget*> keys_;
};

}  // namespace orvik_ui::calm
