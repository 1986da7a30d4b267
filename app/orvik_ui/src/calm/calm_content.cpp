#include "calm/calm_badge.hpp"
#include "calm/calm_checklist.hpp"
#include "calm/calm_code_boxes.hpp"
#include "orvik_ui/calm/calm_fact.hpp"
#include "calm/calm_list_row.hpp"
#include "orvik_ui/calm/calm_note.hpp"
#include "orvik_ui/calm/calm_person_card.hpp"
#include "orvik_ui/calm/calm_glyph.hpp"

#include "orvik_ui/foundation/breakpoint.hpp"
#include "orvik_ui/foundation/category_colors.hpp"
#include "orvik_ui/foundation/text_paint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/icons/icons.hpp"
#include "orvik_ui/kit/kit_text.hpp"
#include "orvik_ui/motion/motion.hpp"
#include "orvik_ui/motion/pressable.hpp"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace orvik_ui::calm {

using foundation::baselineOffset;
using foundation::compact;
using foundation::isCompact;
using foundation::measureText;
using foundation::OrvikCalm;
using foundation::OrvikCompactTokens;
using foundation::OrvikTextStyle;
using foundation::orvikType;
using foundation::paintIcon;
using foundation::paintTextAtBaseline;
using foundation::paintTextIn;
using foundation::watchOrvikTheme;
using foundation::wrapTextLines;
using kit::KitText;
using motion::OrvikMotion;
using motion::OrvikPressable;
using motion::OrvikPressableOptions;

namespace {

constexpr char32_t kWaitGlyph = 0xE1AF;
constexpr char32_t kChevronRight = 0xE06F;

void fade(QWidget* w, bool half) {
    if (!half) return;
    auto* e = new QGraphicsOpacityEffect(w);
    e->setOpacity(0.5);
    w->setGraphicsEffect(e);
}

}  // namespace

QString toString(OrvikCalmNoteTone tone) {
    static const char* names[] = {"info", "wait", "error"};
    return QStringLiteral("OrvikCalmNoteTone.") + QLatin1String(names[static_cast<int>(tone)]);
}

QString nameOf(OrvikCalmCheck check) {
    static const char* names[] = {"done", "working", "waiting", "failed"};
    return QLatin1String(names[static_cast<int>(check)]);
}

QString toString(OrvikCalmCheck check) { return QStringLiteral("OrvikCalmCheck.") + nameOf(check); }

QColor orvikCalmErrorRed() { return QColor::fromRgba(0xFFD9534F); }

// ---- Note ------------------------------------------------------------------------

OrvikCalmNote::OrvikCalmNote(const QString& text, OrvikCalmNoteTone tone, std::optional<char32_t> icon, QWidget* parent)
    : QWidget(parent), text_(text), tone_(tone), icon_(icon) {
    setAccessibleName(text);
    QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
    watchOrvikTheme(this);
}

QColor OrvikCalmNote::fillColor() const {
    return tone_ == OrvikCalmNoteTone::wait ? compact(this).waitTint() : OrvikCalm::tint(this);
}

QColor OrvikCalmNote::textColor() const {
    const OrvikCompactTokens& t = compact(this);
    switch (tone_) {
        case OrvikCalmNoteTone::info:
            return t.inkSoft;
        case OrvikCalmNoteTone::wait:
            return t.waitInk();
        case OrvikCalmNoteTone::error:
            return t.ink;
    }
    return t.ink;
}

QColor OrvikCalmNote::iconColor() const {
    return tone_ == OrvikCalmNoteTone::error ? orvikCalmErrorRed() : textColor();
}

char32_t OrvikCalmNote::glyph() const {
    if (icon_) return *icon_;
    switch (tone_) {
        case OrvikCalmNoteTone::info:
            return icons::info;
        case OrvikCalmNoteTone::wait:
            return kWaitGlyph;
        case OrvikCalmNoteTone::error:
            return icons::triangleAlert;
    }
    return icons::info;
}

QMargins OrvikCalmNote::padding() const {
    return tone_ == OrvikCalmNoteTone::error ? QMargins(20, 16, 20, 16) : QMargins(16, 12, 16, 12);
}

static OrvikTextStyle noteStyle(const OrvikCalmNote* n, bool error) {
    return orvikType(n).px(error ? 16 : 14).withHeight(1.4).withColor(n->textColor());
}

QRectF OrvikCalmNote::textRect(double width) const {
    const QMargins m = padding();
    const double gap = tone_ == OrvikCalmNoteTone::error ? 14 : 10;
    const double left = m.left() + iconSize() + gap;
    return QRectF(left, m.top(), std::max(1.0, width - left - m.right()), 0);
}

int OrvikCalmNote::heightForWidth(int w) const {
    const OrvikTextStyle s = noteStyle(this, tone_ == OrvikCalmNoteTone::error);
    const int lines = static_cast<int>(wrapTextLines(text_, s.font(), textRect(w).width()).size());
    const QMargins m = padding();
    return static_cast<int>(std::ceil(m.top() + m.bottom() + std::max(iconSize() + 1, lines * s.lineHeight())));
}

QSize OrvikCalmNote::sizeHint() const { return QSize(360, heightForWidth(360)); }

void OrvikCalmNote::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool error = tone_ == OrvikCalmNoteTone::error;
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 16, 16);
    p.fillPath(shape, fillColor());
    if (error) {
        p.setPen(QPen(orvikCalmErrorRed(), 1.5));
        p.drawPath(shape);
    }
    const QMargins m = padding();
    paintIcon(p, QRectF(m.left(), m.top() + 1, iconSize(), iconSize()), glyph(), iconSize(), iconColor());
    const OrvikTextStyle s = noteStyle(this, error);
    const QRectF tr = textRect(width());
    double y = tr.top();
    for (const QString& line : wrapTextLines(text_, s.font(), tr.width())) {
        paintTextIn(p, QRectF(tr.left(), y, tr.width(), s.lineHeight()), Qt::AlignLeft | Qt::AlignVCenter, line, s,
                    false);
        y += s.lineHeight();
    }
}

// ---- Fact ------------------------------------------------------------------------

OrvikCalmFact::OrvikCalmFact(const QString& label, const QString& value, QWidget* parent)
    : QWidget(parent), label_(label), value_(value) {
    setAccessibleName(text());
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    watchOrvikTheme(this);
}

QString OrvikCalmFact::text() const { return label_ + QStringLiteral("  ·  ") + value_; }

QSize OrvikCalmFact::sizeHint() const {
    const OrvikTextStyle base = orvikType(this).px(14);
    const double w = measureText(label_ + QStringLiteral("  ·  "), base) + measureText(value_, base.withWeight(500));
    return QSize(static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(base.lineHeight() + 8)));
}

void OrvikCalmFact::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const OrvikCompactTokens& t = compact(this);
    const OrvikTextStyle base = orvikType(this).px(14);
    const OrvikTextStyle ls = base.withColor(t.inkSoft), ss = base.withColor(t.inkFaint),
                         vs = base.withWeight(500).withColor(t.ink);
    const QString sep = QStringLiteral("  ·  ");
    const double total = measureText(label_, ls) + measureText(sep, ss) + measureText(value_, vs);
    double x = (width() - total) / 2;
    const double baseline = 4 + baselineOffset(base);
    for (const auto& [run, style] : {std::pair{label_, ls}, std::pair{sep, ss}, std::pair{value_, vs}}) {
        paintTextAtBaseline(p, run, style, QPointF(x, baseline));
        x += measureText(run, style);
    }
}

// ---- List row --------------------------------------------------------------------

OrvikCalmListRow::OrvikCalmListRow(const QString& label, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), label_(label), active_(static_cast<bool>(onTap)) {
    class Face : public QWidget {
      public:
        Face(QString label, QWidget* parent) : QWidget(parent), label_(std::move(label)) { watchOrvikTheme(this); }
        QSize sizeHint() const override { return QSize(240, 56); }

      protected:
        void paintEvent(QPaintEvent*) override {
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            const OrvikCompactTokens& t = compact(this);
            const QRectF inner = QRectF(rect()).adjusted(2, 12, -2, -12);
            paintIcon(p, QRectF(inner.right() - 20, inner.top(), 20, inner.height()), kChevronRight, 20, t.inkSoft);
            paintTextIn(p, QRectF(inner.left(), inner.top(), inner.width() - 32, inner.height()),
                        Qt::AlignLeft | Qt::AlignVCenter, label_, orvikType(this).px(16).withColor(t.ink));
            p.fillRect(QRectF(0, height() - 1, width(), 1), t.line);
        }

      private:
        QString label_;
    };
    auto* face = new Face(label, nullptr);
    OrvikPressableOptions po;
    po.onTap = std::move(onTap);
    po.pressedScale = 1;
    po.borderRadius = 8;
    po.semanticLabel = label;
    po.semanticButton = true;
    press_ = new OrvikPressable(face, po, this);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(press_);
    setMinimumHeight(56);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAccessibleName(label);
    fade(this, !active_);
}

double OrvikCalmListRow::drawnOpacity() const { return active_ ? 1.0 : 0.5; }

// ---- Checklist -------------------------------------------------------------------

OrvikCalmCheckMark::OrvikCalmCheckMark(OrvikCalmCheck check, QWidget* parent) : QWidget(parent), check_(check) {
    setFixedSize(26, 26);
    setProperty("orvikAccessibilityHidden", true);
    spin_ = new QTimer(this);
    spin_->setInterval(16);
    connect(spin_, &QTimer::timeout, this, [this] {
        angle_ = std::fmod(angle_ + 6, 360.0);
        update();
    });
    watchOrvikTheme(this);
}

bool OrvikCalmCheckMark::spinning() const { return check_ == OrvikCalmCheck::working && !OrvikMotion::reduced(this); }
double OrvikCalmCheckMark::ringSweep() const { return spinning() ? 0.25 : 0.7; }

void OrvikCalmCheckMark::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (spinning()) spin_->start();
}

void OrvikCalmCheckMark::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    spin_->stop();
}

void OrvikCalmCheckMark::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const OrvikCompactTokens& t = compact(this);
    const QRectF box(rect());
    QPainterPath disc;
    disc.addEllipse(box);
    switch (check_) {
        case OrvikCalmCheck::done:
            p.fillPath(disc, t.accent);
            paintIcon(p, box, icons::check, 16, Qt::white);
            break;
        case OrvikCalmCheck::failed:
            p.fillPath(disc, orvikCalmErrorRed());
            paintIcon(p, box, icons::x, 16, Qt::white);
            break;
        case OrvikCalmCheck::waiting:
            p.setPen(QPen(t.inkFaint, 2));
            p.drawEllipse(box.adjusted(1, 1, -1, -1));
            break;
        case OrvikCalmCheck::working: {
            if (!spinning()) spin_->stop();
            QPen pen(t.accent, 2.5);
            pen.setCapStyle(Qt::RoundCap);
            p.setPen(pen);
            const QRectF ring = box.adjusted(3 + 1.25, 3 + 1.25, -3 - 1.25, -3 - 1.25);
            const double start = spinning() ? -angle_ : 90;
            p.drawArc(ring, static_cast<int>(start * 16), static_cast<int>(-ringSweep() * 360 * 16));
            break;
        }
    }
}

OrvikCalmChecklist::OrvikCalmChecklist(std::vector<std::pair<QString, OrvikCalmCheck>> items, QWidget* parent)
    : QWidget(parent), items_(std::move(items)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const auto& [text, check] = items_[i];
        auto* entry = new QWidget(this);
        entry->setObjectName(QStringLiteral("calm.check.%1.%2").arg(i).arg(nameOf(check)));
        entry->setAccessibleName(text);
        auto* row = new QHBoxLayout(entry);
        row->setContentsMargins(0, 8, 0, 8);
        row->setSpacing(14);
        row->addWidget(new OrvikCalmCheckMark(check, entry), 0, Qt::AlignTop);
        const OrvikCalmCheck c = check;
        auto* label = new KitText(
            text,
            [c](const QWidget* w) {
                const OrvikCompactTokens& t = compact(w);
                const QColor color = c == OrvikCalmCheck::failed    ? orvikCalmErrorRed()
                                     : c == OrvikCalmCheck::waiting ? t.inkFaint
                                                                    : t.ink;
                return orvikType(w).px(17).withWeight(c == OrvikCalmCheck::working ? 600 : 400).withColor(color);
            },
            entry);
        label->setWrap(true);
        row->addWidget(label, 1);
        column->addWidget(entry);
    }
}

// ---- Badge -----------------------------------------------------------------------

OrvikCalmBadge::OrvikCalmBadge(char32_t icon, bool done, bool error, QWidget* parent)
    : QWidget(parent), icon_(icon), done_(done), error_(error) {
    setFixedSize(72, 72);
    watchOrvikTheme(this);
}

QColor OrvikCalmBadge::fillColor() const {
    if (done_) return compact(this).accent;
    if (error_) return compact(this).badTint;
    return OrvikCalm::tint(this);
}

QColor OrvikCalmBadge::iconColor() const {
    if (done_) return Qt::white;
    if (error_) return orvikCalmErrorRed();
    return compact(this).ink;
}

void OrvikCalmBadge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath disc;
    disc.addEllipse(QRectF(rect()));
    p.fillPath(disc, fillColor());
    paintIcon(p, QRectF(rect()), icon_, 72 * 0.46, iconColor());
}

// ---- Person card -----------------------------------------------------------------

class OrvikCalmPersonCard::Face : public QWidget {
  public:
    explicit Face(OrvikCalmPersonCard* card) : QWidget(nullptr), card_(card) { watchOrvikTheme(this); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 28, 28);
        p.fillPath(shape, OrvikCalm::tint(this));
        const QColor border = card_->borderColor();
        if (border.alpha() > 0) {
            p.setPen(QPen(border, 2));
            p.drawPath(shape);
        }
    }

  private:
    OrvikCalmPersonCard* card_;
};

OrvikCalmPersonCard::OrvikCalmPersonCard(OrvikCalmPersonCardOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    auto* face = new Face(this);
    auto* column = new QVBoxLayout(face);
    column->setContentsMargins(16, 22, 16, 18);
    column->setSpacing(0);
    class Avatar : public QWidget {
      public:
        explicit Avatar(OrvikCalmPersonCard* card) : QWidget(nullptr), card_(card) {
            watchOrvikTheme(this);
            setObjectName(QStringLiteral("calm.person.avatar"));
        }
        QSize sizeHint() const override {
            const int d = static_cast<int>(std::ceil(card_->avatarDiameter()));
            return QSize(d, d);
        }

      protected:
        void paintEvent(QPaintEvent*) override {
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            const double d = card_->avatarDiameter();
            const QRectF disc((width() - d) / 2, (height() - d) / 2, d, d);
            QPainterPath path;
            path.addEllipse(disc);
            p.fillPath(path, card_->avatarFill());
            paintTextIn(p, disc, Qt::AlignCenter, card_->options_.initials,
                        orvikType(this).px(0.31 * d).withWeight(600).withColor(card_->initialsColor()));
        }

      private:
        OrvikCalmPersonCard* card_;
    };
    column->addWidget(new Avatar(this), 0, Qt::AlignHCenter);
    column->addSpacing(14);
    auto* name = new KitText(
        options_.name, [](const QWidget* w) { return orvikType(w).px(18).withWeight(600).withColor(compact(w).ink); },
        face);
    name->setWrap(true);
    name->setMaxLines(2);
    name->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    column->addWidget(name);
    column->addSpacing(2);
    auto* sub = new KitText(
        options_.subtitle, [](const QWidget* w) { return orvikType(w).px(14).withColor(compact(w).inkSoft); }, face);
    sub->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    column->addWidget(sub);
    if (options_.tag) {
        column->addSpacing(8);
        auto* pill = new CalmTintPill(*options_.tag, 12.5, face);
        pill->setObjectName(QStringLiteral("calm.person.tag"));
        column->addWidget(pill, 0, Qt::AlignHCenter);
    }
    if (options_.note) {
        column->addSpacing(6);
        auto* note = new KitText(
            *options_.note, [](const QWidget* w) { return orvikType(w).px(13).withColor(compact(w).inkSoft); }, face);
        note->setObjectName(QStringLiteral("calm.person.note"));
        note->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        column->addWidget(note);
    }
    OrvikPressableOptions po;
    po.onTap = options_.onTap;
    po.pressedScale = 0.97;
    po.borderRadius = 28;
    po.semanticLabel = options_.name;
    po.semanticButton = true;
    press_ = new OrvikPressable(face, po, this);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(press_);
    setAccessibleName(options_.name);
    setProperty("orvikSemanticButton", true);
    setProperty("orvikSemanticSelected", options_.selected);
    watchOrvikTheme(this);
}

double OrvikCalmPersonCard::avatarDiameter() const {
    if (options_.avatarSize) return *options_.avatarSize;
    return isCompact(this) ? 72 : 96;
}

QColor OrvikCalmPersonCard::avatarFill() const { return options_.avatarColor.value_or(compact(this).inkTint); }

QColor OrvikCalmPersonCard::initialsColor() const {
    if (options_.avatarInk) return *options_.avatarInk;
    if (options_.avatarColor) return Qt::white;
    return compact(this).ink;
}

QColor OrvikCalmPersonCard::borderColor() const {
    return options_.selected ? compact(this).accent : QColor(Qt::transparent);
}

// ---- Code boxes ------------------------------------------------------------------

QSizeF orvikCalmCodeBoxSize(double width) {
    const double b = std::clamp((width - 50) / 6, 36.0, 56.0);
    return {b, 64 * b / 56};
}

OrvikCalmCodeBoxes::OrvikCalmCodeBoxes(const QString& code, QWidget* field, bool accepted, bool error, QWidget* parent)
    : QWidget(parent), code_(code), field_(field), accepted_(accepted), error_(error) {
    for (int i = 0; i < 6; ++i) {
        auto* key = new QWidget(this);
        key->setObjectName(QStringLiteral("calm.code.") + QString::number(i));
        key->setAttribute(Qt::WA_TransparentForMouseEvents);
        keys_.push_back(key);
    }
    if (field_) {
        field_->setParent(this);
        auto* e = new QGraphicsOpacityEffect(field_);
        e->setOpacity(0.01);
        field_->setGraphicsEffect(e);
        field_->raise();
    }
    QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Fixed);
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
    watchOrvikTheme(this);
}

void OrvikCalmCodeBoxes::setCode(const QString& code) {
    code_ = code;
    update();
}

void OrvikCalmCodeBoxes::setState(bool accepted, bool error) {
    accepted_ = accepted;
    error_ = error;
    update();
}

QString OrvikCalmCodeBoxes::characterAt(int i) const { return i < code_.size() ? QString(code_.at(i)) : QString(); }
int OrvikCalmCodeBoxes::caretIndex() const {
    return !accepted_ && code_.size() < 6 ? static_cast<int>(code_.size()) : -1;
}
QColor OrvikCalmCodeBoxes::boxFill() const { return accepted_ ? compact(this).accentTint : OrvikCalm::tint(this); }

QColor OrvikCalmCodeBoxes::boxBorder(int i) const {
    if (error_) return orvikCalmErrorRed();
    if (i == caretIndex()) return compact(this).accent;
    return Qt::transparent;
}

int OrvikCalmCodeBoxes::heightForWidth(int w) const {
    return static_cast<int>(std::ceil(orvikCalmCodeBoxSize(w).height()));
}

QSize OrvikCalmCodeBoxes::sizeHint() const { return QSize(386, 64); }

QRectF OrvikCalmCodeBoxes::boxRect(int i) const {
    const QSizeF b = boxSize();
    const double total = 6 * b.width() + 50;
    return QRectF((width() - total) / 2 + i * (b.width() + 10), 0, b.width(), b.height());
}

void OrvikCalmCodeBoxes::resizeEvent(QResizeEvent*) {
    for (int i = 0; i < 6; ++i) keys_[static_cast<std::size_t>(i)]->setGeometry(boxRect(i).toAlignedRect());
    if (field_) field_->setGeometry(rect());
}

void OrvikCalmCodeBoxes::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const OrvikCompactTokens& t = compact(this);
    const OrvikTextStyle s = orvikType(this).px(26).withWeight(600).withColor(accepted_ ? t.accentInk : t.ink);
    for (int i = 0; i < 6; ++i) {
        const QRectF r = boxRect(i);
        QPainterPath shape;
        shape.addRoundedRect(r.adjusted(1, 1, -1, -1), 16, 16);
        p.fillPath(shape, boxFill());
        const QColor border = boxBorder(i);
        if (border.alpha() > 0) {
            p.setPen(QPen(border, 2));
            p.drawPath(shape);
            p.setPen(Qt::NoPen);
        }
        if (i == caretIndex()) {
            const double h = 0.42 * r.height();
            p.fillRect(QRectF(r.center().x() - 1, r.center().y() - h / 2, 2, h), t.accent);
        } else {
            paintTextIn(p, r, Qt::AlignCenter, characterAt(i), s);
        }
    }
}

}  // namespace orvik_ui::calm
