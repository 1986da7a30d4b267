#include "orvik_ui/table/orvik_table_view.hpp"

#include "orvik_ui/controls/button.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/fonts.hpp"
#include "orvik_ui/foundation/localization.hpp"
#include "orvik_ui/foundation/scopes.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/kit/kit_spinner.hpp"
#include "skeleton/skeleton_rows.hpp"
#include "orvik_ui/table/grid_engine.hpp"
#include "table/record_card.hpp"
#include "orvik_ui/table/table_controls.hpp"
#include "orvik_ui/table/table_icons.hpp"

#include <QAbstractListModel>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace orvik_ui::table {

// --- phone list --------------------------------------------------------------------------------

class OrvikCardListModel : public QAbstractListModel {
  public:
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : count_; }
    QVariant data(const QModelIndex& index, int role) const override {
        if ((role != Qt::DisplayRole && role != Qt::UserRole) || !index.isValid() || !item_) return {};
        const OrvikPhoneItem it = item_(index.row());
        if (role == Qt::UserRole) return it.key;
        return it.card ? it.card->title : it.groupText;
    }
    OrvikPhoneItem item(int row) const { return item_ ? item_(row) : OrvikPhoneItem{}; }
    void set(int count, std::function<OrvikPhoneItem(int)> item, std::function<void(int)> onTap,
             std::function<void(int, QPoint)> onMenu) {
        beginResetModel();
        count_ = count;
        item_ = std::move(item);
        onTap_ = std::move(onTap);
        onMenu_ = std::move(onMenu);
        endResetModel();
    }
    void tap(int row) const {
        if (onTap_) onTap_(row);
    }
    bool menu(int row, QPoint global) const {
        if (!onMenu_) return false;
        onMenu_(row, global);
        return true;
    }

  private:
    int count_ = 0;
    std::function<OrvikPhoneItem(int)> item_;
    std::function<void(int)> onTap_;
    std::function<void(int, QPoint)> onMenu_;
};

void orvikSetCardList(OrvikCardListModel* model, int count, std::function<OrvikPhoneItem(int)> item,
                      std::function<void(int)> onTap, std::function<void(int, QPoint)> onMenu) {
    model->set(count, std::move(item), std::move(onTap), std::move(onMenu));
}

namespace {

constexpr int kPhoneGroupHeight = 36;

// Cards 10 apart, each painted as the record card widget paints itself; group headers between.
class OrvikTableCardDelegate : public QStyledItemDelegate {
  public:
    OrvikTableCardDelegate(OrvikCardListModel* model, QListView* view)
        : QStyledItemDelegate(view), model_(model), view_(view) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const OrvikPhoneItem item = model_->item(index.row());
        if (!item.card) {
            paintGroup(p, option.rect, item);
            return;
        }
        const QRect card = option.rect.adjusted(0, 0, 0, -10);
        OrvikRecordCardPaint::paint(p, view_, card, *item.card, item.checked, item.selecting, item.menu,
                                    option.state & QStyle::State_MouseOver);
        if (view_->currentIndex() == index && view_->hasFocus()) {
            p->save();
            p->setRenderHint(QPainter::Antialiasing);
            p->setPen(QPen(foundation::compact(view_).accent, 2));
            p->drawRoundedRect(QRectF(card).adjusted(1, 1, -1, -1), 16, 16);
            p->restore();
        }
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const OrvikPhoneItem item = model_->item(index.row());
        if (!item.card) return QSize(option.rect.width(), kPhoneGroupHeight);
        return QSize(option.rect.width(), OrvikRecordCardPaint::heightFor(*item.card, item.selecting) + 10);
    }

  private:
    void paintGroup(QPainter* p, const QRect& rect, const OrvikPhoneItem& item) const {
        const auto& t = foundation::compact(view_);
        p->save();
        const QRect line = rect.adjusted(4, 0, -4, -6);
        p->setFont(foundation::orvikType(view_).px(12).font());
        p->setPen(t.inkFaint);
        int right = line.right();
        if (item.collapsed) {
            const QRect chevron(right - 16, line.top(), 16, line.height());
            QFont iconFont(foundation::kLucideFamily);
            iconFont.setPointSizeF(foundation::pointsForLogicalPixels(14));
            p->setFont(iconFont);
            p->drawText(chevron, Qt::AlignCenter, QString::fromUcs4(&icons::chevronRight, 1));
            p->setFont(foundation::orvikType(view_).px(12).font());
            right -= 22;
        }
        if (!item.groupSum.isEmpty()) {
            QFont f = foundation::orvikType(view_).px(12).withWeight(600).withTabular().font();
            p->setFont(f);
            p->setPen(t.ink);
            const int w = QFontMetrics(f).horizontalAdvance(item.groupSum);
            p->drawText(QRect(right - w, line.top(), w, line.height()), Qt::AlignVCenter | Qt::AlignRight,
                        item.groupSum);
            right -= w + 12;
            p->setFont(foundation::orvikType(view_).px(12).font());
            p->setPen(t.inkFaint);
        }
        const QRect text(line.left(), line.top(), std::max(0, right - line.left()), line.height());
        p->drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                    QFontMetrics(p->font()).elidedText(item.groupText, Qt::ElideRight, text.width()));
        p->restore();
    }

    OrvikCardListModel* model_;
    QListView* view_;
};

// Taps on the phone list: the actions button of a card opens its menu, anything else taps.
class OrvikPhoneListTaps : public QObject {
  public:
    OrvikPhoneListTaps(QListView* list, OrvikCardListModel* model) : QObject(list), list_(list), model_(model) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonRelease) return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) return false;
        const QPoint at = mouse->position().toPoint();
        const QModelIndex index = list_->indexAt(at);
        if (!index.isValid()) return false;
        const OrvikPhoneItem item = model_->item(index.row());
        const QRect card = list_->visualRect(index).adjusted(0, 0, 0, -10);
        if (item.card && item.menu && OrvikRecordCardPaint::actionsRect(card).contains(at)) {
            model_->menu(index.row(), list_->viewport()->mapToGlobal(at));
            return true;
        }
        model_->tap(index.row());
        return true;
    }

  private:
    QListView* list_;
    OrvikCardListModel* model_;
};

// The rounded table panel on the surface colour; what lies inside is on a raised surface.
class OrvikTablePanel : public QWidget {
  public:
    explicit OrvikTablePanel(QWidget* parent) : QWidget(parent) {
        setObjectName("table.panelSurface");
        setProperty("orvikOnSurface", true);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        const auto& t = foundation::compact(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(t.line, 1));
        p.setBrush(t.surface);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 24, 24);
    }
};

// Live tables, most recently started last: the search shortcut goes to the last that answers.
std::vector<QPointer<OrvikTableView>>& tableViewLiveTables() {
    static std::vector<QPointer<OrvikTableView>> live;
    return live;
}

bool tableViewFocusInTextField() {
    QWidget* f = QApplication::focusWidget();
    return qobject_cast<QLineEdit*>(f) || qobject_cast<QTextEdit*>(f) || qobject_cast<QPlainTextEdit*>(f);
}

class OrvikTableShortcut : public QObject {
  public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const auto mods =
            key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier | Qt::MetaModifier);
        const bool find = key->key() == Qt::Key_F && mods == Qt::ControlModifier;
        const bool slash = key->text() == QStringLiteral("/") &&
                           !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) &&
                           !tableViewFocusInTextField();
        if (!find && !slash) return false;
        auto& live = tableViewLiveTables();
        for (auto it = live.rbegin(); it != live.rend(); ++it) {
            if (*it && (*it)->answersKeys()) {
                if (event->type() == QEvent::KeyPress) (*it)->search()->focusAndSelectAll();
                event->accept();
                return true;
            }
        }
        return false;
    }
};

QLabel* tableViewLabel(const QString& key, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(key);
    return l;
}

}  // namespace

// --- the view ----------------------------------------------------------------------------------

OrvikTableView::OrvikTableView(QWidget* parent) : QWidget(parent) {
    setObjectName("table");
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    caption_ = tableViewLabel("table.caption", this);
    statsHolder_ = new QWidget(this);
    statsHolder_->setObjectName("table.stats");
    auto* statsLayout = new QVBoxLayout(statsHolder_);
    statsLayout->setContentsMargins(0, 0, 0, 14);
    outer->addWidget(caption_);
    outer->addSpacing(0);
    outer->addWidget(statsHolder_);

    panelScroll_ = new QScrollArea(this);
    panelScroll_->setObjectName("table.panel");
    panelScroll_->setWidgetResizable(true);
    panelScroll_->setFrameShape(QFrame::NoFrame);
    panelScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    panelScroll_->viewport()->setAutoFillBackground(false);
    panelScroll_->setAutoFillBackground(false);
    panel_ = new OrvikTablePanel(panelScroll_);
    panelScroll_->setWidget(panel_);
    panelLayout_ = new QVBoxLayout(panel_);
    panelLayout_->setContentsMargins(0, 0, 0, 8);
    panelLayout_->setSpacing(0);
    outer->addWidget(panelScroll_, 1);

    headerSlot_ = new QWidget(panel_);
    new QVBoxLayout(headerSlot_);
    headerSlot_->layout()->setContentsMargins(0, 0, 0, 0);
    panelLayout_->addWidget(headerSlot_);

    toolbar_ = new QWidget(panel_);
    toolbar_->setObjectName("table.toolbar");
    toolbarLayout_ = new QHBoxLayout(toolbar_);
    toolbarLayout_->setContentsMargins(16, 14, 16, 8);
    toolbarLayout_->setSpacing(0);
    strip_ = new QWidget(toolbar_);
    strip_->setObjectName("table.toolbar.filters");
    stripLayout_ = new QHBoxLayout(strip_);
    stripLayout_->setContentsMargins(0, 0, 0, 0);
    stripLayout_->setSpacing(8);
    matchLine_ = tableViewLabel("table.matchLine", toolbar_);
    matchLine_->setMinimumWidth(0);
    matchLine_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    sort_ = new OrvikTableChip("table.sort", {}, toolbar_);
    columns_ = new OrvikTableChip("table.columns", {}, toolbar_);
    density_ = new OrvikTableDensityToggle(toolbar_);
    search_ = new OrvikTableSearch(QStringLiteral("table.search"), toolbar_);
    toolbarLayout_->addWidget(strip_);
    toolbarLayout_->addSpacing(12);
    toolbarLayout_->addWidget(matchLine_, 1);
    toolbarLayout_->addSpacing(12);
    for (QWidget* w : std::initializer_list<QWidget*>{sort_, columns_, density_}) {
        toolbarLayout_->addWidget(w);
        toolbarLayout_->addSpacing(8);
    }
    toolbarLayout_->addWidget(search_);
    panelLayout_->addWidget(toolbar_);

    bannerSlot_ = new QWidget(panel_);
    new QVBoxLayout(bannerSlot_);
    bannerSlot_->layout()->setContentsMargins(0, 0, 0, 0);
    panelLayout_->addWidget(bannerSlot_);

    body_ = new QStackedWidget(panel_);
    grid_ = new OrvikGridEngine(body_);
    emptyPage_ = new QWidget(body_);
    emptyPage_->setObjectName("table.empty");
    emptyLayout_ = new QVBoxLayout(emptyPage_);
    emptyLayout_->setContentsMargins(16, 32, 16, 32);
    emptyLayout_->setSpacing(12);
    emptyLayout_->addStretch(1);
    emptyClear_ = new controls::OrvikButton(QString(),
                                            [this] {
                                                if (onEmptyClear_) onEmptyClear_();
                                            },
                                            {.variant = kit::KitButtonVariant::outline, .leadingIcon = icons::reset});
    emptyClear_->setObjectName("table.empty.clear");
    emptyLayout_->addWidget(emptyClear_, 0, Qt::AlignHCenter);
    emptyLayout_->addStretch(1);
    skeleton_ = new skeleton::OrvikSkeletonRows(8, 54, body_);
    skeleton_->setObjectName("table.skeleton");
    failed_ = new QWidget(body_);
    failed_->setObjectName("table.loadFailed");
    auto* failedLayout = new QVBoxLayout(failed_);
    failedLayout->addStretch(1);
    auto* failedTitle = tableViewLabel("table.loadFailed.title", failed_);
    failedTitle->setAlignment(Qt::AlignCenter);
    failedLayout->addWidget(failedTitle);
    retry_ = new controls::OrvikButton(QString(), {},
                                       {.variant = kit::KitButtonVariant::outline, .leadingIcon = icons::retry});
    retry_->setObjectName("table.loadFailed.retry");
    failedLayout->addWidget(retry_, 0, Qt::AlignHCenter);
    failedLayout->addStretch(1);
    for (QWidget* w : {static_cast<QWidget*>(grid_), emptyPage_, skeleton_, failed_}) body_->addWidget(w);
    panelLayout_->addWidget(body_, 1);

    footer_ = new QWidget(panel_);
    auto* footerLayout = new QVBoxLayout(footer_);
    footerLayout->setContentsMargins(16, 8, 16, 0);
    pager_ = new OrvikTablePager(footer_);
    foot_ = new QWidget(footer_);
    foot_->setObjectName("table.foot");
    auto* footRow = new QHBoxLayout(foot_);
    footRow->setContentsMargins(0, 0, 0, 0);
    footRow->setSpacing(16);
    footNote_ = tableViewLabel("table.foot.note", foot_);
    footNote_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    footCount_ = tableViewLabel("table.foot.count", foot_);
    footRow->addWidget(footNote_, 1);
    footRow->addWidget(footCount_);
    bulkBar_ = new OrvikTableBulkBar(footer_);
    for (QWidget* w : {static_cast<QWidget*>(pager_), foot_, static_cast<QWidget*>(bulkBar_)})
        footerLayout->addWidget(w);
    panelLayout_->addWidget(footer_);

    phone_ = new QWidget(this);
    phone_->setObjectName("table.phoneLayout");
    auto* phoneLayout = new QVBoxLayout(phone_);
    phoneLayout->setContentsMargins(0, 0, 0, 0);
    phoneLayout->setSpacing(10);
    // The head of the phone list: the screen's heading, its notice and the statistics strip.
    phoneHeadingSlot_ = new QWidget(phone_);
    phoneHeadingSlot_->setObjectName("table.phoneHeading");
    new QVBoxLayout(phoneHeadingSlot_);
    phoneHeadingSlot_->layout()->setContentsMargins(0, 0, 0, 0);
    phoneHeadingSlot_->hide();
    phoneLayout->addWidget(phoneHeadingSlot_);
    phoneNotice_ = tableViewLabel("table.phoneNotice", phone_);
    phoneNotice_->setWordWrap(true);
    phoneNotice_->hide();
    phoneLayout->addWidget(phoneNotice_);
    phoneStats_ = new QScrollArea(phone_);
    phoneStats_->setObjectName("table.phoneStats");
    phoneStats_->setFrameShape(QFrame::NoFrame);
    phoneStats_->setWidgetResizable(true);
    phoneStats_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    phoneStats_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);  // swiped, like a phone
    phoneStats_->viewport()->setAutoFillBackground(false);
    phoneStats_->setAutoFillBackground(false);
    phoneStats_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    phoneStats_->hide();
    phoneLayout->addWidget(phoneStats_);
    auto* phoneTools = new QHBoxLayout;
    phoneTools->setSpacing(8);
    phoneSearch_ = new OrvikTableSearch(QStringLiteral("table.phoneSearch"), phone_);
    phoneFilters_ = new OrvikTableChip("table.phone.filters", {}, phone_);
    phoneTools->addWidget(phoneSearch_, 1);
    phoneTools->addWidget(phoneFilters_);
    phoneLayout->addLayout(phoneTools);
    phoneSummarySlot_ = new QWidget(phone_);
    phoneSummarySlot_->setObjectName("table.phoneSummary");
    auto* summaryLayout = new QVBoxLayout(phoneSummarySlot_);
    summaryLayout->setContentsMargins(0, 0, 0, 0);
    phoneSummarySlot_->hide();
    phoneLayout->addWidget(phoneSummarySlot_);
    phoneList_ = new QListView(phone_);
    phoneList_->setObjectName("table.phone");
    phoneList_->setFrameShape(QFrame::NoFrame);
    phoneList_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    phoneList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);  // cards take the list's width
    phoneList_->setMouseTracking(true);
    phoneList_->setUniformItemSizes(false);
    phoneList_->viewport()->setAutoFillBackground(false);
    phoneList_->setAutoFillBackground(false);
    phoneModel_ = new OrvikCardListModel(phoneList_);
    phoneList_->setModel(phoneModel_);
    phoneList_->setItemDelegate(new OrvikTableCardDelegate(phoneModel_, phoneList_));
    phoneList_->viewport()->installEventFilter(new OrvikPhoneListTaps(phoneList_, phoneModel_));
    connect(phoneList_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (onPhoneScrolled) onPhoneScrolled();
    });
    connect(phoneList_, &QListView::activated, this, [this](const QModelIndex& i) { phoneModel_->tap(i.row()); });
    phoneLayout->addWidget(phoneList_, 1);
    phoneEmptySlot_ = new QWidget(phone_);
    new QVBoxLayout(phoneEmptySlot_);
    phoneLayout->addWidget(phoneEmptySlot_, 1);
    phoneSkeleton_ = new skeleton::OrvikSkeletonRows(8, 54, phone_);
    phoneSkeleton_->setObjectName("table.phoneSkeleton");
    phoneLayout->addWidget(phoneSkeleton_, 1);
    phoneSkeleton_->hide();
    phoneMore_ = new QWidget(phone_);
    phoneMore_->setObjectName("table.phoneMore");
    auto* moreLayout = new QHBoxLayout(phoneMore_);
    moreLayout->setContentsMargins(0, 6, 0, 6);
    moreLayout->addWidget(new kit::KitSpinner(phoneMore_), 0, Qt::AlignHCenter);
    phoneLayout->addWidget(phoneMore_);
    phoneMoreFailed_ = new QWidget(phone_);
    phoneMoreFailed_->setObjectName("table.phoneMore.failed");
    auto* failedMoreLayout = new QHBoxLayout(phoneMoreFailed_);
    failedMoreLayout->setContentsMargins(0, 4, 0, 4);
    phoneMoreRetry_ = new controls::OrvikButton(QString(), {}, {.variant = kit::KitButtonVariant::outline});
    phoneMoreRetry_->setObjectName("table.phoneMore.retry");
    failedMoreLayout->addWidget(phoneMoreRetry_, 0, Qt::AlignHCenter);
    phoneLayout->addWidget(phoneMoreFailed_);
    phoneMore_->hide();
    phoneMoreFailed_->hide();
    phoneBulkBar_ = new OrvikTableBulkBar(phone_);
    phoneLayout->addWidget(phoneBulkBar_);
    phoneBulkBar_->hide();
    outer->addWidget(phone_, 1);
    phone_->hide();

    static OrvikTableShortcut* shortcut = [] {
        auto* s = new OrvikTableShortcut;
        qApp->installEventFilter(s);
        return s;
    }();
    (void)shortcut;
    tableViewLiveTables().push_back(this);
}

OrvikTableView::~OrvikTableView() {
    auto& live = tableViewLiveTables();
    std::erase_if(live, [this](const QPointer<OrvikTableView>& p) { return !p || p == this; });
}

// Visible (a hidden tab answers nothing), wide with its search field drawn, not covered by a
// route laid over the window (a modal, a sheet), and not while the focus is in another window.
bool OrvikTableView::answersKeys() const {
    if (!isVisible() || !wide_ || !searchShown_ || !search_->isVisible()) return false;
    QWidget* win = window();
    const QWidget* top = win->childAt(search_->mapTo(win, search_->rect().center()));
    if (top && top != search_ && !search_->isAncestorOf(top)) return false;
    const QWidget* focus = QApplication::focusWidget();
    return !focus || focus->window() == win;
}

int OrvikTableView::shortestHeight() const {
    return 300 + (caption_->isVisibleTo(this) ? 30 : 0) + (stats_ ? 56 : 0) + (bannerSlot_->isVisibleTo(this) ? 72 : 0);
}

void OrvikTableView::scheduleRebuild() {
    if (rebuildPending_) return;
    rebuildPending_ = true;
    QPointer<OrvikTableView> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self) return;
        self->rebuildPending_ = false;
        self->rebuild();
    });
}

void OrvikTableView::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (width() != lastWidth_) {
        lastWidth_ = width();
        rebuild();  // the layout and the toolbar budget follow the width
    }
}

void OrvikTableView::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // A store-backed table asks for nothing before it is shown at its real width.
    if (loadWaitsForShow_) {
        loadWaitsForShow_ = false;
        rebuild();
    }
}

void OrvikTableView::changeEvent(QEvent* e) {
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange || e->type() == QEvent::LanguageChange) {
        widths_.clear();
        scheduleRebuild();
    }
    QWidget::changeEvent(e);
}

bool OrvikTableView::event(QEvent* e) {
    if (e->type() == foundation::kOrvikScopeChanged) {
        widths_.clear();  // theme, text scale or language changed above
        scheduleRebuild();
    }
    return QWidget::event(e);
}

double OrvikTableView::layoutWidth(bool useScreenWidth) const {
    if (useScreenWidth && window()) return window()->width();
    return width();
}

void OrvikTableView::showPhone(bool phone) {
    wide_ = !phone;
    phone_->setVisible(phone);
    panelScroll_->setVisible(!phone);
}

void OrvikTableView::setBody(QWidget* page) { body_->setCurrentWidget(page); }

void OrvikTableView::setEmptyView(QWidget* empty, std::function<void()> onClear) {
    if (empty_ != empty) {
        if (empty_) empty_->hide();
        empty_ = empty;
        if (empty) emptyLayout_->insertWidget(1, empty, 0, Qt::AlignHCenter);
    }
    if (empty_) empty_->show();
    onEmptyClear_ = std::move(onClear);
    emptyClear_->setLabel(orvik_ui::foundation::l10n(this).kitClearFilters());
    emptyClear_->setVisible(static_cast<bool>(onEmptyClear_));
}

void OrvikTableView::setFooter(QWidget* footer) {
    for (QWidget* w : {static_cast<QWidget*>(pager_), foot_, static_cast<QWidget*>(bulkBar_)})
        w->setVisible(w == footer);
    footer_->setVisible(footer != nullptr);
}

void OrvikTableView::setCaption(const std::optional<QString>& caption) {
    caption_->setVisible(caption.has_value());
    if (caption) {
        caption_->setText(*caption);
        caption_->setContentsMargins(0, 0, 0, 10);
        QPalette pal = caption_->palette();
        pal.setColor(QPalette::WindowText, foundation::compact(this).inkSoft);
        caption_->setPalette(pal);
    }
}

void OrvikTableView::setStats(QWidget* strip, bool phone) {
    if (stats_ && stats_ != strip) stats_->deleteLater();
    stats_ = strip;
    if (phone) {
        // Phones scroll a wide strip sideways.
        if (strip && phoneStats_->widget() != strip) {
            if (QWidget* old = phoneStats_->takeWidget(); old && old != strip) old->deleteLater();
            phoneStats_->setWidget(strip);
        }
        if (strip) phoneStats_->setFixedHeight(strip->sizeHint().height());
        phoneStats_->setVisible(strip != nullptr);
        statsHolder_->hide();
        return;
    }
    if (strip && phoneStats_->widget() == strip) phoneStats_->takeWidget();
    if (strip && strip->parentWidget() != statsHolder_) statsHolder_->layout()->addWidget(strip);
    if (strip) strip->show();
    statsHolder_->setVisible(strip != nullptr);
    phoneStats_->hide();
}

void OrvikTableView::setNotice(const std::optional<QString>& notice) {
    // One step below the body text, in the muted colour.
    phoneNotice_->setVisible(notice.has_value() && !wide_);
    if (!notice) return;
    phoneNotice_->setText(*notice);
    phoneNotice_->setFont(foundation::orvikType(this).small().font());
    QPalette pal = phoneNotice_->palette();
    pal.setColor(QPalette::WindowText, foundation::compact(this).inkFaint);
    phoneNotice_->setPalette(pal);
}

void OrvikTableView::setPhoneSummary(QWidget* summary) {
    if (phoneSummary_ && phoneSummary_ != summary) phoneSummary_->deleteLater();
    phoneSummary_ = summary;
    if (summary && summary->parentWidget() != phoneSummarySlot_) phoneSummarySlot_->layout()->addWidget(summary);
    phoneSummarySlot_->setVisible(summary != nullptr);
}

void OrvikTableView::setHeaderView(QWidget* header) {
    // The one heading view moves to whichever layout shows.
    QWidget* slot = wide_ ? headerSlot_ : phoneHeadingSlot_;
    if (header && header->parentWidget() != slot) slot->layout()->addWidget(header);
    if (header) header->show();
    headerSlot_->setVisible(header != nullptr && wide_);
    phoneHeadingSlot_->setVisible(header != nullptr && !wide_);
}

void OrvikTableView::setBannerView(QWidget* banner) {
    if (banner && banner->parentWidget() != bannerSlot_) bannerSlot_->layout()->addWidget(banner);
    if (banner) banner->show();
    bannerSlot_->setVisible(banner != nullptr);
}

void OrvikTableView::setFoot(const QString& note, const QString& count) {
    const auto& t = foundation::compact(this);
    for (QLabel* l : {footNote_, footCount_}) {
        l->setFont(foundation::orvikType(this).px(11.5).font());
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, t.inkSoft);
        l->setPalette(pal);
    }
    footNote_->setText(note);
    footCount_->setText(count);
}

void OrvikTableView::showLoadFailed(std::function<void()> retry) {
    showPhone(false);
    setBody(failed_);
    setFooter(nullptr);
    if (auto* title = failed_->findChild<QLabel*>("table.loadFailed.title"))
        title->setText(orvik_ui::foundation::l10n(this).kitThisListCouldNotLoad());
    retry_->setLabel(orvik_ui::foundation::l10n(this).kitRetry());
    retry_->setOnPressed(std::move(retry));
}

void OrvikTableView::setPhoneEmpty(bool empty) {
    phoneList_->setVisible(!empty);
    phoneEmptySlot_->setVisible(empty);
    if (empty && empty_ && empty_->parentWidget() != phoneEmptySlot_) phoneEmptySlot_->layout()->addWidget(empty_);
    if (!empty && empty_ && empty_->parentWidget() == phoneEmptySlot_)
        emptyLayout_->insertWidget(1, empty_, 0, Qt::AlignHCenter);
}

void OrvikTableView::setPhoneLoading(bool loading) {
    phoneSkeleton_->setVisible(loading);
    if (loading) {
        phoneList_->hide();
        phoneEmptySlot_->hide();
        phoneMore_->hide();
        phoneMoreFailed_->hide();
        phoneBulkBar_->hide();
    }
}

void OrvikTableView::setPhoneMore(PhoneMore state, std::function<void()> retry) {
    phoneMore_->setVisible(state == PhoneMore::loading);
    phoneMoreFailed_->setVisible(state == PhoneMore::failed);
    phoneMoreRetry_->setLabel(orvik_ui::foundation::l10n(this).kitRetry());
    phoneMoreRetry_->setOnPressed(std::move(retry));
}

std::optional<double> OrvikTableView::phoneRemaining() {
    const QScrollBar* bar = phoneList_->verticalScrollBar();
    if (!phoneList_->isVisible() || phoneList_->viewport()->height() <= 0) return std::nullopt;
    // The list lays its items out lazily; the extent must reflect the rows it holds now.
    phoneList_->doItemsLayout();
    return static_cast<double>(bar->maximum() - bar->value());
}

}  // namespace orvik_ui::table
