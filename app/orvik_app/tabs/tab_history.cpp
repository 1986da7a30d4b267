#include "tabs/tab_history.hpp"

#include <QSet>
#include <QStringList>

namespace orvik_app::tabs {

bool TabsState::isOpen(const QString& id) const {
    for (const OrvikPage& tab : tabs)
        if (tab.id == id) return true;
    return false;
}

QString bareBackPath(const QString& path) {
    const qsizetype mark = path.indexOf(QLatin1Char('?'));
    return mark < 0 ? path : path.left(mark);
}

bool isBlankFormPath(const QString& path) {
    return bareBackPath(path).split(QLatin1Char('/')).contains(QStringLiteral("new"));
}

TabHistory recordTabs(const TabHistory& history, const std::optional<TabsState>& previous, const TabsState& next,
                      const QDateTime& at) {
    TabHistory result;
    result.recent = history.recent;
    if (next.activeId) {
        const bool wasActive = previous && previous->activeId == next.activeId && previous->isOpen(*next.activeId);
        if (!wasActive) {
            for (const OrvikPage& tab : next.tabs) {
                if (tab.id != *next.activeId) continue;
                std::vector<TabVisit> recent{{tab, at}};
                for (const TabVisit& visit : history.recent)
                    if (visit.page.id != tab.id && int(recent.size()) < kTabHistoryLimit) recent.push_back(visit);
                result.recent = std::move(recent);
                break;
            }
        }
    }
    std::vector<TabVisit> closed;
    QSet<QString> justClosed;
    if (previous) {
        for (const OrvikPage& tab : previous->tabs) {
            if (next.isOpen(tab.id) || tab.id == QStringLiteral("new-tab")) continue;
            closed.push_back({tab, at});
            justClosed.insert(tab.id);
        }
    }
    for (const TabVisit& visit : history.closed)
        if (!next.isOpen(visit.page.id) && !justClosed.contains(visit.page.id)) closed.push_back(visit);
    if (int(closed.size()) > kTabHistoryLimit) closed.erase(closed.begin() + kTabHistoryLimit, closed.end());
    result.closed = std::move(closed);
    return result;
}

}  // namespace orvik_app::tabs
