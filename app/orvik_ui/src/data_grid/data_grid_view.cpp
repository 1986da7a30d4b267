#include "data_grid/data_grid_view.hpp"

#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/table/grid_engine.hpp"
#include "table/record_card.hpp"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace orvik_ui::data_grid {

namespace {

// The header bar over an empty grid: labels upper-cased, scaled to the width, at least 56 each.
class DataGridEmptyHeader : public QWidget {
  public:
    explicit DataGridEmptyHeader(QWidget* parent) : QWidget(parent) { setFixedHeight(44); }
    void set(QStringList labels, std::vector<double> widths, std::vector<bool> numeric) {
        labels_ = std::move(labels);
        widths_ = std::move(widths);
        numeric_ = std::move(numeric);
        update();
    }
    std::vector<double> placed(double available) const {
        double sum = 0;
        for (double w : widths_) sum += w;
        const double factor = sum > 0 ? available / sum : 1;
        std::vector<double> out;
        for (double w : widths_) out.push_back(std::max(56.0, w * factor));
        return out;
    }
    void fitTo(int available) {
        double total = 0;
        for (double w : placed(available)) total += w;
        setMinimumWidth(static_cast<int>(std::ceil(total)));
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        const auto& t = foundation::compact(this);
        QPainter p(this);
        p.setPen(t.line);
        p.drawLine(0, height() - 1, width(), height() - 1);
        p.setFont(foundation::orvikType(this).px(11).withWeight(600).font());
        p.setPen(t.inkSoft);
        double x = 0;
        const auto widths = placed(parentWidget() ? parentWidget()->width() : width());
        for (int i = 0; i < labels_.size(); ++i) {
            const QRectF cell(x + 12, 0, widths[i] - 24, height());
            p.drawText(
                cell, Qt::AlignVCenter | (numeric_[i] ? Qt::AlignRight : Qt::AlignLeft),
                p.fontMetrics().elidedText(labels_[i].toUpper(), Qt::ElideRight, static_cast<int>(cell.width())));
            x += widths[i];
        }
    }

  private:
    QStringList labels_;
    std::vector<double> widths_;
    std::vector<bool> numeric_;
};

}  // namespace

OrvikDataGridView::OrvikDataGridView(QWidget* parent) : QWidget(parent) {
    setObjectName("dataGrid");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    pages_ = new QStackedWidget(this);
    outer->addWidget(pages_);
    engine_ = new table::OrvikGridEngine(pages_);
    emptyPage_ = new QWidget(pages_);
    emptyPage_->setObjectName("grid.empty");
    emptyLayout_ = new QVBoxLayout(emptyPage_);
    emptyLayout_->setContentsMargins(0, 0, 0, 0);
    headerScroll_ = new QScrollArea(emptyPage_);
    headerScroll_->setObjectName("grid.empty.header.scroll");
    headerScroll_->setFrameShape(QFrame::NoFrame);
    headerScroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    headerScroll_->setWidgetResizable(true);
    headerScroll_->setFixedHeight(44);
    header_ = new DataGridEmptyHeader(headerScroll_);
    header_->setObjectName("grid.empty.header");
    headerScroll_->setWidget(header_);
    emptyLayout_->addWidget(headerScroll_);
    emptyLayout_->addStretch(1);
    cardScroll_ = new QScrollArea(pages_);
    cardScroll_->setObjectName("grid.cards");
    cardScroll_->setFrameShape(QFrame::NoFrame);
    cardScroll_->setWidgetResizable(true);
    cardList_ = new QWidget(cardScroll_);
    cardLayout_ = new QVBoxLayout(cardList_);
    cardLayout_->setContentsMargins(0, 0, 0, 16);  // room for the system's safe area
    cardLayout_->setSpacing(10);
    cardScroll_->setWidget(cardList_);
    cardScroll_->viewport()->setAutoFillBackground(false);
    cardList_->setAutoFillBackground(false);
    headerScroll_->viewport()->setAutoFillBackground(false);
    for (QWidget* w : {static_cast<QWidget*>(engine_), emptyPage_, static_cast<QWidget*>(cardScroll_)})
        pages_->addWidget(w);
}

void OrvikDataGridView::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (width() != lastWidth_) {
        lastWidth_ = width();
        rebuild();
    }
}

void OrvikDataGridView::placeEmpty(QWidget* emptyView, QVBoxLayout* into) {
    if (!emptyView) return;
    if (emptyView->parentWidget() != into->parentWidget()) into->insertWidget(into == emptyLayout_ ? 1 : 0, emptyView);
    emptyView->show();
}

void OrvikDataGridView::showTable(bool empty, QWidget* emptyView, const QStringList& labels,
                                  const std::vector<double>& widths, const std::vector<bool>& numeric) {
    cards_ = false;
    if (!empty) {
        pages_->setCurrentWidget(engine_);
        return;
    }
    auto* header = static_cast<DataGridEmptyHeader*>(header_);
    header->set(labels, widths, numeric);
    header->fitTo(width());
    placeEmpty(emptyView, emptyLayout_);
    pages_->setCurrentWidget(emptyPage_);
}

void OrvikDataGridView::showCards(std::vector<table::OrvikRecordCard*> cards, QWidget* emptyView) {
    cards_ = true;
    while (QLayoutItem* item = cardLayout_->takeAt(0)) {
        if (QWidget* w = item->widget(); w && w != emptyView) {
            w->setObjectName(QString());
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    if (cards.empty()) {
        placeEmpty(emptyView, cardLayout_);
    } else {
        if (emptyView) emptyView->hide();
        for (auto* c : cards) cardLayout_->addWidget(c);
    }
    cardLayout_->addStretch(1);
    pages_->setCurrentWidget(cardScroll_);
}

}  // namespace orvik_ui::data_grid
