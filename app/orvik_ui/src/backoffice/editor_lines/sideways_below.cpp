#include "backoffice/editor_lines/sideways_below.hpp"

#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/theme_host.hpp"

#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QLayout>
#include <QScrollBar>

#include <algorithm>

namespace orvik_ui::backoffice {

namespace {

// Paints the page colour over the edges that can still be scrolled to.
class SidewaysFade : public QWidget {
  public:
    explicit SidewaysFade(OrvikSidewaysBelow* owner) : QWidget(owner), owner_(owner) {
        setObjectName(QStringLiteral("orvik.sideways.fade"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        const auto alphas = owner_->fadeAlphas();
        const double f = owner_->fadeStop();
        const QColor canvas = foundation::compact(this).canvas;
        // The mask hides content where its alpha is 0: cover it with the canvas there.
        QLinearGradient g(0, 0, width(), 0);
        const double stops[4] = {0, f, 1 - f, 1};
        for (int i = 0; i < 4; ++i)
            g.setColorAt(stops[i], foundation::withAlpha(canvas, 1 - alphas[static_cast<size_t>(i)]));
        QPainter p(this);
        p.fillRect(rect(), g);
    }

  private:
    OrvikSidewaysBelow* owner_;
};

}  // namespace

OrvikSidewaysBelow::OrvikSidewaysBelow(double minWidth, QWidget* child, const QString& scrollKey, QWidget* parent)
    : QWidget(parent), minWidth_(minWidth), child_(child) {
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(scrollKey);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setWidget(child_);
    child_->setAutoFillBackground(false);
    scroll_->viewport()->setAutoFillBackground(false);
    fade_ = new SidewaysFade(this);
    connect(scroll_->horizontalScrollBar(), &QScrollBar::valueChanged, fade_, qOverload<>(&QWidget::update));
    connect(scroll_->horizontalScrollBar(), &QScrollBar::rangeChanged, fade_, qOverload<>(&QWidget::update));
}

void OrvikSidewaysBelow::setMinWidth(double minWidth) {
    if (minWidth_ == minWidth) return;
    minWidth_ = minWidth;
    arrange();
}

bool OrvikSidewaysBelow::scrolls() const { return width() > 0 && width() < minWidth_; }

double OrvikSidewaysBelow::before() const { return scrolls() ? scroll_->horizontalScrollBar()->value() : 0; }

double OrvikSidewaysBelow::after() const {
    if (!scrolls()) return 0;
    const QScrollBar* bar = scroll_->horizontalScrollBar();
    // Before the scroller is measured its range is still empty.
    if (bar->maximum() == 0) return minWidth_ - width();
    return bar->maximum() - bar->value();
}

double OrvikSidewaysBelow::fadeStop() const { return std::clamp(36.0 / std::max(1, width()), 0.0, 0.5); }

std::array<double, 4> OrvikSidewaysBelow::fadeAlphas() const {
    return {before() > 0.5 ? 0.0 : 1.0, 1.0, 1.0, after() > 0.5 ? 0.0 : 1.0};
}

QSize OrvikSidewaysBelow::sizeHint() const {
    QSize hint = child_->sizeHint();
    if (scrolls()) hint.rheight() += 10 + scroll_->horizontalScrollBar()->sizeHint().height();
    return hint;
}

QSize OrvikSidewaysBelow::minimumSizeHint() const { return QSize(0, sizeHint().height()); }

void OrvikSidewaysBelow::resizeEvent(QResizeEvent*) { arrange(); }

void OrvikSidewaysBelow::arrange() {
    const bool narrow = scrolls();
    scroll_->setGeometry(rect());
    scroll_->setHorizontalScrollBarPolicy(narrow ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    if (child_->layout()) {
        QMargins m = child_->layout()->contentsMargins();
        m.setBottom(narrow ? 10 : 0);
        child_->layout()->setContentsMargins(m);
    }
    child_->setMinimumWidth(narrow ? static_cast<int>(minWidth_) : 0);
    fade_->setGeometry(rect());
    fade_->setVisible(narrow);
    fade_->raise();
    updateGeometry();
}

}  // namespace orvik_ui::backoffice
