#include "orvik_ui/l10n/status_badge.hpp"

#include "orvik_ui/foundation/localization.hpp"
#include "orvik_ui/foundation/scopes.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/l10n/status_labels.hpp"

#include <QEvent>
#include <QHBoxLayout>
#include <QRegularExpression>

namespace orvik_ui::l10n {

using compact::StateTag;
using compact::StateTone;

OrvikStatusBadge::OrvikStatusBadge(const QString& token, const QString& key, QWidget* parent)
    : QWidget(parent), token_(token) {
    setObjectName(key);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch(1);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    refresh();
    QPointer<OrvikStatusBadge> self(this);
    connect(&foundation::OrvikThemeHost::global(), &foundation::OrvikThemeHost::changed, this, [self] {
        if (self) self->refresh();
    });
}

StateTone OrvikStatusBadge::toneOf(const QString& token) {
    const QString t = token.trimmed().toLower();
    for (const char* up : {"active", "accepted", "complete", "completed", "fulfilled", "paid", "online", "received"})
        if (t == QLatin1String(up)) return StateTone::up;
    for (const char* pending : {"open", "sent", "pending", "awaiting"})
        if (t == QLatin1String(pending)) return StateTone::pending;
    if (t == QLatin1String("overdue")) return StateTone::down;
    return StateTone::muted;
}

QString OrvikStatusBadge::label(const QString& token) {
    static const QRegularExpression separators(QStringLiteral("[_-]+"));
    QString display = token.trimmed().replace(separators, QStringLiteral(" "));
    if (display.isEmpty()) return QStringLiteral("Unknown");
    const auto isWordChar = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
    for (qsizetype i = 0; i < display.size(); ++i)
        if (isWordChar(display[i]) && (i == 0 || !isWordChar(display[i - 1]))) display[i] = display[i].toUpper();
    return display;
}

QString OrvikStatusBadge::text() const { return tag_ ? tag_->text() : QString(); }

void OrvikStatusBadge::refresh() {
    const QString shown = statusLabel(foundation::l10n(this), label(token_));
    if (tag_ && tag_->text() == shown) return;
    // A state tag's text is fixed when it is made.
    delete tag_;
    tag_ = new StateTag(shown, {.tone = toneOf(token_)}, this);
    auto* row = qobject_cast<QHBoxLayout*>(layout());
    if (row) row->insertWidget(0, tag_, 0, Qt::AlignLeft | Qt::AlignVCenter);
    updateGeometry();
}

bool OrvikStatusBadge::event(QEvent* e) {
    // The language may come from a scope above: follow it when the badge moves or the scope changes.
    if (e->type() == QEvent::ParentChange || e->type() == foundation::kOrvikScopeChanged) refresh();
    return QWidget::event(e);
}

}  // namespace orvik_ui::l10n
