#pragma once
// The compact family's call-to-action pill and the glyph in its knob.

#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/motion/motion.hpp"

#include <QColor>
#include <QMarginsF>
#include <QWidget>

#include <functional>
#include <optional>

class QGraphicsOpacityEffect;

namespace orvik_ui::motion {
class OrvikPressable;
class OrvikTickerText;
}  // namespace orvik_ui::motion

namespace orvik_ui::compact {

class OrvikLineText;

enum class CtaTone { primary, accent, secondary, outlined, waiting, destructive };
QString toString(CtaTone tone);  // "CtaTone.primary"

struct CtaColors {
    QColor fill, label, knob, glyph;
    std::optional<QColor> border;  // outlined only, 1.5 wide
};

// Colours of a tone; `darkTheme` is the theme's brightness (only `waiting` reads it).
CtaColors ctaColors(CtaTone tone, const foundation::OrvikCompactTokens& tokens, bool darkTheme);

// The knob's content: the done tick, a spinner, or the icon ("cta.done", "cta.busy", "cta.icon").
class OrvikKnobGlyph : public QWidget {
    Q_OBJECT
  public:
    OrvikKnobGlyph(char32_t icon, const QColor& color, double size, bool busy = false, bool done = false,
                   QWidget* parent = nullptr);
    // A changed state cross-fades to the new content over 120 ms (none under reduced motion).
    void setState(bool busy, bool done);
    // A new glyph colour (a theme change) takes effect at once.
    void setColor(const QColor& color);
    QWidget* content() const { return content_; }
    QColor color() const { return color_; }
    QSize sizeHint() const override;

  private:
    QWidget* makeContent();
    char32_t icon_;
    QColor color_;
    double size_;
    bool busy_, done_;
    QWidget* content_ = nullptr;
};

struct CtaPillOptions {
    bool busy = false;
    std::optional<QString> detail;
    bool detailAfterLabel = false;
    bool detailYields = false;
    motion::OrvikHaptic haptic = motion::OrvikHaptic::tick;
    double height = 56;
    char32_t icon = 0xE049;
    double iconSize = 18;
    QString key;
    std::optional<double> knobSize;
    std::optional<double> labelSize;
    QMarginsF padding{24, 0, 7, 0};
    CtaTone tone = CtaTone::primary;
};

// The compact family's call to action: a full-width pill, label left, knob right.
class CtaPill : public QWidget {
    Q_OBJECT
  public:
    CtaPill(const QString& label, std::function<void()> onPressed, CtaPillOptions options = {},
            QWidget* parent = nullptr);

    bool isTappable() const;
    double opacity() const;
    double knobDiameter() const;
    CtaColors colors() const;
    void setDetail(const QString& detail);
    motion::OrvikPressable* pressable() const { return pressable_; }
    OrvikLineText* labelView() const { return label_; }
    motion::OrvikTickerText* detailView() const { return detail_; }
    OrvikKnobGlyph* glyph() const { return glyph_; }
    QSize sizeHint() const override;

  private:
    class Face;
    class Knob;
    std::function<void()> onPressed_;
    CtaPillOptions options_;
    motion::OrvikPressable* pressable_;
    OrvikLineText* label_;
    motion::OrvikTickerText* detail_ = nullptr;
    OrvikKnobGlyph* glyph_;
    QGraphicsOpacityEffect* fade_;
};

}  // namespace orvik_ui::compact
