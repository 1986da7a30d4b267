#include "orvik_ui/kit/kit_text_field.hpp"

#include "orvik_ui/foundation/theme_host.hpp"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>

namespace orvik_ui::kit {

using foundation::KitTheme;
using foundation::orvik;
using foundation::watchOrvikTheme;

KitTextField::KitTextField(QWidget* parent) : QWidget(parent), editor_(new QLineEdit(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(8);
    editor_->setFrame(false);
    editor_->setAttribute(Qt::WA_MacShowFocusRect, false);
    editor_->installEventFilter(this);
    row->addWidget(editor_, 1);
    setFocusProxy(editor_);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(static_cast<int>(fieldHeight()));
    watchOrvikTheme(this);
}

void KitTextField::setHint(const QString& hint) {
    editor_->setPlaceholderText(hint);
    if (accessibleName().isEmpty()) editor_->setAccessibleName(hint);
}

void KitTextField::setLeading(QWidget* leading) { static_cast<QHBoxLayout*>(layout())->insertWidget(0, leading); }

void KitTextField::setFieldSize(KitFieldSize s) {
    size_ = s;
    setFixedHeight(static_cast<int>(fieldHeight()));
}

void KitTextField::setFill(std::function<QColor()> fill) {
    fill_ = std::move(fill);
    update();
}

double KitTextField::fieldHeight() const { return size_ == KitFieldSize::small ? 34 : 40; }

QSize KitTextField::sizeHint() const { return QSize(200, static_cast<int>(fieldHeight())); }

bool KitTextField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editor_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) update();
    return QWidget::eventFilter(watched, event);
}

void KitTextField::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const KitTheme& k = orvik(this);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath path;
    path.addRoundedRect(box, k.radii[1], k.radii[1]);
    const QColor fill = fill_ ? fill_() : k.colors.background;
    p.fillPath(path, fill);
    p.strokePath(path, QPen(editor_->hasFocus() ? k.colors.ring : k.colors.input, editor_->hasFocus() ? 2 : 1));
    // The editor draws on the field's own fill in the kit's text colours.
    QPalette pal = editor_->palette();
    pal.setColor(QPalette::Base, fill);
    pal.setColor(QPalette::Text, k.colors.foreground);
    pal.setColor(QPalette::PlaceholderText, k.colors.mutedForeground);
    if (pal != editor_->palette()) editor_->setPalette(pal);
    const QFont f = k.textStyles[1].font();
    if (f != editor_->font()) editor_->setFont(f);
}

}  // namespace orvik_ui::kit
