#include "backoffice/page_header/page_header.hpp"

#include "compact/compact_icon_button.hpp"
#include "compact/line_text.hpp"
#include "menu/orvik_menu.hpp"
#include "orvik_ui/compact/compact_chip.hpp"
#include "orvik_ui/foundation/breakpoint.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/localization.hpp"
#include "orvik_ui/foundation/scopes.hpp"
#include "orvik_ui/foundation/scroll_background.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/icons/icons.hpp"
#include "orvik_ui/layout/flow_wrap.hpp"
#include "shell/page_chrome.hpp"
#include "orvik_ui/shell/page_header_claim.hpp"
#include "orvik_ui/shell/route_scope.hpp"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace orvik_ui::backoffice {

using chrome_actions::OrvikChromeAction;
using chrome_actions::OrvikChromeLift;
using foundation::compact;
using foundation::orvikType;
using menu::OrvikMenu;
using shell::OrvikPageChrome;
using shell::OrvikPageHeaderClaim;
using shell::OrvikRouteScope;

namespace {

class PageHeaderDot : public QWidget {
  public:
    explicit PageHeaderDot(QColor color) : color_(color) { setFixedSize(7, 7); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(color_);
        p.drawEllipse(QRectF(rect()));
    }

  private:
    QColor color_;
};

// A view that the chrome can show instead of the page: a describable action or a plain menu.
bool pageHeaderLiftable(const QWidget* view) { return OrvikChromeAction::describe(view).has_value(); }

}  // namespace

OrvikPageHeader::OrvikPageHeader(OrvikPageHeaderOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(options_.padding.value_or(QMargins()));
    outer->setSpacing(0);
    actionsHolder_ = new QWidget(this);
    actionsHolder_->hide();
    for (QWidget* a : options_.actions) a->setParent(actionsHolder_);
    if (options_.menu) options_.menu->setParent(actionsHolder_);

    inPage_ = new QWidget;
    auto* column = new QVBoxLayout(inPage_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    row_ = new QWidget;
    auto* row = new QHBoxLayout(row_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    if (options_.onBack) {
        back_ = new compact::CompactIconButton(icons::chevronLeft, orvik_ui::foundation::l10n(this).kitBack(),
                                               options_.onBack, false, false, 44);
        back_->setObjectName(QStringLiteral("orvik.pageHeader.back"));
        row->addWidget(back_);
        row->addSpacing(12);
    }
    if (options_.leading) {
        row->addWidget(options_.leading);
        row->addSpacing(12);
    }
    auto* heading = new QWidget;
    auto* headingColumn = new QVBoxLayout(heading);
    headingColumn->setContentsMargins(0, 0, 0, 0);
    headingColumn->setSpacing(1);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(10);
    auto* title = new compact::OrvikLineText(options_.title, [](const QWidget* w) {
        return orvikType(w).px(17).withWeight(600).withLetterSpacing(-0.17).withColor(compact(w).ink);
    });
    title->setObjectName(QStringLiteral("page.title"));
    titleRow->addWidget(title, 0);
    if (options_.tag) titleRow->addWidget(options_.tag, 0);
    titleRow->addStretch(1);
    headingColumn->addLayout(titleRow);
    if (options_.subtitle || options_.meta) {
        auto* subRow = new QHBoxLayout;
        subRow->setSpacing(0);
        if (options_.meta) {
            subRow->addWidget(options_.meta);
            if (options_.subtitle)
                subRow->addWidget(new compact::OrvikLineText(QStringLiteral(" · "), [](const QWidget* w) {
                    return orvikType(w).px(12.5).withColor(compact(w).inkSoft);
                }));
        }
        if (options_.statusColor) {
            subRow->addWidget(new PageHeaderDot(*options_.statusColor));
            subRow->addSpacing(7);
        }
        if (options_.subtitle) {
            auto* sub = new compact::OrvikLineText(*options_.subtitle, [](const QWidget* w) {
                return orvikType(w).px(foundation::isCompact(w) ? 11.5 : 12.5).withColor(compact(w).inkSoft);
            });
            sub->setObjectName(QStringLiteral("page.subtitle"));
            subRow->addWidget(sub, 1);
        }
        headingColumn->addLayout(subRow);
    }
    row->addWidget(heading, 1);
    column->addWidget(row_);
    outer->addWidget(inPage_);

    liftedBox_ = new QWidget;
    liftedBox_->setObjectName(QStringLiteral("orvik.pageHeader.lifted"));
    auto* liftedLayout = new QHBoxLayout(liftedBox_);
    liftedLayout->setContentsMargins(0, 0, 0, 0);
    liftedBox_->hide();
    outer->addWidget(liftedBox_);
    showInPage();
    foundation::watchOrvikTheme(this);
}

OrvikPageHeader::~OrvikPageHeader() { letGo(); }

OrvikPhoneRecordScope::OrvikPhoneRecordScope(QWidget* child, QWidget* parent) : QWidget(parent) {
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    if (child) l->addWidget(child);
}

bool OrvikPhoneRecordScope::has(const QWidget* widget) {
    for (QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget())
        if (qobject_cast<OrvikPhoneRecordScope*>(w)) return true;
    return false;
}

bool OrvikPageHeader::mayLift() const {
    if (options_.chrome != OrvikHeaderChrome::automatic) return false;
    const OrvikPageChrome* chrome = OrvikPageChrome::maybeOf(this);
    if (!chrome || !chrome->liftHeaders()) return false;
    const OrvikRouteScope* route = OrvikRouteScope::of(this);
    if (route && route->kind() != shell::OrvikRouteKind::page) return false;
    if (foundation::isCompact(this) || foundation::OrvikOnSurface::of(this)) return false;
    if (options_.leading || options_.meta || options_.subtitleMaxLines != 1) return false;
    const QMargins pad = options_.padding.value_or(QMargins());
    return width() - pad.left() - pad.right() >= 600;
}

void OrvikPageHeader::letGo() {
    if (!held_) return;
    QPointer<OrvikPageHeaderClaim> claim = held_;
    held_ = nullptr;
    claim->unreserve(this);
    // Released a turn later, so a header that takes over in the same turn never leaves the
    // slot blank in between.
    const void* self = this;
    QTimer::singleShot(0, claim, [claim, self] {
        if (claim) claim->release(self);
    });
}

void OrvikPageHeader::connectScopes() {
    OrvikRouteScope* route = OrvikRouteScope::of(this);
    if (route == route_) return;
    if (route_) disconnect(route_, nullptr, this, nullptr);
    route_ = route;
    if (route_) connect(route_, &OrvikRouteScope::currentChanged, this, &OrvikPageHeader::refresh);
}

void OrvikPageHeader::refresh() {
    if (refreshing_) return;
    refreshing_ = true;
    connectScopes();
    bool lifts = false;
    if (mayLift()) {
        OrvikPageHeaderClaim* claim = OrvikPageChrome::maybeOf(this)->claim();
        if (claim != held_) letGo();
        const OrvikRouteScope* route = route_;
        if (route && !route->isCurrent() && held_ == claim) {
            lifts = true;  // a covered page keeps its place in the chrome
        } else if (claim->reserve(this, route)) {
            held_ = claim;
            lifts = true;
        }
    }
    if (!lifts) letGo();
    if (back_) back_->setVisible(!OrvikPhoneRecordScope::has(this));
    const bool phone = width() < 600;
    if (lifts != lifted_ || phone != phone_) {
        lifted_ = lifts;
        phone_ = phone;
        if (lifted_)
            showLifted();
        else
            showInPage();
    }
    if (lifted_ && (!route_ || route_->isCurrent())) schedulePublish();
    refreshing_ = false;
}

void OrvikPageHeader::schedulePublish() {
    if (publishPending_) return;
    publishPending_ = true;
    QPointer<OrvikPageHeaderClaim> claim = held_;
    QTimer::singleShot(0, this, [this, claim] {
        publishPending_ = false;
        if (claim && held_ == claim && lifted_) claim->publish(this, currentLift());
    });
}

OrvikChromeLift OrvikPageHeader::currentLift() const {
    OrvikChromeLift lift{.title = options_.title,
                         .subtitle = options_.subtitle,
                         .statusColor = options_.statusColor,
                         .tag = options_.tag,
                         .onBack = options_.onBack};
    for (QWidget* a : options_.actions)
        if (auto d = OrvikChromeAction::describe(a)) lift.actions.push_back(*d);
    if (auto* m = qobject_cast<const OrvikMenu*>(options_.menu); m && !m->searchable()) {
        lift.moreItems = m->items();
        lift.moreKey = m->trigger()->objectName().isEmpty() ? m->objectName() : m->trigger()->objectName();
    }
    return lift;
}

void OrvikPageHeader::placeActions(const std::vector<QWidget*>& views, bool phone) {
    if (actionsBlock_) {
        for (QWidget* v : views) v->setParent(actionsHolder_);
        for (QWidget* a : options_.actions) a->setParent(actionsHolder_);
        if (options_.menu) options_.menu->setParent(actionsHolder_);
        delete actionsBlock_;
        actionsBlock_ = nullptr;
    }
    if (views.empty()) return;
    QWidget* block;
    if (phone) {
        // One sideways-scrolling row on phones.
        auto* row = new QWidget;
        auto* rl = new QHBoxLayout(row);
        rl->setContentsMargins(0, 0, 0, 0);
        rl->setSpacing(8);
        for (QWidget* v : views) rl->addWidget(v);
        rl->addStretch(1);
        row->setMinimumWidth(row->sizeHint().width());  // the row scrolls rather than squeezing its chips
        auto* scroll = new QScrollArea;
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidgetResizable(true);
        foundation::clearScrollBackground(scroll);
        scroll->setWidget(row);
        scroll->setFixedHeight(row->sizeHint().height());
        block = scroll;
    } else {
        block = new layout::OrvikWrap(views, {.spacing = 8, .runSpacing = 8, .alignment = layout::OrvikWrapAlign::end});
    }
    for (QWidget* v : views) v->show();
    actionsBlock_ = new compact::CompactChipButtons(block);
    actionsBlock_->setObjectName(QStringLiteral("orvik.pageHeader.actions"));
}

void OrvikPageHeader::showInPage() {
    liftedBox_->hide();
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    layout()->setContentsMargins(options_.padding.value_or(QMargins()));
    if (back_) back_->setVisible(!OrvikPhoneRecordScope::has(this));
    std::vector<QWidget*> views = options_.actions;
    placeActions(views, phone_);
    auto* row = static_cast<QHBoxLayout*>(row_->layout());
    if (options_.menu) {
        row->removeWidget(options_.menu);
        options_.menu->setParent(nullptr);
    }
    if (actionsBlock_) {
        if (phone_) {
            static_cast<QVBoxLayout*>(inPage_->layout())->addWidget(actionsBlock_);
        } else {
            row->addSpacing(16);
            row->addWidget(actionsBlock_, 0);
        }
    }
    if (options_.menu) {
        row->addSpacing(8);
        row->addWidget(options_.menu);
        options_.menu->show();
    }
    inPage_->show();
    resizeActions();
}

void OrvikPageHeader::showLifted() {
    inPage_->hide();
    std::vector<QWidget*> staying;
    for (QWidget* a : options_.actions)
        if (!pageHeaderLiftable(a)) staying.push_back(a);
    auto* menu = qobject_cast<OrvikMenu*>(options_.menu);
    if (options_.menu && !(menu && !menu->searchable())) staying.push_back(options_.menu);
    for (QWidget* a : options_.actions) a->setParent(actionsHolder_);
    if (options_.menu) options_.menu->setParent(actionsHolder_);
    placeActions(staying, false);
    if (actionsBlock_) {
        liftedBox_->layout()->addWidget(actionsBlock_);
        layout()->setContentsMargins(options_.padding.value_or(QMargins()));
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
    } else {
        // Nothing stays in the page: an empty box without padding.
        layout()->setContentsMargins(0, 0, 0, 0);
        setFixedHeight(0);
    }
    liftedBox_->show();
}

void OrvikPageHeader::resizeActions() {
    if (!actionsBlock_ || lifted_ || phone_) return;
    const QMargins pad = options_.padding.value_or(QMargins());
    actionsBlock_->setMaximumWidth(int(options_.actionsWidthFactor * (width() - pad.left() - pad.right())));
}

bool OrvikPageHeader::event(QEvent* e) {
    switch (e->type()) {
        case QEvent::Show:
        case QEvent::ParentChange:
            QTimer::singleShot(0, this, &OrvikPageHeader::refresh);
            break;
        default:
            if (e->type() == foundation::kOrvikScopeChanged) QTimer::singleShot(0, this, &OrvikPageHeader::refresh);
            break;
    }
    return QWidget::event(e);
}

void OrvikPageHeader::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    refresh();
    resizeActions();
}

}  // namespace orvik_ui::backoffice
