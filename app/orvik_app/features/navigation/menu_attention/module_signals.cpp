#include "features/navigation/menu_attention/module_signals.hpp"

namespace orvik_app::navigation {

namespace pr = orvik_app::page_registry;

pr::OrvikModuleSignal moduleSignal(const QString& moduleId, const pr::OrvikModuleMenuSpec* moduleMenu,
                                   const AttentionCounts& counts, bool restaurantMode) {
    if (!moduleMenu) return pr::OrvikModuleSignal::none;
    bool waiting = false;
    for (const pr::OrvikAttentionSpec& row : moduleMenu->attention) {
        if (row.pageId == QStringLiteral("online-orders") && !pr::menuShowsPage(moduleId, *row.pageId, restaurantMode))
            continue;
        if (counts.value(row.key).value_or(0) <= 0) continue;
        if (row.warning && moduleId == QStringLiteral("options")) return pr::OrvikModuleSignal::wrong;
        waiting = true;
    }
    return waiting ? pr::OrvikModuleSignal::waiting : pr::OrvikModuleSignal::none;
}

std::vector<std::pair<QString, pr::OrvikModuleSignal>> menuModuleSignals(const AttentionCounts& counts,
                                                                         bool restaurantMode) {
    std::vector<std::pair<QString, pr::OrvikModuleSignal>> signalsByModule;
    for (const pr::OrvikModule& module : pr::orvikModules())
        signalsByModule.emplace_back(module.id,
                                     moduleSignal(module.id, pr::orvikModuleMenu(module.id), counts, restaurantMode));
    return signalsByModule;
}

}  // namespace orvik_app::navigation
