#pragma once
// The quantity stepper, its sizes and looks, and its rolling figure.

#include "compact/quantity_value.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/text_style.hpp"
#include "orvik_ui/foundation/typography.hpp"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLineEdit;
class QHBoxLayout;

namespace orvik_ui::motion {
class OrvikAnimationController;
class OrvikPressable;
}  // namespace orvik_ui::motion

namespace orvik_ui::compact {

class OrvikLineText;

enum class OrvikStepperSize { pill, compact, inlineSize, row, big };
QString toString(OrvikStepperSize size);  // "OrvikStepperSize.inline"

struct OrvikQuantityStepperOptions {
    std::optional<double> value;
    std::function<void(double)> onChanged;
    std::function<void()> onCleared;
    double min = 0;
    std::optional<double> max;
    int decimals = 0;
    std::function<void()> onIncrement;
    std::function<void()> onDecrement;
    std::function<void()> onRemove;
    bool enabled = true;

    OrvikStepperSize size = OrvikStepperSize::compact;
    std::optional<QString> unit;
    std::optional<QString> caption;
    std::optional<QString> hint;
    std::function<QString(double)> format;
    bool highlighted = false;
    bool expand = false;
    bool muted = false;
    std::optional<double> minWidth;
    std::optional<double> height;
    QString fieldKey, lessKey, moreKey, addKey;
    std::optional<QString> lessLabel, moreLabel;
};

// What a size resolves to.
struct OrvikStepperLook {
    double height = 0, padding = 0;
    std::optional<QColor> boxFill;
    bool bordered = false;
    double buttonSize = 0, iconSize = 0;
    std::optional<QColor> buttonFill;
    QColor buttonInk, cursor;
    foundation::OrvikTextStyle figureStyle, hintStyle, unitStyle;
    double minFigureWidth = 0, unitGap = 0, captionSize = 0;
    bool lift = false;
    double sideGap = 0;

    static OrvikStepperLook of(const foundation::OrvikCompactTokens& tokens,
                               const foundation::OrvikTypographyTheme& type, bool onSurface,
                               const OrvikQuantityStepperOptions& options);
};

// The big size's layout in an offered width (none: unbounded).
struct OrvikBigStepperLayout {
    double buttonBox = 64, gap = 12;
    bool wide = true, fill = false;
    // Fixed figure width, or none when the figure takes the free width.
    std::optional<double> figureWidth;
    double minFigureWidth = 0;

    static OrvikBigStepperLayout of(std::optional<double> width, bool expand);
};

// A figure text that rolls from the old to the new number.
class OrvikRollingFigure : public QWidget {
    Q_OBJECT
  public:
    using StyleFn = std::function<foundation::OrvikTextStyle(const QWidget*)>;
    OrvikRollingFigure(const QString& text, StyleFn style, QWidget* parent = nullptr);
    void setText(const QString& text);
    QString text() const { return text_; }
    std::optional<QString> previousText() const { return previous_; }
    bool rising() const { return rising_; }
    bool isRolling() const;
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    QString text_;
    StyleFn style_;
    std::optional<QString> previous_;
    bool rising_ = true;
    motion::OrvikAnimationController* roll_;
};

// The App's quantity entry: a number between a minus and a plus button, also typed into.
class OrvikQuantityStepper : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikQuantityStepper(OrvikQuantityStepperOptions options, QWidget* parent = nullptr);
    ~OrvikQuantityStepper() override;

    static std::optional<double> parse(const QString& text, int decimals) {
        return OrvikQuantityText::parse(text, decimals);
    }
    static QString plainText(double value, int decimals) { return OrvikQuantityText::plainText(value, decimals); }
    static QString grouped(double value, int decimals) { return OrvikQuantityText::grouped(value, decimals); }

    // A new value from the owner (the field follows unless it is the current quantity).
    void setValue(std::optional<double> value);
    std::optional<double> quantity() const;
    OrvikStepperLook look() const;
    bool showsAddOnly() const;
    bool resting() const;
    QString displayText() const;

    QLineEdit* field() const { return field_; }
    OrvikRollingFigure* figure() const { return figure_; }
    motion::OrvikPressable* lessButton() const;
    motion::OrvikPressable* moreButton() const;
    motion::OrvikPressable* addButton() const;
    // The big layout last applied (big size only).
    const OrvikBigStepperLayout& bigLayout() const { return big_; }
    double buttonDiameter() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    class Field;
    class FigureBox;
    class FigureStack;
    friend class Field;
    void rebuild();
    void sync();
    void userEdited(const QString& text);
    void placeBig();
    QWidget* makeButton(char32_t glyph, std::function<void()> action, const QString& label, const QString& key,
                        double diameter, double glyphSize, std::optional<QColor> disc, QColor ink);

    OrvikQuantityStepperOptions options_;
    std::unique_ptr<OrvikQuantityModel> model_;
    QHBoxLayout* row_;
    QWidget* less_ = nullptr;
    QWidget* more_ = nullptr;
    QWidget* add_ = nullptr;
    FigureBox* box_;
    QWidget* stack_ = nullptr;
    QLineEdit* field_;
    OrvikRollingFigure* figure_;
    OrvikBigStepperLayout big_;
    bool syncing_ = false;
};

}  // namespace orvik_ui::compact
