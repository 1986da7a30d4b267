#pragma once
// One line of themed text that elides or scales down to fit.

#include "orvik_ui/foundation/text_style.hpp"

#include <QWidget>

#include <functional>

namespace orvik_ui::compact {

// One line of themed text that either ends in an ellipsis or scales down to fit its width.
class OrvikLineText : public QWidget {
    Q_OBJECT
  public:
    using StyleFn = std::function<foundation::OrvikTextStyle(const QWidget*)>;
    enum class Overflow { ellipsis, scaleDown };
    OrvikLineText(const QString& text, StyleFn style, Overflow overflow = Overflow::ellipsis,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter, QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return text_; }
    foundation::OrvikTextStyle style() const { return style_(this); }
    // What a paint shows now: the elided text, and the scale applied (1 unless scaled down).
    QString shownText() const;
    double shownScale() const;
    double naturalWidth() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    QString text_;
    StyleFn style_;
    Overflow overflow_;
    Qt::Alignment alignment_;
};

}  // namespace orvik_ui::compact
