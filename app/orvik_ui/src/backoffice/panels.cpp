#include "backoffice/card_grid.hpp"
#include "backoffice/panel_empty.hpp"
#include "backoffice/panel_link.hpp"
#include "backoffice/panel_section.hpp"
#include "backoffice/pinned_action.hpp"
#include "backoffice/section_heading.hpp"
#include "backoffice/side_caption.hpp"

#include "orvik_ui/calm/calm_glyph.hpp"
#include "orvik_ui/foundation/text_paint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/icons/icons.hpp"
#include "orvik_ui/kit/kit_text.hpp"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace orvik_ui::backoffice {

using foundation::compact;
using foundation::measureText;
using foundation::OrvikCompactTokens;
using foundation::OrvikTextStyle;
using foundation::orvikType;
using foundation::paintIcon;
using foundation::paintTextIn;
using foundation::watchOrvikTheme;
using foundation::withAlpha;
using kit::KitText;
using layout::OrvikPlacedBox;

namespace {

KitText* text(const QString& t, double px, int weight, bool faint, QWidget* parent, bool wrap = false) {
    auto* k = new KitText(
        t,
        [px, weight, faint](const QWidget* w) {
            const OrvikCompactTokens& c = compact(w);
            return orvikType(w).px(px).withWeight(weight).withColor(faint ? c.inkFaint : c.ink);
        },
        parent);
    if (wrap) k->setWrap(true);
    return k;
}

}  // namespace

OrvikPanelSection::OrvikPanelSection(OrvikPanelSectionOptions o, QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new QHBoxLayout;
    header->setSpacing(0);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    auto* title = text(o.title, 14.5, 600, false, this);
    title->setObjectName(QStringLiteral("panel.title"));
    titles->addWidget(title);
    if (o.subtitle) {
        titles->addSpacing(1);
        auto* sub = text(*o.subtitle, 11.5, 400, true, this, true);
        sub->setObjectName(QStringLiteral("panel.subtitle"));
        titles->addWidget(sub);
    }
    header->addLayout(titles, 1);
    if (o.trailing) {
        header->addSpacing(12);
        header->addWidget(o.trailing, 0, Qt::AlignTop);
    }
    column->addLayout(header);
    if (!o.children.empty()) {
        column->addSpacing(static_cast<int>(o.headerGap));
        for (std::size_t i = 0; i < o.children.size(); ++i) {
            if (i > 0 && o.spacing > 0) column->addSpacing(static_cast<int>(o.spacing));
            column->addWidget(o.children[i]);
        }
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

OrvikPanelLink::OrvikPanelLink(const QString& label, std::function<void()> onTap, QWidget* parent)
    : OrvikTapSurface(std::move(onTap), parent), label_(label) {
    setAccessibleName(label);
    setProperty("orvikSemanticButton", true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setFixedHeight(28);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    watchOrvikTheme(this);
}

QSize OrvikPanelLink::sizeHint() const {
    const OrvikTextStyle s = orvikType(this).px(11.5).withWeight(500);
    return QSize(static_cast<int>(std::ceil(measureText(label_, s) + 5 + 13 + 16)), 28);
}

void OrvikPanelLink::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const OrvikCompactTokens& t = compact(this);
    if (hovered() || hasFocus()) {
        QPainterPath capsule;
        capsule.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        p.fillPath(capsule, withAlpha(t.ink, 0.06));
    }
    const OrvikTextStyle s = orvikType(this).px(11.5).withWeight(500).withColor(t.inkSoft);
    const double tw = measureText(label_, s);
    const double x = (width() - (tw + 5 + 13)) / 2;
    paintTextIn(p, QRectF(x, 0, tw + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, label_, s);
    paintIcon(p, QRectF(x + tw + 5, 0, 13, height()), icons::arrowRight, 13, t.inkSoft);
}

OrvikPanelEmpty::OrvikPanelEmpty(char32_t icon, const QString& message, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 10, 0, 10);
    row->setSpacing(8);
    row->addWidget(new calm::CalmGlyph(
                       icon, 15, [](const QWidget* w) { return compact(w).inkFaint; }, this),
                   0, Qt::AlignVCenter);
    auto* m = new KitText(
        message, [](const QWidget* w) { return orvikType(w).px(12.5).withColor(compact(w).inkFaint); }, this);
    m->setObjectName(QStringLiteral("panel.empty"));
    m->setWrap(true);
    row->addWidget(m, 1, Qt::AlignVCenter);
}

OrvikSectionHeading::OrvikSectionHeading(OrvikSectionHeadingOptions o, QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    auto* title = text(o.title, 14.5, 600, false, this);
    title->setObjectName(QStringLiteral("section.title"));
    title->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    row->addWidget(title, 0, Qt::AlignBottom);
    if (o.note) {
        row->addSpacing(10);
        auto* note = text(*o.note, 11.5, 400, true, this);
        note->setObjectName(QStringLiteral("section.note"));
        row->addWidget(note, 1, Qt::AlignBottom);
    } else {
        row->addStretch(1);
    }
    if (o.trailing) row->addWidget(o.trailing, 0, Qt::AlignBottom);
    column->addLayout(row);
    if (o.subtitle) {
        column->addSpacing(2);
        auto* sub = text(*o.subtitle, 11.5, 400, true, this, true);
        sub->setObjectName(QStringLiteral("section.subtitle"));
        column->addWidget(sub);
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

OrvikSideCaption::OrvikSideCaption(const QString& text, QWidget* parent) : QWidget(parent), text_(text.toUpper()) {
    setAccessibleName(text_);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    watchOrvikTheme(this);
}

static OrvikTextStyle captionStyle(const QWidget* w) {
    return orvikType(w).px(10.5).withWeight(600).withLetterSpacing(0.735).withColor(compact(w).inkFaint);
}

QSize OrvikSideCaption::sizeHint() const {
    const OrvikTextStyle s = captionStyle(this);
    return QSize(static_cast<int>(std::ceil(measureText(text_, s) + 4)),
                 static_cast<int>(std::ceil(s.lineHeight() + 16)));
}

void OrvikSideCaption::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintTextIn(p, QRectF(rect()).adjusted(2, 8, -2, -8), Qt::AlignLeft | Qt::AlignVCenter, text_, captionStyle(this));
}

OrvikPinnedAction::OrvikPinnedAction(QWidget* action, QWidget* note, QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (note) {
        auto* wrap = new QHBoxLayout;
        wrap->setContentsMargins(8, 0, 8, 0);
        wrap->addWidget(note);
        column->addLayout(wrap);
        column->addSpacing(10);
    }
    column->addWidget(action);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

QWidget* OrvikPinnedAction::noteText(const QString& t) {
    auto* k = new KitText(t, [](const QWidget* w) { return orvikType(w).px(11.5).withColor(compact(w).inkFaint); });
    k->setWrap(true);
    k->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    k->setObjectName(QStringLiteral("pinned.note"));
    return k;
}

OrvikCardGrid::OrvikCardGrid(std::vector<QWidget*> children, int columns, double gap, QWidget* parent)
    : OrvikPlacedBox(std::move(children), parent), columns_(std::max(1, columns)), gap_(gap) {}

std::vector<QRect> OrvikCardGrid::place(int width, int* height) const {
    std::vector<QRect> out(items().size());
    const double slot = std::max(0.0, (width - (columns_ - 1) * gap_) / columns_);
    double y = 0;
    for (std::size_t start = 0; start < items().size(); start += static_cast<std::size_t>(columns_)) {
        if (start > 0) y += gap_;
        const std::size_t end = std::min(items().size(), start + static_cast<std::size_t>(columns_));
        int tallest = 0;
        for (std::size_t i = start; i < end; ++i) {
            QWidget* c = items()[i];
            const int h = c->hasHeightForWidth() ? c->heightForWidth(static_cast<int>(slot))
                                                 : c->sizeHint().expandedTo(c->minimumSize()).height();
            tallest = std::max(tallest, h);
        }
        for (std::size_t i = start; i < end; ++i) {
            const double x = (i - start) * (slot + gap_);
            out[i] = QRect(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
                           static_cast<int>(std::lround(x + slot)) - static_cast<int>(std::lround(x)), tallest);
        }
        y += tallest;
    }
    if (height) *height = static_cast<int>(std::ceil(y));
    return out;
}

QSize OrvikCardGrid::sizeHint() const { return QSize(600, heightForWidth(600)); }

}  // namespace orvik_ui::backoffice
