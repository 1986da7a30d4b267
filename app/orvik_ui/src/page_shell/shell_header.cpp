#include "orvik_ui/page_shell/shell_header.hpp"

#include "backoffice/page_header/page_header.hpp"
#include "orvik_ui/chrome_actions/chrome_action.hpp"
#include "orvik_ui/compact/compact_chip.hpp"
#include "orvik_ui/foundation/breakpoint.hpp"
#include "orvik_ui/layout/flow_wrap.hpp"
#include "shell/page_chrome.hpp"
#include "orvik_ui/shell/page_header_claim.hpp"
#include "orvik_ui/shell/route_scope.hpp"

#include <QEvent>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace orvik_ui::page_shell {

using chrome_actions::OrvikChromeAction;
using chrome_actions::OrvikChromeLift;
using shell::OrvikPageChrome;
using shell::OrvikPageHeaderClaim;
using shell::OrvikRouteScope;

OrvikShellHeader::OrvikShellHeader(OrvikShellHeaderOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    setObjectName(QStringLiteral("page.header"));
    holder_ = new QWidget(this);
    holder_->hide();
    for (QWidget* a : options_.actions) a->setParent(holder_);
    for (QWidget* a : options_.inPageActions) a->setParent(holder_);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    setFixedHeight(0);
}

OrvikShellHeader::~OrvikShellHeader() { release(); }

void OrvikShellHeader::release() {
    if (!held_) return;
    QPointer<OrvikPageHeaderClaim> claim = held_;
    held_ = nullptr;
    claim->unreserve(this);
    const void* self = this;
    QTimer::singleShot(0, claim, [claim, self] {
        if (claim) claim->release(self);
    });
}

void OrvikShellHeader::refresh() {
    if (refreshing_) return;
    refreshing_ = true;
    OrvikRouteScope* route = OrvikRouteScope::of(this);
    if (route != route_) {
        if (route_) disconnect(route_, nullptr, this, nullptr);
        route_ = route;
        if (route_) connect(route_, &OrvikRouteScope::currentChanged, this, &OrvikShellHeader::refresh);
    }
    OrvikPageChrome* chrome = OrvikPageChrome::maybeOf(this);
    std::vector<QWidget*> inPage = options_.inPageActions;
    std::vector<QWidget*> fallbackActions = options_.inPageActions;
    for (QWidget* a : options_.actions) fallbackActions.push_back(a);
    if (!chrome) {
        release();
        show(Form::fallback, options_.title, fallbackActions);
        refreshing_ = false;
        return;
    }
    OrvikPageHeaderClaim* claim = chrome->claim();
    if (claim != held_) release();
    const bool keep = route_ && !route_->isCurrent() && held_ == claim;
    if (!keep && !claim->reserve(this, route_)) {
        release();
        if (foundation::isCompact(this))
            show(Form::empty, std::nullopt, {});
        else
            show(Form::fallback, options_.title ? options_.title : std::optional<QString>(chrome->title()),
                 fallbackActions);
        refreshing_ = false;
        return;
    }
    held_ = claim;
    OrvikChromeLift lift{.title = options_.title,
                         .subtitle = options_.subtitle,
                         .statusColor = options_.statusColor,
                         .onBack = options_.onBack};
    std::vector<QWidget*> staying;
    for (QWidget* a : options_.actions) {
        if (auto d = OrvikChromeAction::describe(a))
            lift.actions.push_back(*d);
        else
            staying.push_back(a);
    }
    for (QWidget* a : staying) inPage.push_back(a);
    if (!keep && !publishPending_) {
        publishPending_ = true;
        QPointer<OrvikPageHeaderClaim> target = claim;
        QTimer::singleShot(0, this, [this, target, lift] {
            publishPending_ = false;
            if (target && held_ == target) target->publish(this, lift);
        });
    }
    show(foundation::isCompact(this) || inPage.empty() ? Form::empty : Form::actions, std::nullopt, inPage);
    refreshing_ = false;
}

void OrvikShellHeader::show(Form form, const std::optional<QString>& fallbackTitle,
                            const std::vector<QWidget*>& inPage) {
    const QString title = fallbackTitle.value_or(QString());
    if (form == Form::fallback && !fallbackTitle && !options_.onBack && inPage.empty()) form = Form::empty;
    if (content_ && form == form_ && title == shownFallbackTitle_) return;
    // Take the action views back before the old content goes.
    for (QWidget* a : options_.actions) a->setParent(holder_);
    for (QWidget* a : options_.inPageActions) a->setParent(holder_);
    if (content_) {
        layout()->removeWidget(content_);
        delete content_;
        content_ = nullptr;
    }
    form_ = form;
    shownFallbackTitle_ = title;
    if (form == Form::empty) {
        setFixedHeight(0);
        return;
    }
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    content_ = new QWidget;
    auto* box = new QHBoxLayout(content_);
    box->setContentsMargins(options_.padding);
    content_->setMinimumHeight(44 + options_.padding.top() + options_.padding.bottom());
    if (form == Form::actions) {
        auto* wrap =
            new layout::OrvikWrap(inPage, {.spacing = 8, .runSpacing = 8, .alignment = layout::OrvikWrapAlign::end});
        for (QWidget* a : inPage) a->show();
        auto* scope = new compact::CompactChipButtons(wrap);
        scope->setObjectName(QStringLiteral("orvik.pageHeader.actions"));
        box->addWidget(scope, 1, Qt::AlignVCenter);
    } else {
        box->addWidget(new backoffice::OrvikPageHeader({.title = title,
                                                        .subtitle = options_.subtitle,
                                                        .statusColor = options_.statusColor,
                                                        .onBack = options_.onBack,
                                                        .actions = inPage,
                                                        .actionsWidthFactor = options_.actionsWidthFactor,
                                                        .chrome = backoffice::OrvikHeaderChrome::inPage}),
                       1, Qt::AlignVCenter);
    }
    layout()->addWidget(content_);
}

bool OrvikShellHeader::event(QEvent* e) {
    if (e->type() == QEvent::Show || e->type() == QEvent::ParentChange)
        QTimer::singleShot(0, this, &OrvikShellHeader::refresh);
    return QWidget::event(e);
}

void OrvikShellHeader::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    refresh();
}

}  // namespace orvik_ui::page_shell
