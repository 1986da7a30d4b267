#include "orvik_ui/page_shell/page_shell.hpp"

#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/text_paint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/page_shell/shell_header.hpp"
#include "shell/page_chrome.hpp"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace orvik_ui::page_shell {

using foundation::compact;

namespace {
foundation::OrvikTextStyle statusLineStyle(const QWidget* w) {
    return foundation::orvikType(w).px(13).withWeight(600).withColor(compact(w).ink);
}
}  // namespace

OrvikStatusLine::OrvikStatusLine(const QString& title, QWidget* parent) : QWidget(parent), title_(title) {
    setObjectName(QStringLiteral("page.statusLine"));
    setAccessibleName(title);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    foundation::watchOrvikTheme(this);
}

QStringList OrvikStatusLine::linesAt(int width) const {
    const double room = std::max(0, width - 32);
    if (width < 600) return foundation::wrapTextLines(title_, statusLineStyle(this).font(), room);
    return {foundation::elideText(title_, statusLineStyle(this), room)};
}

QStringList OrvikStatusLine::shownLines() const { return linesAt(width()); }

int OrvikStatusLine::heightForWidth(int width) const {
    const QStringList lines = linesAt(width);
    const double line = statusLineStyle(this).lineHeight();
    const double h = width < 600 ? lines.size() * line + 12 : line;
    return std::max(32, int(std::ceil(h)));
}

QSize OrvikStatusLine::sizeHint() const { return QSize(600, heightForWidth(width() > 0 ? width() : 600)); }

void OrvikStatusLine::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), foundation::orvik(this).colors.background);
    const QStringList lines = shownLines();
    const double line = statusLineStyle(this).lineHeight();
    double y = (height() - lines.size() * line) / 2;
    for (const QString& l : lines) {
        foundation::paintTextIn(p, QRectF(16, y, width() - 32, line), Qt::AlignLeft | Qt::AlignVCenter, l,
                                statusLineStyle(this), false);
        y += line;
    }
}

OrvikPageShell::OrvikPageShell(const QString& title, QWidget* body, QWidget* parent) : QWidget(parent), title_(title) {
    setObjectName(QStringLiteral("page.shell"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (body) column->addWidget(body, 1);
    foundation::watchOrvikTheme(this);
}

bool OrvikPageShell::inPageShell(const QWidget* widget) {
    for (QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget())
        if (qobject_cast<OrvikPageShell*>(w)) return true;
    return false;
}

void OrvikPageShell::build() {
    if (built_) return;
    built_ = true;
    // Decided once it sits in its tree: nested or outside the app shell, a status line.
    if (inPageShell(this) || !shell::OrvikPageChrome::maybeOf(this))
        top_ = new OrvikStatusLine(title_);
    else
        top_ = new OrvikShellHeader({.subtitle = title_, .padding = QMargins(12, 8, 20, 10)});
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, top_);
}

bool OrvikPageShell::event(QEvent* e) {
    if (e->type() == QEvent::Polish || e->type() == QEvent::Show) build();
    return QWidget::event(e);
}

void OrvikPageShell::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), foundation::orvik(this).colors.background);
}

}  // namespace orvik_ui::page_shell
