#pragma once
// The radial wash behind a calm screen and its tones.

#include <QColor>
#include <QPointF>
#include <QString>
#include <QWidget>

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

}  // namespace orvik_ui::calm
