#include "backoffice/hub_tile.hpp"
#include "backoffice/ink_tag.hpp"

#include "orvik_ui/calm/calm_glyph.hpp"
#include "orvik_ui/compact/compact_surface.hpp"
#include "orvik_ui/foundation/scopes.hpp"
#include "orvik_ui/foundation/text_paint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace orvik_ui::backoffice {

using compact::CompactSurface;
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

namespace {

constexpr char32_t kChevron = 0xE06F;

// A focusable tap target that paints a rounded hover and press highlight under its children.
class TapTarget : public QWidget {
  public:
    TapTarget(std::function<void()> onTap, double radius, QWidget* parent)
        : QWidget(parent), onTap_(std::move(onTap)), radius_(radius) {
        setAttribute(Qt::WA_Hover);
        if (onTap_) {
            setCursor(Qt::PointingHandCursor);
            setFocusPolicy(Qt::StrongFocus);
            setProperty("orvikSemanticButton", true);
        }
        watchOrvikTheme(this);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        if (!onTap_ || !(underMouse() || hasFocus() || down_)) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath hl;
        hl.addRoundedRect(QRectF(rect()), radius_, radius_);
        p.fillPath(hl, withAlpha(compact(this).ink, down_ ? 0.1 : 0.05));
    }
    void mousePressEvent(QMouseEvent*) override {
        down_ = true;
        update();
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        down_ = false;
        update();
        if (onTap_ && rect().contains(e->position().toPoint())) onTap_();
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (onTap_ && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space)) {
            onTap_();
            return;
        }
        QWidget::keyPressEvent(e);
    }

  private:
    std::function<void()> onTap_;
    double radius_;
    bool down_ = false;
};

// One line of text painted with a style resolved at paint time, cut with an ellipsis.
class Line : public QWidget {
  public:
    using Style = std::function<OrvikTextStyle(const QWidget*)>;
    Line(const QString& text, Style style, QWidget* parent) : QWidget(parent), text_(text), style_(std::move(style)) {
        setAccessibleName(text);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        setFixedHeight(static_cast<int>(std::ceil(style_(this).lineHeight())));
        watchOrvikTheme(this);
    }
    OrvikTextStyle style() const { return style_(this); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        paintTextIn(p, QRectF(rect()), Qt::AlignLeft | Qt::AlignVCenter, text_, style_(this));
    }

  private:
    QString text_;
    Style style_;
};

class IconWell : public QWidget {
  public:
    IconWell(char32_t icon, QWidget* parent) : QWidget(parent), icon_(icon) {
        setFixedSize(46, 46);
        watchOrvikTheme(this);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath well;
        well.addRoundedRect(QRectF(rect()), 14, 14);
        p.fillPath(well, compact(this).sunken);
        paintIcon(p, QRectF(rect()), icon_, 20, compact(this).inkSoft);
    }

  private:
    char32_t icon_;
};

class Hair : public QWidget {
  public:
    explicit Hair(QWidget* parent) : QWidget(parent) {
        setFixedHeight(1);
        setObjectName(QStringLiteral("hub.hair"));
        watchOrvikTheme(this);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), orvikHubHair(this));
    }
};

// The also-here line: lead-in faint, names stronger, at the bottom of the leftover height.
class AlsoLine : public QWidget {
  public:
    AlsoLine(const QString& lead, const QString& names, QWidget* parent) : QWidget(parent), lead_(lead), names_(names) {
        setObjectName(QStringLiteral("hub.also"));
        setAccessibleName(lead + QLatin1Char(' ') + names);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
        setMinimumHeight(0);
        watchOrvikTheme(this);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setClipRect(rect());
        const OrvikCompactTokens& t = compact(this);
        const OrvikTextStyle base = orvikType(this).px(11.5).withColor(t.inkFaint);
        const OrvikTextStyle strong = base.withColor(t.inkSoft).withWeight(500);
        const QRectF line(0, height() - 2 - base.lineHeight(), width() - 4, base.lineHeight());
        const QString lead = lead_ + QLatin1Char(' ');
        const double leadW = measureText(lead, base);
        paintTextIn(p, QRectF(line.left(), line.top(), std::min(leadW, line.width()), line.height()),
                    Qt::AlignLeft | Qt::AlignVCenter, lead, base);
        if (leadW < line.width())
            paintTextIn(p, QRectF(line.left() + leadW, line.top(), line.width() - leadW, line.height()),
                        Qt::AlignLeft | Qt::AlignVCenter, names_, strong);
    }

  private:
    QString lead_, names_;
};

QWidget* rowView(const OrvikHubRow& r, QWidget* parent) {
    auto* target = new TapTarget(r.onTap, 0, parent);
    if (!r.tapKey.isEmpty()) target->setObjectName(r.tapKey);
    target->setAccessibleName(r.label + QStringLiteral(", ") + r.value);
    target->setFixedHeight(32);
    auto* row = new QHBoxLayout(target);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* label = new Line(
        r.label, [](const QWidget* w) { return orvikType(w).px(12.5).withColor(compact(w).inkSoft); }, target);
    label->setObjectName(QStringLiteral("hub.row.label"));
    label->setFixedWidth(118);
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    row->addWidget(label, 0, Qt::AlignVCenter);
    row->addSpacing(9);
    if (r.dot != OrvikStateDot::none) {
        row->addWidget(new OrvikDot(r.dot, 8, target), 0, Qt::AlignVCenter);
        row->addSpacing(9);
    }
    const bool bad = r.dot == OrvikStateDot::bad;
    auto* value = new Line(
        r.value,
        [bad](const QWidget* w) {
            const OrvikCompactTokens& t = compact(w);
            return orvikType(w).px(12.5).withWeight(bad ? 600 : 500).withColor(bad ? t.bad : t.ink);
        },
        target);
    value->setObjectName(QStringLiteral("hub.row.value"));
    row->addWidget(value, 1, Qt::AlignVCenter);
    row->addSpacing(9);
    if (r.tag) {
        row->addWidget(new OrvikInkTag(*r.tag, target), 0, Qt::AlignVCenter);
    } else {
        auto* chevron = new calm::CalmGlyph(
            kChevron, 13, [](const QWidget* w) { return withAlpha(compact(w).inkFaint, 0.7); }, target);
        chevron->setObjectName(QStringLiteral("hub.row.chevron"));
        row->addWidget(chevron, 0, Qt::AlignVCenter);
        row->addSpacing(4);
    }
    return target;
}

}  // namespace

QColor orvikHubHair(const QWidget* context) {
    const OrvikCompactTokens& t = compact(context);
    return t.isDark() ? withAlpha(QColor(Qt::white), 0.07) : withAlpha(t.ink, 0.08);
}

// ---- Ink tag -----------------------------------------------------------------------

OrvikInkTag::OrvikInkTag(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {
    setObjectName(QStringLiteral("hub.row.tag"));
    setAccessibleName(text);
    setFixedHeight(22);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    watchOrvikTheme(this);
}

QColor OrvikInkTag::fillColor() const { return compact(this).fill(); }
QColor OrvikInkTag::textColor() const { return compact(this).onFill(); }

static OrvikTextStyle inkTagStyle(const QWidget* w, const QColor& c) {
    return orvikType(w).px(11).withWeight(600).withHeight(1.0).withColor(c);
}

QSize OrvikInkTag::sizeHint() const {
    return QSize(static_cast<int>(std::ceil(measureText(text_, inkTagStyle(this, Qt::black)) + 20)), 22);
}

void OrvikInkTag::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath capsule;
    capsule.addRoundedRect(QRectF(rect()), 11, 11);
    p.fillPath(capsule, fillColor());
    paintTextIn(p, QRectF(rect()).adjusted(10, 0, -10, 0), Qt::AlignCenter, text_, inkTagStyle(this, textColor()));
}

// ---- Tile --------------------------------------------------------------------------

OrvikHubTile::OrvikHubTile(OrvikHubTileOptions o, QWidget* parent) : QWidget(parent) {
    auto* surface = new CompactSurface;
    auto* column = new QVBoxLayout(surface);
    column->setContentsMargins(16, 14, 12, 10);
    column->setSpacing(0);

    auto* header = new TapTarget(o.onOpen, 14, surface);
    header->setObjectName(o.openKey.isEmpty() ? QStringLiteral("hub.open") : o.openKey);
    header->setAccessibleName(o.title);
    header->setFixedHeight(46);
    auto* hrow = new QHBoxLayout(header);
    hrow->setContentsMargins(0, 0, 4, 0);
    hrow->setSpacing(0);
    hrow->addWidget(new IconWell(o.icon, header));
    hrow->addSpacing(13);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    titles->addStretch(1);
    auto* title = new Line(
        o.title,
        [](const QWidget* w) {
            return orvikType(w).px(15.5).withWeight(600).withLetterSpacing(-0.08).withColor(compact(w).ink);
        },
        header);
    title->setObjectName(QStringLiteral("hub.title"));
    titles->addWidget(title);
    auto* summary = new Line(
        o.summary, [](const QWidget* w) { return orvikType(w).px(11.5).withColor(compact(w).inkFaint); }, header);
    summary->setObjectName(QStringLiteral("hub.summary"));
    titles->addWidget(summary);
    titles->addStretch(1);
    hrow->addLayout(titles, 1);
    hrow->addWidget(new calm::CalmGlyph(
                        kChevron, 16, [](const QWidget* w) { return compact(w).inkFaint; }, header),
                    0, Qt::AlignVCenter);
    column->addWidget(header);
    column->addSpacing(8);
    for (std::size_t i = 0; i < o.rows.size(); ++i) {
        if (i > 0) column->addWidget(new Hair(surface));
        column->addWidget(rowView(o.rows[i], surface));
    }
    if (!o.alsoHere.isEmpty()) {
        also_ = new AlsoLine(o.alsoLabel, o.alsoHere, surface);
        column->addWidget(also_, 1);
    } else {
        column->addStretch(1);
    }
    auto* scope = new OrvikOnSurface(true, surface, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scope);
}

int OrvikHubTile::hairlineCount() const {
    return static_cast<int>(findChildren<QWidget*>(QStringLiteral("hub.hair")).size());
}

}  // namespace orvik_ui::backoffice
