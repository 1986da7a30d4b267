#include "backoffice/quick_look/quick_look_body.hpp"

#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/scroll_background.hpp"
#include "orvik_ui/foundation/text_paint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvik_ui::backoffice {

namespace {
foundation::OrvikTextStyle quickLookFootnoteStyle(const QWidget* w) {
    return foundation::orvikType(w).px(11.5).withColor(foundation::compact(w).inkFaint);
}
}  // namespace

OrvikQuickLookBody::OrvikQuickLookBody(std::vector<QWidget*> sections, std::vector<QWidget*> actions, QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (!actions.empty()) {
        auto* row = new QWidget;
        auto* rl = new QHBoxLayout(row);
        rl->setContentsMargins(0, 0, 0, 0);
        rl->setSpacing(8);
        for (QWidget* a : actions) rl->addWidget(a);
        rl->addStretch(1);
        auto* scroll = new QScrollArea;
        scroll->setObjectName(QStringLiteral("orvik.quickLook.actions"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidgetResizable(true);
        foundation::clearScrollBackground(scroll);
        scroll->setWidget(row);
        scroll->setFixedHeight(row->sizeHint().height());
        column->addWidget(scroll);
        column->addSpacing(16);
    }
    for (size_t i = 0; i < sections.size(); ++i) {
        if (i > 0) column->addSpacing(16);
        column->addWidget(sections[i]);
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

OrvikQuickLookFootnote::OrvikQuickLookFootnote(const QString& footnote, QWidget* parent)
    : QWidget(parent), text_(footnote) {
    setObjectName(QStringLiteral("orvik.quickLook.footnote"));
    setAccessibleName(footnote);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    foundation::watchOrvikTheme(this);
}

int OrvikQuickLookFootnote::heightForWidth(int width) const {
    const auto style = quickLookFootnoteStyle(this);
    const QStringList lines = foundation::wrapTextLines(text_, style.font(), std::max(1, width));
    return int(std::ceil(lines.size() * style.lineHeight()));
}

QSize OrvikQuickLookFootnote::sizeHint() const { return QSize(400, heightForWidth(width() > 0 ? width() : 400)); }

void OrvikQuickLookFootnote::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const auto style = quickLookFootnoteStyle(this);
    double y = 0;
    for (const QString& line : foundation::wrapTextLines(text_, style.font(), std::max(1, width()))) {
        foundation::paintTextIn(p, QRectF(0, y, width(), style.lineHeight()), Qt::AlignLeft | Qt::AlignVCenter, line,
                                style, false);
        y += style.lineHeight();
    }
}

}  // namespace orvik_ui::backoffice
