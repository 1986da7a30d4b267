#include "compact/compact_avatar.hpp"
#include "compact/compact_icon_button.hpp"
#include "compact/compact_tab_dock.hpp"
#include "compact/compact_top_bar.hpp"
#include "compact/monogram_tile.hpp"

#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/scopes.hpp"
#include "orvik_ui/foundation/text_paint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/kit/kit_text.hpp"
#include "orvik_ui/kit/kit_tooltip.hpp"
#include "orvik_ui/motion/pressable.hpp"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <cmath>

namespace orvik_ui::compact {

using foundation::compact;
using foundation::measureText;
using foundation::OrvikCompactTokens;
using foundation::OrvikOnSurface;
using foundation::OrvikTextStyle;
using foundation::orvikType;
using foundation::paintIcon;
using foundation::paintTextIn;
using foundation::watchOrvikTheme;
using foundation::withAlpha;
using kit::KitText;
using kit::KitTooltip;
using motion::OrvikHaptic;
using motion::OrvikPressable;
using motion::OrvikPressShape;

// ---- top bar

CompactTopBar::CompactTopBar(const QString& title, const QString& subtitle, std::vector<QWidget*> actions,
                             QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("compact.topBar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(18, 6, 18, 10);
    row->setSpacing(0);
    auto* col = new QVBoxLayout;
    col->setSpacing(0);
    col->addWidget(new KitText(title, [](const QWidget* w) {
        return orvikType(w)
            .feature()
            .withWeight(600)
            .withColor(compact(w).ink)
            .withHeight(1.15)
            .withLetterSpacing(-0.2);
    }));
    auto* sub = new KitText(
        subtitle, [](const QWidget* w) { return orvikType(w).small().withColor(compact(w).inkFaint).withHeight(1.2); });
    sub->setTopGap(1);
    col->addWidget(sub);
    row->addLayout(col, 1);
    for (QWidget* a : actions) {
        row->addSpacing(10);
        row->addWidget(a, 0, Qt::AlignVCenter);
    }
}

// ---- dock

namespace {

class TabSlot : public QWidget {
  public:
    TabSlot(const DockItem& item, bool selected, bool floating)
        : item_(item), selected_(selected), floating_(floating) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        watchOrvikTheme(this);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const OrvikCompactTokens& t = compact(this);
        const QSizeF pill = floating_ ? QSizeF(52, 30) : QSizeF(48, 28);
        const OrvikTextStyle label = orvikType(this)
                                         .px(10.5)
                                         .withHeight(1.2)
                                         .withWeight(selected_ ? 600 : 500)
                                         .withColor(selected_ ? t.ink : t.inkFaint);
        const double gap = floating_ ? 3 : 2;
        const double total = pill.height() + gap + label.lineHeight();
        const QRectF pillRect(width() / 2.0 - pill.width() / 2, (height() - total) / 2, pill.width(), pill.height());
        if (selected_) {
            QPainterPath path;
            path.addRoundedRect(pillRect, pill.height() / 2, pill.height() / 2);
            p.fillPath(path, t.fill());
        }
        paintIcon(p, pillRect, item_.icon, floating_ ? 20 : 19, selected_ ? t.onFill() : t.inkSoft);
        paintTextIn(p, QRectF(0, pillRect.bottom() + gap, width(), label.lineHeight()), Qt::AlignHCenter | Qt::AlignTop,
                    item_.label, label);
        if (item_.badgeCount && *item_.badgeCount > 0) {
            const OrvikTextStyle badge =
                orvikType(this).px(10.5).withHeight(1.0).withWeight(600).withTabular().withColor(
                    selected_ ? QColor(Qt::white) : t.surface);
            const QString count = QString::number(*item_.badgeCount);
            const double w = std::max(18.0, measureText(count, badge) + 10);
            const double right = floating_ ? pillRect.right() - 2 : pillRect.right() + 7;
            const QRectF b(right - w, pillRect.top() - (floating_ ? 4 : 5), w, 18);
            QPainterPath ring, body;
            ring.addRoundedRect(b.adjusted(-2, -2, 2, 2), 11, 11);
            body.addRoundedRect(b, 9, 9);
            p.fillPath(ring, t.surface);
            p.fillPath(body, selected_ ? t.accent : t.ink);
            paintTextIn(p, b, Qt::AlignCenter, count, badge, false);
        }
    }

  private:
    DockItem item_;
    bool selected_, floating_;
};

}  // namespace

CompactTabDock::CompactTabDock(std::vector<DockItem> items, int selected, std::function<void(int)> onSelect,
                               bool floating, QWidget* parent)
    : QWidget(parent), selected_(selected), floating_(floating) {
    setObjectName(QStringLiteral("compact.tabDock"));
    setFixedHeight(floating ? 66 : 62);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(floating ? 8 : 6, 0, floating ? 8 : 6, 0);
    row->setSpacing(0);
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const bool isSelected = i == selected;
        auto* slot = new TabSlot(items[i], isSelected, floating);
        auto* press = new OrvikPressable(slot, {.onTap =
                                                    [onSelect, i] {
                                                        if (onSelect) onSelect(i);
                                                    },
                                                .pressedScale = 0.96,
                                                .borderRadius = 18.0,
                                                .haptic = OrvikHaptic::tick,
                                                .semanticLabel = items[i].label,
                                                .semanticButton = true});
        press->setObjectName(items[i].key);
        press->setProperty("orvikSelected", isSelected);
        row->addWidget(press, 1);
    }
    watchOrvikTheme(this);
    if (floating) {
        auto* shadow = new QGraphicsDropShadowEffect(this);
        shadow->setBlurRadius(30);
        shadow->setOffset(0, 10);
        shadow->setColor(QColor::fromRgba(0x290F2B47));
        setGraphicsEffect(shadow);
    }
}

QSize CompactTabDock::sizeHint() const { return QSize(360, floating_ ? 66 : 62); }

void CompactTabDock::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const OrvikCompactTokens& t = compact(this);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath path;
    path.addRoundedRect(box, box.height() / 2, box.height() / 2);
    p.fillPath(path, t.surface);
    if (floating_) p.strokePath(path, QPen(t.line, 1));  // the 1-pixel ring
}

// ---- icon button

class CompactIconButton::Face : public QWidget {
  public:
    Face(CompactIconButton* owner, char32_t icon, double size) : owner_(owner), icon_(icon), size_(size) {
        setFixedSize(static_cast<int>(std::ceil(size)), static_cast<int>(std::ceil(size)));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(owner_->fillColor());
        p.drawEllipse(QRectF(0, 0, size_, size_));
        paintIcon(p, QRectF(0, 0, size_, size_), icon_, CompactIconButton::iconSize(size_), owner_->iconColor());
    }

  private:
    CompactIconButton* owner_;
    char32_t icon_;
    double size_;
};

CompactIconButton::CompactIconButton(char32_t icon, const QString& label, std::function<void()> onTap, bool filled,
                                     bool onSurface, double size, QWidget* parent)
    : QWidget(parent), filled_(filled), onSurface_(onSurface) {
    auto* face = new Face(this, icon, size);
    pressable_ = new OrvikPressable(face, {.onTap = std::move(onTap),
                                           .pressedScale = 0.92,
                                           .pressColorFn = [this] { return withAlpha(iconColor(), 0.12); },
                                           .shape = OrvikPressShape::circle,
                                           .semanticLabel = label,
                                           .semanticButton = true});
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(pressable_);
    setFixedSize(face->size());
    setAccessibleName(label);
    KitTooltip::attach(this, label);
    watchOrvikTheme(this);
}

int CompactIconButton::iconSize(double size) { return static_cast<int>(std::lround(size * 0.41)); }

QColor CompactIconButton::fillColor() const {
    const OrvikCompactTokens& t = compact(this);
    if (filled_) return t.fill();
    return onSurface_ ? t.sunken : t.surface;
}

QColor CompactIconButton::iconColor() const {
    const OrvikCompactTokens& t = compact(this);
    return filled_ ? t.onFill() : t.ink;
}

// ---- avatar

CompactAvatar::CompactAvatar(const QString& text, double size, QWidget* parent)
    : QWidget(parent), text_(text), size_(size) {
    setFixedSize(static_cast<int>(std::ceil(size)), static_cast<int>(std::ceil(size)));
    setAccessibleName(text);
    watchOrvikTheme(this);
}

void CompactAvatar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const OrvikCompactTokens& t = compact(this);
    p.setPen(QPen(t.surface, 2));
    p.setBrush(t.accent);
    p.drawEllipse(QRectF(1, 1, size_ - 2, size_ - 2));
    paintTextIn(p, QRectF(0, 0, size_, size_), Qt::AlignCenter, text_,
                orvikType(this).fitted(fontSize()).withWeight(600).withColor(Qt::white), false);
}

// ---- monogram tile

QString toString(MonogramFill fill) {
    switch (fill) {
        case MonogramFill::surface:
            return QStringLiteral("MonogramFill.surface");
        case MonogramFill::well:
            return QStringLiteral("MonogramFill.well");
        case MonogramFill::brand:
            return QStringLiteral("MonogramFill.brand");
    }
    return {};
}

MonogramTile::MonogramTile(Options options, QWidget* parent) : QWidget(parent), options_(std::move(options)) {
    setFixedSize(static_cast<int>(std::ceil(options_.size)), static_cast<int>(std::ceil(options_.size)));
    setAccessibleName(options_.text);
    watchOrvikTheme(this);
}

QString MonogramTile::initials(const QString& name) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList parts = name.trimmed().split(blanks, Qt::SkipEmptyParts);
    if (parts.isEmpty()) return QStringLiteral("?");
    if (parts.size() == 1) return (parts[0].size() >= 2 ? parts[0].left(2) : parts[0]).toUpper();
    return (parts[0].left(1) + parts[1].left(1)).toUpper();
}

double MonogramTile::fontSizeFor(double size) {
    if (size >= 52) return size * 0.286;
    if (size >= 44) return size * 0.272;
    if (size >= 40) return size * 0.3;
    return size * 0.292;
}

int MonogramTile::radiusFor(double size) { return static_cast<int>(std::lround(size * 0.31)); }

QColor MonogramTile::fillColor() const {
    if (options_.color) return *options_.color;
    const OrvikCompactTokens& t = compact(this);
    const MonogramFill kind =
        options_.fill.value_or(OrvikOnSurface::of(this) ? MonogramFill::well : MonogramFill::surface);
    switch (kind) {
        case MonogramFill::surface:
            return t.surface;
        case MonogramFill::well:
            return t.sunken;
        case MonogramFill::brand:
            return t.accent;
    }
    return t.surface;
}

QColor MonogramTile::inkColor() const {
    const OrvikCompactTokens& t = compact(this);
    if (options_.color) return options_.ink.value_or(t.inkSoft);
    return options_.fill == MonogramFill::brand ? QColor(Qt::white) : t.inkSoft;
}

void MonogramTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = options_.size;
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, s, s), radiusFor(s), radiusFor(s));
    p.fillPath(path, fillColor());
    if (options_.icon) {
        paintIcon(p, QRectF(0, 0, s, s), *options_.icon, std::round(s * 0.4), inkColor());
        return;
    }
    const double f = fontSizeFor(s);
    paintTextIn(p, QRectF(0, 0, s, s), Qt::AlignCenter, options_.text,
                orvikType(this).fitted(f).withWeight(600).withLetterSpacing(0.02 * f).withColor(inkColor()), false);
}

}  // namespace orvik_ui::compact
