#include "features/auth/till_sessions.hpp"

#include <QString>

#include <algorithm>
#include <set>

namespace orvik_app::auth {

namespace {

bool tillSameId(const std::optional<AppUserEntity>& a, const std::optional<AppUserEntity>& b) {
    if (!a || !b) return a.has_value() == b.has_value();
    return a->id() == b->id();
}

std::string tillLowerTrimmed(const std::string& text) {
    return QString::fromStdString(text).trimmed().toLower().toStdString();
}

bool tillUsable(const AppUserEntity& user) { return user.isActive() && !user.deletedAt(); }

}  // namespace

TillSessionsController::TillSessionsController(QObject* parent) : QObject(parent) {}

void TillSessionsController::addWorkPart(std::shared_ptr<TillWorkPart> part) { parts_.push_back(std::move(part)); }

void TillSessionsController::handOver(const std::optional<AppUserEntity>& from,
                                      const std::optional<AppUserEntity>& to) {
    if (tillSameId(from, to)) return;
    if (!from) {
        // The work in place belongs to someone who is no longer signed in.
        if (activeUserId_ && (!to || *activeUserId_ != to->id())) {
            resetWork();
            handedOver_ = true;
        }
    } else {
        if (leavingUserId_ && *leavingUserId_ == from->id()) {
            resetWork();  // a person who signed out leaves nothing behind
        } else {
            park(*from);
        }
        handedOver_ = true;
    }
    leavingUserId_.reset();
    activeUserId_.reset();
    activeUser_.reset();
    arrival_.reset();
    if (to) {
        const auto parkedAt = std::find_if(parked_.begin(), parked_.end(),
                                           [&](const ParkedTillSession& s) { return s.user.id() == to->id(); });
        if (parkedAt != parked_.end()) {
            const ParkedTillSession session = *parkedAt;
            std::erase_if(parked_, [&](const ParkedTillSession& s) { return s.user.id() == to->id(); });
            if (stillActive(*to)) {
                const bool sameRole = session.role == to->role();
                restore(session.work, sameRole);
                arrival_ = TillArrival{to->id(), sameRole ? session.work.location : std::nullopt};
            } else {
                arrival_ = TillArrival{to->id(), std::nullopt};
            }
        } else if (handedOver_) {
            arrival_ = TillArrival{to->id(), std::nullopt};
        }
        activeUserId_ = to->id();
        activeUser_ = to;
    }
    emit changed();
}

bool TillSessionsController::isFull(const std::optional<AppUserEntity>& active,
                                    const std::optional<std::string>& identifier,
                                    const std::optional<std::string>& userId) const {
    std::vector<const AppUserEntity*> people;
    std::set<std::string> ids;
    for (const auto& session : parked_) {
        if (ids.insert(session.user.id()).second) people.push_back(&session.user);
    }
    if (active && ids.insert(active->id()).second) people.push_back(&*active);
    if (people.size() < kTillCapacity) return false;
    const std::string typed = identifier ? tillLowerTrimmed(*identifier) : std::string();
    for (const AppUserEntity* person : people) {
        if (userId && person->id() == *userId) return false;
        if (!typed.empty() &&
            (QString::fromStdString(person->id()).toLower().toStdString() == typed ||
             tillLowerTrimmed(person->email()) == typed || tillLowerTrimmed(person->name()) == typed)) {
            return false;
        }
    }
    return true;
}

void TillSessionsController::rosterChanged(const std::vector<AppUserEntity>& users) {
    if (users.empty()) return;
    roster_ = users;
    auto fresh = [&](const std::string& id) -> const AppUserEntity* {
        for (const auto& user : users) {
            if (user.id() == id) return &user;
        }
        return nullptr;
    };
    bool touched = false;
    std::vector<ParkedTillSession> kept;
    for (auto& session : parked_) {
        const AppUserEntity* row = fresh(session.user.id());
        if (!row || !tillUsable(*row)) {
            touched = true;  // their work is dropped with them
            continue;
        }
        if (row->name() != session.user.name() || row->email() != session.user.email() ||
            row->role() != session.user.role()) {
            session.user = *row;
            touched = true;
        }
        kept.push_back(std::move(session));
    }
    parked_ = std::move(kept);
    if (activeUserId_) {
        const AppUserEntity* row = fresh(*activeUserId_);
        if (!row || !tillUsable(*row)) {
            resetWork();
            activeUserId_.reset();
            activeUser_.reset();
            touched = true;
        }
    }
    if (touched) emit changed();
}

bool TillSessionsController::isParked(const std::string& userId) const { return parkedFor(userId) != nullptr; }

const ParkedTillSession* TillSessionsController::parkedFor(const std::string& userId) const {
    for (const auto& session : parked_) {
        if (session.user.id() == userId) return &session;
    }
    return nullptr;
}

void TillSessionsController::endParked(const std::string& userId) {
    if (std::erase_if(parked_, [&](const ParkedTillSession& s) { return s.user.id() == userId; }) > 0) emit changed();
}

void TillSessionsController::endAll() {
    parked_.clear();
    resetWork();
    activeUserId_.reset();
    activeUser_.reset();
    leavingUserId_.reset();
    arrival_.reset();
    emit changed();
}

std::optional<TillArrival> TillSessionsController::arrivalFor(const std::string& userId) const {
    if (arrival_ && arrival_->userId == userId) return arrival_;
    return std::nullopt;
}

void TillSessionsController::arrived(const std::string& userId) {
    if (arrival_ && arrival_->userId == userId) arrival_.reset();
}

void TillSessionsController::park(const AppUserEntity& user) {
    ParkedWork work;
    for (const auto& part : parts_) work.pieces.emplace(part->key(), part->snapshot());
    work.location = location_.location;
    resetWork();
    std::erase_if(parked_, [&](const ParkedTillSession& s) { return s.user.id() == user.id(); });
    parked_.insert(parked_.begin(),
                   ParkedTillSession{user, QDateTime::currentDateTime(), std::move(work), user.role()});
}

void TillSessionsController::restore(const ParkedWork& work, bool pagesToo) {
    for (const auto& part : parts_) {
        if (!pagesToo && !part->survivesRoleChange()) continue;
        const auto piece = work.pieces.find(part->key());
        if (piece != work.pieces.end()) part->restore(piece->second);
    }
}

void TillSessionsController::resetWork() {
    for (const auto& part : parts_) part->reset();
}

bool TillSessionsController::stillActive(const AppUserEntity& user) const {
    if (!tillUsable(user)) return false;
    if (roster_.empty()) return true;
    for (const auto& row : roster_) {
        if (row.id() == user.id()) return tillUsable(row);
    }
    return false;
}

}  // namespace orvik_app::auth
