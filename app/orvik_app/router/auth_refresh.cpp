#include "router/auth_refresh.hpp"

#include "router/orvik_router.hpp"

#include <QTimer>

namespace orvik_app::router {

AuthRefresh::AuthRefresh(std::function<RedirectInputs()> inputs, TillArrivals arrivals,
                         std::function<void(const QString&)> recordLocation, QObject* parent)
    : QObject(parent),
      inputs_(std::move(inputs)),
      arrivals_(std::move(arrivals)),
      recordLocation_(std::move(recordLocation)) {}

void AuthRefresh::attach(OrvikRouter* router) {
    router_ = router;
    connect(router, &OrvikRouter::locationChanged, this, [this] {
        handleCommit();
        recordLocation();
    });
    connect(this, &AuthRefresh::notify, router, &OrvikRouter::refresh);
    handleCommit();  // an arrival met while the router was being made
}

std::optional<QString> AuthRefresh::redirect(const Location& location) {
    const RedirectInputs in = inputs_();
    if (in.gateTarget) return std::nullopt;
    if (in.landing == QStringLiteral("/lock")) return std::nullopt;
    if (isGateRoute(location.path)) {
        if (location.path == in.landing) return std::nullopt;
        return in.landing;
    }
    if (!landedFor(in.userId)) {
        std::optional<TillArrival> arrival;
        if (arrivals_.arrivalFor) arrival = arrivals_.arrivalFor(in.userId);
        const std::optional<QString> target =
            arrival ? resumeTarget(in.landing, location.path, arrival->savedLocation, location.uri)
                    : arrivalTarget(in.landing, location.path, switchingFrom(in.userId));
        if (target) return target;
        arrivedAt(in.userId, location.path);
    }
    return refusedPageTarget(in.access, in.landing, location.path, location.uri);
}

void AuthRefresh::gateTargetChanged(const std::optional<QString>& previous, const std::optional<QString>& next) {
    if (!previous && next) {
        landed_ = false;
        pending_.reset();
    }
    emit notify();
}

void AuthRefresh::signedInUserChanged(const std::optional<QString>& previous, const std::optional<QString>& next) {
    if (next && next != previous) emit notify();
}

void AuthRefresh::landingChanged() { emit notify(); }

void AuthRefresh::arrivedAt(const QString& userId, const QString& path) {
    pending_ = PendingArrival{path, userId};
    settle();
}

void AuthRefresh::handleCommit() {
    if (!pending_) return;
    // After the frame, then once more, so both the router and the window have the new location.
    QPointer<AuthRefresh> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self)
            QMetaObject::invokeMethod(
                self,
                [self] {
                    if (self) self->settle();
                },
                Qt::QueuedConnection);
    });
}

void AuthRefresh::recordLocation() {
    if (!router_ || inputs_().gateTarget) return;
    const Location& location = router_->location();
    if (!location.path.isEmpty() && recordLocation_) recordLocation_(location.uri);
}

void AuthRefresh::settle() {
    if (!pending_ || !router_) return;
    const QString routerPath = router_->location().path;
    const QString reported = reportedPath_ ? reportedPath_() : routerPath;
    if (pending_->path != routerPath || pending_->path != reported) return;
    const QString userId = pending_->userId;
    pending_.reset();
    landed_ = true;
    landedUserId_ = userId;
    if (arrivals_.arrived) arrivals_.arrived(userId);
}

}  // namespace orvik_app::router
