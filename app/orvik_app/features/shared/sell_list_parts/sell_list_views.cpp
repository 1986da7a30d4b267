#include "features/shared/sell_list_parts/sell_list_views.hpp"

#include "orvik_ui/foundation/localization.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/page_shell/shell_header.hpp"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTextBoundaryFinder>

namespace orvik_app::shared {

using orvik_ui::foundation::compact;

namespace {

QFont sellFont(const QWidget* w, QFont::Weight weight, double scale = 1.0) {
    QFont f = w->font();
    f.setWeight(weight);
    if (scale != 1.0) f.setPointSizeF(f.pointSizeF() * scale);
    return f;
}

}  // namespace

SellTwoLines::SellTwoLines(SellTwoLinesOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    orvik_ui::foundation::watchOrvikTheme(this);
    if (options_.topRow) options_.topRow->setParent(this);
}

QColor SellTwoLines::secondColor() const {
    return options_.tone == SellLineTone::waiting ? compact(this).waitInk() : compact(this).inkSoft;
}

QSize SellTwoLines::sizeHint() const {
    const QFontMetrics first(sellFont(this, QFont::Medium));
    const QFontMetrics second(sellFont(this, QFont::Normal, 0.86));
    const int top = options_.topRow ? options_.topRow->sizeHint().height() : first.height();
    return {160, top + (hasSecondLine() ? second.height() + 2 : 0)};
}

void SellTwoLines::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const auto& tokens = compact(this);
    const QFont firstFont = sellFont(this, QFont::Medium);
    const QFont secondFont =
        sellFont(this, options_.tone == SellLineTone::waiting ? QFont::DemiBold : QFont::Normal, 0.86);
    const int firstHeight = options_.topRow ? options_.topRow->sizeHint().height() : QFontMetrics(firstFont).height();
    const int secondHeight = hasSecondLine() ? QFontMetrics(secondFont).height() + 2 : 0;
    int y = (height() - firstHeight - secondHeight) / 2;  // centred vertically
    if (options_.topRow) {
        options_.topRow->setGeometry(0, y, width(), firstHeight);
    } else {
        int x = 0;
        if (options_.icon) {
            p.setPen(tokens.inkSoft);
            p.setFont(firstFont);
            const QString glyph = QString::fromUcs4(&*options_.icon, 1);
            p.drawText(QRect(0, y, firstHeight, firstHeight), Qt::AlignCenter, glyph);
            x = firstHeight + 4;
        }
        p.setFont(firstFont);
        p.setPen(tokens.ink);
        const QString text = QFontMetrics(firstFont).elidedText(options_.primary, Qt::ElideRight, width() - x);
        p.drawText(QRect(x, y, width() - x, firstHeight), Qt::AlignLeft | Qt::AlignVCenter, text);
    }
    if (!hasSecondLine()) return;
    y += firstHeight + 2;
    p.setFont(secondFont);
    p.setPen(secondColor());
    const QString text = QFontMetrics(secondFont).elidedText(options_.secondary, Qt::ElideRight, width());
    p.drawText(QRect(0, y, width(), secondHeight), Qt::AlignLeft | Qt::AlignVCenter, text);
}

QString sellerInitial(const QString& name) {
    if (name.isEmpty()) return QStringLiteral("?");
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, name);
    const qsizetype end = graphemes.toNextBoundary();
    return name.left(end > 0 ? end : 1).toUpper();
}

SellerAvatar::SellerAvatar(QString name, QWidget* parent) : QWidget(parent), name_(std::move(name)) {
    orvik_ui::foundation::watchOrvikTheme(this);
    setFixedSize(24, 24);
}

void SellerAvatar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(orvik_ui::foundation::orvikSecondaryFill(this));
    p.drawEllipse(rect());
    p.setPen(compact(this).inkSoft);
    p.setFont(sellFont(this, QFont::DemiBold, 0.8));
    p.drawText(rect(), Qt::AlignCenter, initial());
}

SellerCell::SellerCell(const QString& name, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    const QString trimmed = name.trimmed();
    dash_ = trimmed.isEmpty();
    if (dash_) {
        auto* dash = new QLabel(QStringLiteral("—"), this);
        QPalette palette = dash->palette();
        palette.setColor(QPalette::WindowText, compact(this).inkSoft);
        dash->setPalette(palette);
        row->addWidget(dash);
        row->addStretch();
        return;
    }
    avatar_ = new SellerAvatar(name, this);
    row->addWidget(avatar_);
    auto* label = new QLabel(this);
    label->setFont(sellFont(this, QFont::Medium));
    label->setText(QFontMetrics(label->font()).elidedText(name, Qt::ElideRight, 200));
    label->setToolTip(name);
    row->addWidget(label, 1);
}

orvik_ui::compact::CompactChip* sellHeaderChip(const SellHeaderButton& button, bool inHeader, QWidget* parent) {
    orvik_ui::compact::CompactChipOptions options;
    options.icon = button.icon;
    options.selected = button.selected;
    options.strong = true;
    options.figure = false;
    options.onTap = button.onPressed;
    options.height = 44;
    if (inHeader) options.key = button.key;
    return new orvik_ui::compact::CompactChip(button.label, options, parent);
}

QString sellHeaderStatus(const QWidget* context, const QString& description) {
    return orvik_ui::foundation::l10n(context).sellUpdatedJustNow() + QStringLiteral(" · ") + description;
}

QWidget* sellListHeader(const SellListHeaderOptions& options, QWidget* parent) {
    orvik_ui::page_shell::OrvikShellHeaderOptions header;
    header.title = options.title;
    header.subtitle = sellHeaderStatus(parent, options.description);
    header.statusColor = compact(parent).inkSoft;
    for (const SellHeaderAction& a : options.actions)
        header.actions.push_back(a.button ? sellHeaderChip(*a.button, true) : a.view);
    header.actionsWidthFactor = 0.62;
    return new orvik_ui::page_shell::OrvikShellHeader(header, parent);
}

}  // namespace orvik_app::shared
