#pragma once
// What the views of one overlay report to its gate: unsaved changes, work in progress,
// the saved mark and refusals.

#include "orvik_ui/form_overlay/modal_types.hpp"

#include <QObject>

#include <set>
#include <utility>
#include <vector>

namespace orvik_ui::form_overlay {

// One per gate. Reporters call in while views are being assembled, so `changed` is
// deferred to the next turn of the event loop and fires once for any number of changes.
// Invariant: a reporter appears at most once among the dirty reports.
class OrvikModalController : public QObject {
    Q_OBJECT
  public:
    using Reporter = const void*;
    explicit OrvikModalController(QObject* parent = nullptr);

    // Dirty: files the texts under the reporter (an existing reporter keeps its place).
    void setDirty(Reporter reporter, bool dirty, const OrvikGuardText& texts = {});
    void setBusy(Reporter reporter, bool busy);
    // Marks the overlay saved for good; listeners hear of it at once.
    void setSaved();

    bool dirty() const { return !dirtyReports_.empty(); }
    // A saved overlay counts as busy, so nothing closes it while the saved mark shows.
    bool busy() const { return !busyReporters_.empty() || saved_; }
    bool saved() const { return saved_; }
    // The texts of the reporter that became dirty most recently among those still dirty.
    OrvikGuardText guardText() const;

    // One error feedback per turn of the event loop, however many fields refuse.
    void feelRefusal();
    // True for the first caller in a turn of the event loop: only that field shakes.
    bool claimShake();

    void dispose();
    bool disposed() const { return disposed_; }

  signals:
    void changed();

  private:
    void changedLater();
    void clearRefusalLater();

    std::vector<std::pair<Reporter, OrvikGuardText>> dirtyReports_;
    std::set<Reporter> busyReporters_;
    bool saved_ = false;
    bool refusalFelt_ = false;
    bool shakeClaimed_ = false;
    bool changePending_ = false;
    bool clearPending_ = false;
    bool disposed_ = false;
};

}  // namespace orvik_ui::form_overlay
