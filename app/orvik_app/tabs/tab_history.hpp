#pragma once
// Recently visited and recently closed tabs, and the path tests of stepping back.

#include "page_registry/page_registry.hpp"

#include <QDateTime>

#include <optional>
#include <vector>

namespace orvik_app::tabs {

using page_registry::OrvikPage;

// The open tabs, left to right, and the active one (none: Home).
struct TabsState {
    std::vector<OrvikPage> tabs;
    std::optional<QString> activeId;

    TabsState copyWith(std::vector<OrvikPage> newTabs, std::optional<QString> newActiveId) const {
        return {std::move(newTabs), std::move(newActiveId)};
    }
    bool isOpen(const QString& id) const;
};

struct TabVisit {
    OrvikPage page;
    QDateTime at;  // local time
};

// Newest first, at most 20 each.
struct TabHistory {
    std::vector<TabVisit> recent;
    std::vector<TabVisit> closed;
};

inline constexpr int kTabHistoryLimit = 20;

TabHistory recordTabs(const TabHistory& history, const std::optional<TabsState>& previous, const TabsState& next,
                      const QDateTime& at);

// The path up to its first question mark.
QString bareBackPath(const QString& path);
// True when a segment of the bare path is exactly "new": a form for a record not made yet.
bool isBlankFormPath(const QString& path);

}  // namespace orvik_app::tabs
