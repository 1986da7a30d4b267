#include "router/gated_view.hpp"

#include <QStackedLayout>

namespace orvik_app::router {

void GateState::setTarget(std::optional<QString> target) {
    if (target == target_) return;
    const std::optional<QString> previous = std::move(target_);
    target_ = std::move(target);
    emit targetChanged(previous, target_);
}

GatedView::GatedView(GateState* gate, GateScreens screens, std::optional<QString> location, QString routedPath,
                     QWidget* child, QWidget* parent)
    : QWidget(parent),
      gate_(gate),
      screens_(std::move(screens)),
      location_(std::move(location)),
      routedPath_(std::move(routedPath)),
      child_(child) {
    setObjectName(QStringLiteral("gate"));
    stack_ = new QStackedLayout(this);
    stack_->setContentsMargins(0, 0, 0, 0);
    if (child) stack_->addWidget(child);
    if (gate) connect(gate, &GateState::targetChanged, this, &GatedView::apply);
    apply();
}

void GatedView::apply() {
    const std::optional<QString> target = gate_ ? gate_->target() : std::nullopt;
    if (screen_ && target == shownTarget_) return;
    if (screen_) screen_->deleteLater();
    screen_ = nullptr;
    shownTarget_ = target;
    if (!target) {
        if (child_) stack_->setCurrentWidget(child_);
        return;
    }
    QWidget* screen = nullptr;
    if (*target == QStringLiteral("/start") && screens_.entryChoice)
        screen = screens_.entryChoice();
    else if (*target == QStringLiteral("/monitor") && screens_.cloudMonitor)
        screen = screens_.cloudMonitor(location_.value_or(routedPath_));
    else if (*target == QStringLiteral("/onboarding") && screens_.onboarding)
        screen = screens_.onboarding();
    else if (*target == QStringLiteral("/local-admin") && screens_.localAdmin)
        screen = screens_.localAdmin();
    else if (*target != QStringLiteral("/start") && *target != QStringLiteral("/monitor") &&
             *target != QStringLiteral("/onboarding") && *target != QStringLiteral("/local-admin") && screens_.lock)
        screen = screens_.lock();
    if (!screen) screen = new QWidget;  // the owning feature's screen is not wired in
    screen->setProperty("gateTarget", *target);
    screen_ = screen;
    stack_->addWidget(screen);
    stack_->setCurrentWidget(screen);
}

}  // namespace orvik_app::router
