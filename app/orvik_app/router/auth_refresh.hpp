#pragma once
// The router's one redirect and what makes it run again: sign-in, sign-out, a change of
// landing page, and the settling of a person's arrival at the till.

#include "router/gate.hpp"
#include "router/route_pattern.hpp"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

namespace orvik_app::router {

class OrvikRouter;

// A person's arrival at the till after a hand-over, with the location to resume.
struct TillArrival {
    QString userId;
    std::optional<QString> savedLocation;
};

// What the redirect reads (never watches) each time it runs.
struct RedirectInputs {
    std::optional<QString> gateTarget;
    QString userId;   // the signed-in person, empty when none
    QString landing;  // the role's landing location
    std::optional<PageAccessView> access;
};

// The till sessions' side: the pending arrival of a person, and the word that they arrived.
struct TillArrivals {
    std::function<std::optional<TillArrival>(const QString& userId)> arrivalFor;
    std::function<void(const QString& userId)> arrived;
};

class AuthRefresh : public QObject {
    Q_OBJECT
  public:
    // `recordLocation` keeps the shown location for a parked till (the till location holder).
    AuthRefresh(std::function<RedirectInputs()> inputs, TillArrivals arrivals,
                std::function<void(const QString& uri)> recordLocation, QObject* parent = nullptr);

    // Follows the router's location changes and makes it run the redirect on every notify.
    void attach(OrvikRouter* router);
    // Where the platform says the window is; the router's own path when not set.
    void setReportedPath(std::function<QString()> reportedPath) { reportedPath_ = std::move(reportedPath); }

    std::optional<QString> redirect(const Location& location);

    // The three sources the refresh follows.
    void gateTargetChanged(const std::optional<QString>& previous, const std::optional<QString>& next);
    void signedInUserChanged(const std::optional<QString>& previous, const std::optional<QString>& next);
    void landingChanged();

    bool landedFor(const QString& userId) const { return landed_ && landedUserId_ == userId; }
    bool switchingFrom(const QString& userId) const { return landedUserId_ && *landedUserId_ != userId; }
    void arrivedAt(const QString& userId, const QString& path);
    bool hasPendingArrival() const { return pending_.has_value(); }

  signals:
    void notify();

  private:
    struct PendingArrival {
        QString path;
        QString userId;
    };
    void handleCommit();
    void recordLocation();
    void settle();

    std::function<RedirectInputs()> inputs_;
    TillArrivals arrivals_;
    std::function<void(const QString&)> recordLocation_;
    std::function<QString()> reportedPath_;
    QPointer<OrvikRouter> router_;
    bool landed_ = false;
    std::optional<QString> landedUserId_;
    std::optional<PendingArrival> pending_;
};

}  // namespace orvik_app::router
