#include "orvik_ui/calm/calm_chip.hpp"
#include "orvik_ui/calm/calm_link.hpp"

#include "orvik_ui/foundation/category_colors.hpp"
#include "orvik_ui/foundation/text_paint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/kit/kit_text.hpp"
#include "orvik_ui/motion/pressable.hpp"

#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace orvik_ui::calm {

using foundation::compact;
using foundation::measureText;
using foundation::OrvikCalm;
using foundation::OrvikCompactTokens;
using foundation::OrvikTextStyle;
using foundation::orvikType;
using foundation::paintIcon;
using foundation::paintTextIn;
using foundation::watchOrvikTheme;
using foundation::withAlpha;
using foundation::wrapTextLines;
using kit::KitText;
using motion::OrvikPressable;
using motion::OrvikPressableOptions;
using motion::OrvikPressShape;

// ---- Link flow -----------------------------------------------------------------------

OrvikLinkFlowArrangement orvikArrangeLinkFlow(const std::vector<QSizeF>& sizes, double maxWidth) {
    OrvikLinkFlowArrangement out;
    out.offsets.assign(sizes.size(), QPointF(0, 0));
    const int n = static_cast<int>(sizes.size());
    std::vector<std::vector<int>> lines;
    double running = 0;
    for (int i = 0; i < n; i += 2) {
        const double w = sizes[static_cast<std::size_t>(i)].width();
        if (lines.empty()) {
            lines.push_back({i});
            running = w;
            continue;
        }
        const double next = running + sizes[static_cast<std::size_t>(i - 1)].width() + w;
        if (std::isnan(next) || next > maxWidth) {
            lines.push_back({i});
            running = w;
        } else {
            lines.back().push_back(i - 1);
            lines.back().push_back(i);
            running = next;
        }
    }
    double widest = 0;
    std::vector<double> widths, heights;
    for (const auto& line : lines) {
        double lw = 0, lh = 0;
        for (int d : line) {
            lw += sizes[static_cast<std::size_t>(d)].width();
            lh = std::max(lh, sizes[static_cast<std::size_t>(d)].height());
        }
        widths.push_back(lw);
        heights.push_back(lh);
        widest = std::max(widest, lw);
    }
    const double total = std::min(widest, maxWidth);
    double y = 0;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        double x = (total - widths[l]) / 2;
        for (int d : lines[l]) {
            const QSizeF s = sizes[static_cast<std::size_t>(d)];
            out.offsets[static_cast<std::size_t>(d)] = QPointF(x, y + (heights[l] - s.height()) / 2);
            out.shown.insert(d);
            x += s.width();
        }
        y += heights[l];
    }
    out.size = QSizeF(total, y);
    return out;
}

// ---- Link ----------------------------------------------------------------------------

namespace {

OrvikTextStyle linkStyle(const QWidget* w, double size, bool quiet, const QColor& color) {
    return orvikType(w).px(size).withWeight(quiet ? 400 : 500).withColor(color);
}

}  // namespace

OrvikCalmLink::OrvikCalmLink(const QString& label, OrvikCalmLinkOptions options, QWidget* parent)
    : QWidget(parent), label_(label), options_(std::move(options)) {
    setAccessibleName(label);
    setProperty("orvikSemanticButton", true);
    setProperty("orvikSemanticEnabled", isActive());
    setFocusPolicy(isActive() ? Qt::StrongFocus : Qt::NoFocus);
    if (isActive()) setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
    if (!isActive()) {
        auto* fade = new QGraphicsOpacityEffect(this);
        fade->setOpacity(0.5);
        setGraphicsEffect(fade);
    }
    watchOrvikTheme(this);
}

QColor OrvikCalmLink::color() const { return options_.danger ? QColor::fromRgba(kDangerRed) : compact(this).inkSoft; }

double OrvikCalmLink::iconSpace() const { return options_.icon ? options_.size + 1 + 4 : 0; }

QSize OrvikCalmLink::sizeHint() const {
    const OrvikTextStyle s = linkStyle(this, options_.size, options_.quiet, color());
    const double w = iconSpace() + measureText(label_, s) + 16;
    return QSize(static_cast<int>(std::ceil(w)), std::max(40, static_cast<int>(std::ceil(s.lineHeight() + 16))));
}

QSize OrvikCalmLink::minimumSizeHint() const { return QSize(static_cast<int>(std::ceil(iconSpace() + 16 + 24)), 40); }

int OrvikCalmLink::heightForWidth(int w) const {
    const OrvikTextStyle s = linkStyle(this, options_.size, options_.quiet, color());
    const int lines = static_cast<int>(wrapTextLines(label_, s.font(), w - 16 - iconSpace()).size());
    return std::max(40, static_cast<int>(std::ceil(lines * s.lineHeight() + 16)));
}

void OrvikCalmLink::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (isActive() && (hover_ || down_ || hasFocus())) {
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 10, 10);
        p.fillPath(shape, withAlpha(compact(this).ink, down_ ? 0.1 : 0.05));
    }
    const QColor c = color();
    const OrvikTextStyle s = linkStyle(this, options_.size, options_.quiet, c);
    const QRectF inner = QRectF(rect()).adjusted(8, 8, -8, -8);
    const QStringList lines = wrapTextLines(label_, s.font(), inner.width() - iconSpace());
    double textW = 0;
    for (const QString& l : lines) textW = std::max(textW, measureText(l, s));
    const double blockW = iconSpace() + std::min(textW, inner.width() - iconSpace());
    double x = inner.left() + (inner.width() - blockW) / 2;
    const double lh = s.lineHeight();
    const double top = inner.top() + (inner.height() - lh * lines.size()) / 2;
    if (options_.icon) {
        paintIcon(p, QRectF(x, top, options_.size + 1, lh), *options_.icon, options_.size + 1, c);
        x += options_.size + 1 + 4;
    }
    for (int i = 0; i < lines.size(); ++i)
        paintTextIn(p, QRectF(x, top + i * lh, blockW - iconSpace(), lh), Qt::AlignCenter, lines[i], s);
}

void OrvikCalmLink::mousePressEvent(QMouseEvent* e) {
    if (!isActive()) return e->ignore();
    down_ = true;
    update();
}

void OrvikCalmLink::mouseReleaseEvent(QMouseEvent* e) {
    const bool was = down_;
    down_ = false;
    update();
    if (was && isActive() && rect().contains(e->position().toPoint())) options_.onTap();
}

void OrvikCalmLink::keyPressEvent(QKeyEvent* e) {
    if (isActive() && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space)) {
        options_.onTap();
        return;
    }
    QWidget::keyPressEvent(e);
}

void OrvikCalmLink::enterEvent(QEnterEvent*) {
    hover_ = true;
    update();
}
void OrvikCalmLink::leaveEvent(QEvent*) {
    hover_ = false;
    update();
}

// ---- Link row ------------------------------------------------------------------------

OrvikCalmLinkRow::OrvikCalmLinkRow(std::vector<QWidget*> links, QWidget* parent) : QWidget(parent) {
    for (std::size_t i = 0; i < links.size(); ++i) {
        if (i > 0) {
            auto* dot = new KitText(
                QStringLiteral("·"),
                [](const QWidget* w) { return orvikType(w).px(15).withColor(compact(w).inkFaint); }, this);
            dot->setContentsMargins(1, 0, 1, 0);
            dot->setAlignment(Qt::AlignCenter);
            dot->setObjectName(QStringLiteral("calm.linkRow.dot"));
            children_.push_back(dot);
        }
        links[i]->setParent(this);
        children_.push_back(links[i]);
    }
    QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
}

std::vector<QSizeF> OrvikCalmLinkRow::childSizes(double maxWidth) const {
    std::vector<QSizeF> sizes;
    for (QWidget* c : children_) {
        const QSize hint = c->sizeHint();
        const bool dot = qobject_cast<KitText*>(c) && c->objectName() == QLatin1String("calm.linkRow.dot");
        const double w = std::clamp<double>(hint.width() + (dot ? 2 : 0), 0, maxWidth);
        const double h = c->hasHeightForWidth() ? c->heightForWidth(static_cast<int>(w)) : hint.height();
        sizes.emplace_back(w, h);
    }
    return sizes;
}

double OrvikCalmLinkRow::intrinsicHeight(double w) const {
    std::vector<QSizeF> sizes;
    for (QWidget* c : children_) {
        const double cw = c->sizeHint().width();
        sizes.emplace_back(cw,
                           c->hasHeightForWidth() ? c->heightForWidth(static_cast<int>(w)) : c->sizeHint().height());
    }
    return orvikArrangeLinkFlow(sizes, w).size.height();
}

double OrvikCalmLinkRow::minIntrinsicWidth() const {
    double m = 0;
    for (std::size_t i = 0; i < children_.size(); i += 2)
        m = std::max<double>(m, children_[i]->minimumSizeHint().width());
    return m;
}

double OrvikCalmLinkRow::maxIntrinsicWidth() const {
    double sum = 0;
    for (const QSizeF& s : childSizes(1e9)) sum += s.width();
    return sum;
}

QSize OrvikCalmLinkRow::sizeHint() const {
    const QSizeF s = orvikArrangeLinkFlow(childSizes(1e9), 1e9).size;
    return QSize(static_cast<int>(std::ceil(s.width())), static_cast<int>(std::ceil(s.height())));
}

QSize OrvikCalmLinkRow::minimumSizeHint() const { return QSize(static_cast<int>(std::ceil(minIntrinsicWidth())), 0); }

int OrvikCalmLinkRow::heightForWidth(int w) const {
    return static_cast<int>(std::ceil(orvikArrangeLinkFlow(childSizes(w), w).size.height()));
}

void OrvikCalmLinkRow::resizeEvent(QResizeEvent*) {
    const std::vector<QSizeF> sizes = childSizes(width());
    const OrvikLinkFlowArrangement a = orvikArrangeLinkFlow(sizes, width());
    // The arranged block is centred in whatever width the parent gave.
    const double dx = (width() - a.size.width()) / 2;
    shown_ = a.shown;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        QWidget* c = children_[i];
        const bool placed = a.shown.count(static_cast<int>(i)) > 0;
        c->setVisible(placed);
        if (placed) c->setGeometry(QRectF(a.offsets[i] + QPointF(dx, 0), sizes[i]).toAlignedRect());
    }
}

// ---- Chip ----------------------------------------------------------------------------

class OrvikCalmChip::Face : public QWidget {
  public:
    Face(OrvikCalmChip* chip) : QWidget(chip), chip_(chip) { watchOrvikTheme(this); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        QPainterPath pill;
        pill.addRoundedRect(r, r.height() / 2, r.height() / 2);
        p.fillPath(pill, OrvikCalm::tint(this));
        const QColor border = chip_->borderColor();
        if (border.alpha() > 0) {
            p.setPen(QPen(border, 2));
            p.drawPath(pill);
        }
        const OrvikCompactTokens& t = compact(this);
        const OrvikTextStyle s = orvikType(this).px(14).withWeight(500).withColor(t.ink);
        const QRectF inner = QRectF(rect()).adjusted(16, 0, -16, 0);
        const double iconW = chip_->options_.icon ? 16 + 8 : 0;
        const double textW = std::min(measureText(chip_->label_, s), inner.width() - iconW);
        double x = inner.left() + (inner.width() - iconW - textW) / 2;
        if (chip_->options_.icon) {
            paintIcon(p, QRectF(x, 0, 16, height()), *chip_->options_.icon, 16, t.ink);
            x += iconW;
        }
        paintTextIn(p, QRectF(x, 0, std::max(0.0, textW), height()), Qt::AlignLeft | Qt::AlignVCenter, chip_->label_,
                    s);
    }

  private:
    OrvikCalmChip* chip_;
};

OrvikCalmChip::OrvikCalmChip(const QString& label, OrvikCalmChipOptions options, QWidget* parent)
    : QWidget(parent), label_(label), options_(std::move(options)) {
    auto* face = new Face(this);
    OrvikPressableOptions po;
    po.onTap = options_.onTap;
    po.pressedScale = 0.97;
    po.borderRadius = 999;
    po.shape = OrvikPressShape::rectangle;
    po.semanticLabel = label;
    po.semanticButton = true;
    press_ = new OrvikPressable(face, po, this);
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(press_);
    setFixedHeight(static_cast<int>(std::ceil(options_.height)));
    setAccessibleName(label);
    setProperty("orvikSemanticButton", true);
    setProperty("orvikSemanticSelected", options_.selected);
    if (!options_.onTap) {
        auto* fade = new QGraphicsOpacityEffect(this);
        fade->setOpacity(0.5);
        setGraphicsEffect(fade);
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    watchOrvikTheme(this);
}

QColor OrvikCalmChip::borderColor() const { return options_.selected ? compact(this).accent : QColor(Qt::transparent); }

double OrvikCalmChip::drawnOpacity() const { return options_.onTap ? 1.0 : 0.5; }

QSize OrvikCalmChip::sizeHint() const {
    const OrvikTextStyle s = orvikType(this).px(14).withWeight(500);
    const double w = 32 + (options_.icon ? 24 : 0) + measureText(label_, s);
    return QSize(static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(options_.height)));
}

}  // namespace orvik_ui::calm
