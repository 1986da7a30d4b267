#pragma once
// The kit's checkbox with a label and an optional description.

#include <QAbstractButton>

#include <functional>
#include <optional>

namespace orvik_ui::kit {

// The kit's checkbox with a label and an optional description beneath it.
class KitCheckbox : public QAbstractButton {
    Q_OBJECT
  public:
    KitCheckbox(bool value, const QString& label, std::optional<QString> description,
                std::function<void(bool)> onChanged, QWidget* parent = nullptr);
    bool value() const { return value_; }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    bool value_;
    std::optional<QString> description_;
    std::function<void(bool)> onChanged_;
};

}  // namespace orvik_ui::kit
