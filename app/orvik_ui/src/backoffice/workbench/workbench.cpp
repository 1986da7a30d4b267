#include "backoffice/workbench/workbench.hpp"

#include "backoffice/gap_below/gap_below.hpp"
#include "backoffice/page_header/page_header.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/scroll_background.hpp"
#include "orvik_ui/foundation/theme_host.hpp"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvik_ui::backoffice {

using foundation::compact;

namespace {

// The main card: surface, corners of 24, a raised surface for what it holds.
class WorkbenchCard : public QWidget {
  public:
    WorkbenchCard(QWidget* main, QMargins padding) {
        setObjectName(QStringLiteral("orvik.workbench.main"));
        setProperty("orvikOnSurface", true);
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(padding);
        if (main) l->addWidget(main);
        foundation::watchOrvikTheme(this);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 24, 24);
        p.fillPath(shape, compact(this).surface);
    }
};

// The fade over the bottom of the narrow area, letting content scroll out under the footer.
class WorkbenchFade : public QWidget {
  public:
    WorkbenchFade() {
        setObjectName(QStringLiteral("orvik.workbench.fade"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QLinearGradient g(0, 0, 0, height());
        const QColor canvas = compact(this).canvas;
        g.setColorAt(0, foundation::withAlpha(canvas, 0));
        g.setColorAt(1, canvas);
        p.fillRect(rect(), g);
    }
};

// The narrow area: the scroll view fills it and the fade lies over its bottom.
class WorkbenchArea : public QWidget {
  public:
    WorkbenchArea(QWidget* scroll, QWidget* fade) : scroll_(scroll), fade_(fade) {
        scroll_->setParent(this);
        if (fade_) fade_->setParent(this);
    }

  protected:
    void resizeEvent(QResizeEvent*) override {
        scroll_->setGeometry(rect());
        if (fade_) {
            fade_->setGeometry(0, height() - 150, width(), 150);
            fade_->raise();
        }
    }

  private:
    QWidget* scroll_;
    QWidget* fade_;
};

QScrollArea* workbenchScroll(QWidget* body) {
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    foundation::clearScrollBackground(scroll);
    scroll->setWidget(body);
    return scroll;
}

}  // namespace

OrvikWorkbench::OrvikWorkbench(OrvikWorkbenchOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    setObjectName(QStringLiteral("orvik.workbench"));
    holder_ = new QWidget(this);
    holder_->hide();
    card_ = new WorkbenchCard(options_.main, options_.mainPadding);
    card_->setParent(holder_);
    for (QWidget* w : options_.side) w->setParent(holder_);
    for (QWidget* w : {options_.footer, options_.header, options_.phoneBar})
        if (w) w->setParent(holder_);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    foundation::watchOrvikTheme(this);
}

void OrvikWorkbench::resizeEvent(QResizeEvent* e) {
    const Mode mode = width() >= kWideFrom ? Mode::wide : width() < 600 ? Mode::phone : Mode::narrow;
    if (mode != mode_) build(mode);
    QWidget::resizeEvent(e);
}

void OrvikWorkbench::build(Mode mode) {
    // The views move into the new arrangement; the old containers go.
    for (QWidget* w : {card_, options_.footer, options_.header, options_.phoneBar})
        if (w) w->setParent(holder_);
    for (QWidget* w : options_.side) w->setParent(holder_);
    if (content_) {
        layout()->removeWidget(content_);
        delete content_;
    }
    mode_ = mode;
    content_ = new QWidget;
    auto* outer = new QVBoxLayout(content_);
    outer->setSpacing(0);
    QWidget* header = options_.header ? new OrvikGapBelow(14, options_.header) : nullptr;
    if (mode == Mode::wide) {
        QMargins pad = options_.padding;
        pad.setBottom(pad.bottom() + int(options_.bottomInset));
        outer->setContentsMargins(pad);
        if (header) outer->addWidget(header);
        auto* row = new QHBoxLayout;
        row->setSpacing(0);
        auto* mainBody = new QWidget;
        auto* mb = new QVBoxLayout(mainBody);
        mb->setContentsMargins(0, 0, 0, 0);
        mb->addWidget(card_, 1);
        card_->show();
        row->addWidget(workbenchScroll(mainBody), 1);
        if (!options_.side.empty() || options_.footer) {
            row->addSpacing(20);
            auto* sideColumn = new QWidget;
            sideColumn->setObjectName(QStringLiteral("orvik.workbench.side"));
            sideColumn->setFixedWidth(int(options_.sideWidth));
            auto* sc = new QVBoxLayout(sideColumn);
            sc->setContentsMargins(0, 0, 0, 0);
            sc->setSpacing(0);
            auto* panels = new QWidget;
            auto* pl = new QVBoxLayout(panels);
            pl->setContentsMargins(0, 0, 0, 0);
            pl->setSpacing(12);
            for (QWidget* w : options_.side) pl->addWidget(w), w->show();
            pl->addStretch(1);
            sc->addWidget(workbenchScroll(panels), 1);
            if (options_.footer) {
                sc->addSpacing(12);
                sc->addWidget(options_.footer);
                options_.footer->show();
            }
            row->addWidget(sideColumn);
        }
        outer->addLayout(row, 1);
    } else {
        const bool phone = mode == Mode::phone;
        const int margin = phone ? 16 : options_.padding.left();
        outer->setContentsMargins(0, 0, 0, 0);
        if (phone && options_.phoneBar) {
            outer->addWidget(options_.phoneBar);
            options_.phoneBar->show();
        }
        auto* body = new QWidget;
        auto* bl = new QVBoxLayout(body);
        bl->setContentsMargins(margin, options_.padding.top(), margin, options_.footer ? 150 : 16);
        bl->setSpacing(0);
        if (header) bl->addWidget(header);
        bl->addWidget(card_);
        card_->show();
        if (!options_.side.empty()) {
            bl->addSpacing(16);
            for (size_t i = 0; i < options_.side.size(); ++i) {
                if (i > 0) bl->addSpacing(12);
                bl->addWidget(options_.side[i]);
                options_.side[i]->show();
            }
        }
        bl->addStretch(1);
        auto* scroll = workbenchScroll(body);
        scroll->setObjectName(QStringLiteral("orvik.workbench.scroll"));
        outer->addWidget(new WorkbenchArea(scroll, options_.footer ? new WorkbenchFade : nullptr), 1);
        if (options_.footer) {
            auto* footerBox = new QWidget;
            footerBox->setObjectName(QStringLiteral("orvik.workbench.footer"));
            auto* fl = new QVBoxLayout(footerBox);
            fl->setContentsMargins(margin, 4, margin, int(options_.bottomInset) + 12);
            fl->addWidget(options_.footer);
            options_.footer->show();
            outer->addWidget(footerBox);
        }
        if (phone && options_.phoneBar) {
            // Headers inside show no second back button.
            auto* scope = new OrvikPhoneRecordScope(content_);
            content_ = scope;
        }
    }
    if (header) header->show(), options_.header->show();
    layout()->addWidget(content_);
}

void OrvikWorkbench::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), compact(this).canvas);
}

}  // namespace orvik_ui::backoffice
