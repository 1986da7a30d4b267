#include "backoffice/centred_wrap.hpp"
#include "backoffice/empty_list_picture.hpp"
#include "backoffice/empty_state.hpp"
#include "backoffice/state_message.hpp"
#include "backoffice/state_tile.hpp"

#include "orvik_ui/controls/button.hpp"
#include "orvik_ui/foundation/scopes.hpp"
#include "orvik_ui/foundation/text_paint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/kit/kit_text.hpp"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace orvik_ui::backoffice {

using controls::OrvikButton;
using foundation::compact;
using foundation::orvik;
using foundation::OrvikCompactTokens;
using foundation::OrvikOnSurface;
using foundation::orvikType;
using foundation::paintIcon;
using foundation::watchOrvikTheme;
using foundation::withAlpha;
using kit::KitText;
using layout::OrvikWrap;
using layout::OrvikWrapAlign;

// ---- Picture and tile --------------------------------------------------------------

OrvikEmptyListPicture::OrvikEmptyListPicture(QWidget* parent) : QWidget(parent) {
    setFixedSize(132, 84);
    setObjectName(QStringLiteral("orvik.state.picture"));
    setProperty("orvikAccessibilityHidden", true);
    watchOrvikTheme(this);
}

QColor OrvikEmptyListPicture::cardColor() const {
    return OrvikOnSurface::of(this) ? compact(this).sunken : compact(this).surface;
}

QColor OrvikEmptyListPicture::avatarColor() const {
    return OrvikOnSurface::of(this) ? compact(this).surface : compact(this).sunken;
}

void OrvikEmptyListPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const OrvikCompactTokens& t = compact(this);
    const QColor card = cardColor(), avatar = avatarColor();
    const QColor line1 = withAlpha(t.ink, 0.16), line2 = withAlpha(t.ink, 0.09);
    struct Shape {
        double l, top, w, h, r;
        QColor c;
    };
    const Shape shapes[] = {
        {18, 6, 96, 30, 12, card},  {26, 13, 16, 16, 5, avatar}, {50, 15, 40, 5, 2.5, line1}, {50, 24, 24, 4, 2, line2},
        {6, 44, 120, 34, 13, card}, {15, 52, 18, 18, 6, avatar}, {42, 54, 48, 5, 2.5, line1}, {42, 64, 30, 4, 2, line2},
    };
    for (const Shape& s : shapes) {
        QPainterPath path;
        path.addRoundedRect(QRectF(s.l, s.top, s.w, s.h), s.r, s.r);
        p.fillPath(path, s.c);
    }
    QPainterPath badge;
    badge.addEllipse(QPointF(110, 61), 11, 11);
    p.fillPath(badge, t.accent);
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(110, 56), QPointF(110, 66));
    p.drawLine(QPointF(105, 61), QPointF(115, 61));
}

OrvikStateTile::OrvikStateTile(char32_t icon, QWidget* parent) : QWidget(parent), icon_(icon) {
    setFixedSize(56, 56);
    setObjectName(QStringLiteral("orvik.state.tile"));
    setProperty("orvikAccessibilityHidden", true);
    watchOrvikTheme(this);
}

QColor OrvikStateTile::fillColor() const {
    return OrvikOnSurface::of(this) ? compact(this).sunken : compact(this).surface;
}

void OrvikStateTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath tile;
    tile.addRoundedRect(QRectF(rect()), 18, 18);
    p.fillPath(tile, fillColor());
    paintIcon(p, QRectF(rect()), icon_, 24, compact(this).inkSoft);
}

// ---- Centred wrap ------------------------------------------------------------------

OrvikCentredWrap::OrvikCentredWrap(std::vector<QWidget*> items, double spacing, QWidget* parent)
    : OrvikWrap(std::move(items),
                {.spacing = spacing,
                 .runSpacing = spacing,
                 .alignment = OrvikWrapAlign::center,
                 .crossAlignment = OrvikWrapAlign::center},
                parent) {}

// ---- State message -----------------------------------------------------------------

namespace {

// The small footnote; tappable when it has an action.
class Footnote : public KitText {
  public:
    Footnote(const QString& text, std::function<void()> onTap, QWidget* parent)
        : KitText(
              text, [](const QWidget* w) { return orvikType(w).px(11.5).withColor(compact(w).inkFaint); }, parent),
          onTap_(std::move(onTap)) {
        setAlignment(Qt::AlignCenter);
        setObjectName(QStringLiteral("orvik.state.footnote"));
        if (onTap_) {
            setCursor(Qt::PointingHandCursor);
            setFocusPolicy(Qt::StrongFocus);
            setProperty("orvikSemanticButton", true);
        }
    }

  protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (onTap_ && rect().contains(e->position().toPoint())) onTap_();
    }

  private:
    std::function<void()> onTap_;
};

}  // namespace

OrvikStateMessage::OrvikStateMessage(OrvikStateMessageOptions options, QWidget* parent) : QWidget(parent) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("orvik.state.body"));
    body->setMaximumWidth(300);
    QSizePolicy sp(QSizePolicy::Expanding, QSizePolicy::Preferred);
    sp.setHeightForWidth(true);
    body->setSizePolicy(sp);
    // Centred without an alignment flag, so the wrapped texts keep their height for the width.
    auto* row = new QHBoxLayout;
    row->addStretch(0);
    row->addWidget(body, 1);
    row->addStretch(0);
    outer->addStretch(1);
    outer->addLayout(row);
    outer->addStretch(1);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (options.picture)
        figure_ = new OrvikEmptyListPicture(body);
    else if (options.icon)
        figure_ = new OrvikStateTile(*options.icon, body);
    if (figure_) column->addWidget(figure_, 0, Qt::AlignHCenter);
    column->addSpacing(14);
    auto* title = new KitText(
        options.title,
        [](const QWidget* w) {
            return orvikType(w).px(16).withWeight(600).withLetterSpacing(-0.16).withColor(compact(w).ink);
        },
        body);
    title->setObjectName(QStringLiteral("orvik.state.title"));
    title->setWrap(true);
    title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    column->addWidget(title);
    column->addSpacing(6);
    auto* message = new KitText(
        options.message,
        [](const QWidget* w) { return orvikType(w).px(12.5).withHeight(1.4).withColor(compact(w).inkSoft); }, body);
    message->setObjectName(QStringLiteral("orvik.state.message"));
    message->setWrap(true);
    message->setMaximumWidth(262);
    message->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    column->addWidget(message, 0, Qt::AlignHCenter);
    if (!options.actions.empty()) {
        column->addSpacing(16);
        auto* wrap = new OrvikCentredWrap(options.actions, 8, body);
        wrap->setObjectName(QStringLiteral("orvik.state.actions"));
        column->addWidget(wrap);
    }
    if (options.footnote) {
        column->addSpacing(12);
        footnote_ = new Footnote(*options.footnote, options.onFootnote, body);
        column->addWidget(footnote_);
    }
}

// ---- Empty state -------------------------------------------------------------------

OrvikEmptyState::OrvikEmptyState(const QString& title, std::optional<QString> description, OrvikButton* action,
                                 const QString& key, QWidget* parent)
    : QWidget(parent) {
    if (!key.isEmpty()) setObjectName(key);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(0);
    column->addStretch(1);
    auto* heading = new KitText(
        title,
        [](const QWidget* w) { return orvikType(w).interface().withWeight(600).withColor(orvik(w).colors.foreground); },
        this);
    heading->setObjectName(QStringLiteral("orvik.empty.title"));
    heading->setWrap(true);
    heading->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    column->addWidget(heading);
    if (description) {
        column->addSpacing(4);
        auto* d = new KitText(
            *description,
            [](const QWidget* w) { return orvikType(w).interface().withColor(orvik(w).colors.mutedForeground); }, this);
        d->setObjectName(QStringLiteral("orvik.empty.description"));
        d->setWrap(true);
        d->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        column->addWidget(d);
    }
    if (action) {
        column->addSpacing(12);
        column->addWidget(action, 0, Qt::AlignHCenter);
    }
    column->addStretch(1);
}

}  // namespace orvik_ui::backoffice
