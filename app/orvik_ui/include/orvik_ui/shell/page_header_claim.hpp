#pragma once
// The one header slot of a shell's chrome and the token of its phone bars.

#include "orvik_ui/chrome_actions/chrome_action.hpp"

#include <QObject>

#include <optional>

namespace orvik_ui::shell {

class OrvikRouteScope;

// Headers reserve the slot before they lift and only the holder publishes; listeners (the
// chrome bar, the phone shell) hear of effective changes only. States and routes are
// compared by identity. After dispose nothing is published, reserved or notified.
class OrvikPageHeaderClaim : public QObject {
    Q_OBJECT
  public:
    explicit OrvikPageHeaderClaim(QObject* parent = nullptr) : QObject(parent) {}

    void publish(const void* state, chrome_actions::OrvikChromeLift lift);
    bool reserve(const void* state, const OrvikRouteScope* route);
    void unreserve(const void* state);
    void release(const void* state);
    void claimPhoneBars(const void* state);
    void releasePhoneBars(const void* state);
    void dispose();

    const void* publisher() const { return publisher_; }
    const std::optional<chrome_actions::OrvikChromeLift>& lift() const { return lift_; }
    bool disposed() const { return disposed_; }
    const void* reserved() const { return reserved_; }
    const OrvikRouteScope* reservedRoute() const { return reservedRoute_; }
    const void* phoneBarsHolder() const { return phoneBars_; }
    bool phoneBarsClaimed() const { return phoneBars_ != nullptr; }

  signals:
    void changed();

  private:
    const void* publisher_ = nullptr;
    std::optional<chrome_actions::OrvikChromeLift> lift_;
    bool disposed_ = false;
    const void* reserved_ = nullptr;
    const OrvikRouteScope* reservedRoute_ = nullptr;
    const void* phoneBars_ = nullptr;
};

}  // namespace orvik_ui::shell
