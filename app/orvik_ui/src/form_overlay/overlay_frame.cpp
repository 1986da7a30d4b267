#include "orvik_ui/form_overlay/overlay_frame.hpp"

#include "above_keyboard/above_keyboard.hpp"
#include "form_overlay/dialog_header.hpp"
#include "form_overlay/grab_handle.hpp"
#include "form_overlay/modal_gate.hpp"
#include "orvik_ui/foundation/breakpoint.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/scopes.hpp"
#include "orvik_ui/foundation/theme_host.hpp"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace orvik_ui::form_overlay {

using foundation::compact;

namespace {

constexpr double kFrameShortBelow = 280;
constexpr int kFramePadX = 24, kFramePadXCompact = 16;

// The card swallows presses so that only presses beside it reach the frame.
class FrameCard : public QWidget {
  public:
    explicit FrameCard(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("orvik.overlay.card")); }
    bool bottomSheet = false;

  protected:
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        const QRectF r(rect());
        if (bottomSheet) {
            path.addRoundedRect(r.adjusted(0, 0, 0, 28), 24, 24);
        } else {
            path.addRoundedRect(r, 20, 20);
        }
        p.fillPath(path, compact(this).surface);
    }
};

QScrollArea* frameScrollArea(QWidget* content, const char* name) {
    auto* area = new QScrollArea;
    area->setObjectName(QString::fromLatin1(name));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->viewport()->setAutoFillBackground(false);
    area->setAutoFillBackground(false);
    area->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    if (content) {
        area->setWidget(content);
        // setWidget turns the background filling on; the card paints the surface.
        content->setAutoFillBackground(false);
    }
    return area;
}

}  // namespace

OrvikOverlayFrame::OrvikOverlayFrame(OrvikOverlayFrameOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    setObjectName(QStringLiteral("orvik.overlay.frame"));
    card_ = new FrameCard(this);
    auto* cardLayout = new QVBoxLayout(card_);
    cardLayout->setContentsMargins(0, 0, 0, 0);
    cardLayout->setSpacing(0);
    handle_ = new OrvikGrabHandle(card_);
    cardLayout->addWidget(handle_);
    column_ = new QWidget;
    column_->setObjectName(QStringLiteral("orvik.overlay.column"));
    columnLayout_ = new QVBoxLayout(column_);
    columnLayout_->setSpacing(0);
    header_ = new OrvikDialogHeader({.title = options_.title,
                                     .description = options_.description,
                                     .closable = options_.closable,
                                     .leading = options_.leading,
                                     .titleTag = options_.titleTag,
                                     .large = options_.kind == OrvikFrameKind::dialog},
                                    column_);
    columnLayout_->addWidget(header_);
    columnLayout_->addSpacing(14);
    QWidget* body = options_.body ? options_.body : new QWidget;
    options_.body = body;
    auto* padded = new QWidget;
    padded->setObjectName(QStringLiteral("orvik.overlay.body"));
    auto* paddedLayout = new QVBoxLayout(padded);
    paddedLayout->setContentsMargins(0, 0, 0, 0);
    // A body that does not grow stands at the top of a taller sheet.
    const bool grows = body->sizePolicy().verticalPolicy() & QSizePolicy::ExpandFlag;
    paddedLayout->addWidget(body, 0, grows ? Qt::Alignment() : Qt::AlignTop);
    if (options_.scrollable) {
        bodyScroll_ = frameScrollArea(padded, "orvik.overlay.bodyScroll");
        bodyBox_ = bodyScroll_;
    } else {
        bodyBox_ = padded;
    }
    columnLayout_->addWidget(bodyBox_);
    if (options_.error) {
        columnLayout_->addSpacing(12);
        columnLayout_->addWidget(options_.error);
    }
    if (options_.footer) {
        footerBox_ = new QWidget;
        footerBox_->setObjectName(options_.kind == OrvikFrameKind::side ? QStringLiteral("orvik.sheet.footer")
                                                                        : QStringLiteral("orvik.dialog.footer"));
        auto* footerLayout = new QVBoxLayout(footerBox_);
        footerLayout->setContentsMargins(0, options_.footerSpacing ? 20 : 16, 0, 0);
        footerLayout->addWidget(options_.footer);
        columnLayout_->addWidget(footerBox_);
    }
    columnLayout_->addStretch(0);
    outer_ = frameScrollArea(column_, "orvik.overlay.outer");
    cardLayout->addWidget(outer_);
    column_->installEventFilter(this);
    options_.body->installEventFilter(this);
}

bool OrvikOverlayFrame::fillsHeight(const QWidget* inside) {
    return foundation::inheritedValue(inside, "orvikOverlayFillsHeight").toBool();
}

double OrvikOverlayFrame::sideSheetWidth(double requested, double windowWidth) {
    const double limit = std::max(0.0, windowWidth - 56);
    if (!std::isfinite(requested)) return limit;
    return std::clamp(requested, 0.0, limit);
}

int OrvikOverlayFrame::naturalHeight(const QWidget* view, int width) {
    if (!view) return 0;
    int h = view->sizeHint().height();
    if (view->hasHeightForWidth())
        h = view->heightForWidth(width);
    else if (view->layout() && view->layout()->hasHeightForWidth())
        h = view->layout()->totalHeightForWidth(width);
    return std::max({h, view->minimumHeight(), view->minimumSizeHint().height()});
}

int OrvikOverlayFrame::bodyHeight() const { return bodyBox_->height(); }

bool OrvikOverlayFrame::eventFilter(QObject* watched, QEvent* e) {
    // A body that grows or shrinks asks for a new arrangement, once per turn of the loop.
    if ((watched == column_ || watched == options_.body) && e->type() == QEvent::LayoutRequest && !arranging_ &&
        !arrangePending_) {
        arrangePending_ = true;
        QTimer::singleShot(0, this, [this] {
            arrangePending_ = false;
            arrange();
        });
    }
    return QWidget::eventFilter(watched, e);
}

void OrvikOverlayFrame::resizeEvent(QResizeEvent*) { arrange(); }

void OrvikOverlayFrame::arrange() {
    if (arranging_ || width() <= 0 || height() <= 0) return;
    arranging_ = true;
    const double W = width();
    // Everything stands above the on-screen keyboard.
    const double H = std::max(0.0, height() - above_keyboard::AboveKeyboard::keyboardInsetOf(this));
    const bool phone = foundation::isCompact(this) || W < 600;
    arrangement_ =
        phone ? OrvikFrameArrangement::bottomSheet
              : (options_.kind == OrvikFrameKind::side ? OrvikFrameArrangement::side : OrvikFrameArrangement::dialog);
    const bool sheet = arrangement_ == OrvikFrameArrangement::bottomSheet;
    static_cast<FrameCard*>(card_)->bottomSheet = sheet;
    handle_->setVisible(sheet);
    header_->setButtonSize(sheet ? 40 : 44);
    const bool fills = arrangement_ == OrvikFrameArrangement::side && !options_.fitContent;
    card_->setProperty("orvikOverlayFillsHeight", fills);
    // Controls on the wide card pick the contrasting fills of a raised surface.
    const QVariant onSurface = !sheet;
    if (card_->property("orvikOnSurface") != onSurface) {
        card_->setProperty("orvikOnSurface", onSurface);
        for (QWidget* w : card_->findChildren<QWidget*>()) {
            QEvent changed(foundation::kOrvikScopeChanged);
            QCoreApplication::sendEvent(w, &changed);
        }
    }

    double cardWidth = 0, maxHeight = 0;
    switch (arrangement_) {
        case OrvikFrameArrangement::dialog:
            cardWidth = std::min(options_.width, W - 32);
            maxHeight = dialogMaxHeight(H);
            break;
        case OrvikFrameArrangement::side:
            cardWidth = sideSheetWidth(options_.width, W);
            maxHeight = H - 16;
            break;
        case OrvikFrameArrangement::bottomSheet:
            cardWidth = W;
            maxHeight = 0.92 * H;
            break;
    }
    const int padX = sheet ? kFramePadXCompact : kFramePadX;
    columnLayout_->setContentsMargins(padX, sheet ? 4 : 20, padX, sheet ? 16 : 20);
    if (auto* bodyLayout = options_.body->parentWidget()->layout())
        bodyLayout->setContentsMargins(0, 0, 0, options_.padded ? 4 : 0);
    const int innerWidth = static_cast<int>(cardWidth) - 2 * padX;
    const int handleHeight = sheet ? handle_->height() : 0;
    const QMargins m = columnLayout_->contentsMargins();
    const int others = m.top() + m.bottom() + naturalHeight(header_, innerWidth) + 14 +
                       (options_.error ? 12 + naturalHeight(options_.error, innerWidth) : 0) +
                       (footerBox_ ? naturalHeight(footerBox_, innerWidth) : 0) + handleHeight;
    const int bodyNatural = naturalHeight(options_.body, innerWidth) + (options_.padded ? 4 : 0);

    short_ = !sheet && maxHeight < kFrameShortBelow;
    int bodyHeight = 0, cardHeight = 0;
    if (short_) {
        bodyHeight = std::min(bodyNatural, static_cast<int>(shortBodyMaxHeight(maxHeight)));
        cardHeight = static_cast<int>(std::min(maxHeight, static_cast<double>(others + bodyHeight)));
    } else if (fills) {
        bodyHeight = std::max(0, static_cast<int>(maxHeight) - others);
        cardHeight = static_cast<int>(maxHeight);
    } else {
        bodyHeight = std::max(0, std::min(bodyNatural, static_cast<int>(maxHeight) - others));
        cardHeight = others + bodyHeight;
    }
    bodyBox_->setFixedHeight(bodyHeight);
    outer_->setObjectName(short_ ? QStringLiteral("orvik.overlay.short") : QStringLiteral("orvik.overlay.outer"));
    outer_->setVerticalScrollBarPolicy(short_ ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    column_->setMinimumHeight(short_ ? others - handleHeight + bodyHeight : 0);

    double x = 0, y = 0;
    switch (arrangement_) {
        case OrvikFrameArrangement::dialog:
            x = (W - cardWidth) / 2;
            y = (H - cardHeight) / 2;
            break;
        case OrvikFrameArrangement::side:
            x = W - 8 - cardWidth;
            y = 8;
            break;
        case OrvikFrameArrangement::bottomSheet:
            y = H - cardHeight;
            break;
    }
    card_->setGeometry(static_cast<int>(std::round(x)), static_cast<int>(std::round(y)), static_cast<int>(cardWidth),
                       cardHeight);
    update();
    arranging_ = false;
}

void OrvikOverlayFrame::mousePressEvent(QMouseEvent* e) {
    e->accept();
    if (auto* gate = OrvikModalGate::of(this)) gate->outside();
}

void OrvikOverlayFrame::paintEvent(QPaintEvent*) {
    if (arrangement_ == OrvikFrameArrangement::bottomSheet) return;
    // The lift: a soft shadow under the card.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QRectF r = QRectF(card_->geometry());
    for (int i = 1; i <= 6; ++i) {
        QColor c(0, 0, 0, compact(this).isDark() ? 22 : 10);
        p.setBrush(c);
        p.drawRoundedRect(r.adjusted(-i, -i + 3, i, i + 3), 20 + i, 20 + i);
    }
}

}  // namespace orvik_ui::form_overlay
