#pragma once
// The widgets of the adaptive table, built once and updated on every rebuild: the wide panel
// (toolbar, grid, empty state, footer) and the phone list. The row-typed logic lives in
// `OrvikTable<T>`; this base holds what does not depend on the row type.

#include "orvik_ui/table/card_roles.hpp"
#include "orvik_ui/table/text_widths.hpp"

#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class QListView;
class QScrollArea;
class QStackedWidget;
class QHBoxLayout;
class QVBoxLayout;

namespace orvik_ui::controls {
class OrvikButton;
}  // namespace orvik_ui::controls

namespace orvik_ui::table {

class OrvikGridEngine;
class OrvikTablePager;
class OrvikTableBulkBar;
class OrvikTableSearch;
class OrvikTableChip;
class OrvikTableDensityToggle;
class OrvikCardListModel;

// Keys: "table.panel" (the scroll view around the panel), "table.toolbar",
// "table.toolbar.filters", "table.matchLine", "table.sort", "table.columns", "table.filters",
// "table.skeleton", "table.empty", "table.empty.clear", "table.loadFailed",
// "table.loadFailed.retry", "table.foot", "table.foot.count", "table.phone", "table.phone.filters",
// "table.caption", "table.phoneHeading", "table.phoneNotice", "table.phoneStats".
class OrvikTableView : public QWidget {
    Q_OBJECT
  public:
    explicit OrvikTableView(QWidget* parent = nullptr);
    ~OrvikTableView() override;

    OrvikGridEngine* grid() const { return grid_; }
    OrvikTableSearch* search() const { return search_; }
    QListView* phoneList() const { return phoneList_; }
    bool lastBuildWide() const { return wide_; }
    // The last build drew the wide layout with its result, and so its search field.
    bool searchShown() const { return searchShown_; }
    OrvikTextWidths& textWidths() { return widths_; }
    // Whether this table takes the search shortcut now.
    bool answersKeys() const;
    // The shortest height of the wide panel before it scrolls instead of squeezing.
    int shortestHeight() const;

    // Rebuilds now (tests and callers that changed inputs outside the controller).
    void refresh() { rebuild(); }

  protected:
    virtual void rebuild() = 0;
    void scheduleRebuild();
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool event(QEvent* e) override;
    // The width the layout is chosen by.
    double layoutWidth(bool useScreenWidth) const;

    // Shows the wide panel or the phone list.
    void showPhone(bool phone);
    void setBody(QWidget* page);  // one of grid_, emptyPage_, skeleton_, failed_
    void setEmptyView(QWidget* empty, std::function<void()> onClear);
    void setFooter(QWidget* footer);  // pager_, foot_, bulkBar_ or none
    void setCaption(const std::optional<QString>& caption);
    // The statistics strip: above the wide panel, or in a sideways scroller on phones.
    void setStats(QWidget* strip, bool phone = false);
    // A line under the heading on phones (the result of the last bulk action, say).
    void setNotice(const std::optional<QString>& notice);
    void setHeaderView(QWidget* header);
    void setBannerView(QWidget* banner);
    void setFoot(const QString& note, const QString& count);
    // The view the list gives above its phone cards, or none.
    void setPhoneSummary(QWidget* summary);
    void setPhoneEmpty(bool empty);
    // The phone list's 8 placeholder rows while nothing is held yet.
    void setPhoneLoading(bool loading);
    // The end of a store-backed phone list: nothing, a spinner, or a Retry after a failed step.
    enum class PhoneMore { none, loading, failed };
    void setPhoneMore(PhoneMore state, std::function<void()> retry);
    // Rows left below the phone list's viewport, in pixels; none before it is laid out.
    std::optional<double> phoneRemaining();
    // Called whenever the phone list scrolls.
    std::function<void()> onPhoneScrolled;
    // Replaces the whole table by the load-failed state with its Retry button.
    void showLoadFailed(std::function<void()> retry);

    QScrollArea* panelScroll_;
    QWidget* panel_;
    QVBoxLayout* panelLayout_;
    QLabel* caption_;
    QWidget* statsHolder_;
    QWidget* headerSlot_;
    QWidget* toolbar_;
    QHBoxLayout* toolbarLayout_;
    QWidget* strip_;
    QHBoxLayout* stripLayout_;
    QLabel* matchLine_;
    OrvikTableChip* sort_;
    OrvikTableChip* columns_;
    OrvikTableDensityToggle* density_;
    OrvikTableSearch* search_;
    QWidget* bannerSlot_;
    QStackedWidget* body_;
    OrvikGridEngine* grid_;
    QWidget* emptyPage_;
    QVBoxLayout* emptyLayout_;
    controls::OrvikButton* emptyClear_;
    QWidget* skeleton_;
    QWidget* failed_;
    controls::OrvikButton* retry_;
    QWidget* footer_;
    OrvikTablePager* pager_;
    QWidget* foot_;
    QLabel* footNote_;
    QLabel* footCount_;
    OrvikTableBulkBar* bulkBar_;
    QWidget* phone_;
    OrvikTableSearch* phoneSearch_;
    OrvikTableChip* phoneFilters_;
    QListView* phoneList_;
    QWidget* phoneSummarySlot_;
    QWidget* phoneHeadingSlot_;
    QLabel* phoneNotice_;
    QScrollArea* phoneStats_;
    QPointer<QWidget> phoneSummary_;
    OrvikCardListModel* phoneModel_;
    QWidget* phoneEmptySlot_;
    QWidget* phoneSkeleton_;
    OrvikTableBulkBar* phoneBulkBar_;
    QWidget* phoneMore_;
    QWidget* phoneMoreFailed_;
    controls::OrvikButton* phoneMoreRetry_;
    OrvikTextWidths widths_;
    bool wide_ = true;
    bool searchShown_ = false;
    bool loadWaitsForShow_ = false;
    bool rebuildPending_ = false;
    double lastWidth_ = -1;

  private:
    QPointer<QWidget> empty_;
    QPointer<QWidget> stats_;
    std::function<void()> onEmptyClear_;
};

// One entry of the phone list: a card, or a group header (when `card` is none).
struct OrvikPhoneItem {
    std::optional<OrvikCardFace> card;
    bool checked = false;
    bool selecting = false;  // the card shows its check box
    bool menu = false;       // the card has an actions button
    QString key;             // "table.phoneGroup." and the group key for a header; the model's Qt::UserRole
    QString groupText, groupSum;
    bool collapsed = false;
};

// The phone list's entries, painted by a delegate. `onTap` gets the entry's index; `onMenu` the
// index and where its actions button lies on screen.
class OrvikCardListModel;
void orvikSetCardList(OrvikCardListModel* model, int count, std::function<OrvikPhoneItem(int)> item,
                      std::function<void(int)> onTap, std::function<void(int, QPoint)> onMenu = {});

}  // namespace orvik_ui::table
