#include "shell_layout/bottom_nav.hpp"

#include "orvik_ui/app_menu/menu_model.hpp"
#include "backoffice/tap_surface.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/text_paint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"

#include <QPainter>
#include <QPainterPath>

namespace orvik_ui::shell_layout {

using backoffice::OrvikBottomNavItem;
using backoffice::OrvikModuleSignal;
using foundation::compact;
using foundation::orvikType;

namespace {

class BottomNavButton : public backoffice::OrvikTapSurface {
  public:
    BottomNavButton(OrvikBottomNavItem item, bool selected, std::function<void()> onTap)
        : OrvikTapSurface(std::move(onTap)), item_(std::move(item)), selected_(selected && !item_.prominent) {
        setObjectName(item_.key());
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(item_.label);
        setProperty("orvikSemanticButton", true);
        setProperty("orvikSelected", selected_);
        foundation::watchOrvikTheme(this);
    }
    bool prominent() const { return item_.prominent; }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto& t = compact(this);
        const auto fill = app_menu::OrvikMenuFill::of(this);
        const auto label = orvikType(this).micro().withHeight(1.35);
        if (item_.prominent) {
            // Laid out from the bottom: circle, label lifted by 2, then 7 of space.
            const double labelH = label.lineHeight();
            const double bottom = height() - 7;
            const QRectF outer((width() - 70) / 2.0, bottom - labelH + 2 - 70, 70, 70);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor::fromRgba(0x590E9A57));
            p.drawEllipse(outer.translated(0, 8).adjusted(5, 5, -5, -5));
            p.setBrush(t.surface);
            p.drawEllipse(outer);
            const QRectF inner = outer.adjusted(5, 5, -5, -5);
            p.setBrush(t.accent);
            p.drawEllipse(inner);
            foundation::paintIcon(p, inner, item_.icon, 26, Qt::white);
            foundation::paintTextIn(p, QRectF(0, bottom - labelH, width(), labelH), Qt::AlignCenter, item_.label,
                                    label.withWeight(600).withColor(t.ink));
            return;
        }
        const double top = height() - 66 + 7;
        const QRectF pill((width() - 52) / 2.0, top, 52, 30);
        if (selected_) {
            QPainterPath shape;
            shape.addRoundedRect(pill, 15, 15);
            p.fillPath(shape, fill.fill);
        }
        foundation::paintIcon(p, pill, item_.icon, 20, selected_ ? fill.ink : t.inkSoft);
        foundation::paintTextIn(p, QRectF(0, pill.bottom() + 3, width(), 18), Qt::AlignHCenter | Qt::AlignTop,
                                item_.label,
                                label.withWeight(selected_ ? 600 : 500).withColor(selected_ ? t.ink : t.inkFaint));
        if (item_.signal != OrvikModuleSignal::none) {
            const QRectF dot(pill.right() - 8 - 12 + 6, pill.top(), 12, 12);
            p.setPen(Qt::NoPen);
            p.setBrush(selected_ ? fill.fill : t.surface);
            p.drawEllipse(dot);
            p.setBrush(item_.signal == OrvikModuleSignal::wrong ? t.bad : selected_ ? fill.ink : t.ink);
            p.drawEllipse(dot.adjusted(2, 2, -2, -2));
        }
        if (hasFocus()) {
            p.setPen(QPen(t.inkFaint, 1));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(pill.adjusted(-3, -3, 3, 3), 18, 18);
        }
    }

  private:
    OrvikBottomNavItem item_;
    bool selected_;
};

}  // namespace

double orvikBottomNavGap(double systemInset, double remainingInset) {
    const double consumed = std::max(0.0, systemInset - remainingInset);
    return std::max(0.0, 22 - consumed);
}

OrvikBottomNav::OrvikBottomNav(OrvikBottomNavOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    setObjectName(QStringLiteral("nav.bar"));
    for (const OrvikBottomNavItem& item : options_.items) {
        const QString id = item.id;
        auto onSelect = options_.onSelect;
        buttons_.push_back(new BottomNavButton(item, options_.activeId == item.id, [onSelect, id] {
            if (onSelect) onSelect(id);
        }));
        buttons_.back()->setParent(this);
    }
    setFixedHeight(kHeight + int(std::round(bottomGap())));
    foundation::watchOrvikTheme(this);
}

double OrvikBottomNav::bottomGap() const { return orvikBottomNavGap(options_.systemInset, options_.remainingInset); }

QSize OrvikBottomNav::sizeHint() const { return QSize(360, kHeight + int(std::round(bottomGap()))); }

void OrvikBottomNav::resizeEvent(QResizeEvent*) {
    const double left = 16 + 8, right = width() - 16 - 8;
    const double slot = buttons_.empty() ? 0 : (right - left) / buttons_.size();
    const double bottom = height() - bottomGap();
    for (size_t i = 0; i < buttons_.size(); ++i) {
        auto* b = static_cast<BottomNavButton*>(buttons_[i]);
        const double h = b->prominent() ? kHeight : 66;
        b->setGeometry(int(std::round(left + i * slot)), int(std::round(bottom - h)), int(std::round(slot)), int(h));
    }
}

void OrvikBottomNav::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto& t = compact(this);
    const double bottom = height() - bottomGap();
    const QRectF bar(16, bottom - 66, width() - 32, 66);
    QPainterPath shape;
    shape.addRoundedRect(bar, 33, 33);
    // A soft navy shadow (10 down, blur 30) approximated by widening rings.
    for (int i = 0; i < 6; ++i) {
        QPainterPath ring;
        ring.addRoundedRect(bar.translated(0, 10).adjusted(-i * 2.5, -i * 2.5, i * 2.5, i * 2.5), 33 + i * 2.5,
                            33 + i * 2.5);
        p.fillPath(ring, QColor(15, 43, 71, 0x29 / 6));
    }
    p.fillPath(shape, t.surface);
    p.setPen(QPen(t.line, 1));
    p.drawPath(shape);
}

}  // namespace orvik_ui::shell_layout
