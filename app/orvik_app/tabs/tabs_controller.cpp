#include "tabs/tabs_controller.hpp"

#include <QStringList>

#include <algorithm>

namespace orvik_app::tabs {

namespace pr = orvik_app::page_registry;

namespace {

struct TabsRecordKind {
    const char* prefix;
    const char* kind;
};

constexpr TabsRecordKind kTabsRecordKinds[] = {
    {"/app/inventory/products", "product"},    {"/app/sales/orders", "order"},
    {"/app/sales/invoices", "invoice"},        {"/app/sales/quotes", "quote"},
    {"/app/sales/customers", "customer"},      {"/app/purchasing/orders", "purchase"},
    {"/app/purchasing/suppliers", "supplier"},
};

QString tabsRecordPath(const QString& path) {
    static const QString edit = QStringLiteral("/edit");
    return path.endsWith(edit) ? path.left(path.size() - edit.size()) : path;
}

bool tabsSameRecord(const QString& a, const QString& b) {
    const QString stripped = tabsRecordPath(a);
    return stripped == tabsRecordPath(b) && recordPageFor(stripped).has_value();
}

}  // namespace

QString homePath() {
    const pr::OrvikPage* home = pr::orvikPageById(QStringLiteral("homepage"));
    Q_ASSERT(home);
    return home->path;
}

std::optional<OrvikPage> recordPageFor(const QString& path) {
    for (const TabsRecordKind& row : kTabsRecordKinds) {
        const QString prefix = QString::fromUtf8(row.prefix) + QLatin1Char('/');
        if (!path.startsWith(prefix)) continue;
        const QString rest = path.mid(prefix.size());
        if (rest.isEmpty() || rest == QStringLiteral("new") || rest.contains(QLatin1Char('/'))) continue;
        return OrvikPage{QStringLiteral("edit-") + QString::fromUtf8(row.kind) + QLatin1Char('-') + rest, path, rest,
                         OrvikPage::recordHandleScreen};
    }
    return std::nullopt;
}

TabsController::TabsController(const QString& initialRoute, QObject* parent)
    : QObject(parent), clock_([] { return QDateTime::currentDateTime(); }) {
    std::optional<OrvikPage> page;
    if (const pr::OrvikPage* found = pr::orvikPageForPath(initialRoute))
        page = *found;
    else
        page = recordPageFor(initialRoute);
    if (page && page->id != QStringLiteral("homepage")) state_ = TabsState{{*page}, page->id};
}

const std::vector<BackStep>& TabsController::backSteps(const QString& tabId) const {
    static const std::vector<BackStep> none;
    const auto it = backSteps_.constFind(tabId);
    return it == backSteps_.cend() ? none : *it;
}

void TabsController::setState(TabsState next) {
    const TabsState previous = std::move(state_);
    state_ = std::move(next);
    history_ = recordTabs(history_, previous, state_, clock_());
    for (auto it = backSteps_.begin(); it != backSteps_.end();)
        it = state_.isOpen(it.key()) ? std::next(it) : backSteps_.erase(it);
    emit stateChanged();
}

void TabsController::clearBookkeeping() {
    backSteps_.clear();
    pendingLocation_.reset();
    lastLocation_.reset();
    lastLocationTab_.reset();
}

const OrvikPage* TabsController::activeTab() const {
    if (!state_.activeId) return nullptr;
    for (const OrvikPage& tab : state_.tabs)
        if (tab.id == *state_.activeId) return &tab;
    return nullptr;
}

int TabsController::indexOf(const QString& id) const {
    for (int i = 0; i < int(state_.tabs.size()); ++i)
        if (state_.tabs[i].id == id) return i;
    return -1;
}

QString TabsController::standing() const {
    if (pendingLocation_) return *pendingLocation_;
    if (lastLocation_ && lastLocationTab_ == state_.activeId) return *lastLocation_;
    if (const OrvikPage* active = activeTab()) return active->path;
    return homePath();
}

QString TabsController::returning(const QString& location) {
    pendingLocation_ = location;
    return location;
}

void TabsController::push(const QString& tabId, BackStep step) {
    std::vector<BackStep>& steps = backSteps_[tabId];
    if (int(steps.size()) > kBackStepLimit - 1) steps.erase(steps.begin(), steps.end() - (kBackStepLimit - 1));
    steps.push_back(std::move(step));
}

void TabsController::recordStep(const OrvikPage& page) {
    const OrvikPage* active = activeTab();
    const QString from = standing();
    std::optional<OrvikPage> activePage;
    if (active) activePage = *active;
    if (!isBlankFormPath(from)) {
        if (active && active->id == page.id) {
            if (bareBackPath(from) == bareBackPath(page.path)) return;
            push(page.id, {activePage, from, false});
        } else {
            push(page.id, {activePage, from, !state_.isOpen(page.id)});
        }
        return;
    }
    if (active && active->id != page.id && !state_.isOpen(page.id)) backSteps_[page.id] = backSteps(active->id);
}

QString TabsController::open(const OrvikPage& page) {
    recordStep(page);
    std::vector<OrvikPage> tabs = state_.tabs;
    const int at = indexOf(page.id);
    if (at < 0) {
        tabs.push_back(page);
    } else if (tabs[at].path != page.path && tabsSameRecord(tabs[at].path, page.path)) {
        tabs[at] = OrvikPage{page.id, page.path, tabs[at].label, OrvikPage::recordHandleScreen};
    }
    setState(state_.copyWith(std::move(tabs), page.id));
    return returning(page.path);
}

QString TabsController::retarget(const OrvikPage& page) {
    recordStep(page);
    std::vector<OrvikPage> tabs = state_.tabs;
    const int at = indexOf(page.id);
    if (at < 0)
        tabs.push_back(page);
    else
        tabs[at] = page;
    setState(state_.copyWith(std::move(tabs), page.id));
    return returning(page.path);
}

QString TabsController::replace(const QString& tabId, const OrvikPage& page) {
    if (tabId == page.id) return retarget(page);
    const int old = indexOf(tabId);
    if (old < 0) return open(page);
    const int existing = indexOf(page.id);
    std::vector<OrvikPage> tabs = state_.tabs;
    QString location = page.path;
    if (existing < 0) {
        std::vector<BackStep> carried;
        for (const BackStep& step : backSteps(tabId))
            if (!step.within(tabId)) carried.push_back(step);
        backSteps_[page.id] = std::move(carried);
        tabs[old] = page;
    } else {
        location = tabs[existing].path;
        tabs.erase(tabs.begin() + old);
    }
    setState(state_.copyWith(std::move(tabs), page.id));
    return returning(location);
}

void TabsController::rename(const QString& tabId, const QString& label) {
    std::vector<OrvikPage> tabs = state_.tabs;
    bool changed = false;
    for (OrvikPage& tab : tabs) {
        if (tab.id != tabId || tab.label == label) continue;
        tab = OrvikPage{tab.id, tab.path, label, OrvikPage::recordHandleScreen};
        changed = true;
    }
    if (changed) setState(state_.copyWith(std::move(tabs), state_.activeId));
}

std::optional<QString> TabsController::close(const QString& tabId) {
    const int at = indexOf(tabId);
    if (at < 0) return std::nullopt;
    std::vector<OrvikPage> tabs = state_.tabs;
    tabs.erase(tabs.begin() + at);
    if (state_.activeId != tabId) {
        setState(state_.copyWith(std::move(tabs), state_.activeId));
        return std::nullopt;
    }
    if (tabs.empty()) {
        setState(state_.copyWith({}, std::nullopt));
        return returning(homePath());
    }
    const OrvikPage nextTab = tabs[std::min<size_t>(size_t(at), tabs.size() - 1)];
    setState(state_.copyWith(std::move(tabs), nextTab.id));
    return returning(nextTab.path);
}

std::optional<QString> TabsController::closeOthers(const QString& tabId) {
    const int at = indexOf(tabId);
    if (at < 0) return std::nullopt;
    const OrvikPage kept = state_.tabs[at];
    setState(state_.copyWith({kept}, kept.id));
    return returning(kept.path);
}

QString TabsController::closeAll() {
    setState(TabsState{});
    return returning(homePath());
}

QString TabsController::home() {
    setState(state_.copyWith(state_.tabs, std::nullopt));
    return returning(homePath());
}

std::optional<QString> TabsController::activate(const QString& tabId) {
    const int at = indexOf(tabId);
    if (at < 0) return std::nullopt;
    const QString path = state_.tabs[at].path;
    setState(state_.copyWith(state_.tabs, tabId));
    return returning(path);
}

std::optional<QString> TabsController::cycle(int delta) {
    const int count = int(state_.tabs.size());
    if (count == 0) return std::nullopt;
    const int active = state_.activeId ? indexOf(*state_.activeId) : -1;
    if (active < 0) return activate(state_.tabs[delta > 0 ? 0 : count - 1].id);
    return activate(state_.tabs[(active + delta + count) % count].id);
}

void TabsController::dropBlankForms(const QString& tabId) {
    auto it = backSteps_.find(tabId);
    if (it == backSteps_.end()) return;
    std::vector<BackStep>& steps = *it;
    while (!steps.empty()) {
        const BackStep& last = steps.back();
        const bool dangling = !last.page || last.page->id == tabId || !state_.isOpen(last.page->id);
        if (!isBlankFormPath(last.location) || !dangling) break;
        steps.pop_back();
    }
}

bool TabsController::canStepBack() {
    if (!state_.activeId) return false;
    dropBlankForms(*state_.activeId);
    return !backSteps(*state_.activeId).empty();
}

std::optional<QString> TabsController::stepBack() {
    if (!state_.activeId) return std::nullopt;
    const QString id = *state_.activeId;
    dropBlankForms(id);
    auto it = backSteps_.find(id);
    if (it == backSteps_.end() || it->empty()) return std::nullopt;
    const BackStep step = it->back();
    it->pop_back();
    if (step.within(id)) {
        std::vector<OrvikPage> tabs = state_.tabs;
        const int at = indexOf(id);
        if (at >= 0 && tabs[at].path != step.page->path)
            tabs[at] = OrvikPage{id, step.page->path, tabs[at].label, step.page->builder};
        setState(state_.copyWith(std::move(tabs), id));
        return returning(step.location);
    }
    const int at = indexOf(id);
    std::vector<OrvikPage> tabs = state_.tabs;
    if (step.closesTab && at >= 0) tabs.erase(tabs.begin() + at);
    if (!step.page) {
        setState(state_.copyWith(std::move(tabs), std::nullopt));
        return returning(homePath());
    }
    const bool reopened =
        std::none_of(tabs.begin(), tabs.end(), [&](const OrvikPage& tab) { return tab.id == step.page->id; });
    if (reopened) tabs.insert(tabs.begin() + std::clamp(at, 0, int(tabs.size())), *step.page);
    setState(state_.copyWith(std::move(tabs), step.page->id));
    return returning(step.location);
}

void TabsController::noteLocation(const QString& location) {
    if (pendingLocation_) {
        if (location != bareBackPath(*pendingLocation_) && lastLocation_ == location) return;
        pendingLocation_.reset();
    } else if (state_.activeId && lastLocationTab_ == state_.activeId && lastLocation_ && *lastLocation_ != location &&
               !isBlankFormPath(*lastLocation_)) {
        std::optional<OrvikPage> active;
        if (const OrvikPage* tab = activeTab()) active = *tab;
        push(*state_.activeId, {active, *lastLocation_, false});
    }
    lastLocation_ = location;
    lastLocationTab_ = state_.activeId;
}

void TabsController::restore(const TabsState& state) {
    clearBookkeeping();
    setState(state);
}

}  // namespace orvik_app::tabs
