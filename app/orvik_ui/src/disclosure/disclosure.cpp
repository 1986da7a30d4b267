#include "disclosure/disclosure.hpp"

#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/localization.hpp"
#include "orvik_ui/foundation/text_paint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/icons/icons.hpp"
#include "orvik_ui/motion/motion.hpp"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace orvik_ui::disclosure {

using foundation::compact;
using foundation::orvikType;

namespace {

// The tappable row: chevron square, text and description.
class DisclosureRow : public QWidget {
  public:
    explicit DisclosureRow(OrvikDisclosure* owner, bool card, std::optional<QString> description)
        : owner_(owner), card_(card), description_(std::move(description)) {
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        setMinimumHeight(card ? 64 : 44);
    }
    std::function<void()> onTap;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto& k = compact(this);
        if (card_) {
            QPainterPath path;
            path.addRoundedRect(QRectF(rect()), 16, 16);
            p.fillPath(path, k.surface);
        }
        if (hasFocus()) {
            p.setPen(QPen(foundation::orvik(this).colors.ring, 1.5));
            p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), card_ ? 16 : 8, card_ ? 16 : 8);
        }
        const double pad = card_ ? 16 : 0;
        const QRectF square(pad, (height() - 28) / 2.0, 28, 28);
        QPainterPath sq;
        sq.addRoundedRect(square, 8, 8);
        p.fillPath(sq, k.sunken);
        p.save();
        p.translate(square.center());
        p.rotate(owner_->turn() * 360);
        foundation::paintIcon(p, QRectF(-7, -7, 14, 14), icons::chevronDown, 14, k.ink);
        p.restore();
        const double x = square.right() + 12;
        const auto title = orvikType(this).px(13.5).withWeight(600).withColor(k.ink);
        if (description_) {
            foundation::paintTextIn(p, QRectF(x, 0, width() - x - pad, height() / 2.0 + 1),
                                    Qt::AlignLeft | Qt::AlignBottom, owner_->rowText(), title);
            foundation::paintTextIn(p, QRectF(x, height() / 2.0 + 2, width() - x - pad, height() / 2.0 - 2),
                                    Qt::AlignLeft | Qt::AlignTop, *description_,
                                    orvikType(this).px(12).withColor(k.inkFaint));
        } else {
            foundation::paintTextIn(p, QRectF(x, 0, width() - x - pad, height()), Qt::AlignLeft | Qt::AlignVCenter,
                                    owner_->rowText(), title);
        }
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onTap) onTap();
    }
    void keyPressEvent(QKeyEvent* e) override {
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) && onTap) {
            onTap();
            return;
        }
        QWidget::keyPressEvent(e);
    }

  private:
    OrvikDisclosure* owner_;
    bool card_;
    std::optional<QString> description_;
};

}  // namespace

OrvikDisclosure::OrvikDisclosure(OrvikDisclosureOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), anim_(new QVariantAnimation(this)) {
    if (!options_.key.isEmpty()) setObjectName(options_.key);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    auto* row = new DisclosureRow(this, options_.card, options_.description);
    row->setObjectName(options_.toggleKey);
    row->onTap = [this] {
        if (options_.onChanged) options_.onChanged(!options_.expanded);
    };
    row_ = row;
    l->addWidget(row_);
    for (QWidget* child : options_.children) {
        l->addSpacing(static_cast<int>(options_.spacing));
        l->addWidget(child);
    }
    turn_ = options_.expanded ? 0.5 : 0;
    anim_->setEasingCurve(QEasingCurve::Linear);
    connect(anim_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        turn_ = v.toDouble();
        row_->update();
    });
    setExpanded(options_.expanded);
    foundation::watchOrvikTheme(this);
}

QString OrvikDisclosure::rowText() const {
    if (options_.label) return *options_.label;
    return options_.expanded ? orvik_ui::foundation::l10n(this).kitFewerOptions()
                             : orvik_ui::foundation::l10n(this).kitMoreOptions();
}

void OrvikDisclosure::setExpanded(bool expanded) {
    const bool changed = expanded != options_.expanded;
    options_.expanded = expanded;
    // The spacers sit between the children in the layout; hidden children collapse them.
    auto* l = static_cast<QVBoxLayout*>(layout());
    for (int i = 1; i < l->count(); ++i) {
        QLayoutItem* item = l->itemAt(i);
        if (item->widget()) item->widget()->setVisible(expanded);
        if (item->spacerItem())
            item->spacerItem()->changeSize(0, expanded ? static_cast<int>(options_.spacing) : 0, QSizePolicy::Fixed,
                                           QSizePolicy::Fixed);
    }
    l->invalidate();
    row_->setAccessibleDescription(expanded ? QStringLiteral("expanded") : QStringLiteral("collapsed"));
    row_->setAccessibleName(rowText());
    const double target = expanded ? 0.5 : 0;
    const int ms = static_cast<int>(motion::OrvikMotion::of(this, std::chrono::milliseconds(160)).count());
    if (!changed || ms == 0) {
        anim_->stop();
        turn_ = target;
        row_->update();
        return;
    }
    anim_->stop();
    anim_->setDuration(ms);
    anim_->setStartValue(turn_);
    anim_->setEndValue(target);
    anim_->start();
}

}  // namespace orvik_ui::disclosure
