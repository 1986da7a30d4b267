#pragma once
// Several people share one till: one is active, the others are parked with the work they left
// behind until they come back. The controller swaps that work at every change of the signed-in
// person (the sign-in controller's setSession calls handOver) and keeps a till to 8 people.
//
// The work itself belongs to other features (open tabs, checkout tabs, discount approvals, a
// settings draft); each registers a TillWorkPart that can snapshot, reset and restore its own
// piece. All members run on the App's event loop.

// moc cannot parse the entity header (C++20 concepts); it needs none of its types.
#ifndef Q_MOC_RUN
#include "orvik_native/entities/entities.hpp"
#endif

#include <QDateTime>
#include <QObject>

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvik_app::auth {

using orvik_native::entities::AppUserEntity;

// One kind of per-person work at the till.
class TillWorkPart {
  public:
    virtual ~TillWorkPart() = default;
    virtual std::string key() const = 0;
    // The piece as it stands now.
    virtual std::any snapshot() = 0;
    // Back to a fresh, empty piece.
    virtual void reset() = 0;
    virtual void restore(const std::any& piece) = 0;
    // True for the pieces that come back even when the person's role changed while parked
    // (the checkout and the discount approvals); pages and settings drafts do not.
    virtual bool survivesRoleChange() const = 0;
};

// The holder of the app location a person works on; the router writes it.
struct TillLocation {
    std::optional<std::string> location;
};

struct ParkedWork {
    std::map<std::string, std::any> pieces;  // by TillWorkPart::key
    std::optional<std::string> location;     // where the person was when parked
};

struct ParkedTillSession {
    AppUserEntity user;  // refreshed when the person's name, e-mail or role changes while parked
    QDateTime parkedAt;  // local time
    ParkedWork work;
    std::string role;  // the role at the moment of parking
};

// A person who has just arrived at the till, with the location to resume after a full restore.
struct TillArrival {
    std::string userId;
    std::optional<std::string> location;

    bool operator==(const TillArrival&) const = default;
};

inline constexpr std::size_t kTillCapacity = 8;

class TillSessionsController : public QObject {
    Q_OBJECT
  public:
    explicit TillSessionsController(QObject* parent = nullptr);

    void addWorkPart(std::shared_ptr<TillWorkPart> part);
    TillLocation& tillLocation() { return location_; }

    // Most recently parked first.
    const std::vector<ParkedTillSession>& parked() const { return parked_; }

    // Called whenever the signed-in person changes: parks, discards or restores work.
    void handOver(const std::optional<AppUserEntity>& from, const std::optional<AppUserEntity>& to);
    // 8 or more distinct people between the parked and the active person, and the person
    // signing in (by userId, or identifier matched against id, e-mail or name) is not one of them.
    bool isFull(const std::optional<AppUserEntity>& active, const std::optional<std::string>& identifier,
                const std::optional<std::string>& userId) const;
    // Set by the sign-out: this person's work is discarded, not parked, at the next hand-over.
    void setLeavingUserId(std::optional<std::string> userId) { leavingUserId_ = std::move(userId); }

    // A fresh user list: parked people who are gone or switched off leave; the others get
    // their fresh row (keeping the role they were parked with).
    void rosterChanged(const std::vector<AppUserEntity>& users);

    bool isParked(const std::string& userId) const;
    const ParkedTillSession* parkedFor(const std::string& userId) const;
    // Removes the person's parked session; their work is dropped.
    void endParked(const std::string& userId);
    // Every session ends; parked work is dropped.
    void endAll();

    std::optional<TillArrival> arrivalFor(const std::string& userId) const;
    void arrived(const std::string& userId);

    const std::optional<std::string>& activeUserId() const { return activeUserId_; }

  signals:
    void changed();

  private:
    void park(const AppUserEntity& user);
    void restore(const ParkedWork& work, bool pagesToo);
    void resetWork();
    bool stillActive(const AppUserEntity& user) const;

    std::vector<std::shared_ptr<TillWorkPart>> parts_;
    std::vector<ParkedTillSession> parked_;
    TillLocation location_;
    std::optional<std::string> activeUserId_;
    std::optional<AppUserEntity> activeUser_;
    std::optional<std::string> leavingUserId_;
    bool handedOver_ = false;
    std::optional<TillArrival> arrival_;
    std::vector<AppUserEntity> roster_;  // the last user list seen; empty until loaded
};

}  // namespace orvik_app::auth
