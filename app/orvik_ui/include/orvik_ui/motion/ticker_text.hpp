#pragma once
// Figure texts that count up or tick to a new value.

#include "orvik_ui/foundation/scopes.hpp"
#include "orvik_ui/foundation/text_style.hpp"

#include <QWidget>

#include <functional>
#include <optional>

namespace orvik_ui::motion {

class OrvikAnimationController;

// The shape of a figure text: what surrounds one number, and how the number is written.
struct OrvikFigure {
    QString prefix;
    double value = 0;
    int decimals = 0;
    bool grouped = false;
    QString suffix;

    static std::optional<OrvikFigure> parse(const QString& text);
    bool sameShape(const OrvikFigure& o) const;
    QString format(double v) const;
};

// Marks a region whose figures count up from zero when they first appear.
class OrvikCountUpScope : public foundation::OrvikScope {
    Q_OBJECT
  public:
    OrvikCountUpScope(bool countUp, QWidget* child, QWidget* parent = nullptr);
    static bool of(const QWidget* widget);
};

// A text holding one figure that runs from its old value to the new one.
class OrvikTickerText : public QWidget {
    Q_OBJECT
  public:
    using StyleFn = std::function<foundation::OrvikTextStyle(const QWidget*)>;
    OrvikTickerText(const QString& text, StyleFn style, int durationMs = 200,
                    std::optional<bool> countUp = std::nullopt, QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return text_; }
    // What is on screen now (the running value while a change animates).
    QString shownText() const { return shown_ ? *shown_ : text_; }
    bool isRunning() const;
    foundation::OrvikTextStyle style() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;

  private:
    void start(const OrvikFigure& from, const OrvikFigure& to, int ms);
    void cut();
    double valueAt(double t) const;
    void frame();

    QString text_;
    StyleFn style_;
    int duration_;
    std::optional<bool> countUp_;
    OrvikAnimationController* run_;
    std::optional<OrvikFigure> from_, to_;
    std::optional<QString> shown_;
    bool appeared_ = false;
};

}  // namespace orvik_ui::motion
