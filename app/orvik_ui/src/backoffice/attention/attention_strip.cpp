#include "backoffice/attention/attention_strip.hpp"

#include "backoffice/tap_surface.hpp"
#include "compact/line_text.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/scroll_background.hpp"
#include "orvik_ui/foundation/text_paint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/icons/icons.hpp"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvik_ui::backoffice {

using foundation::compact;
using foundation::orvikType;

namespace {

foundation::OrvikTextStyle attentionLabelStyle(const QWidget* w) { return orvikType(w).px(13).withWeight(500); }
foundation::OrvikTextStyle attentionCountStyle(const QWidget* w) {
    return orvikType(w).px(14.5).withWeight(600).withTabular();
}

QColor attentionCountColor(const QWidget* w, const OrvikAttentionItem& item) {
    if (item.count == 0) return compact(w).inkFaint;
    return item.urgent ? compact(w).bad : compact(w).ink;
}

// One count: a full-width well (wide and wrapped) or a compact chip (narrow).
class AttentionCount : public OrvikTapSurface {
  public:
    AttentionCount(OrvikAttentionItem item, bool chip)
        : OrvikTapSurface(item.onTap), item_(std::move(item)), chip_(chip) {
        setObjectName(QStringLiteral("orvik.attention.") + item_.label);
        setFixedHeight(44);
        setAccessibleName(item_.label + QStringLiteral(", ") + QString::number(item_.count));
        setProperty("orvikSemanticButton", static_cast<bool>(item_.onTap));
        if (item_.onTap) {
            setFocusPolicy(Qt::StrongFocus);
            setCursor(Qt::PointingHandCursor);
        }
        foundation::watchOrvikTheme(this);
    }
    QColor labelColor() const { return item_.count == 0 && !chip_ ? compact(this).inkFaint : compact(this).ink; }
    QColor countColor() const { return attentionCountColor(this, item_); }
    QSize sizeHint() const override {
        const double w = foundation::measureText(item_.label, attentionLabelStyle(this)) + 8 +
                         foundation::measureText(QString::number(item_.count), attentionCountStyle(this));
        return QSize(int(std::ceil(chip_ ? w + 28 : w + 16 + 10 + 8 + 15)), 44);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto& t = compact(this);
        const QRectF box = chip_ ? QRectF(0, 2, width(), 40) : QRectF(rect());
        QPainterPath shape;
        shape.addRoundedRect(box, chip_ ? 20 : 14, chip_ ? 20 : 14);
        QColor fill = chip_ ? t.surface : t.sunken;
        if (hovered() || hasFocus()) fill = foundation::lerpColor(fill, t.ink, 0.05);
        p.fillPath(shape, fill);
        const QString count = QString::number(item_.count);
        const auto countStyle = attentionCountStyle(this).withColor(countColor());
        const double countW = foundation::measureText(count, countStyle);
        if (chip_) {
            const auto label = attentionLabelStyle(this).withColor(labelColor());
            const double labelW = width() - 28 - 8 - countW;
            foundation::paintTextIn(p, QRectF(14, 0, labelW, height()), Qt::AlignLeft | Qt::AlignVCenter, item_.label,
                                    label, false);
            foundation::paintTextIn(p, QRectF(14 + labelW + 8, 0, countW, height()), Qt::AlignLeft | Qt::AlignVCenter,
                                    count, countStyle);
            return;
        }
        double right = width() - 10;
        foundation::paintIcon(p, QRectF(right - 15, 0, 15, height()), icons::chevronRight, 15, t.inkFaint);
        right -= 15 + 8;
        foundation::paintTextIn(p, QRectF(right - countW, 0, countW, height()), Qt::AlignRight | Qt::AlignVCenter,
                                count, countStyle);
        right -= countW + 8;
        foundation::paintTextIn(p, QRectF(16, 0, right - 16, height()), Qt::AlignLeft | Qt::AlignVCenter, item_.label,
                                attentionLabelStyle(this).withColor(labelColor()));
    }

  private:
    OrvikAttentionItem item_;
    bool chip_;
};

class AttentionCard : public QWidget {
  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 24, 24);
        p.fillPath(shape, compact(this).surface);
    }
};

compact::OrvikLineText* attentionText(const QString& text, double px, int weight, bool muted, Qt::Alignment align) {
    return new compact::OrvikLineText(
        text,
        [px, weight, muted](const QWidget* w) {
            return orvikType(w).px(px).withWeight(weight).withColor(muted ? compact(w).inkFaint : compact(w).ink);
        },
        compact::OrvikLineText::Overflow::ellipsis, align | Qt::AlignVCenter);
}

}  // namespace

double orvikAttentionItemNeed(double labelWidth, double countWidth) { return labelWidth + countWidth + 61; }

double orvikAttentionWideNeed(const std::vector<double>& itemNeeds) {
    double sum = 212;
    for (double n : itemNeeds) sum += n;
    if (!itemNeeds.empty()) sum += 8 * (itemNeeds.size() - 1);
    return sum;
}

OrvikAttentionLayout orvikAttentionLayoutFor(double width, double wideNeed) {
    if (width < 720) return OrvikAttentionLayout::narrow;
    if (width >= wideNeed) return OrvikAttentionLayout::wide;
    return OrvikAttentionLayout::wrapped;
}

int orvikAttentionColumns(double widestNeed, double width) {
    if (widestNeed <= (width - 24 - 16) / 3) return 3;
    if (widestNeed <= (width - 24 - 8) / 2) return 2;
    return 1;
}

OrvikAttentionStrip::OrvikAttentionStrip(std::vector<OrvikAttentionItem> items, QString title, QString hint,
                                         QWidget* parent)
    : QWidget(parent), items_(std::move(items)), title_(std::move(title)), hint_(std::move(hint)) {
    setObjectName(QStringLiteral("orvik.attention"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

std::vector<double> OrvikAttentionStrip::needs() const {
    std::vector<double> out;
    for (const auto& item : items_)
        out.push_back(
            orvikAttentionItemNeed(foundation::measureText(item.label, attentionLabelStyle(this)),
                                   foundation::measureText(QString::number(item.count), attentionCountStyle(this))));
    return out;
}

double OrvikAttentionStrip::wideNeed() const { return orvikAttentionWideNeed(needs()); }

double OrvikAttentionStrip::widestNeed() const {
    double widest = 0;
    for (double n : needs()) widest = std::max(widest, n);
    return widest;
}

int OrvikAttentionStrip::heightForWidth(int width) const {
    switch (orvikAttentionLayoutFor(width, wideNeed())) {
        case OrvikAttentionLayout::narrow:
            return 44;
        case OrvikAttentionLayout::wide:
            return 60;
        case OrvikAttentionLayout::wrapped: {
            const int cols = orvikAttentionColumns(widestNeed(), width);
            const int rows = int((items_.size() + cols - 1) / cols);
            return 14 + 20 + 10 + rows * 44 + std::max(0, rows - 1) * 8 + 12;
        }
    }
    return 44;
}

QSize OrvikAttentionStrip::sizeHint() const { return QSize(800, heightForWidth(width() > 0 ? width() : 800)); }

void OrvikAttentionStrip::resizeEvent(QResizeEvent*) {
    const OrvikAttentionLayout kind = orvikAttentionLayoutFor(width(), wideNeed());
    const int cols = kind == OrvikAttentionLayout::wrapped ? orvikAttentionColumns(widestNeed(), width()) : 0;
    if (!built_ || kind != kind_ || cols != columns_) build(kind, cols);
}

void OrvikAttentionStrip::build(OrvikAttentionLayout kind, int columns) {
    built_ = true;
    kind_ = kind;
    columns_ = columns;
    if (content_) {
        layout()->removeWidget(content_);
        content_->hide();
        content_->deleteLater();
    }
    if (kind == OrvikAttentionLayout::narrow) {
        auto* row = new QWidget;
        auto* rl = new QHBoxLayout(row);
        rl->setContentsMargins(0, 0, 0, 0);
        rl->setSpacing(8);
        for (const auto& item : items_) rl->addWidget(new AttentionCount(item, true));
        rl->addStretch(1);
        auto* scroll = new QScrollArea;
        scroll->setObjectName(QStringLiteral("orvik.attention.narrow"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidgetResizable(true);
        scroll->setFixedHeight(44);
        foundation::clearScrollBackground(scroll);
        scroll->setWidget(row);
        content_ = scroll;
    } else if (kind == OrvikAttentionLayout::wide) {
        auto* card = new AttentionCard;
        card->setObjectName(QStringLiteral("orvik.attention.wide"));
        card->setMinimumHeight(60);
        auto* row = new QHBoxLayout(card);
        row->setContentsMargins(20, 8, 8, 8);
        row->setSpacing(8);
        auto* heading = new QWidget;
        heading->setFixedWidth(176);
        auto* hl = new QVBoxLayout(heading);
        hl->setContentsMargins(0, 0, 0, 0);
        hl->setSpacing(0);
        hl->addWidget(attentionText(title_, 14.5, 600, false, Qt::AlignLeft));
        hl->addWidget(attentionText(hint_, 11.5, 400, true, Qt::AlignLeft));
        row->addWidget(heading);
        for (const auto& item : items_) row->addWidget(new AttentionCount(item, false), 1);
        if (items_.empty()) row->addStretch(1);
        content_ = card;
    } else {
        auto* card = new AttentionCard;
        card->setObjectName(QStringLiteral("orvik.attention.wrapped"));
        auto* column = new QVBoxLayout(card);
        column->setContentsMargins(12, 14, 12, 12);
        column->setSpacing(0);
        auto* header = new QHBoxLayout;
        header->setContentsMargins(8, 0, 0, 0);
        header->setSpacing(12);
        header->addWidget(attentionText(title_, 14.5, 600, false, Qt::AlignLeft));
        header->addWidget(attentionText(hint_, 11.5, 400, true, Qt::AlignRight), 1);
        column->addLayout(header);
        column->addSpacing(10);
        for (size_t start = 0; start < items_.size(); start += columns) {
            if (start > 0) column->addSpacing(8);
            auto* row = new QHBoxLayout;
            row->setSpacing(8);
            for (size_t i = start; i < std::min(items_.size(), start + columns); ++i)
                row->addWidget(new AttentionCount(items_[i], false), 1);
            column->addLayout(row);
        }
        content_ = card;
    }
    layout()->addWidget(content_);
    updateGeometry();
}

}  // namespace orvik_ui::backoffice
