#include "backoffice/break_chip.hpp"
#include "backoffice/cell_border.hpp"
#include "backoffice/price_cell.hpp"
#include "backoffice/price_ladder.hpp"
#include "backoffice/unit_cell.hpp"
#include "backoffice/unit_option.hpp"

#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/text_paint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/icons/icons.hpp"
#include "orvik_ui/kit/kit_text.hpp"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace orvik_ui::backoffice {

using foundation::baselineOffset;
using foundation::compact;
using foundation::measureText;
using foundation::OrvikCompactTokens;
using foundation::OrvikTextStyle;
using foundation::orvikType;
using foundation::paintIcon;
using foundation::paintTextAtBaseline;
using foundation::watchOrvikTheme;
using foundation::withAlpha;
using kit::namedKitText;

namespace {

// A rounded box with an optional fill and an optional border drawn inside its edge.
void paintCellBox(QPainter& p, const QRectF& r, double radius, const std::optional<QColor>& fill,
                  const std::optional<OrvikCellBorder>& border) {
    p.setRenderHint(QPainter::Antialiasing);
    if (fill) {
        QPainterPath box;
        box.addRoundedRect(r, radius, radius);
        p.fillPath(box, *fill);
    }
    if (border) {
        const double half = border->width / 2;
        QPainterPath edge;
        edge.addRoundedRect(r.adjusted(half, half, -half, -half), std::max(0.0, radius - half),
                            std::max(0.0, radius - half));
        p.setPen(QPen(border->color, border->width));
        p.setBrush(Qt::NoBrush);
        p.drawPath(edge);
        p.setPen(Qt::NoPen);
    }
}

// The grid cells share one look: no fill when read-only, the surface when highlighted,
// else sunken; a focus ring wins over every other border.
std::optional<QColor> gridCellFill(bool readOnly, bool highlighted, const OrvikCompactTokens& t) {
    if (readOnly) return std::nullopt;
    return highlighted ? t.surface : t.sunken;
}

std::optional<OrvikCellBorder> gridCellBorder(bool focused, bool byHand, bool readOnly, const OrvikCompactTokens& t) {
    if (focused) return OrvikCellBorder{2.0, t.ink};
    if (byHand) return OrvikCellBorder{1.5, t.wait};
    if (readOnly) return OrvikCellBorder{1.5, t.line};
    return std::nullopt;
}

void makeTapTarget(QWidget* w, bool tappable, const QString& label) {
    if (!tappable) return;
    w->setCursor(Qt::PointingHandCursor);
    w->setFocusPolicy(Qt::StrongFocus);
    w->setProperty("orvikSemanticButton", true);
    w->setAccessibleName(label);
}

// A column of texts added to a row, centred vertically and as wide as the row gives it.
QVBoxLayout* column(QHBoxLayout* row, int stretch) {
    auto* c = new QVBoxLayout;
    c->setContentsMargins(0, 0, 0, 0);
    c->setSpacing(0);
    row->addLayout(c, stretch);
    c->setAlignment(Qt::AlignVCenter);
    return c;
}

}  // namespace

// ---- Unit option ---------------------------------------------------------------------

OrvikUnitOption::OrvikUnitOption(OrvikUnitOptionOptions o, QWidget* parent)
    : OrvikTapSurface(o.onTap, parent), options_(std::move(o)) {
    setObjectName(QStringLiteral("unit.option"));
    makeTapTarget(this, isTappable(), options_.label);
    setProperty("orvikSemanticSelected", options_.selected);
    setMinimumHeight(options_.large ? 60 : 52);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(0);
    row->addSpacing(20 + 12);  // the radio circle is painted in this room
    auto* names = column(row, 1);
    auto* label = namedKitText(
        options_.label, [](const QWidget* w) { return orvikType(w).px(14).withWeight(600).withColor(compact(w).ink); },
        this, "unit.label");
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    names->addWidget(label);
    auto* detail = namedKitText(
        options_.detail, [](const QWidget* w) { return orvikType(w).px(11.5).withColor(compact(w).inkFaint); }, this,
        "unit.detail");
    detail->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    names->addWidget(detail);
    auto* prices = column(row, 0);
    auto* price = namedKitText(
        options_.price,
        [](const QWidget* w) { return orvikType(w).px(14.5).withWeight(600).withTabular().withColor(compact(w).ink); },
        this, "unit.price");
    price->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    prices->addWidget(price, 0, Qt::AlignRight);
    if (options_.perUnit) {
        auto* per = namedKitText(
            *options_.perUnit, [](const QWidget* w) { return orvikType(w).px(11).withColor(compact(w).inkFaint); },
            this, "unit.perUnit");
        per->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        prices->addWidget(per, 0, Qt::AlignRight);
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    watchOrvikTheme(this);
}

std::optional<QColor> OrvikUnitOption::fillColor() const {
    if (options_.large || options_.selected) return compact(this).sunken;
    return std::nullopt;
}

std::optional<OrvikCellBorder> OrvikUnitOption::border() const {
    if (options_.large && options_.selected) return OrvikCellBorder{1.5, compact(this).ink};
    return std::nullopt;
}

void OrvikUnitOption::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const OrvikCompactTokens& t = compact(this);
    paintCellBox(p, QRectF(rect()), cornerRadius(), fillColor(), border());
    const QRectF circle(12, (height() - 20) / 2.0, 20, 20);
    if (options_.selected) {
        p.setPen(Qt::NoPen);
        p.setBrush(t.fill());
        p.drawEllipse(circle);
        paintIcon(p, circle, icons::check, 13, t.onFill());
    } else {
        p.setPen(QPen(t.inkFaint, 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(circle.adjusted(0.8, 0.8, -0.8, -0.8));
    }
}

// ---- Price ladder --------------------------------------------------------------------

namespace {

class Rung : public QWidget {
  public:
    Rung(const OrvikPriceRung& rung, QWidget* parent) : QWidget(parent), rung_(rung) {
        setObjectName(QStringLiteral("ladder.rung"));
        auto* c = new QVBoxLayout(this);
        c->setContentsMargins(11, 7, 11, 8);
        c->setSpacing(0);
        const bool reached = rung.reached;
        auto* range = namedKitText(
            rung.range,
            [reached](const QWidget* w) {
                const OrvikCompactTokens& t = compact(w);
                return orvikType(w).px(11).withWeight(500).withHeight(1.25).withColor(
                    reached ? withAlpha(t.onFill(), 0.7) : t.inkSoft);
            },
            this, "ladder.range");
        range->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        c->addWidget(range);
        auto* price = namedKitText(
            rung.price,
            [reached](const QWidget* w) {
                const OrvikCompactTokens& t = compact(w);
                return orvikType(w).px(14).withWeight(600).withHeight(1.25).withTabular().withColor(reached ? t.onFill()
                                                                                                            : t.ink);
            },
            this, "ladder.price");
        price->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        c->addWidget(price);
        setProperty("orvikSemanticSelected", reached);
        watchOrvikTheme(this);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        paintCellBox(p, QRectF(rect()), 13, OrvikPriceLadder::rungFill(rung_, this), std::nullopt);
    }

  private:
    OrvikPriceRung rung_;
};

}  // namespace

OrvikPriceLadder::OrvikPriceLadder(std::vector<OrvikPriceRung> rungs, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("price.ladder"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    for (const OrvikPriceRung& r : rungs) {
        auto* rung = new Rung(r, this);
        row->addWidget(rung, 1);
        rungs_.push_back(rung);
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QColor OrvikPriceLadder::rungFill(const OrvikPriceRung& rung, const QWidget* context) {
    return rung.reached ? compact(context).fill() : compact(context).sunken;
}

// ---- Price cell ----------------------------------------------------------------------

QString toString(OrvikPriceCellTone tone) {
    static const char* names[] = {"plain", "quantityBreak", "byHand", "readOnly"};
    return QStringLiteral("OrvikPriceCellTone.") + QLatin1String(names[static_cast<int>(tone)]);
}

namespace {

OrvikTextStyle captionStyle(const QWidget* w, const QColor& c) {
    return orvikType(w).px(9.5).withWeight(600).withLetterSpacing(0.57).withHeight(13 / 9.5).withColor(c);
}

double captionWidth(const QWidget* w, const OrvikPriceCellOptions& o) {
    const OrvikTextStyle s = captionStyle(w, Qt::black);
    double width = measureText(o.caption.toUpper(), s);
    if (o.listPrice) width += measureText(QStringLiteral(" "), s) + measureText(*o.listPrice, s.withWeight(500));
    return width;
}

// The caption line: capitals, then the list price struck through; one line, clipped at
// the right when too long, else set against the right edge.
class CaptionLine : public QWidget {
  public:
    explicit CaptionLine(OrvikPriceCell* cell) : QWidget(cell), cell_(cell) {
        setObjectName(QStringLiteral("price.caption"));
        setAccessibleName(cell->captionText());
        setFixedHeight(13);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setClipRect(rect());
        const auto& o = cell_->options();
        const OrvikTextStyle s = captionStyle(this, cell_->captionColor());
        const double natural = captionWidth(this, o);
        double x = natural <= width() ? width() - natural : 0;
        const double baseline = baselineOffset(s);
        const QString head = o.caption.toUpper();
        paintTextAtBaseline(p, head, s, QPointF(x, baseline));
        x += measureText(head, s);
        if (!o.listPrice) return;
        x += measureText(QStringLiteral(" "), s);
        const OrvikTextStyle struck = s.withWeight(500);
        paintTextAtBaseline(p, *o.listPrice, struck, QPointF(x, baseline));
        const QFontMetricsF fm(struck.font());
        // On a pixel row, so the thin rule stays crisp.
        const double y = std::floor(baseline - fm.strikeOutPos()) + 0.5;
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(*struck.color, 1));
        p.drawLine(QPointF(x, y), QPointF(x + measureText(*o.listPrice, struck), y));
    }

  private:
    const OrvikPriceCell* cell_;
};

}  // namespace

OrvikPriceCell::OrvikPriceCell(OrvikPriceCellOptions o, QWidget* parent)
    : OrvikTapSurface(o.onTap, parent), options_(std::move(o)) {
    setObjectName(QStringLiteral("price.cell"));
    makeTapTarget(this, isTappable(), options_.price);
    setFixedHeight(static_cast<int>(std::ceil(options_.height)));
    auto* c = new QVBoxLayout(this);
    c->setContentsMargins(12, 6, 12, 0);
    c->setSpacing(0);
    c->addWidget(new CaptionLine(this));
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("price.box"));
    box->setFixedHeight(20);
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    line->addStretch(1);
    if (options_.editor) {
        line->addWidget(options_.editor, 0, Qt::AlignVCenter | Qt::AlignRight);
    } else {
        auto* price = namedKitText(
            options_.price,
            [](const QWidget* w) {
                return orvikType(w).px(14.5).withWeight(600).withHeight(20 / 14.5).withTabular().withColor(
                    compact(w).ink);
            },
            box, "price.value");
        price->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        line->addWidget(price, 0, Qt::AlignVCenter | Qt::AlignRight);
    }
    c->addWidget(box);
    c->addStretch(1);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    watchOrvikTheme(this);
}

std::optional<QColor> OrvikPriceCell::fillColor() const {
    return gridCellFill(options_.tone == OrvikPriceCellTone::readOnly, options_.highlighted, compact(this));
}

std::optional<OrvikCellBorder> OrvikPriceCell::border() const {
    return gridCellBorder(options_.focused, options_.tone == OrvikPriceCellTone::byHand,
                          options_.tone == OrvikPriceCellTone::readOnly, compact(this));
}

QColor OrvikPriceCell::captionColor() const {
    const OrvikCompactTokens& t = compact(this);
    switch (options_.tone) {
        case OrvikPriceCellTone::quantityBreak:
            return t.good;
        case OrvikPriceCellTone::byHand:
            return t.waitInk();
        case OrvikPriceCellTone::plain:
        case OrvikPriceCellTone::readOnly:
            break;
    }
    return t.inkFaint;
}

QString OrvikPriceCell::captionText() const {
    QString s = options_.caption.toUpper();
    if (options_.listPrice) s += QLatin1Char(' ') + *options_.listPrice;
    return s;
}

QSize OrvikPriceCell::sizeHint() const {
    const QWidget* shown = options_.editor ? options_.editor : findChild<QWidget*>(QStringLiteral("price.value"));
    const double inner = std::max(captionWidth(this, options_), shown ? shown->sizeHint().width() : 0.0);
    return QSize(static_cast<int>(std::ceil(inner)) + 24, height());
}

QSize OrvikPriceCell::minimumSizeHint() const { return QSize(24, height()); }

void OrvikPriceCell::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintCellBox(p, QRectF(rect()), 13, fillColor(), border());
}

// ---- Break chip ----------------------------------------------------------------------

namespace {

// The small cross of a break chip: a tap target of its own.
class RemoveCross : public OrvikTapSurface {
  public:
    RemoveCross(std::function<void()> onRemove, QWidget* parent) : OrvikTapSurface(std::move(onRemove), parent) {
        setObjectName(QStringLiteral("chip.remove"));
        makeTapTarget(this, true, QStringLiteral("×"));
        setFixedSize(12, 28);
        watchOrvikTheme(this);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        paintIcon(p, QRectF(rect()), icons::x, 12, compact(this).inkFaint);
    }
};

OrvikTextStyle chipText(const QWidget* w) { return orvikType(w).px(12).withTabular().withColor(compact(w).inkSoft); }
OrvikTextStyle chipPrice(const QWidget* w) { return chipText(w).withWeight(600).withColor(compact(w).ink); }

}  // namespace

OrvikBreakChip::OrvikBreakChip(OrvikBreakChipOptions o, QWidget* parent)
    : OrvikTapSurface(o.onTap, parent), options_(std::move(o)) {
    setObjectName(options_.add ? QStringLiteral("break.add") : QStringLiteral("break.chip"));
    makeTapTarget(this, isTappable(), options_.add ? QStringLiteral("+") : text());
    if (!options_.add && options_.onRemove) remove_ = new RemoveCross(options_.onRemove, this);
    setFixedHeight(28);
    if (options_.add) setFixedWidth(28);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    watchOrvikTheme(this);
}

double OrvikBreakChip::paddingRight() const {
    if (options_.add) return 0;
    return options_.onRemove ? 7 : 10;
}

QString OrvikBreakChip::text() const { return options_.from + QStringLiteral("  ") + options_.price; }

std::optional<QColor> OrvikBreakChip::fillColor() const {
    if (options_.add) return std::nullopt;
    return options_.highlighted ? compact(this).surface : compact(this).sunken;
}

std::optional<OrvikCellBorder> OrvikBreakChip::border() const {
    if (options_.add) return OrvikCellBorder{1.5, compact(this).line};
    return std::nullopt;
}

QSize OrvikBreakChip::sizeHint() const {
    if (options_.add) return QSize(28, 28);
    double w = paddingLeft() + measureText(options_.from + QStringLiteral("  "), chipText(this)) +
               measureText(options_.price, chipPrice(this)) + paddingRight();
    if (remove_) w += 5 + 12;
    return QSize(static_cast<int>(std::ceil(w)), 28);
}

void OrvikBreakChip::resizeEvent(QResizeEvent* e) {
    OrvikTapSurface::resizeEvent(e);
    if (remove_) remove_->move(width() - static_cast<int>(paddingRight()) - 12, 0);
}

void OrvikBreakChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRectF r(rect());
    paintCellBox(p, r, r.height() / 2, fillColor(), border());
    if (options_.add) {
        paintIcon(p, r, icons::plus, 14, compact(this).inkFaint);
        return;
    }
    const OrvikTextStyle lead = chipText(this);
    const OrvikTextStyle price = chipPrice(this);
    const QString head = options_.from + QStringLiteral("  ");
    const double y = (r.height() - lead.lineHeight()) / 2 + baselineOffset(lead);
    double x = paddingLeft();
    paintTextAtBaseline(p, head, lead, QPointF(x, y));
    x += measureText(head, lead);
    paintTextAtBaseline(p, options_.price, price, QPointF(x, y));
}

// ---- Unit cell -----------------------------------------------------------------------

OrvikUnitCell::OrvikUnitCell(OrvikUnitCellOptions o, QWidget* parent)
    : OrvikTapSurface(o.readOnly ? std::function<void()>() : o.onTap, parent), options_(std::move(o)) {
    setObjectName(QStringLiteral("unit.cell"));
    makeTapTarget(this, isTappable(), options_.label);
    setFixedHeight(46);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(13, 0, 9, 0);
    row->setSpacing(0);
    auto* names = column(row, 1);
    const bool readOnly = options_.readOnly;
    auto* label = namedKitText(
        options_.label,
        [readOnly](const QWidget* w) {
            const OrvikCompactTokens& t = compact(w);
            return orvikType(w).px(13).withWeight(600).withHeight(1.25).withColor(readOnly ? t.inkSoft : t.ink);
        },
        this, "unit.cell.label");
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    names->addWidget(label);
    if (options_.detail) {
        auto* detail = namedKitText(
            *options_.detail,
            [](const QWidget* w) {
                return orvikType(w).px(10.5).withWeight(500).withHeight(1.25).withColor(compact(w).inkFaint);
            },
            this, "unit.cell.detail");
        detail->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        names->addWidget(detail);
    }
    if (showsChevron()) row->addSpacing(16);  // the chevron is painted in this room
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    watchOrvikTheme(this);
}

std::optional<QColor> OrvikUnitCell::fillColor() const {
    return gridCellFill(options_.readOnly, options_.highlighted, compact(this));
}

std::optional<OrvikCellBorder> OrvikUnitCell::border() const {
    return gridCellBorder(options_.focused, false, options_.readOnly, compact(this));
}

QColor OrvikUnitCell::labelColor() const { return options_.readOnly ? compact(this).inkSoft : compact(this).ink; }

QSize OrvikUnitCell::sizeHint() const {
    const OrvikTextStyle label = orvikType(this).px(13).withWeight(600);
    double w = measureText(options_.label, label);
    if (options_.detail) w = std::max(w, measureText(*options_.detail, orvikType(this).px(10.5).withWeight(500)));
    return QSize(static_cast<int>(std::ceil(w)) + 13 + 9 + (showsChevron() ? 16 : 0), 46);
}

QSize OrvikUnitCell::minimumSizeHint() const { return QSize(13 + 9 + (showsChevron() ? 16 : 0), 46); }

void OrvikUnitCell::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintCellBox(p, QRectF(rect()), 13, fillColor(), border());
    if (showsChevron())
        paintIcon(p, QRectF(width() - 9 - 16, 0, 16, height()), icons::chevronDown, 16, compact(this).inkSoft);
}

}  // namespace orvik_ui::backoffice
