#pragma once
// The kit's one-line text input.

#include <QWidget>

#include <functional>

class QLineEdit;

namespace orvik_ui::kit {

enum class KitFieldSize { small, medium };

// One-line text input on a rounded field with the kit's input border and focus ring.
class KitTextField : public QWidget {
    Q_OBJECT
  public:
    explicit KitTextField(QWidget* parent = nullptr);

    QLineEdit* editor() const { return editor_; }
    void setHint(const QString& hint);
    void setLeading(QWidget* leading);
    void setFieldSize(KitFieldSize s);
    void setFill(std::function<QColor()> fill);
    double fieldHeight() const;
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QLineEdit* editor_;
    KitFieldSize size_ = KitFieldSize::medium;
    std::function<QColor()> fill_;
};

}  // namespace orvik_ui::kit
