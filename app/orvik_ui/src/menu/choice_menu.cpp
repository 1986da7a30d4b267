#include "menu/choice_menu.hpp"

#include "form_overlay/modal_gate.hpp"
#include "orvik_ui/form_overlay/modal_route.hpp"
#include "orvik_ui/form_overlay/orvik_modal.hpp"
#include "orvik_ui/menu/menu_list.hpp"
#include "orvik_ui/foundation/breakpoint.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/localization.hpp"
#include "orvik_ui/foundation/text_paint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/icons/icons.hpp"
#include "orvik_ui/kit/kit_text.hpp"
#include "orvik_ui/motion/animation_controller.hpp"
#include "orvik_ui/motion/curves.hpp"
#include "orvik_ui/motion/motion.hpp"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace orvik_ui::menu {

using foundation::compact;
using foundation::orvikType;

QString OrvikMenuChoice::rowKey() const {
    return key.isEmpty() ? QStringLiteral("orvik.menu.") + value.toString() : key;
}

QPointF orvikMenuCardPosition(const QSizeF& screen, const QSizeF& card, const QRectF& anchor, bool alignRight) {
    double x = alignRight ? anchor.right() - card.width() : anchor.left();
    double y = anchor.bottom() + 6;
    if (y + card.height() > screen.height() - 8) y = anchor.top() - 6 - card.height();
    x = std::clamp(x, 8.0, std::max(8.0, screen.width() - card.width() - 8));
    y = std::clamp(y, 8.0, std::max(8.0, screen.height() - card.height() - 8));
    return {x, y};
}

namespace {

// One choice: icon tile, label and detail; Enter, Space or a click chooses it.
class ChoiceMenuRow : public QWidget {
  public:
    ChoiceMenuRow(OrvikMenuChoice choice, bool roomy, std::function<void(const QVariant&)> choose)
        : choice_(std::move(choice)), roomy_(roomy), choose_(std::move(choose)) {
        setObjectName(choice_.rowKey());
        setMinimumHeight(roomy ? 56 : 48);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        setAccessibleName(choice_.label);
        foundation::watchOrvikTheme(this);
    }
    bool hasTile() const { return choice_.icon || choice_.selected; }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto& k = compact(this);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 12, 12);
        if (choice_.selected) p.fillPath(shape, foundation::orvikSecondaryFill(this));
        if (underMouse() || hasFocus()) p.fillPath(shape, foundation::withAlpha(k.ink, 0.05));
        const QColor ink = choice_.destructive ? k.bad : k.ink;
        double x = 10;
        if (hasTile()) {
            const double tile = roomy_ ? 40 : 32;
            const QRectF box(x, (height() - tile) / 2, tile, tile);
            QPainterPath tilePath;
            tilePath.addRoundedRect(box, 10, 10);
            const QColor fill = choice_.destructive ? k.badTint
                                : choice_.selected  ? k.surface
                                                    : foundation::orvikSecondaryFill(this);
            p.fillPath(tilePath, fill);
            const char32_t glyph = choice_.selected ? icons::check : *choice_.icon;
            foundation::paintIcon(p, box.adjusted((tile - 16) / 2, (tile - 16) / 2, -(tile - 16) / 2, -(tile - 16) / 2),
                                  glyph, 16, ink);
            x += tile + 12;
        }
        const auto label = orvikType(this).px(roomy_ ? 14.5 : 13.5).withWeight(600).withColor(ink);
        const double w = width() - x - 10;
        if (choice_.detail) {
            const auto detail = orvikType(this).px(11.5).withColor(k.inkFaint);
            foundation::paintTextIn(p, QRectF(x, height() / 2.0 - label.lineHeight(), w, label.lineHeight()),
                                    Qt::AlignLeft | Qt::AlignBottom, choice_.label, label);
            foundation::paintTextIn(p, QRectF(x, height() / 2.0 + 1, w, detail.lineHeight()),
                                    Qt::AlignLeft | Qt::AlignTop, *choice_.detail, detail);
        } else {
            foundation::paintTextIn(p, QRectF(x, 0, w, height()), Qt::AlignLeft | Qt::AlignVCenter, choice_.label,
                                    label);
        }
    }
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) choose();
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) {
            choose();
            return;
        }
        if ((e->key() == Qt::Key_Down || e->key() == Qt::Key_Up) && orvikMoveMenuFocus(this, e->key() == Qt::Key_Down))
            return;
        QWidget::keyPressEvent(e);
    }
    bool event(QEvent* e) override {
        if (e->type() == QEvent::HoverEnter || e->type() == QEvent::HoverLeave) update();
        return QWidget::event(e);
    }

  private:
    void choose() {
        const auto choose = choose_;  // choosing closes the menu holding this row
        const QVariant value = choice_.value;
        if (choose) choose(value);
    }
    OrvikMenuChoice choice_;
    bool roomy_;
    std::function<void(const QVariant&)> choose_;
};

// A hairline between groups of choices.
class ChoiceMenuDivider : public QWidget {
  public:
    ChoiceMenuDivider() { setFixedHeight(13); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(QRectF(8, 6, width() - 16, 1), compact(this).line);
    }
};

}  // namespace

OrvikMenuRows::OrvikMenuRows(std::vector<OrvikMenuChoice> choices, bool roomy,
                             std::function<void(const QVariant&)> choose, QWidget* parent)
    : QWidget(parent) {
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    for (auto& choice : choices) {
        if (choice.dividerBefore) l->addWidget(new ChoiceMenuDivider);
        l->addWidget(new ChoiceMenuRow(std::move(choice), roomy, choose));
    }
}

OrvikMenuCard::OrvikMenuCard(const std::optional<QString>& caption, std::vector<OrvikMenuChoice> choices,
                             std::function<void(const QVariant&)> choose, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("orvik.menu"));
    // A raised surface: tinted rows and tiles take the sunken fill.
    setProperty("orvikOnSurface", true);
    auto* column = new QWidget;
    auto* l = new QVBoxLayout(column);
    l->setContentsMargins(6, 6, 6, 6);
    l->setSpacing(0);
    if (caption && !caption->isEmpty()) {
        auto* text = new kit::KitText(caption->toUpper(), [](const QWidget* w) {
            return orvikType(w).px(10.5).withWeight(600).withLetterSpacing(0.735).withColor(compact(w).inkFaint);
        });
        text->setObjectName(QStringLiteral("orvik.menu.caption"));
        auto* captionBox = new QVBoxLayout;
        captionBox->setContentsMargins(8, 6, 8, 6);
        captionBox->addWidget(text);
        l->addLayout(captionBox);
    }
    l->addWidget(new OrvikMenuRows(std::move(choices), false, std::move(choose)));
    scroll_ = new QScrollArea;
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setWidget(column);
    column->setAutoFillBackground(false);
    scroll_->viewport()->setAutoFillBackground(false);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll_);
    foundation::watchOrvikTheme(this);
}

// Presses on the card stay on it; only the barrier beside it dismisses.
void OrvikMenuCard::mousePressEvent(QMouseEvent* e) { e->accept(); }

bool OrvikMenuCard::scrolls() const { return scroll_->widget()->sizeHint().height() > scroll_->viewport()->height(); }

void OrvikMenuCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 16, 16);
    p.fillPath(path, compact(this).surface);
    p.strokePath(path, QPen(compact(this).line, 1));
}

namespace {

// The floating card over a transparent barrier that dismisses on a press; it fades in
// and out over 120 ms and deletes itself once closed.
class ChoiceMenuRoute : public QWidget {
  public:
    ChoiceMenuRoute(QWidget* window, const QRectF& anchor, std::vector<OrvikMenuChoice> choices,
                    const OrvikMenuOptions& options, std::function<void(std::optional<QVariant>)> done)
        : QWidget(window), done_(std::move(done)) {
        setObjectName(QStringLiteral("orvik.menu.route"));
        setAccessibleName(orvik_ui::foundation::l10n(window).kitDismiss());
        setFocusPolicy(Qt::StrongFocus);
        setGeometry(window->rect());
        QPointer<ChoiceMenuRoute> self(this);
        card_ = new OrvikMenuCard(options.caption, std::move(choices), [self](const QVariant& v) {
            if (self) self->finish(v);
        });
        card_->setParent(this);
        const int maxHeight = std::max(0, height() - 32);
        const int h = std::min(card_->sizeHint().height(), maxHeight);
        card_->resize(static_cast<int>(options.width), h);
        card_->move(orvikMenuCardPosition(QSizeF(size()), QSizeF(card_->size()), anchor, options.alignRight).toPoint());
        fade_ = new QGraphicsOpacityEffect(card_);
        card_->setGraphicsEffect(fade_);
        const int ms = static_cast<int>(motion::OrvikMotion::of(window, std::chrono::milliseconds(120)).count());
        run_ = new motion::OrvikAnimationController(ms, this);
        connect(run_, &motion::OrvikAnimationController::ticked, this, [this](double v) {
            fade_->setOpacity(closing_ ? motion::easeInCubic(v) : motion::easeOutCubic(v));
            if (closing_ && v <= 0) deleteLater();
        });
        show();
        raise();
        if (ms == 0)
            run_->setValue(1);
        else
            run_->forward(0);
        fade_->setOpacity(ms == 0 ? 1 : 0);
        // The keyboard starts on the current choice, else the first.
        QWidget* first = nullptr;
        for (QWidget* row : card_->findChildren<QWidget*>())
            if (row->objectName().startsWith(QStringLiteral("orvik.menu.")) && row->focusPolicy() == Qt::StrongFocus) {
                if (!first) first = row;
            }
        if (first)
            first->setFocus(Qt::PopupFocusReason);
        else
            setFocus();
    }
    void finish(std::optional<QVariant> value) {
        if (closing_) return;
        closing_ = true;
        auto done = std::move(done_);
        if (run_->duration() == 0) {
            hide();
            deleteLater();
        } else {
            setAttribute(Qt::WA_TransparentForMouseEvents);
            run_->reverse();
        }
        if (done) done(std::move(value));
    }

  protected:
    void mousePressEvent(QMouseEvent* e) override {
        e->accept();
        finish(std::nullopt);
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Escape) {
            finish(std::nullopt);
            return;
        }
        QWidget::keyPressEvent(e);
    }

  private:
    OrvikMenuCard* card_;
    QGraphicsOpacityEffect* fade_;
    motion::OrvikAnimationController* run_;
    std::function<void(std::optional<QVariant>)> done_;
    bool closing_ = false;
};

}  // namespace

void showOrvikMenu(QWidget* context, const QRectF& anchor, std::vector<OrvikMenuChoice> choices,
                   OrvikMenuOptions options, std::function<void(std::optional<QVariant>)> done) {
    QWidget* window = context->window();
    if (!foundation::isCompact(window)) {
        new ChoiceMenuRoute(window, anchor, std::move(choices), options, std::move(done));
        return;
    }
    using namespace form_overlay;
    auto shared = std::make_shared<std::vector<OrvikMenuChoice>>(std::move(choices));
    showOrvikModal(
        window,
        [shared, options](QWidget* gateContext) -> QWidget* {
            QPointer<QWidget> where(gateContext);
            auto* rows = new OrvikMenuRows(*shared, true, [where](const QVariant& v) {
                if (auto* gate = OrvikModalGate::of(where)) gate->pop(v);
            });
            auto* body = new QWidget;
            auto* l = new QVBoxLayout(body);
            l->setContentsMargins(12, 0, 12, 12);
            l->addWidget(rows);
            return new OrvikModal({.title = options.caption.value_or(QString()),
                                   .child = body,
                                   .secondary = compact::OrvikModalAction::none(),
                                   .padded = false},
                                  gateContext);
        },
        {.dismiss = OrvikModalDismiss::closable, .size = OrvikModalSize::side}, std::move(done));
}

}  // namespace orvik_ui::menu
