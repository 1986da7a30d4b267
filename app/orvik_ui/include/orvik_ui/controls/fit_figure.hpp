#pragma once
// Figures that show their full or short form, whichever fits the width.

#include "orvik_ui/foundation/text_style.hpp"

#include <QWidget>

#include <functional>
#include <optional>

namespace orvik_ui::kit {
class KitTooltip;
}  // namespace orvik_ui::kit

namespace orvik_ui::controls {

// Which presentation a fitted figure shows in a given width.
struct OrvikFitChoice {
    bool showShort = false;
    bool clipped = false;
    double scale = 1;
    double width = 0;  // the chosen presentation's laid-out width before scaling
    bool shortened() const { return showShort || clipped; }
};

// Full width first; the short form when the full one would need more than a quarter of
// shrinking; cut and clipped at 0.75 only when nothing else fits.
OrvikFitChoice orvikFitChoose(double fullWidth, std::optional<double> shortWidth, double maxWidth);

// Shows `full` or `shortForm` (either may be any view) in the width it is given.
class OrvikFitFigure : public QWidget {
    Q_OBJECT
  public:
    OrvikFitFigure(const QString& text, QWidget* full, QWidget* shortForm, Qt::Alignment alignment,
                   QWidget* parent = nullptr);
    const OrvikFitChoice& choice() const { return choice_; }
    bool shortened() const { return shortened_; }
    QWidget* full() const { return full_; }
    QWidget* shortForm() const { return short_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent*) override;

  private:
    void relayout();
    void setShortened(bool s);
    QString text_;
    QWidget* full_;
    QWidget* short_;
    Qt::Alignment alignment_;
    OrvikFitChoice choice_;
    bool shortened_ = false;
    kit::KitTooltip* tooltip_ = nullptr;
};

// The everyday fitted figure: makes its own short form with orvikShortFigure.
class OrvikFitText : public OrvikFitFigure {
    Q_OBJECT
  public:
    using StyleFn = std::function<foundation::OrvikTextStyle(const QWidget*)>;
    // The style is resolved on every paint, so a theme switch restyles the figure.
    OrvikFitText(const QString& text, StyleFn style, Qt::Alignment alignment = Qt::AlignLeft,
                 QWidget* parent = nullptr);
    OrvikFitText(const QString& text, const foundation::OrvikTextStyle& style, Qt::Alignment alignment = Qt::AlignLeft,
                 QWidget* parent = nullptr);
};

}  // namespace orvik_ui::controls
