#pragma once
// The kit's themed text, restyled on every paint.

#include "orvik_ui/foundation/text_style.hpp"

#include <QWidget>

#include <functional>

namespace orvik_ui::kit {

// A themed text: its style is resolved on every paint, so a theme switch restyles it.
class KitText : public QWidget {
    Q_OBJECT
  public:
    using StyleFn = std::function<foundation::OrvikTextStyle(const QWidget*)>;
    KitText(const QString& text, StyleFn style, QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return text_; }
    void setWrap(bool wrap);
    void setMaxLines(int lines);  // with wrapping: 0 = no limit
    int lineCount(int width) const { return heightForWidth(width) > 0 ? lineCountFor(width) : 0; }
    void setAlignment(Qt::Alignment a);
    void setTopGap(double gap);
    foundation::OrvikTextStyle style() const { return style_(this); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return wrap_; }
    int heightForWidth(int w) const override;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    int lineCountFor(int width) const;
    QString text_;
    StyleFn style_;
    bool wrap_ = false;
    int maxLines_ = 1;
    double topGap_ = 0;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignVCenter;
};

// A KitText with an object name, as tests and the accessibility tree find it.
KitText* namedKitText(const QString& text, KitText::StyleFn style, QWidget* parent, const char* objectName);

}  // namespace orvik_ui::kit
