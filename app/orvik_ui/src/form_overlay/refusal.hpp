#pragma once
// A form field's refusal: inside an overlay it gives the error feedback and shakes.

#include <QWidget>

#include <memory>

namespace orvik_ui::motion {
class OrvikShake;
class OrvikShakeController;
}  // namespace orvik_ui::motion

namespace orvik_ui::form_overlay {

// Wraps a field; when it turns refused inside a modal the overlay gives one error feedback
// and the first field that turned refused in that turn of the event loop shakes
// (6 pixels, 300 ms). A field built refused does not shake.
class OrvikRefusal : public QWidget {
    Q_OBJECT
  public:
    OrvikRefusal(bool refused, QWidget* child, QWidget* parent = nullptr);
    ~OrvikRefusal() override;
    void setRefused(bool refused);
    bool refused() const { return refused_; }
    motion::OrvikShake* shakeView() const { return shake_; }
    QWidget* child() const { return child_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool refused_;
    QWidget* child_;
    std::unique_ptr<motion::OrvikShakeController> controller_;
    motion::OrvikShake* shake_;
};

}  // namespace orvik_ui::form_overlay
