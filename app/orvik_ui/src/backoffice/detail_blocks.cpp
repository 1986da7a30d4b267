#include "backoffice/cell_lines.hpp"
#include "backoffice/change_block.hpp"
#include "orvik_ui/backoffice/detail_field.hpp"
#include "orvik_ui/backoffice/detail_section.hpp"

#include "orvik_ui/calm/calm_glyph.hpp"
#include "orvik_ui/foundation/scopes.hpp"
#include "orvik_ui/foundation/text_paint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/icons/icons.hpp"
#include "orvik_ui/kit/kit_text.hpp"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <functional>

namespace orvik_ui::backoffice {

using charts::OrvikTone;
using foundation::compact;
using foundation::OrvikCompactTokens;
using foundation::OrvikOnSurface;
using foundation::OrvikTextStyle;
using foundation::orvikType;
using foundation::OrvikTypographyTheme;
using foundation::watchOrvikTheme;
using kit::KitText;
using kit::namedKitText;

namespace {

QColor detailGlyphInk(const QWidget* w) { return compact(w).inkFaint; }

// A 1-unit hairline along the bottom of its parent, drawn over the child.
class Rule : public QWidget {
  public:
    explicit Rule(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("detail.rule"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        watchOrvikTheme(this);
    }

  protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), compact(this).line); }
};

class Ruled : public QWidget {
  public:
    Ruled(QWidget* child, QWidget* parent) : QWidget(parent), rule_(new Rule(this)) {
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(child);
    }

  protected:
    void resizeEvent(QResizeEvent*) override {
        rule_->setGeometry(0, height() - 1, width(), 1);
        rule_->raise();
    }

  private:
    Rule* rule_;
};

}  // namespace

QColor orvikToneInk(OrvikTone tone, const QWidget* widget, const QColor& plain) {
    const OrvikCompactTokens& t = compact(widget);
    switch (tone) {
        case OrvikTone::bad:
            return t.bad;
        case OrvikTone::good:
            return t.accentInk;
        case OrvikTone::plain:
            break;
    }
    return plain;
}

OrvikChangeBlock::OrvikChangeBlock(const QString& title, const QString& note, std::vector<OrvikChangeRow> rows,
                                   std::vector<QWidget*> footer, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("change.block"));
    watchOrvikTheme(this);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setSpacing(0);
    auto* heading = namedKitText(
        title.toUpper(),
        [](const QWidget* w) {
            return orvikType(w).px(10.5).withWeight(600).withLetterSpacing(0.735).withColor(compact(w).inkFaint);
        },
        content, "change.title");
    heading->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    header->addWidget(heading, 1, Qt::AlignVCenter);
    header->addWidget(
        namedKitText(
            note, [](const QWidget* w) { return orvikType(w).px(11.5).withWeight(500).withColor(compact(w).inkFaint); },
            content, "change.note"),
        0, Qt::AlignVCenter);
    auto* headerBox = new QWidget(content);
    headerBox->setLayout(header);
    header->setContentsMargins(0, 0, 0, 0);
    headerBox->setFixedHeight(28);
    column->addWidget(headerBox);

    for (const OrvikChangeRow& r : rows) {
        auto* row = new QWidget(content);
        row->setMinimumHeight(32);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(0);
        auto* label = namedKitText(
            r.label, [](const QWidget* w) { return orvikType(w).interface().withColor(compact(w).inkSoft); }, row,
            "change.label");
        // Only the label gives way when the row is tight.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        line->addWidget(label, 1, Qt::AlignVCenter);
        line->addWidget(
            namedKitText(
                r.before, [](const QWidget* w) { return orvikType(w).px(13).withColor(compact(w).inkFaint); }, row,
                "change.before"),
            0, Qt::AlignVCenter);
        line->addSpacing(7);
        line->addWidget(new calm::CalmGlyph(icons::arrowRight, 12, detailGlyphInk, row), 0, Qt::AlignVCenter);
        line->addSpacing(7);
        auto* after = namedKitText(
            r.after,
            [](const QWidget* w) {
                return orvikType(w).interface().withWeight(600).withTabular().withColor(compact(w).ink);
            },
            row, "change.after");
        after->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        after->setMinimumWidth(26);
        line->addWidget(after, 0, Qt::AlignVCenter);
        line->addSpacing(7);
        const OrvikTone tone = r.tone;
        auto* delta = namedKitText(
            r.change,
            [tone](const QWidget* w) {
                return orvikType(w).small().withWeight(600).withColor(orvikToneInk(tone, w, compact(w).inkSoft));
            },
            row, "change.delta");
        delta->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        delta->setMinimumWidth(38);
        line->addWidget(delta, 0, Qt::AlignVCenter);
        column->addWidget(row);
        rows_.push_back(row);
    }
    for (QWidget* f : footer) column->addWidget(f);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 8, 16, 8);
    outer->addWidget(new OrvikOnSurface(true, content, this));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

KitText* OrvikChangeBlock::rowText(int row, const char* part) const {
    if (row < 0 || row >= rowCount()) return nullptr;
    return rows_[static_cast<std::size_t>(row)]->findChild<KitText*>(QString::fromLatin1(part));
}

void OrvikChangeBlock::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), 18, 18);
    p.fillPath(card, compact(this).surface);
}

OrvikCellLines::OrvikCellLines(QWidget* main, std::optional<QString> second, std::optional<OrvikCellBadge> badge,
                               QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("cell.lines"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addStretch(1);
    column->addWidget(main, 0, Qt::AlignLeft);
    if (second && !second->isEmpty()) {
        second_ = new QWidget(this);
        second_->setObjectName(QStringLiteral("cell.second"));
        auto* line = new QHBoxLayout(second_);
        line->setContentsMargins(2, 2, 0, 0);
        line->setSpacing(0);
        auto faint = [](const QWidget* w) { return orvikType(w).small().withColor(compact(w).inkFaint); };
        auto* t = namedKitText(*second, faint, second_, "cell.second.text");
        t->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        t->setMinimumWidth(0);
        line->addWidget(t, 1, Qt::AlignVCenter);
        if (badge) {
            badge_ = true;
            line->setStretch(0, 0);
            t->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
            line->addWidget(namedKitText(QStringLiteral(" · "), faint, second_, "cell.badge.dot"), 0, Qt::AlignVCenter);
            line->addWidget(new calm::CalmGlyph(badge->icon, 11, detailGlyphInk, second_), 0, Qt::AlignVCenter);
            line->addSpacing(3);
            line->addWidget(namedKitText(badge->label, faint, second_, "cell.badge.label"), 0, Qt::AlignVCenter);
            line->addStretch(1);
        }
        column->addWidget(second_);
    }
    column->addStretch(1);
}

OrvikDetailSection::OrvikDetailSection(const QString& title, std::vector<QWidget*> children, bool dividers,
                                       std::optional<QString> caption, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("detail.section"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new QHBoxLayout;
    header->setSpacing(0);
    header->addWidget(
        namedKitText(
            title, [](const QWidget* w) { return orvikType(w).px(14.5).withWeight(600).withColor(compact(w).ink); },
            this, "detail.title"),
        1, Qt::AlignBottom);
    if (caption) {
        header->addWidget(
            namedKitText(
                *caption,
                [](const QWidget* w) { return orvikType(w).px(11.5).withWeight(500).withColor(compact(w).inkFaint); },
                this, "detail.caption"),
            0, Qt::AlignBottom);
    }
    column->addLayout(header);
    column->addSpacing(4);
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (dividers && i + 1 < children.size()) {
            column->addWidget(new Ruled(children[i], this));
            ++rules_;
        } else {
            column->addWidget(children[i]);
        }
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

OrvikDetailField::OrvikDetailField(const QString& label, const QString& value, OrvikDetailFieldOptions o,
                                   QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("detail.field"));
    setMinimumHeight(34);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(0);
    row->addWidget(
        namedKitText(
            label,
            [](const QWidget* w) {
                return orvikType(w).interface().withSize(orvikType(w).pxSize(12.5)).withColor(compact(w).inkSoft);
            },
            this, "detail.label"),
        0, Qt::AlignVCenter);
    row->addSpacing(16);
    if (o.valueView) {
        row->addWidget(o.valueView, 1, Qt::AlignRight | Qt::AlignVCenter);
    } else {
        const bool strong = o.strong;
        const OrvikTone tone = o.tone;
        value_ = namedKitText(
            value.isEmpty() ? QString(QChar(0x2013)) : value,
            [strong, tone](const QWidget* w) {
                const OrvikTypographyTheme& type = orvikType(w);
                const OrvikTextStyle base = strong ? type.px(14.5).withWeight(600)
                                                   : type.interface().withSize(type.pxSize(12.5)).withWeight(500);
                return base.withTabular().withColor(orvikToneInk(tone, w, compact(w).ink));
            },
            this, "detail.value");
        value_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        row->addWidget(value_, 1, Qt::AlignVCenter);
    }
}

}  // namespace orvik_ui::backoffice
