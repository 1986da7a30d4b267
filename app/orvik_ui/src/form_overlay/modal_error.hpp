#pragma once
// The error line of an overlay, under its body.

#include <QWidget>

class QGraphicsOpacityEffect;

namespace orvik_ui::motion {
class OrvikAnimationController;
}  // namespace orvik_ui::motion

namespace orvik_ui::form_overlay {

// A rounded box in the soft danger tint with an alert glyph and the message. It fades in
// over 120 ms the first time it is shown (at once with reduced motion) and, inside an
// overlay, gives the error feedback then and whenever its message changes.
class OrvikModalError : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikModalError(const QString& message, QWidget* parent = nullptr);
    void setMessage(const QString& message);
    QString message() const { return message_; }
    double fade() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;
    QSize sizeHint() const override;

  protected:
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent*) override;

  private:
    QRectF textRect(double width) const;
    QString message_;
    motion::OrvikAnimationController* fade_ = nullptr;
    bool started_ = false;
};

}  // namespace orvik_ui::form_overlay
