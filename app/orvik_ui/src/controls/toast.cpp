#include "controls/pill.hpp"
#include "orvik_ui/controls/toast.hpp"

#include "orvik_ui/controls/button.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/text_paint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/kit/kit_text.hpp"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace orvik_ui::controls {

using foundation::compact;
using foundation::KitColors;
using foundation::measureText;
using foundation::orvik;
using foundation::OrvikCompactTokens;
using foundation::OrvikTextStyle;
using foundation::OrvikThemeHost;
using foundation::orvikType;
using foundation::paintIcon;
using foundation::paintTextIn;
using foundation::watchOrvikTheme;
using foundation::withAlpha;
using kit::KitText;

namespace {

class ToastAction : public QWidget {
  public:
    ToastAction(const QString& label, std::function<void()> onAction) : label_(label), onAction_(std::move(onAction)) {
        setObjectName(QStringLiteral("toast.action"));
        setAccessibleName(label);
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(40);
    }
    QSize sizeHint() const override {
        return QSize(static_cast<int>(std::ceil(measureText(label_, style()) + 32)), 40);
    }

  protected:
    OrvikTextStyle style() const { return orvikType(this).px(12.5).withWeight(600).withColor(compact(this).onFill()); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath pill;
        pill.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        p.fillPath(pill, withAlpha(compact(this).onFill(), 0.16));
        paintTextIn(p, QRectF(rect()), Qt::AlignCenter, label_, style(), false);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (onAction_ && rect().contains(e->position().toPoint())) onAction_();
    }

  private:
    QString label_;
    std::function<void()> onAction_;
};

constexpr double kDisc = 38;

}  // namespace

OrvikToastCard::OrvikToastCard(OrvikToastCardOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    setObjectName(QStringLiteral("orvik.toast"));
    setAccessibleName(options_.title);
    auto* row = new QHBoxLayout(this);
    if (options_.multiline)
        row->setContentsMargins(8 + kDisc + 12, 8, 14, 8);
    else
        row->setContentsMargins(8 + kDisc + 12, 0, 7, 0);
    row->setSpacing(8);
    auto* col = new QVBoxLayout;
    col->setSpacing(0);
    col->addStretch(1);
    auto* title = new KitText(options_.title, [](const QWidget* w) {
        return orvikType(w).px(13.5).withWeight(600).withColor(compact(w).onFill());
    });
    title->setObjectName(QStringLiteral("toast.title"));
    title->setWrap(true);
    title->setMaxLines(options_.multiline ? 0 : 2);
    col->addWidget(title);
    if (options_.detail) {
        auto* detail = new KitText(*options_.detail, [](const QWidget* w) {
            return orvikType(w).px(11.5).withColor(withAlpha(compact(w).onFill(), 0.65));
        });
        detail->setObjectName(QStringLiteral("toast.detail"));
        detail->setWrap(true);
        detail->setMaxLines(options_.multiline ? 0 : 2);
        col->addWidget(detail);
    }
    col->addStretch(1);
    row->addLayout(col, 1);
    if (options_.actionLabel)
        row->addWidget(new ToastAction(*options_.actionLabel, options_.onAction), 0, Qt::AlignVCenter);
    QSizePolicy sp(QSizePolicy::Expanding, options_.multiline ? QSizePolicy::Preferred : QSizePolicy::Fixed);
    sp.setHeightForWidth(options_.multiline);
    setSizePolicy(sp);
    if (!options_.multiline) setFixedHeight(54);
    watchOrvikTheme(this);
    // The card's one shadow, in the ink of the theme in effect.
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(28);
    shadow->setOffset(0, 12);
    setGraphicsEffect(shadow);
    auto recolour = [this, shadow] { shadow->setColor(withAlpha(compact(this).ink, 0.22)); };
    recolour();
    connect(&OrvikThemeHost::global(), &OrvikThemeHost::changed, shadow, recolour);
}

int OrvikToastCard::heightForWidth(int w) const {
    if (!options_.multiline) return 54;
    return std::max(54, layout()->totalHeightForWidth(w));
}

QSize OrvikToastCard::sizeHint() const { return QSize(360, options_.multiline ? heightForWidth(360) : 54); }

QColor OrvikToastCard::discColor() const {
    const OrvikCompactTokens& t = compact(this);
    switch (options_.tone) {
        case OrvikToastTone::done:
            return t.accent;
        case OrvikToastTone::plain:
            return withAlpha(t.onFill(), 0.16);
        case OrvikToastTone::failed:
            return t.bad;
    }
    return t.accent;
}

void OrvikToastCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const OrvikCompactTokens& t = compact(this);
    const QRectF box(rect());
    const double r = std::min(cornerRadius(), box.height() / 2);
    QPainterPath card;
    card.addRoundedRect(box, r, r);
    p.fillPath(card, t.fill());
    const QRectF disc(8, box.center().y() - kDisc / 2, kDisc, kDisc);
    p.setPen(Qt::NoPen);
    p.setBrush(discColor());
    p.drawEllipse(disc);
    paintIcon(p, disc, options_.icon, 17, Qt::white);
}

// ---- notices

OrvikNoticeHost::OrvikNoticeHost(QWidget* window) : QObject(window), window_(window), timer_(new QTimer(this)) {
    setObjectName(QStringLiteral("orvik.noticeHost"));
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &OrvikNoticeHost::dismiss);
    window->installEventFilter(this);
}

OrvikNoticeHost* OrvikNoticeHost::of(const QWidget* widget) {
    const QWidget* window = widget ? widget->window() : nullptr;
    return window ? window->findChild<OrvikNoticeHost*>(QStringLiteral("orvik.noticeHost"), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

double orvikToastSideMargin(std::optional<double> windowWidth) {
    const double w = windowWidth.value_or(392);
    return w > 392 ? (w - 360) / 2 : 16;
}

std::chrono::seconds orvikToastDuration(OrvikToastTone tone) {
    return std::chrono::seconds(tone == OrvikToastTone::failed ? 86400 : 4);
}

void OrvikNoticeHost::show(OrvikToastCard* card, bool aboveDock) {
    dismiss();  // one notice at a time, the newest replacing the current one
    current_ = card;
    aboveDock_ = aboveDock;
    card->setParent(window_);
    place();
    card->show();
    card->raise();
    timer_->start(std::chrono::duration_cast<std::chrono::milliseconds>(orvikToastDuration(card->options().tone)));
}

void OrvikNoticeHost::dismiss() {
    timer_->stop();
    if (current_) current_->deleteLater();
    current_ = nullptr;
}

void OrvikNoticeHost::place() {
    if (!current_) return;
    const double side = orvikToastSideMargin(window_->width());
    const int w = static_cast<int>(std::round(window_->width() - 2 * side));
    const int h = current_->heightForWidth(w);
    const int bottom = aboveDock_ ? 96 : 16;
    current_->setGeometry(static_cast<int>(std::round(side)), window_->height() - bottom - h, w, h);
}

bool OrvikNoticeHost::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Resize) place();
    return QObject::eventFilter(watched, event);
}

void showOrvikToast(const QWidget* context, OrvikToastCard* card, bool aboveDock) {
    OrvikNoticeHost* host = OrvikNoticeHost::of(context);
    if (!host) {
        delete card;
        return;
    }
    host->show(card, aboveDock);
}

void showOrvikMessage(const QWidget* context, const QString& text, bool aboveDock, char32_t icon, OrvikToastTone tone) {
    showOrvikToast(context, new OrvikToastCard({.icon = icon, .title = text, .tone = tone}), aboveDock);
}

// ---- pill

OrvikPill::OrvikPill(OrvikPillOptions options, QWidget* parent) : QWidget(parent), options_(std::move(options)) {
    setObjectName(QStringLiteral("orvik.pill"));
    setFixedHeight(30);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (options_.onTap) {
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(options_.label);
        setProperty("orvikSemanticButton", true);
    }
    watchOrvikTheme(this);
}

QColor OrvikPill::fillColor() const {
    const KitColors& k = orvik(this).colors;
    if (options_.selected) return k.primary;
    if (options_.quiet) return QColor(Qt::transparent);
    return k.card;
}

QColor OrvikPill::textColor() const {
    const KitColors& k = orvik(this).colors;
    if (options_.selected) return k.primaryForeground;
    if (options_.quiet) return k.mutedForeground;
    const bool labelOnly = !options_.onTap && !options_.dropdown;
    return labelOnly ? k.mutedForeground : k.foreground;
}

QColor OrvikPill::iconColor() const {
    const KitColors& k = orvik(this).colors;
    return options_.selected ? k.primaryForeground : k.mutedForeground;
}

double OrvikPill::leftPadding() const { return (options_.dotColor || options_.icon) ? 10 : 12; }
double OrvikPill::rightPadding() const { return options_.dropdown ? 9 : 12; }

static OrvikTextStyle pillLabel(const QWidget* w) { return orvikType(w).chrome().withWeight(500); }
static OrvikTextStyle pillCount(const QWidget* w) { return orvikType(w).chrome().withWeight(600).withTabular(); }

QSize OrvikPill::sizeHint() const {
    double w = leftPadding() + rightPadding() + measureText(options_.label, pillLabel(this));
    if (options_.dotColor) w += 7 + 6;
    if (options_.icon) w += 13 + 6;
    if (options_.trailing) w += 8 + measureText(*options_.trailing, pillLabel(this));
    if (options_.count) w += 6 + std::max(18.0, measureText(QString::number(*options_.count), pillCount(this)) + 10);
    if (options_.dropdown) w += 4 + 12;
    return QSize(static_cast<int>(std::ceil(w)), 30);
}

void OrvikPill::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    QPainterPath pill;
    pill.addRoundedRect(box, box.height() / 2, box.height() / 2);
    p.fillPath(pill, fillColor());
    double x = leftPadding();
    const double mid = box.center().y();
    if (options_.dotColor) {
        p.setPen(Qt::NoPen);
        p.setBrush(*options_.dotColor);
        p.drawEllipse(QPointF(x + 3.5, mid), 3.5, 3.5);
        x += 7 + 6;
    }
    if (options_.icon) {
        paintIcon(p, QRectF(x, mid - 6.5, 13, 13), *options_.icon, 13, iconColor());
        x += 13 + 6;
    }
    const OrvikTextStyle label = pillLabel(this).withColor(textColor());
    const double lw = measureText(options_.label, label);
    paintTextIn(p, QRectF(x, 0, lw + 1, box.height()), Qt::AlignLeft | Qt::AlignVCenter, options_.label, label, false);
    x += lw;
    if (options_.trailing) {
        x += 8;
        const double tw = measureText(*options_.trailing, label);
        paintTextIn(p, QRectF(x, 0, tw + 1, box.height()), Qt::AlignLeft | Qt::AlignVCenter, *options_.trailing, label,
                    false);
        x += tw;
    }
    if (options_.count) {
        x += 6;
        const KitColors& k = orvik(this).colors;
        const QString n = QString::number(*options_.count);
        const OrvikTextStyle cs = pillCount(this).withColor(k.onDestructive);
        const double bw = std::max(18.0, measureText(n, cs) + 10);
        QPainterPath badge;
        badge.addRoundedRect(QRectF(x, mid - 9, bw, 18), 9, 9);
        p.fillPath(badge, k.destructive);
        paintTextIn(p, QRectF(x, mid - 9, bw, 18), Qt::AlignCenter, n, cs, false);
        x += bw;
    }
    if (options_.dropdown) paintIcon(p, QRectF(x + 4, mid - 6, 12, 12), 0xE06D, 12, iconColor());
}

void OrvikPill::mouseReleaseEvent(QMouseEvent* e) {
    if (options_.onTap && rect().contains(e->position().toPoint())) options_.onTap();
}

}  // namespace orvik_ui::controls
