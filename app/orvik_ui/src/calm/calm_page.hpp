#pragma once

#include <QColor>
#include <QPointF>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class QScrollArea;
class QVBoxLayout;

namespace orvik_ui::motion {
class OrvikAnimationController;
}  // namespace orvik_ui::motion

namespace orvik_ui::calm {

enum class OrvikCalmTone { sand, sage, mist, stone, celadon, mint, slate, warm };

struct OrvikCalmToneValues {
  QColor light, dark;
  QPointF centre;  // -1..1 across the box
};

const OrvikCalmToneValues& valuesOf(OrvikCalmTone tone);
QString toString(OrvikCalmTone tone);  // "OrvikCalmTone.sand"

// The full-screen radial wash of a calm screen; tone or theme changes cross over 700 ms.
class OrvikCalmBackground : public QWidget {
  Q_OBJECT
 public:
  explicit OrvikCalmBackground(OrvikCalmTone tone, QWidget* parent = nullptr);
  void setTone(OrvikCalmTone tone);
  OrvikCalmTone tone() const { return tone_; }
  static QColor colourOf(const QWidget* context, OrvikCalmTone tone);
  // The wash's centre colour: c towards white by 0.035 (dark) or 0.45 (light).
  static QColor highlightOf(const QColor& base, bool dark);
  // 1 once the latest change has fully arrived.
  double transition() const;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  void themeChanged();
  struct Wash {
    QColor base, highlight;
    QPointF centre;
  };
  Wash current() const;
  OrvikCalmTone tone_;
  Wash from_, to_;
  motion::OrvikAnimationController* run_;
};

// The centred title block of a calm screen.
class OrvikCalmHeading : public QWidget {
  Q_OBJECT
 public:
  OrvikCalmHeading(std::optional<QString> title, std::optional<QString> subtitle = std::nullopt,
                   QWidget* leading = nullptr, QWidget* parent = nullptr);

 protected:
  void resizeEvent(QResizeEvent*) override;

 private:
  void relayout();
  std::optional<QString> title_, subtitle_;
  QWidget* leading_;
  QVBoxLayout* column_;
  bool builtCompact_ = false;
};

// The step indicator: short bars, the current one long.
class OrvikStepDots : public QWidget {
  Q_OBJECT
 public:
  OrvikStepDots(int count, int index, QWidget* parent = nullptr);
  void setIndex(int index);
  int count() const { return count_; }
  int index() const { return index_; }
  // The current width of bar i (8 short, 32 long; between while moving).
  double barWidth(int i) const;
  QColor barColor(int i) const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  void placeBars();
  int count_, index_, previous_;
  motion::OrvikAnimationController* run_;
  std::vector<QWidget*> bars_;
};

// Whether the actions of a calm page sit pinned under the scroll area (small or short
// windows) rather than following the content.
bool orvikCalmActionsPinned(bool compact, double width, double height, double textScale);

struct OrvikCalmPageOptions {
  OrvikCalmTone tone = OrvikCalmTone::sand;
  QWidget* brand = nullptr;
  QWidget* topEnd = nullptr;
  QWidget* belowTop = nullptr;
  QWidget* leading = nullptr;
  std::optional<QString> title;
  std::optional<QString> subtitle;
  std::vector<QWidget*> children;
  QWidget* primary = nullptr;
  std::vector<QWidget*> below;
  std::optional<int> stepCount;
  std::optional<int> stepIndex;
  QWidget* progress = nullptr;
  QWidget* footer = nullptr;
  double contentWidth = 480;
  QWidget* background = nullptr;  // replaces the tone wash; the page turns transparent
};

// The frame of a calm screen: background, corner views, heading, scrolling content,
// actions, step indicator and footer.
class OrvikCalmPage : public QWidget {
  Q_OBJECT
 public:
  explicit OrvikCalmPage(OrvikCalmPageOptions options, QWidget* parent = nullptr);
  const OrvikCalmPageOptions& options() const { return options_; }

  bool actionsPinned() const { return pinned_; }
  QScrollArea* scrollArea() const { return scroll_; }
  QWidget* stepIndicator() const { return dots_; }
  QWidget* actionGroup() const { return actions_; }
  QWidget* heading() const { return heading_; }
  QWidget* contentColumn() const { return column_; }
  // 1 when no title change is fading; the new content's opacity while one is.
  double stepFade() const;
  // Replaces the title, subtitle and content; a changed title cross-fades the scroll area.
  void setStep(std::optional<QString> title, std::optional<QString> subtitle, std::vector<QWidget*> children);

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class ScrollHost;
  void arrange();
  void buildContent();
  void makeHeading();
  void placeContent();
  void placeLayers();

  OrvikCalmPageOptions options_;
  bool pinned_ = true;
  bool arranged_ = false;
  QWidget* backgroundView_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QWidget* column_ = nullptr;
  QWidget* heading_ = nullptr;
  QWidget* actions_ = nullptr;
  QWidget* dots_ = nullptr;
  QWidget* fadeOverlay_ = nullptr;
  motion::OrvikAnimationController* fade_ = nullptr;
};

}  // namespace orvik_ui::calm
