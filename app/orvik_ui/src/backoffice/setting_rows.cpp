#include "backoffice/filled_switch.hpp"
#include "backoffice/form_pair.hpp"
#include "backoffice/setting_row.hpp"
#include "backoffice/switch_row.hpp"

#include "backoffice/hub_tile.hpp"
#include "orvik_ui/calm/calm_glyph.hpp"
#include "orvik_ui/compact/state_tag.hpp"
#include "orvik_ui/controls/toggle.hpp"
#include "orvik_ui/foundation/scopes.hpp"
#include "orvik_ui/foundation/text_paint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/kit/kit_text.hpp"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace orvik_ui::backoffice {

using compact::StateTag;
using compact::StateTone;
using controls::OrvikToggle;
using foundation::compact;
using foundation::KitTheme;
using foundation::lerpColor;
using foundation::orvik;
using foundation::OrvikCompactTokens;
using foundation::OrvikOnSurface;
using foundation::orvikType;
using foundation::watchOrvikTheme;
using kit::KitText;

namespace {

int hfw(QWidget* w, int width) {
    return w->hasHeightForWidth() ? w->heightForWidth(width) : w->sizeHint().expandedTo(w->minimumSize()).height();
}

}  // namespace

// ---- Setting row -------------------------------------------------------------------

OrvikSettingRow::OrvikSettingRow(OrvikSettingRowOptions o, QWidget* parent)
    : QWidget(parent), divider_(o.divider), onTap_(std::move(o.onTap)) {
    setAccessibleName(o.label);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    if (o.icon) {
        const char32_t glyph = *o.icon;
        row->addWidget(new calm::CalmGlyph(
                           glyph, 18, [](const QWidget* w) { return compact(w).inkSoft; }, this),
                       0, Qt::AlignVCenter);
        row->addSpacing(12);
    }
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto* head = new QHBoxLayout;
    head->setSpacing(0);
    auto* label = new KitText(
        o.label, [](const QWidget* w) { return orvikType(w).px(13.5).withWeight(500).withColor(compact(w).ink); },
        this);
    label->setObjectName(QStringLiteral("setting.label"));
    label->setWrap(true);
    head->addWidget(label);
    if (o.showTag && o.tag) {
        head->addSpacing(8);
        head->addWidget(
            new StateTag(*o.tag, {.dense = true, .key = QStringLiteral("setting.tag"), .tone = StateTone::up}), 0,
            Qt::AlignVCenter);
    }
    head->addStretch(1);
    texts->addLayout(head);
    if (o.detail && !o.detail->isEmpty()) {
        auto* detail = new KitText(
            *o.detail, [](const QWidget* w) { return orvikType(w).px(11.5).withColor(compact(w).inkFaint); }, this);
        detail->setObjectName(QStringLiteral("setting.detail"));
        texts->addWidget(detail);
    }
    row->addLayout(texts, 1);
    if (o.trailing) {
        row->addSpacing(16);
        row->addWidget(o.trailing, 0, Qt::AlignVCenter);
    }
    setMinimumHeight(52);
    if (onTap_) {
        setCursor(Qt::PointingHandCursor);
        setProperty("orvikSemanticButton", true);
    }
    watchOrvikTheme(this);
}

void OrvikSettingRow::paintEvent(QPaintEvent*) {
    if (!divider_) return;
    QPainter p(this);
    p.fillRect(QRectF(0, 0, width(), 1), orvikHubHair(this));
}

void OrvikSettingRow::mouseReleaseEvent(QMouseEvent* e) {
    if (onTap_ && rect().contains(e->position().toPoint())) onTap_();
}

// ---- Switch row --------------------------------------------------------------------

OrvikSwitchRow::OrvikSwitchRow(bool value, const QString& label, std::optional<QString> description,
                               std::function<void(bool)> onChanged, const QString& toggleKey, QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto* l = new KitText(
        label,
        [](const QWidget* w) {
            const KitTheme& k = orvik(w);
            return k.textStyles[1].withColor(k.colors.foreground);
        },
        this);
    l->setWrap(true);
    l->setObjectName(QStringLiteral("switch.label"));
    texts->addWidget(l);
    if (description) {
        texts->addSpacing(2);
        auto* d = new KitText(
            *description,
            [](const QWidget* w) {
                const KitTheme& k = orvik(w);
                return k.textStyles[0].withColor(k.colors.mutedForeground);
            },
            this);
        d->setWrap(true);
        d->setObjectName(QStringLiteral("switch.description"));
        texts->addWidget(d);
    }
    row->addLayout(texts, 1);
    row->addSpacing(16);
    toggle_ = new OrvikToggle(value, std::move(onChanged), label, toggleKey, this);
    row->addWidget(toggle_, 0, Qt::AlignTop);
}

// ---- Filled switch -----------------------------------------------------------------

class OrvikFilledSwitch::Target : public QWidget {
  public:
    explicit Target(OrvikFilledSwitch* owner) : QWidget(owner), owner_(owner) { setAttribute(Qt::WA_Hover); }

  protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (owner_->onChanged_ && rect().contains(e->position().toPoint())) owner_->onChanged_(!owner_->value_);
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (owner_->onChanged_ &&
            (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
            owner_->onChanged_(!owner_->value_);
            return;
        }
        QWidget::keyPressEvent(e);
    }

  private:
    OrvikFilledSwitch* owner_;
};

OrvikFilledSwitch::OrvikFilledSwitch(const QString& title, std::optional<QString> subtitle, bool value,
                                     std::function<void(bool)> onChanged, const QString& switchKey, QWidget* parent)
    : QWidget(parent), value_(value), position_(value ? 1 : 0), onChanged_(std::move(onChanged)) {
    setAccessibleName(title);
    setProperty("orvikSemanticToggled", value);
    setProperty("orvikSemanticEnabled", static_cast<bool>(onChanged_));
    anim_ = new QVariantAnimation(this);
    anim_->setDuration(150);
    connect(anim_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        position_ = v.toDouble();
        update();
    });
    target_ = new Target(this);
    if (!switchKey.isEmpty()) target_->setObjectName(switchKey);
    if (onChanged_) {
        target_->setCursor(Qt::PointingHandCursor);
        target_->setFocusPolicy(Qt::StrongFocus);
    }
    auto* row = new QHBoxLayout(target_);
    row->setContentsMargins(16, 8, 16 + 12 + 46, 8);
    row->setSpacing(0);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto* t = new KitText(
        title, [](const QWidget* w) { return orvikType(w).px(14.5).withWeight(600).withColor(compact(w).ink); },
        target_);
    t->setObjectName(QStringLiteral("filled.title"));
    texts->addWidget(t);
    if (subtitle) {
        texts->addSpacing(1);
        auto* s = new KitText(
            *subtitle, [](const QWidget* w) { return orvikType(w).px(11.5).withColor(compact(w).inkFaint); }, target_);
        texts->addWidget(s);
    }
    row->addLayout(texts, 1);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(target_);
    setMinimumHeight(54);
    watchOrvikTheme(this);
}

void OrvikFilledSwitch::setValue(bool value) {
    if (value == value_) return;
    value_ = value;
    setProperty("orvikSemanticToggled", value);
    anim_->stop();
    anim_->setStartValue(position_);
    anim_->setEndValue(value ? 1.0 : 0.0);
    anim_->start();
}

QColor OrvikFilledSwitch::fillColor() const {
    return OrvikOnSurface::of(this) ? compact(this).sunken : compact(this).surface;
}

void OrvikFilledSwitch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), 16, 16);
    p.fillPath(card, fillColor());
    const QRectF track(width() - 16 - 46, (height() - 28) / 2.0, 46, 28);
    const OrvikCompactTokens& t = compact(this);
    OrvikToggle::paintTrack(p, track, lerpColor(t.inkFaint, t.accent, position_), position_, trackOpacity());
}

// ---- Form pair ---------------------------------------------------------------------

OrvikFormPair::OrvikFormPair(QWidget* first, QWidget* second, QWidget* parent)
    : QWidget(parent), first_(first), second_(second) {
    first_->setParent(this);
    second_->setParent(this);
    QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
}

int OrvikFormPair::heightForWidth(int w) const {
    if (w < 560) return hfw(first_, w) + 12 + hfw(second_, w);
    const int half = (w - 12) / 2;
    return std::max(hfw(first_, half), hfw(second_, half));
}

QSize OrvikFormPair::sizeHint() const { return QSize(560, heightForWidth(560)); }

void OrvikFormPair::resizeEvent(QResizeEvent*) {
    const int w = width();
    if (w < 560) {
        const int h1 = hfw(first_, w);
        first_->setGeometry(0, 0, w, h1);
        second_->setGeometry(0, h1 + 12, w, hfw(second_, w));
    } else {
        const double half = (w - 12) / 2.0;
        first_->setGeometry(0, 0, static_cast<int>(half), hfw(first_, static_cast<int>(half)));
        second_->setGeometry(static_cast<int>(std::lround(half + 12)), 0, static_cast<int>(half),
                             hfw(second_, static_cast<int>(half)));
    }
}

}  // namespace orvik_ui::backoffice
