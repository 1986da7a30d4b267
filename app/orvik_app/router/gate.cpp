#include "router/gate.hpp"

#include "page_registry/page_registry.hpp"
#include "router/route_pattern.hpp"

#include <QStringList>

namespace orvik_app::router {

namespace pr = orvik_app::page_registry;

QString entryChoiceText(EntryChoice choice) {
    switch (choice) {
        case EntryChoice::pos:
            return QStringLiteral("EntryChoice.pos");
        case EntryChoice::till:
            return QStringLiteral("EntryChoice.till");
        case EntryChoice::cloud:
            return QStringLiteral("EntryChoice.cloud");
    }
    return {};
}

std::optional<QString> gateTarget(const GateInputs& inputs) {
    if (!inputs.entryChoice) return QStringLiteral("/start");
    if (*inputs.entryChoice == EntryChoice::cloud) return QStringLiteral("/monitor");
    if (inputs.demoRequested || inputs.localResetUnderWay || inputs.sampleSwitchUnderWay || inputs.lanSetupPending)
        return QStringLiteral("/onboarding");
    if (inputs.bootstrap == BootstrapState::activeWorkspace) return inputs.localAuthTarget;
    return QStringLiteral("/onboarding");
}

bool isGateRoute(const QString& path) {
    return path == QStringLiteral("/lock") || path == QStringLiteral("/local-admin") ||
           path == QStringLiteral("/onboarding") || path == QStringLiteral("/start");
}

std::optional<QString> pageIdForLocation(const QString& path, const QString& uri) {
    if (const pr::OrvikPage* page = pr::orvikPageForPath(path)) return pr::routedPage(*page, uri).id;
    for (const pr::OrvikModeRoute& route : pr::orvikModeRoutes())
        if (route.path == path) return route.id;
    const QStringList segments = path.split(QLatin1Char('/'));
    for (const pr::OrvikDetailRoute& route : pr::orvikDetailRoutes()) {
        const QStringList pattern = route.path.split(QLatin1Char('/'));
        if (pattern.size() != segments.size()) continue;
        bool same = true;
        for (qsizetype i = 0; i < pattern.size() && same; ++i)
            same = pattern[i].startsWith(QLatin1Char(':')) || pattern[i] == segments[i];
        if (same) return route.pageId;
    }
    return std::nullopt;
}

std::optional<QString> arrivalTarget(const QString& landing, const QString& path, bool switching) {
    if (path == landing) return std::nullopt;
    if (switching) return landing;
    const pr::OrvikPage* home = pr::orvikPageById(QStringLiteral("homepage"));
    if (home && path == home->path) return landing;
    return std::nullopt;
}

std::optional<QString> resumeTarget(const QString& landing, const QString& path, const std::optional<QString>& saved,
                                    const QString& uri) {
    if (saved && !saved->isEmpty()) {
        if (uri == *saved) return std::nullopt;
        return *saved;
    }
    if (path == landing) return std::nullopt;
    return landing;
}

std::optional<QString> refusedPageTarget(const std::optional<PageAccessView>& access, const QString& landing,
                                         const QString& path, const QString& uri) {
    if (path == landing) return std::nullopt;
    const std::optional<QString> pageId = pageIdForLocation(path, uri);
    if (access && access->canOpen && pageId && *pageId != QStringLiteral("support") && !access->canOpen(*pageId))
        return landing;
    return std::nullopt;
}

}  // namespace orvik_app::router
