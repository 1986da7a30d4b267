#pragma once
// The in-place gate and the landing rules of the redirect, as plain values.

#include <QString>

#include <functional>
#include <optional>

namespace orvik_app::router {

// The purpose of this device; none is a separate state.
enum class EntryChoice { pos, till, cloud };

// "EntryChoice." followed by the value's name.
QString entryChoiceText(EntryChoice choice);

// The state of the workspace bootstrap as the gate sees it.
enum class BootstrapState { loading, failed, noActiveWorkspace, activeWorkspace };

// Everything the gate target is computed from.
struct GateInputs {
    std::optional<EntryChoice> entryChoice;
    bool demoRequested = false;         // a demo workspace was asked for on the entry screen
    bool localResetUnderWay = false;    // a local reset of the App
    bool sampleSwitchUnderWay = false;  // switching to or from a sample workspace
    bool lanSetupPending = false;       // setting the device up as a till of a hub
    BootstrapState bootstrap = BootstrapState::loading;
    // The local sign-in target: none when signed in without repair, else "/local-admin" or "/lock".
    std::optional<QString> localAuthTarget;
};

// "/start", "/monitor", "/onboarding", "/local-admin", "/lock", or none when pages may show.
std::optional<QString> gateTarget(const GateInputs& inputs);

// The gate screen routes, which a signed-in person is sent away from.
bool isGateRoute(const QString& path);

// The page access of the signed-in role; absent when nobody holds a role.
struct PageAccessView {
    std::function<bool(const QString& pageId)> canOpen;
};

// The page id a location shows: a registry page (its query variant), a mode route, or the
// first detail route with the same segments; none otherwise.
std::optional<QString> pageIdForLocation(const QString& path, const QString& uri);

// Where a person who has not landed yet goes without a till arrival.
std::optional<QString> arrivalTarget(const QString& landing, const QString& path, bool switching);
// Where a person with a till arrival goes: their saved location, else the landing.
std::optional<QString> resumeTarget(const QString& landing, const QString& path, const std::optional<QString>& saved,
                                    const QString& uri);
// The landing in place of a page the role may not open ("support" is always let through).
std::optional<QString> refusedPageTarget(const std::optional<PageAccessView>& access, const QString& landing,
                                         const QString& path, const QString& uri);

}  // namespace orvik_app::router
