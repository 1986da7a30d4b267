#include "orvik_ui/shell_layout/shell_layout.hpp"

#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/scopes.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "shell/page_chrome.hpp"
#include "orvik_ui/shell/page_header_claim.hpp"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace orvik_ui::shell_layout {

namespace {

shell::OrvikPageHeaderClaim* shellLayoutClaim(const QWidget* w) {
    shell::OrvikPageChrome* chrome = shell::OrvikPageChrome::maybeOf(w);
    return chrome ? chrome->claim() : nullptr;
}

// A part of the other arrangement: kept, never shown.
void shellLayoutPark(QWidget* owner, QWidget*& part) {
    if (!part) return;
    part->setParent(owner);
    part->hide();
    part = nullptr;
}

// The phone page area: the page fills it; the navigation lies over its bottom edge.
class ShellPhonePage : public QWidget {
  public:
    ShellPhonePage(QWidget* page, QWidget* nav) : page_(page), nav_(nav) {
        setObjectName(QStringLiteral("app-shell.phone-page"));
        if (page_) page_->setParent(this);
        if (nav_) nav_->setParent(this);
    }

  protected:
    void resizeEvent(QResizeEvent*) override {
        if (page_) page_->setGeometry(rect());
        if (nav_) {
            const int h = nav_->sizeHint().height();
            nav_->setGeometry(0, height() - h, width(), h);
            nav_->raise();
        }
    }

  private:
    QWidget* page_;
    QWidget* nav_;
};

}  // namespace

OrvikShellLayout::OrvikShellLayout(OrvikShellLayoutOptions options, QWidget* parent)
    : QWidget(parent), options_(options) {
    if (!options_.phone) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        if (options_.menu) row->addWidget(options_.menu);
        auto* column = new QVBoxLayout;
        column->setSpacing(0);
        for (QWidget* w : {options_.chromeBar, options_.offlineBar, options_.tabBar})
            if (w) column->addWidget(w);
        if (options_.page) column->addWidget(options_.page, 1);
        if (options_.statusBar) column->addWidget(options_.statusBar);
        row->addLayout(column, 1);
        // Parts of the other arrangement are not shown.
        shellLayoutPark(this, options_.bottomNav);
    } else {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        if (options_.chromeBar) column->addWidget(options_.chromeBar);
        if (options_.offlineBar) column->addWidget(options_.offlineBar);
        phonePage_ = new ShellPhonePage(options_.page, options_.bottomNav);
        column->addWidget(phonePage_, 1);
        for (QWidget** w : {&options_.menu, &options_.tabBar, &options_.statusBar}) shellLayoutPark(this, *w);
    }
    foundation::watchOrvikTheme(this);
    attach();
}

bool OrvikShellLayout::barsClaimed() const { return options_.phone && claim_ && claim_->phoneBarsClaimed(); }

void OrvikShellLayout::attach() {
    shell::OrvikPageHeaderClaim* claim = options_.phone ? shellLayoutClaim(this) : nullptr;
    if (claim != claim_) {
        if (claim_) disconnect(claim_, nullptr, this, nullptr);
        claim_ = claim;
        if (claim_) connect(claim_, &shell::OrvikPageHeaderClaim::changed, this, &OrvikShellLayout::apply);
    }
    apply();
}

void OrvikShellLayout::apply() {
    if (!options_.phone) return;
    const bool claimed = barsClaimed();
    if (options_.chromeBar) options_.chromeBar->setVisible(!claimed);
    if (options_.bottomNav) options_.bottomNav->setVisible(!claimed);
}

bool OrvikShellLayout::event(QEvent* e) {
    if (e->type() == QEvent::ParentChange || e->type() == QEvent::Show) attach();
    return QWidget::event(e);
}

void OrvikShellLayout::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), foundation::compact(this).canvas);
}

OrvikDockInset::OrvikDockInset(QWidget* child, QWidget* parent) : QWidget(parent) {
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    if (child) l->addWidget(child);
    attach();
}

double OrvikDockInset::inset() const { return property("orvikBottomInset").toDouble(); }

double OrvikDockInset::of(const QWidget* widget) {
    return foundation::inheritedValue(widget, "orvikBottomInset").toDouble();
}

void OrvikDockInset::attach() {
    shell::OrvikPageHeaderClaim* claim = shellLayoutClaim(this);
    if (claim != claim_) {
        if (claim_) disconnect(claim_, nullptr, this, nullptr);
        claim_ = claim;
        if (claim_) connect(claim_, &shell::OrvikPageHeaderClaim::changed, this, &OrvikDockInset::apply);
    }
    apply();
}

void OrvikDockInset::apply() {
    const double inset = claim_ && claim_->phoneBarsClaimed() ? 0 : kInset;
    if (property("orvikBottomInset").isValid() && inset == this->inset()) return;
    setProperty("orvikBottomInset", inset);
    for (QWidget* w : findChildren<QWidget*>()) {
        QEvent e(foundation::kOrvikScopeChanged);
        QCoreApplication::sendEvent(w, &e);
    }
}

bool OrvikDockInset::event(QEvent* e) {
    if (e->type() == QEvent::ParentChange || e->type() == QEvent::Show) attach();
    return QWidget::event(e);
}

}  // namespace orvik_ui::shell_layout
