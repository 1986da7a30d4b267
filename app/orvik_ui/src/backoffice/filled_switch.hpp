#pragma once
// A whole card that is one switch.

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QVariantAnimation;

namespace orvik_ui::backoffice {

// A whole card that is one switch; the owner passes the new value back.
class OrvikFilledSwitch : public QWidget {
    Q_OBJECT
  public:
    OrvikFilledSwitch(const QString& title, std::optional<QString> subtitle, bool value,
                      std::function<void(bool)> onChanged = {}, const QString& switchKey = {},
                      QWidget* parent = nullptr);
    void setValue(bool value);
    bool value() const { return value_; }
    double knobPosition() const { return position_; }
    double trackOpacity() const { return onChanged_ ? 1.0 : 0.4; }
    QColor fillColor() const;
    QWidget* tapTarget() const { return target_; }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    class Target;
    bool value_;
    double position_;
    std::function<void(bool)> onChanged_;
    QWidget* target_;
    QVariantAnimation* anim_;
};

}  // namespace orvik_ui::backoffice
