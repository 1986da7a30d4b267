#include "orvik_ui/table/table_columns_panel.hpp"

#include "orvik_ui/form_overlay/modal_route.hpp"
#include "kit/kit_popover.hpp"
#include "orvik_ui/form_overlay/orvik_modal.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/fonts.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/icons/icons.hpp"
#include "orvik_ui/table/table_controls.hpp"
#include "orvik_ui/table/table_icons.hpp"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace orvik_ui::table {

namespace {

QFont chooserIconFont(double px) {
    QFont f(foundation::kLucideFamily);
    f.setPointSizeF(foundation::pointsForLogicalPixels(px));
    return f;
}

void chooserInk(QWidget* w, const QColor& color) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, color);
    w->setPalette(pal);
}

// The chooser's reset: an underlined text in a 24-high tappable area.
class ChooserTextLink : public QLabel {
  public:
    ChooserTextLink(const QString& text, std::function<void()> onTap, QWidget* parent)
        : QLabel(text, parent), onTap_(std::move(onTap)) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setFixedHeight(24);
        QFont f = foundation::orvikType(this).px(12.5).withWeight(500).font();
        f.setUnderline(true);
        setFont(f);
    }

  protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onTap_) onTap_();
    }
    void keyPressEvent(QKeyEvent* e) override {
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Space) && onTap_) return onTap_();
        QLabel::keyPressEvent(e);
    }

  private:
    std::function<void()> onTap_;
};

}  // namespace

// One shown column: handle (or lock), label, switch. Dragging starts at once on the handle.
class OrvikColumnsChooserRow : public QWidget {
  public:
    OrvikColumnsChooserRow(OrvikTableColumnsChooser* chooser, int index, const OrvikColumnChoice& c, double height)
        : QWidget(chooser->rows_), chooser_(chooser), index_(index) {
        setObjectName("table.columns.row." + c.id);
        setFixedHeight(static_cast<int>(height));
        auto* line = new QHBoxLayout(this);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(8);
        handle_ = new QLabel(QString::fromUcs4(c.locked ? &icons::lock : &icons::grip, 1), this);
        handle_->setObjectName((c.locked ? "table.columns.lock." : "table.columns.handle.") + c.id);
        handle_->setFont(chooserIconFont(14));
        handle_->setFixedWidth(18);
        handle_->setAlignment(Qt::AlignCenter);
        chooserInk(handle_, foundation::compact(chooser).inkFaint);
        if (!c.locked) {
            handle_->setCursor(Qt::OpenHandCursor);
            handle_->setFocusPolicy(Qt::StrongFocus);
            handle_->setAccessibleName(c.label);
            handle_->installEventFilter(this);
        }
        line->addWidget(handle_);
        auto* label = new QLabel(this);
        label->setFont(foundation::orvikType(this).px(13).withWeight(500).font());
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        label->setText(c.label);
        label->setToolTip(c.label);
        chooserInk(label, foundation::compact(chooser).ink);
        line->addWidget(label, 1);
        std::function<void()> hide;
        if (!c.locked)
            hide = [chooser, id = c.id] {
                if (chooser->state_.onHide) chooser->state_.onHide(id);
            };
        auto* toggle = new OrvikChooserSwitch(c.label, hide, height > 36, this);
        toggle->setObjectName("table.columns.toggle." + c.id);
        line->addWidget(toggle);
    }
    int index() const { return index_; }

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o != handle_) return false;
        switch (e->type()) {
            case QEvent::MouseButtonPress: {
                auto* m = static_cast<QMouseEvent*>(e);
                if (m->button() != Qt::LeftButton) return false;
                dragging_ = true;
                grabY_ = static_cast<int>(m->globalPosition().y()) - mapToGlobal(QPoint(0, 0)).y();
                handle_->setCursor(Qt::ClosedHandCursor);
                raise();
                return true;
            }
            case QEvent::MouseMove: {
                if (!dragging_) return false;
                const int y = static_cast<int>(static_cast<QMouseEvent*>(e)->globalPosition().y());
                move(x(), parentWidget()->mapFromGlobal(QPoint(0, y - grabY_)).y());
                chooser_->dragMoved(this, y);
                return true;
            }
            case QEvent::MouseButtonRelease: {
                if (!dragging_) return false;
                dragging_ = false;
                handle_->setCursor(Qt::OpenHandCursor);
                chooser_->dragEnded(this, static_cast<int>(static_cast<QMouseEvent*>(e)->globalPosition().y()));
                return true;
            }
            case QEvent::KeyPress: {
                auto* k = static_cast<QKeyEvent*>(e);
                if (!(k->modifiers() & Qt::AltModifier)) return false;
                if (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) {
                    chooser_->moveBy(index_, k->key() == Qt::Key_Up ? -1 : 1);
                    return true;
                }
                return false;
            }
            default:
                return false;
        }
    }

  private:
    OrvikTableColumnsChooser* chooser_;
    int index_;
    QLabel* handle_;
    bool dragging_ = false;
    int grabY_ = 0;
};

OrvikTableColumnsChooser::OrvikTableColumnsChooser(OrvikTableColumnsChooserState state, QWidget* parent)
    : QWidget(parent), state_(std::move(state)) {
    setObjectName("table.columns.chooser");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->setSpacing(8);
    auto* head = new QHBoxLayout;
    title_ = new QLabel(this);
    title_->setFont(foundation::orvikType(this).px(14).withWeight(600).font());
    head->addWidget(title_, 1);
    auto* reset = new ChooserTextLink(
        state_.resetText,
        [this] {
            if (state_.onReset) state_.onReset();
        },
        this);
    reset->setObjectName("table.columns.reset");
    head->addWidget(reset);
    outer->addLayout(head);
    shownCaption_ = new QLabel(this);
    shownCaption_->setObjectName("table.columns.shownCaption");
    outer->addWidget(shownCaption_);
    rows_ = new QWidget(this);
    rowsLayout_ = new QVBoxLayout(rows_);
    rowsLayout_->setContentsMargins(0, 0, 0, 0);
    rowsLayout_->setSpacing(2);
    outer->addWidget(rows_);
    hiddenCaption_ = new QLabel(this);
    hiddenCaption_->setObjectName("table.columns.hiddenCaption");
    outer->addWidget(hiddenCaption_);
    chips_ = new QWidget(this);
    auto* flow = new QHBoxLayout(chips_);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->setSpacing(6);
    flow->setAlignment(Qt::AlignLeft);
    outer->addWidget(chips_);
    dropLine_ = new QWidget(rows_);
    dropLine_->setFixedHeight(2);
    dropLine_->setAutoFillBackground(true);
    dropLine_->hide();
    for (QLabel* caption : {shownCaption_, hiddenCaption_})
        caption->setFont(foundation::orvikType(this).px(11).withWeight(600).withLetterSpacing(0.8).font());
    rebuild();
}

void OrvikTableColumnsChooser::setState(OrvikTableColumnsChooserState state) {
    state_ = std::move(state);
    // A row may be rebuilding from its own event: let the event finish first.
    QPointer<OrvikTableColumnsChooser> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self) self->rebuild();
    });
}

void OrvikTableColumnsChooser::rebuild() {
    const auto& t = foundation::compact(this);
    title_->setText(state_.title);
    chooserInk(title_, t.ink);
    shownCaption_->setText(state_.shownCaption.toUpper() + QStringLiteral("  ") + QString::number(state_.shown.size()));
    hiddenCaption_->setText(state_.hiddenCaption.toUpper() + QStringLiteral("  ") +
                            QString::number(state_.hidden.size()));
    for (QLabel* caption : {shownCaption_, hiddenCaption_}) chooserInk(caption, t.inkFaint);
    while (QLayoutItem* item = rowsLayout_->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->setObjectName(QString());
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    while (QLayoutItem* item = chips_->layout()->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->setObjectName(QString());
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    for (size_t i = 0; i < state_.shown.size(); ++i) {
        auto* row = new OrvikColumnsChooserRow(this, static_cast<int>(i), state_.shown[i], state_.rowHeight);
        rowsLayout_->addWidget(row);
        row->show();
        if (static_cast<int>(i) == refocus_)
            if (auto* handle = row->findChild<QLabel*>("table.columns.handle." + state_.shown[i].id))
                handle->setFocus(Qt::OtherFocusReason);
    }
    refocus_ = -1;
    const bool large = state_.rowHeight > 36;
    for (const auto& c : state_.hidden) {
        auto* chip = new OrvikTableChip("table.columns.show." + c.id,
                                        {.text = c.label,
                                         .icon = orvik_ui::icons::plus,
                                         .height = large ? state_.rowHeight : 28,
                                         .onTap =
                                             [this, id = c.id] {
                                                 if (state_.onShow) state_.onShow(id);
                                             }},
                                        chips_);
        chips_->layout()->addWidget(chip);
        chip->show();
    }
    hiddenCaption_->setVisible(!state_.hidden.empty());
    chips_->setVisible(!state_.hidden.empty());
    QPalette pal = dropLine_->palette();
    pal.setColor(QPalette::Window, t.accent);
    dropLine_->setPalette(pal);
    if (layout()) layout()->activate();
    adjustSize();
}

int OrvikTableColumnsChooser::dropIndex(int globalY) const {
    // The entry lands at the slot whose middle the pointer passed last.
    const int n = static_cast<int>(state_.shown.size());
    const double rowStep = state_.rowHeight + rowsLayout_->spacing();
    const int y = globalY - rows_->mapToGlobal(QPoint(0, 0)).y();
    const int slot = static_cast<int>(std::floor(y / rowStep));
    return std::clamp(slot, 0, std::max(0, n - 1));
}

void OrvikTableColumnsChooser::dragMoved(OrvikColumnsChooserRow*, int globalY) {
    const int at = dropIndex(globalY);
    const double rowStep = state_.rowHeight + rowsLayout_->spacing();
    dropLine_->setGeometry(0, static_cast<int>(at * rowStep), rows_->width(), 2);
    dropLine_->show();
    dropLine_->raise();
}

void OrvikTableColumnsChooser::dragEnded(OrvikColumnsChooserRow* row, int globalY) {
    dropLine_->hide();
    const int from = row->index();
    const int to = dropIndex(globalY);
    if (from != to && state_.onReorder) {
        state_.onReorder(from, to);
    } else {
        rowsLayout_->invalidate();  // back to its place
        rowsLayout_->activate();
    }
}

void OrvikTableColumnsChooser::moveBy(int index, int by) {
    const int to = index + by;
    if (to < 0 || to >= static_cast<int>(state_.shown.size()) || state_.shown[to].locked) return;
    refocus_ = to;
    if (state_.onReorder) state_.onReorder(index, to);
}

void showOrvikTableColumnsChooser(QWidget* anchor, OrvikTableColumnsChooser* chooser, bool popover,
                                  const QString& title, const QString& done, std::function<void()> closed) {
    if (popover) {
        chooser->setFixedWidth(276);
        auto* box = new kit::KitPopover(chooser, anchor);
        box->setObjectName("table.columns.popover");
        QObject::connect(box, &kit::KitPopover::closed, box, [box, closed] {
            box->deleteLater();
            if (closed) closed();
        });
        box->showBelow(anchor, 4);
        // End-aligned with the anchor: the box's right edge under the anchor's.
        const int anchorRight = anchor->mapToGlobal(QPoint(anchor->width(), 0)).x();
        const int boxRight = box->mapToGlobal(chooser->geometry().topRight()).x() + 8;
        box->move(box->x() + anchorRight - boxRight, box->y());
        return;
    }
    form_overlay::showOrvikModal(
        anchor,
        [chooser, title, done](QWidget* gate) -> QWidget* {
            return new form_overlay::OrvikModal({.title = title, .child = chooser, .cancelLabel = done}, gate);
        },
        {.dismiss = form_overlay::OrvikModalDismiss::closable},
        [closed](std::optional<QVariant>) {
            if (closed) closed();
        });
}

// --- switch ------------------------------------------------------------------------------------

OrvikChooserSwitch::OrvikChooserSwitch(const QString& label, std::function<void()> onTap, bool large, QWidget* parent)
    : QWidget(parent), onTap_(std::move(onTap)), large_(large) {
    setAccessibleName(label);
    setToolTip(label);
    setEnabled(static_cast<bool>(onTap_));
    setFocusPolicy(onTap_ ? Qt::StrongFocus : Qt::NoFocus);
    if (onTap_) setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
}

QSize OrvikChooserSwitch::sizeHint() const {
    const double k = large_ ? 1.3 : 1.0;
    return QSize(static_cast<int>(std::round(32 * k)), static_cast<int>(std::round(19 * k)));
}

void OrvikChooserSwitch::paintEvent(QPaintEvent*) {
    const auto& t = foundation::compact(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!onTap_) p.setOpacity(0.4);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(Qt::NoPen);
    p.setBrush(t.ink);
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    const double knob = r.height() - 4;
    p.setBrush(t.surface);
    p.drawEllipse(QRectF(r.right() - 2 - knob, r.top() + 2, knob, knob));
    if (hasFocus()) {
        p.setPen(QPen(t.accent, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    }
}

void OrvikChooserSwitch::mouseReleaseEvent(QMouseEvent* e) {
    if (onTap_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) onTap_();
}

void OrvikChooserSwitch::keyPressEvent(QKeyEvent* e) {
    if (onTap_ && (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return)) return onTap_();
    QWidget::keyPressEvent(e);
}

}  // namespace orvik_ui::table
