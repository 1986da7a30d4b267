#include "orvik_ui/table/table_pager.hpp"

#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/fonts.hpp"
#include "orvik_ui/foundation/localization.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/icons/icons.hpp"
#include "orvik_ui/table/table_controls.hpp"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>

namespace orvik_ui::table {

std::pair<int, int> orvikPagerWindow(int page, int pageCount) {
    const int upper = std::clamp(pageCount - 5, 0, std::max(pageCount, 0));
    const int first = std::clamp(page - 2, 0, upper);
    const int last = std::clamp(first + 4, 0, std::max(pageCount - 1, 0));
    return {first, last};
}

std::vector<std::pair<QString, bool>> orvikPagerCaptionSpans(const QString& caption) {
    const QString separator = QStringLiteral(" · ");
    const int cut = caption.indexOf(separator);
    const QString head = cut < 0 ? caption : caption.left(cut);
    const QString tail = cut < 0 ? QString() : caption.mid(cut);
    // A number: a digit, then digits, commas and points; optionally a dash and a second number.
    static const QRegularExpression number(QStringLiteral("\\d[\\d,.]*(?:\\s*[–-]\\s*\\d[\\d,.]*)?"));
    std::vector<std::pair<QString, bool>> spans;
    int at = 0;
    for (auto it = number.globalMatch(head); it.hasNext();) {
        const auto m = it.next();
        if (m.capturedStart() > at) spans.emplace_back(head.mid(at, m.capturedStart() - at), false);
        spans.emplace_back(m.captured(), true);
        at = m.capturedEnd();
    }
    if (at < head.size()) spans.emplace_back(head.mid(at), false);
    if (!tail.isEmpty()) spans.emplace_back(tail, false);
    return spans;
}

// --- round buttons -------------------------------------------------------------------------------

OrvikPagerButton::OrvikPagerButton(const QString& key, QWidget* parent) : QWidget(parent) {
    setObjectName(key);
    setFixedSize(36, 36);
}

void OrvikPagerButton::setState(const QString& text, std::optional<char32_t> icon, const QString& label, bool selected,
                                bool off, std::function<void()> onTap) {
    text_ = text;
    icon_ = icon;
    selected_ = selected;
    off_ = off;
    onTap_ = std::move(onTap);
    setAccessibleName(label);
    setToolTip(icon ? label : QString());
    setFocusPolicy(onTap_ ? Qt::TabFocus : Qt::NoFocus);
    setCursor(onTap_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

void OrvikPagerButton::paintEvent(QPaintEvent*) {
    const auto& t = foundation::compact(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(off_ ? 0.55 : 1.0);
    p.setPen(hasFocus() ? QPen(t.accent, 2) : Qt::NoPen);
    p.setBrush(selected_ ? t.ink : t.sunken);  // the kit's raised fill
    p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    if (icon_) {
        QFont f(foundation::kLucideFamily);
        f.setPointSizeF(foundation::pointsForLogicalPixels(15));
        p.setFont(f);
        p.setPen(off_ ? t.inkFaint : t.ink);
        p.drawText(rect(), Qt::AlignCenter, QString::fromUcs4(&*icon_, 1));
        return;
    }
    p.setFont(foundation::orvikType(this).px(12.5).withWeight(600).withTabular().font());
    p.setPen(selected_ ? t.surface : t.ink);
    p.drawText(rect(), Qt::AlignCenter, text_);
}

void OrvikPagerButton::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onTap_) onTap_();
}

void OrvikPagerButton::keyPressEvent(QKeyEvent* e) {
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) && onTap_) {
        onTap_();
        return;
    }
    QWidget::keyPressEvent(e);
}

// --- the bar -----------------------------------------------------------------------------------

namespace {

QLabel* pagerLabel(const QString& key, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(key);
    return l;
}

}  // namespace

OrvikTablePager::OrvikTablePager(QWidget* parent)
    : QWidget(parent),
      caption_(pagerLabel("table.pager.caption", this)),
      rowsPerPage_(pagerLabel("table.pager.rowsPerPage", this)),
      size_(new OrvikTableChip("table.pageSize", {}, this)),
      pages_(new QHBoxLayout),
      previous_(new OrvikPagerButton("table.page.previous", this)),
      next_(new OrvikPagerButton("table.page.next", this)) {
    setObjectName("table.pager");
    setFixedHeight(46);
    caption_->setTextFormat(Qt::RichText);
    caption_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(caption_, 1);
    row->addWidget(rowsPerPage_);
    row->addSpacing(8);
    row->addWidget(size_);
    row->addSpacing(8);
    row->addWidget(previous_);
    pages_->setContentsMargins(0, 0, 0, 0);
    pages_->setSpacing(8);
    row->addSpacing(8);
    row->addLayout(pages_);
    row->addSpacing(8);
    row->addWidget(next_);
}

void OrvikTablePager::setState(const QString& caption, const QString& rowsPerPage, int page, int pageCount,
                               int pageSize, const std::vector<int>& pageSizes) {
    const auto& t = foundation::compact(this);
    const QFont base = foundation::orvikType(this).px(12.5).font();
    for (QLabel* l : {caption_, rowsPerPage_}) {
        l->setFont(base);
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, t.inkSoft);
        l->setPalette(pal);
    }
    QString html;
    for (const auto& [text, bold] : orvikPagerCaptionSpans(caption)) {
        const QString escaped = text.toHtmlEscaped();
        html += bold ? QStringLiteral("<span style=\"font-weight:600; color:%1\">%2</span>").arg(t.ink.name(), escaped)
                     : escaped;
    }
    caption_->setText(QStringLiteral("<span style=\"white-space:pre\">%1</span>").arg(html));
    caption_->setAccessibleName(caption);
    rowsPerPage_->setText(rowsPerPage);

    const std::vector<int> sizes = pageSizes;
    OrvikTableChip::Options pill;
    pill.text = QString::number(pageSize);
    pill.dropDown = true;
    pill.height = 36;
    pill.menu = [this, sizes, pageSize] {
        std::vector<menu::OrvikMenuItem> items;
        for (int n : sizes)
            items.push_back(menu::OrvikMenuItem{
                .label = QString::number(n),
                .action =
                    [this, n] {
                        if (onPageSize) onPageSize(n);
                    },
                .icon = n == pageSize ? std::optional<char32_t>(::orvik_ui::icons::check) : std::nullopt,
                .key = QStringLiteral("table.pageSize.") + QString::number(n)});
        return items;
    };
    size_->setOptions(pill);

    const bool first = page <= 0;
    const bool last = page >= pageCount - 1;
    previous_->setState(
        {}, icons::chevronLeft, orvik_ui::foundation::l10n(this).kitPrevious(), false, first,
        first ? std::function<void()>{} : [this, page] {
            if (onPage) onPage(page - 1);
        });
    next_->setState(
        {}, icons::chevronRight, orvik_ui::foundation::l10n(this).kitNext(), false, last,
        last ? std::function<void()>{} : [this, page] {
            if (onPage) onPage(page + 1);
        });

    while (QLayoutItem* item = pages_->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->setObjectName(QString());
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    const auto [from, to] = orvikPagerWindow(page, pageCount);
    for (int p = from; p <= to; ++p) {
        auto* b = new OrvikPagerButton(QStringLiteral("table.page.") + QString::number(p), this);
        const bool current = p == page;
        b->setState(
            QString::number(p + 1), std::nullopt, QString::number(p + 1), current, false,
            current ? std::function<void()>{} : [this, p] {
                if (onPage) onPage(p);
            });
        pages_->addWidget(b);
    }
}

}  // namespace orvik_ui::table
