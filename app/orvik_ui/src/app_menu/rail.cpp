#include "app_menu/rail.hpp"

#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/localization.hpp"
#include "orvik_ui/foundation/text_paint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/icons/icons.hpp"
#include "orvik_ui/kit/kit_tooltip.hpp"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace orvik_ui::app_menu {

using foundation::compact;
using foundation::orvikType;

namespace {

constexpr char32_t kRailChevrons = 0xE211;

// The signal dot, cut out of what lies behind it by a 2-wide ring.
class RailSignalDot : public QWidget {
  public:
    RailSignalDot(std::function<QColor()> fill, std::function<QColor()> ring)
        : fill_(std::move(fill)), ring_(std::move(ring)) {
        setFixedSize(12, 12);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(ring_());
        p.drawEllipse(QRectF(rect()));
        p.setBrush(fill_());
        p.drawEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
    }

  private:
    std::function<QColor()> fill_, ring_;
};

}  // namespace

OrvikRailButton::OrvikRailButton(OrvikModule module, bool drawer, std::function<void()> onTap, QWidget* parent)
    : backoffice::OrvikTapSurface(std::move(onTap), parent), module_(std::move(module)), drawer_(drawer) {
    setObjectName(QStringLiteral("rail.") + module_.id);
    setFixedSize(64, 56);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(module_.label);
    setProperty("orvikSemanticButton", true);
    kit::KitTooltip::attach(this, module_.label);
    if (module_.signal != OrvikModuleSignal::none) {
        dot_ = new RailSignalDot([this] { return dotColor(); },
                                 [this] {
                                     const QColor pill = pillColor();
                                     if (pill.alpha() > 0) return pill;
                                     return drawer_ ? compact(this).surface : compact(this).canvas;
                                 });
        dot_->setParent(this);
        dot_->setObjectName(QStringLiteral("rail.") + module_.id + QStringLiteral(".dot"));
    }
    foundation::watchOrvikTheme(this);
}

void OrvikRailButton::setState(bool selected, bool current) {
    selected_ = selected;
    current_ = current && !selected;
    setProperty("orvikSelected", selected_);
    update();
    if (dot_) dot_->update();
}

QColor OrvikRailButton::pillColor() const {
    if (selected_) return OrvikMenuFill::of(this).fill;
    if (current_) return drawer_ ? compact(this).sunken : compact(this).surface;
    return Qt::transparent;
}

QColor OrvikRailButton::iconColor() const {
    if (selected_) return OrvikMenuFill::of(this).ink;
    return current_ ? compact(this).ink : compact(this).inkSoft;
}

QColor OrvikRailButton::dotColor() const {
    switch (module_.signal) {
        case OrvikModuleSignal::waiting:
            return selected_ ? OrvikMenuFill::of(this).ink : compact(this).ink;
        case OrvikModuleSignal::wrong:
            return compact(this).bad;
        case OrvikModuleSignal::none:
            break;
    }
    return Qt::transparent;
}

void OrvikRailButton::resizeEvent(QResizeEvent*) {
    // At the pill's top right: 0 from its top, 5 in from its right.
    if (dot_) dot_->move(int((width() + 46) / 2.0 - 5 - 12 + 6), 4);
}

void OrvikRailButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF pill((width() - 46) / 2.0, 4, 46, 30);
    if (hasFocus()) {
        p.setPen(QPen(compact(this).inkFaint, 1));
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 10, 10);
        p.setPen(Qt::NoPen);
    }
    QPainterPath shape;
    shape.addRoundedRect(pill, 15, 15);
    QColor fill = pillColor();
    if (fill.alpha() == 0 && hovered()) fill = foundation::withAlpha(compact(this).ink, 0.05);
    p.fillPath(shape, fill);
    foundation::paintIcon(p, pill, module_.icon, 20, iconColor());
    const auto style = orvikType(this)
                           .micro()
                           .withWeight(selected_ ? 600 : 500)
                           .withColor(selected_ || current_ ? compact(this).ink : compact(this).inkSoft);
    foundation::paintTextIn(p, QRectF(0, pill.bottom() + 3, width(), height() - pill.bottom() - 3),
                            Qt::AlignHCenter | Qt::AlignTop, module_.label, style);
}

OrvikRailToggle::OrvikRailToggle(bool open, std::function<void()> onTap, QWidget* parent)
    : backoffice::OrvikTapSurface(std::move(onTap), parent), open_(open) {
    setObjectName(QStringLiteral("rail.toggle"));
    setFixedSize(44, 44);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setProperty("orvikSemanticButton", true);
    setOpen(open);
    foundation::watchOrvikTheme(this);
}

void OrvikRailToggle::setOpen(bool open) {
    open_ = open;
    setAccessibleName(open_ ? orvik_ui::foundation::l10n(this).kitCloseTheMenu()
                            : orvik_ui::foundation::l10n(this).kitOpenTheMenu());
    update();
}

void OrvikRailToggle::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (hovered() || hasFocus()) {
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 14, 14);
        p.fillPath(shape, foundation::withAlpha(compact(this).ink, 0.06));
    }
    foundation::paintIcon(p, QRectF(rect()), icons::panelLeft, 20, compact(this).inkSoft);
}

OrvikIdentityButton::OrvikIdentityButton(OrvikMenuIdentity identity, bool wide, bool drawer, QWidget* parent)
    : QWidget(parent), identity_(std::move(identity)), wide_(wide), drawer_(drawer) {
    setFixedHeight(44);
    QStringList parts;
    if (!identity_.name.isEmpty()) parts << identity_.name;
    if (!identity_.subtitle.isEmpty()) parts << identity_.subtitle;
    setAccessibleName(parts.join(QStringLiteral(", ")));
    setProperty("orvikSemanticButton", isButton());
    if (isButton()) {
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
    }
    foundation::watchOrvikTheme(this);
}

bool OrvikIdentityButton::linesShown() const { return wide_ && width() >= 120; }

QSize OrvikIdentityButton::sizeHint() const { return QSize(wide_ ? 320 : 44, 44); }

void OrvikIdentityButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto& t = compact(this);
    const QRectF tile(0, 0, 44, 44);
    QPainterPath shape;
    if (identity_.business) {
        shape.addRoundedRect(tile, 14, 14);
        p.fillPath(shape, t.accent);
        foundation::paintTextIn(
            p, tile, Qt::AlignCenter, identity_.monogram,
            orvikType(this).fitted(13.5).withWeight(600).withLetterSpacing(0.27).withColor(Qt::white));
    } else {
        shape.addEllipse(tile);
        p.fillPath(shape, drawer_ ? t.sunken : t.surface);
        foundation::paintTextIn(p, tile, Qt::AlignCenter, identity_.monogram,
                                orvikType(this).fitted(13).withWeight(600).withColor(t.ink));
    }
    if (hasFocus()) {
        p.setPen(QPen(t.inkFaint, 1));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }
    if (!linesShown()) return;
    const double x = 44 + 12;
    const double right = width() - (isButton() ? 32 : 0);
    const auto name = orvikType(this).subhead().withWeight(600).withColor(t.ink);
    const auto sub = orvikType(this).small().withColor(t.inkFaint);
    foundation::paintTextIn(p, QRectF(x, 2, right - x, 22), Qt::AlignLeft | Qt::AlignVCenter, identity_.name, name);
    foundation::paintTextIn(p, QRectF(x, 22, right - x, 20), Qt::AlignLeft | Qt::AlignVCenter, identity_.subtitle, sub);
    if (isButton()) foundation::paintIcon(p, QRectF(right, 6, 32, 32), kRailChevrons, 16, t.inkFaint);
}

}  // namespace orvik_ui::app_menu
