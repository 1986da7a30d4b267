#pragma once
// The open tabs, the active one and each tab's own back history. Never draws and never
// navigates: every operation that moves the user returns the location to show.

#include "tabs/tab_history.hpp"

#include <QHash>
#include <QObject>

#include <functional>
#include <optional>
#include <vector>

namespace orvik_app::tabs {

// One entry of a tab's back history.
struct BackStep {
    std::optional<OrvikPage> page;  // the tab active when recorded; none: Home
    QString location;               // the location that was shown
    bool closesTab = false;         // stepping back over it closes the tab that owns the history

    bool within(const QString& tabId) const { return page && page->id == tabId; }
};

inline constexpr int kBackStepLimit = 50;

// The record tab handle for a record's view or edit location, or none.
std::optional<OrvikPage> recordPageFor(const QString& path);

class TabsController : public QObject {
    Q_OBJECT
  public:
    // Starts at the initial location: one tab when it names a page other than Home.
    explicit TabsController(const QString& initialRoute, QObject* parent = nullptr);

    const TabsState& state() const { return state_; }
    const TabHistory& history() const { return history_; }
    const std::vector<BackStep>& backSteps(const QString& tabId) const;

    QString open(const OrvikPage& page);
    QString retarget(const OrvikPage& page);
    QString replace(const QString& tabId, const OrvikPage& page);
    void rename(const QString& tabId, const QString& label);
    std::optional<QString> close(const QString& tabId);
    std::optional<QString> closeOthers(const QString& tabId);
    QString closeAll();
    QString home();
    std::optional<QString> activate(const QString& tabId);
    std::optional<QString> previous() { return cycle(-1); }
    std::optional<QString> next() { return cycle(1); }
    std::optional<QString> stepBack();
    bool canStepBack();
    // The shell's report of the path it shows (without query).
    void noteLocation(const QString& location);
    void restore(const TabsState& state);

    // The clock of visits; tests set it.
    void setClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }

  signals:
    void stateChanged();

  private:
    void setState(TabsState next);
    void clearBookkeeping();
    const OrvikPage* activeTab() const;
    int indexOf(const QString& id) const;
    QString standing() const;
    void recordStep(const OrvikPage& page);
    void push(const QString& tabId, BackStep step);
    void dropBlankForms(const QString& tabId);
    std::optional<QString> cycle(int delta);
    QString returning(const QString& location);

    TabsState state_;
    QHash<QString, std::vector<BackStep>> backSteps_;
    std::optional<QString> lastLocation_;
    std::optional<QString> lastLocationTab_;
    std::optional<QString> pendingLocation_;
    TabHistory history_;
    std::function<QDateTime()> clock_;
};

// The path of the registry page "homepage".
QString homePath();

}  // namespace orvik_app::tabs
