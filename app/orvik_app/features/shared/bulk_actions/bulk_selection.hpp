#pragma once
// What the four document lists share for acting on several documents: the held selection, the
// busy flag and the notice, the row menu's Open, Print and Delete, and the print and delete runs.
//
// A list makes one BulkSelection with its ListBulkActions and the hooks into its screen. Runs
// outlive nothing: once the selection object is gone (the list closed), an answer that arrives
// changes nothing.

#include "features/shared/bulk_actions/bulk_texts.hpp"
#include "orvik_domain/documents/document_model.hpp"
#include "orvik_ui/menu/menu_list.hpp"

#include <QCoroTask>
#include <QString>

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace orvik_app::shared {

template <class T>
struct ListBulkActions {
    QString noun;  // singular, in the active language
    QString deletePermission;
    // Deletes the rows; yields how many were deleted.
    std::function<QCoro::Task<int>(std::vector<T>)> deleteRows;
    // Builds the rows' print drafts, one per row in the given order.
    std::function<QCoro::Task<std::vector<orvik_domain::documents::DocumentDraft>>(std::vector<T>)> printDrafts;
};

struct BulkSelectionHooks {
    orvik_ui::foundation::OrvikLocalizations catalogue;
    std::function<bool(const QString& permission)> allows;  // page access for the signed-in person
    std::function<QCoro::Task<bool>(int count, const QString& noun)> confirm;
    std::function<void(const QString& text, int milliseconds)> showBar;
    std::function<void()> rebuild;
    std::function<void(std::exception_ptr)> failed;  // a run's failure, passed on
    // Opens the document print page with the drafts; completes when the user leaves it.
    std::function<QCoro::Task<void>(std::vector<orvik_domain::documents::DocumentDraft>)> showPrintPage;
};

template <class T>
class BulkSelection {
  public:
    BulkSelection(ListBulkActions<T> actions, BulkSelectionHooks hooks)
        : actions_(std::move(actions)), hooks_(std::move(hooks)), state_(std::make_shared<State>()) {}
    ~BulkSelection() { state_->gone = true; }
    BulkSelection(const BulkSelection&) = delete;
    BulkSelection& operator=(const BulkSelection&) = delete;

    const std::vector<T>& held() const { return state_->held; }
    bool busy() const { return state_->busy; }
    const std::optional<QString>& notice() const { return state_->notice; }
    bool canDeleteRows() const { return hooks_.allows && hooks_.allows(actions_.deletePermission); }

    // The table's selection in row order; rebuilds only when it differs.
    void onSelectionChanged(std::vector<T> rows) {
        if (rows == state_->held) return;
        state_->held = std::move(rows);
        rebuild();
    }

    std::vector<orvik_ui::menu::OrvikMenuItem> rowActions(const T& row,
                                                          std::vector<orvik_ui::menu::OrvikMenuItem> extra = {},
                                                          std::function<void(const T&)> open = {}) {
        std::vector<orvik_ui::menu::OrvikMenuItem> items;
        if (open)
            items.push_back({.label = hooks_.catalogue.bulkRowOpen(),
                             .action = [open, row] { open(row); },
                             .key = QStringLiteral("row.open")});
        for (auto& item : extra) items.push_back(std::move(item));
        items.push_back({.label = hooks_.catalogue.bulkRowPrint(),
                         .action = [this, row] { startRun(printRows({row})); },
                         .enabled = !state_->busy,
                         .key = QStringLiteral("row.print")});
        if (canDeleteRows())
            items.push_back({.label = hooks_.catalogue.bulkRowDelete(),
                             .action = [this, row] { startRun(deleteRows({row})); },
                             .enabled = !state_->busy,
                             .key = QStringLiteral("row.delete")});
        return items;
    }

    QCoro::Task<void> deleteSelected() { return deleteRows(state_->held); }
    QCoro::Task<void> printSelected() { return printRows(state_->held); }

    // Asks, deletes, then drops the deleted rows from the held selection and sets the notice.
    QCoro::Task<void> deleteRows(std::vector<T> rows) {
        auto state = state_;
        if (!canDeleteRows()) {
            if (hooks_.showBar) hooks_.showBar(bulkRoleNotice(hooks_.catalogue), kBulkRoleNoticeMs);
            co_return;
        }
        const QString noun = actions_.noun;
        auto asking = hooks_.confirm(static_cast<int>(rows.size()), noun);
        const bool confirmed = co_await asking;
        if (!confirmed || state->gone) co_return;
        auto deleteStep = actions_.deleteRows;
        auto deleted = std::make_shared<int>(0);
        auto step = [deleteStep, rows, deleted]() -> QCoro::Task<void> {
            auto deleting = deleteStep(rows);
            *deleted = co_await deleting;
        };
        auto running = run(step);
        co_await running;
        if (state->gone) co_return;
        std::vector<T> kept;
        for (const T& h : state->held)
            if (std::find(rows.begin(), rows.end(), h) == rows.end()) kept.push_back(h);
        state->held = std::move(kept);
        state->notice = bulkDeletedMessage(*deleted, noun);
        rebuild();
    }

    // Builds the drafts, then (while the list is shown) opens the print page with them and waits
    // until the user leaves it; no drafts open nothing.
    QCoro::Task<void> printRows(std::vector<T> rows) {
        auto state = state_;
        auto build = actions_.printDrafts;
        auto show = hooks_.showPrintPage;
        auto step = [state, build, show, rows]() -> QCoro::Task<void> {
            if (!build) co_return;
            auto building = build(rows);
            auto drafts = co_await building;
            if (state->gone || drafts.empty() || !show) co_return;
            auto showing = show(std::move(drafts));
            co_await showing;
        };
        auto running = run(step);
        co_await running;
    }

  private:
    struct State {
        std::vector<T> held;
        bool busy = false;
        std::optional<QString> notice;
        bool gone = false;
    };

    void rebuild() {
        if (hooks_.rebuild) hooks_.rebuild();
    }

    // Busy from the start of the step to its end; a failure clears the flag (while the list is
    // shown) and goes on to the caller.
    template <class Step>
    QCoro::Task<void> run(Step step) {
        auto state = state_;
        state->busy = true;
        state->notice.reset();
        rebuild();
        try {
            auto stepping = step();
            co_await stepping;
        } catch (...) {
            if (!state->gone) {
                state->busy = false;
                rebuild();
            }
            throw;
        }
        if (state->gone) co_return;
        state->busy = false;
        rebuild();
    }

    // A menu item's run: its failure goes to the list's failure hook.
    void startRun(QCoro::Task<void> task) { detached(std::move(task), state_, hooks_.failed); }
    static QCoro::Task<void> detached(QCoro::Task<void> task, std::shared_ptr<State> state,
                                      std::function<void(std::exception_ptr)> failed) {
        try {
            co_await task;
        } catch (...) {
            if (!state->gone && failed) failed(std::current_exception());
        }
    }

    ListBulkActions<T> actions_;
    BulkSelectionHooks hooks_;
    std::shared_ptr<State> state_;
};

}  // namespace orvik_app::shared
