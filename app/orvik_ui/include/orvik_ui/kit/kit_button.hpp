#pragma once
// The kit's button with its variants, sizes and interaction states.

#include "orvik_ui/foundation/text_style.hpp"

#include <QAbstractButton>
#include <QColor>

#include <functional>
#include <optional>

namespace orvik_ui::kit {

enum class KitButtonVariant { primary, secondary, outline, ghost, destructive, link };
enum class KitButtonSize { small, medium, large };

// Interaction state the fill and text colours are chosen by.
struct KitButtonState {
    bool hovered = false;
    bool pressed = false;
    bool focused = false;
    bool enabled = true;
};

// The component kit's button: variants, three sizes, icons, busy and full-width modes,
// icon-only mode. Colours come from the kit theme unless a resolver overrides them.
class KitButton : public QAbstractButton {
    Q_OBJECT
  public:
    explicit KitButton(QWidget* parent = nullptr);

    void setLabel(const QString& label);
    void setOnPressed(std::function<void()> handler);
    void setVariant(KitButtonVariant v);
    void setSize(KitButtonSize s);
    void setLeadingIcon(std::optional<char32_t> icon);
    void setTrailingIcon(std::optional<char32_t> icon);
    void setBusy(bool busy);
    void setFullWidth(bool fullWidth);
    void setIconOnly(bool iconOnly);

    // Overrides the App's look layers on top of the kit.
    void setButtonHeight(std::optional<double> h);
    void setHorizontalPadding(std::optional<double> p);
    void setCornerRadius(std::optional<double> r);
    void setBorderless(bool borderless);
    void setLabelStyle(std::optional<foundation::OrvikTextStyle> style);
    void setFillResolver(std::function<std::optional<QColor>(const KitButtonState&)> r);
    void setForegroundResolver(std::function<std::optional<QColor>(const KitButtonState&)> r);

    KitButtonVariant variant() const { return variant_; }
    KitButtonSize buttonSize() const { return size_; }
    bool isBusy() const { return busy_; }
    bool isFullWidth() const { return fullWidth_; }
    double buttonHeight() const;
    double horizontalPadding() const;
    double cornerRadius() const;
    foundation::OrvikTextStyle labelStyle() const;
    KitButtonState state() const;
    QColor fillColor() const;
    QColor foregroundColor() const;
    // Whether a press would reach the handler.
    bool acceptsPresses() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;
    bool hitButton(const QPoint& pos) const override;
    void keyPressEvent(QKeyEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void timerEvent(QTimerEvent* e) override;

  private:
    void refresh();
    double contentWidth() const;

    std::function<void()> onPressed_;
    KitButtonVariant variant_ = KitButtonVariant::primary;
    KitButtonSize size_ = KitButtonSize::medium;
    std::optional<char32_t> leading_, trailing_;
    bool busy_ = false, fullWidth_ = false, iconOnly_ = false, borderless_ = false, hovered_ = false;
    std::optional<double> height_, padding_, radius_;
    std::optional<foundation::OrvikTextStyle> labelStyle_;
    std::function<std::optional<QColor>(const KitButtonState&)> fillResolver_, fgResolver_;
    int spinTimer_ = 0;
    int spinAngle_ = 0;
};

}  // namespace orvik_ui::kit
