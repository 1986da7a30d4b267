#pragma once
// The in-place gate: while a gate target is set, its screen stands where the routed content
// would, and the location stays as it is.

#include "router/gate.hpp"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QStackedLayout;

namespace orvik_app::router {

// The current gate target; every change is announced with the one before it.
class GateState : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
    const std::optional<QString>& target() const { return target_; }
    void setTarget(std::optional<QString> target);
    // Recomputes the target from the gate's inputs.
    void setInputs(const GateInputs& inputs) { setTarget(gateTarget(inputs)); }

  signals:
    void targetChanged(const std::optional<QString>& previous, const std::optional<QString>& next);

  private:
    std::optional<QString> target_;
};

// The screens of the gate targets, made by the features that own them. `location` is the
// monitor's location (the routed path when the route set none).
struct GateScreens {
    std::function<QWidget*()> entryChoice;
    std::function<QWidget*(const QString& location)> cloudMonitor;
    std::function<QWidget*()> onboarding;
    std::function<QWidget*()> localAdmin;
    std::function<QWidget*()> lock;
};

class GatedView : public QWidget {
    Q_OBJECT
  public:
    GatedView(GateState* gate, GateScreens screens, std::optional<QString> location, QString routedPath, QWidget* child,
              QWidget* parent = nullptr);
    // The gate screen shown now, or null while the child shows.
    QWidget* gateScreen() const { return screen_; }
    QWidget* child() const { return child_; }

  private:
    void apply();
    QPointer<GateState> gate_;
    GateScreens screens_;
    std::optional<QString> location_;
    QString routedPath_;
    QStackedLayout* stack_ = nullptr;
    QPointer<QWidget> child_;
    QPointer<QWidget> screen_;
    std::optional<QString> shownTarget_;
};

}  // namespace orvik_app::router
