#include "compact/sign_in_buttons.hpp"

#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/text_paint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/motion/pressable.hpp"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace orvik_ui::compact {

using foundation::compact;
using foundation::elideText;
using foundation::measureText;
using foundation::OrvikCompactTokens;
using foundation::OrvikTextStyle;
using foundation::OrvikThemeHost;
using foundation::orvikType;
using foundation::paintTextIn;
using foundation::watchOrvikTheme;
using foundation::withAlpha;
using motion::OrvikHaptic;
using motion::OrvikPressable;
using motion::OrvikPressShape;

// ---- apple logo

namespace {

struct Segment {
    double c1x, c1y, c2x, c2y, ex, ey;
};

void addContour(QPainterPath& path, QPointF start, std::initializer_list<Segment> segments) {
    path.moveTo(start);
    QPointF at = start;
    for (const Segment& s : segments) {
        path.cubicTo(at + QPointF(s.c1x, s.c1y), at + QPointF(s.c2x, s.c2y), at + QPointF(s.ex, s.ey));
        at += QPointF(s.ex, s.ey);
    }
    path.closeSubpath();
}

}  // namespace

const QPainterPath& OrvikAppleLogoPainter::path() {
    static const QPainterPath logo = [] {
        QPainterPath p;
        addContour(p, {12.152, 6.896},
                   {{-0.948, 0.0, -2.415, -1.078, -3.96, -1.04},
                    {-2.04, 0.027, -3.91, 1.183, -4.961, 3.014},
                    {-2.117, 3.675, -0.546, 9.103, 1.519, 12.09},
                    {1.013, 1.454, 2.208, 3.09, 3.792, 3.039},
                    {1.52, -0.065, 2.09, -0.987, 3.935, -0.987},
                    {1.831, 0.0, 2.35, 0.987, 3.96, 0.948},
                    {1.637, -0.026, 2.676, -1.48, 3.676, -2.948},
                    {1.156, -1.688, 1.636, -3.325, 1.662, -3.415},
                    {-0.039, -0.013, -3.182, -1.221, -3.22, -4.857},
                    {-0.026, -3.04, 2.48, -4.494, 2.597, -4.559},
                    {-1.429, -2.09, -3.623, -2.324, -4.39, -2.376},
                    {-2.0, -0.156, -3.675, 1.09, -4.61, 1.09}});
        addContour(p, {15.53, 3.83},
                   {{0.843, -1.012, 1.4, -2.427, 1.245, -3.83},
                    {-1.207, 0.052, -2.662, 0.805, -3.532, 1.818},
                    {-0.78, 0.896, -1.454, 2.338, -1.273, 3.714},
                    {1.338, 0.104, 2.715, -0.688, 3.559, -1.701}});
        return p;
    }();
    return logo;
}

double OrvikAppleLogoPainter::scaleFor(const QSizeF& size) { return std::min(size.width(), size.height()) / 24; }

void OrvikAppleLogoPainter::paint(QPainter& painter, const QSizeF& size) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double k = scaleFor(size);
    painter.scale(k, k);
    painter.fillPath(path(), color_);
    painter.restore();
}

// ---- buttons

QColor OrvikGoogleButton::edgeOf(const OrvikCompactTokens& t) { return withAlpha(t.ink, t.isDark() ? 0.20 : 0.17); }

namespace {

// The Google "G" drawn in its four colours (no bitmap asset is bundled).
void paintGoogleG(QPainter& p, const QRectF& box) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double s = std::min(box.width(), box.height());
    const double w = s * 0.2;
    const QRectF ring = QRectF(box.topLeft(), QSizeF(s, s)).adjusted(w / 2, w / 2, -w / 2, -w / 2);
    auto arc = [&](QColor c, double start, double span) {
        QPen pen(c, w, Qt::SolidLine, Qt::FlatCap);
        p.setPen(pen);
        p.drawArc(ring, static_cast<int>(start * 16), static_cast<int>(span * 16));
    };
    arc(QColor(0xEA4335), 45, 100);   // red, top
    arc(QColor(0xFBBC05), 145, 70);   // yellow, left
    arc(QColor(0x34A853), 215, 110);  // green, bottom
    arc(QColor(0x4285F4), 325, 35);   // blue, right
    p.fillRect(QRectF(box.left() + s / 2, box.top() + s / 2 - w / 2, s / 2 - w / 4, w), QColor(0x4285F4));
    p.restore();
}

}  // namespace

class OrvikSignInButton::Face : public QWidget {
  public:
    explicit Face(OrvikSignInButton* owner) : owner_(owner) { watchOrvikTheme(this); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box(rect());
        QPainterPath pill;
        pill.addRoundedRect(box, box.height() / 2, box.height() / 2);
        p.fillPath(pill, owner_->fillColor());
        if (const auto border = owner_->borderColor()) {
            const QRectF inner = box.adjusted(0.75, 0.75, -0.75, -0.75);
            QPainterPath ring;
            ring.addRoundedRect(inner, inner.height() / 2, inner.height() / 2);
            p.strokePath(ring, QPen(*border, 1.5));
        }
        // Platform text scale is held to 1.3 at most.
        const double textScale = std::min(1.3, OrvikThemeHost::of(this).textScale());
        OrvikTextStyle s = orvikType(this).subhead().withWeight(600).withColor(owner_->labelColor());
        s = s.withSize(s.sizeOr() * textScale);
        const double room = box.width() - 40 - 18 - 10;
        const QString label = elideText(owner_->label_, s, room);
        const double total = 18 + 10 + measureText(label, s);
        const double x = (box.width() - total) / 2;
        const QRectF logo(x, box.height() / 2 - 9, 18, 18);
        if (owner_->provider_ == OrvikProvider::apple) {
            p.save();
            p.translate(logo.left(), logo.top() - 1.5);  // lifted by the 3-pixel bottom padding
            OrvikAppleLogoPainter(owner_->labelColor()).paint(p, QSizeF(18, 18));
            p.restore();
        } else {
            paintGoogleG(p, logo);
        }
        paintTextIn(p, QRectF(x + 28, 0, box.width() - x - 28, box.height()), Qt::AlignLeft | Qt::AlignVCenter, label,
                    s, false);
    }

  private:
    OrvikSignInButton* owner_;
};

OrvikSignInButton::OrvikSignInButton(OrvikProvider provider, const QString& label, std::function<void()> onPressed,
                                     bool busy, double height, QWidget* parent)
    : QWidget(parent),
      provider_(provider),
      label_(label),
      onPressed_(std::move(onPressed)),
      busy_(busy),
      height_(height) {
    setObjectName(provider == OrvikProvider::apple ? QStringLiteral("signIn.apple") : QStringLiteral("signIn.google"));
    auto* face = new Face(this);
    pressable_ = new OrvikPressable(face, {.onTap = busy_ ? std::function<void()>() : onPressed_,
                                           .pressedScale = 0.97,
                                           .borderRadius = height_ / 2,
                                           .shape = OrvikPressShape::rectangle,
                                           .haptic = OrvikHaptic::tick,
                                           .semanticLabel = label_,
                                           .semanticButton = true});
    pressable_->setProperty("orvikEnabled", isTappable());
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(pressable_);
    setAccessibleName(label_);
    setProperty("orvikEnabled", isTappable());
    setFixedHeight(static_cast<int>(std::ceil(height_)));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (opacity() < 1) {
        auto* fade = new QGraphicsOpacityEffect(this);
        fade->setOpacity(opacity());
        setGraphicsEffect(fade);
    }
    watchOrvikTheme(this);
}

QColor OrvikSignInButton::fillColor() const {
    const OrvikCompactTokens& t = compact(this);
    if (provider_ == OrvikProvider::google) return t.surface;
    return t.isDark() ? QColor(Qt::white) : QColor(Qt::black);
}

QColor OrvikSignInButton::labelColor() const {
    const OrvikCompactTokens& t = compact(this);
    if (provider_ == OrvikProvider::google) return t.ink;
    return t.isDark() ? QColor(Qt::black) : QColor(Qt::white);
}

std::optional<QColor> OrvikSignInButton::borderColor() const {
    if (provider_ != OrvikProvider::google) return std::nullopt;
    return OrvikGoogleButton::edgeOf(compact(this));
}

QSize OrvikSignInButton::sizeHint() const { return QSize(320, static_cast<int>(std::ceil(height_))); }

// ---- or divider

OrvikOrDivider::OrvikOrDivider(const QString& label, QWidget* parent) : QWidget(parent), label_(label) {
    setObjectName(QStringLiteral("signIn.or"));
    setAccessibleName(label_);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    watchOrvikTheme(this);
}

QSize OrvikOrDivider::sizeHint() const {
    const OrvikTextStyle s = orvikType(this).px(12);
    return QSize(static_cast<int>(measureText(shownText(), s) + 24 + 80), static_cast<int>(std::ceil(s.lineHeight())));
}

void OrvikOrDivider::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const OrvikCompactTokens& t = compact(this);
    const OrvikTextStyle s = orvikType(this).px(12).withColor(t.inkSoft);
    const QString text = shownText();
    const double tw = measureText(text, s);
    const double side = std::max(0.0, (width() - tw - 24) / 2);
    const double y = height() / 2.0;
    const QColor edge = OrvikGoogleButton::edgeOf(t);
    p.fillRect(QRectF(0, y - 0.5, side, 1), edge);
    p.fillRect(QRectF(width() - side, y - 0.5, side, 1), edge);
    paintTextIn(p, QRectF(side + 12, 0, tw + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, text, s, false);
}

}  // namespace orvik_ui::compact
