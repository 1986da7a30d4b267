#include "backoffice/summary_lines.hpp"

#include "orvik_ui/compact/money_headline.hpp"
#include "orvik_ui/controls/fit_figure.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/scopes.hpp"
#include "orvik_ui/foundation/short_numbers.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/kit/kit_text.hpp"
#include "orvik_ui/layout/flow_wrap.hpp"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace orvik_ui::backoffice {

using charts::OrvikTone;
using compact::MoneyHeadline;
using controls::OrvikFitText;
using foundation::compact;
using foundation::OrvikCompactTokens;
using foundation::orvikIsFigure;
using foundation::OrvikOnSurface;
using foundation::orvikType;
using foundation::watchOrvikTheme;
using kit::KitText;
using layout::OrvikWrap;
using layout::OrvikWrapAlign;

SummaryLineColors summaryLineColors(const OrvikSummaryLine& line, const OrvikCompactTokens& t) {
    if (line.muted) return {t.inkFaint, t.inkFaint};
    if (line.waiting) return {t.waitInk(), t.waitInk()};
    switch (line.tone) {
        case OrvikTone::good:
            return {t.accentInk, t.accentInk};
        case OrvikTone::bad:
            return {t.inkSoft, t.bad};
        case OrvikTone::plain:
            break;
    }
    return {line.total ? t.ink : t.inkSoft, t.ink};
}

// ---- Lines -------------------------------------------------------------------------

class OrvikSummaryLines::Row : public QWidget {
  public:
    Row(bool ruled, QWidget* parent) : QWidget(parent), ruled_(ruled) { watchOrvikTheme(this); }

  protected:
    void paintEvent(QPaintEvent*) override {
        if (!ruled_) return;
        QPainter p(this);
        p.fillRect(QRectF(0, 0, width(), 1), compact(this).line);
    }

  private:
    bool ruled_;
};

class OrvikSummaryLines::Bar : public QWidget {
  public:
    Bar(double fraction, QWidget* parent) : QWidget(parent), fraction_(fraction) {
        setFixedHeight(8);
        watchOrvikTheme(this);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath pill;
        pill.addRoundedRect(QRectF(rect()), 4, 4);
        p.setClipPath(pill);
        p.fillRect(QRectF(rect()), compact(this).sunken);
        p.fillRect(QRectF(0, 0, width() * fraction_, height()), compact(this).fill());
    }

  private:
    double fraction_;
};

OrvikSummaryLines::OrvikSummaryLines(OrvikSummaryLinesOptions o, QWidget* parent)
    : QWidget(parent), options_(std::move(o)) {
    auto* outer = new QVBoxLayout(this);
    if (options_.bare)
        outer->setContentsMargins(0, 0, 0, 0);
    else {
        const int v = options_.divided ? 4 : 8;
        outer->setContentsMargins(16, v, 16, v);
    }
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    outer->addWidget(new OrvikOnSurface(!options_.recessed, content, this));

    if (options_.title) {
        auto* head = new QHBoxLayout;
        head->setContentsMargins(0, 6, 0, 4);
        head->setSpacing(0);
        auto* title = new KitText(
            options_.title->toUpper(),
            [](const QWidget* w) {
                return orvikType(w).px(10.5).withWeight(600).withLetterSpacing(0.735).withColor(compact(w).inkFaint);
            },
            content);
        title->setObjectName(QStringLiteral("summary.title"));
        head->addWidget(title, 1);
        if (options_.note) {
            auto* note = new KitText(
                *options_.note, [](const QWidget* w) { return orvikType(w).px(11.5).withColor(compact(w).inkFaint); },
                content);
            note->setObjectName(QStringLiteral("summary.note"));
            head->addWidget(note);
        }
        column->addLayout(head);
    }
    if (options_.progress) {
        column->addSpacing(6);
        auto* bar = new Bar(*progressFraction(), content);
        bar->setObjectName(QStringLiteral("summary.progress"));
        column->addWidget(bar);
        column->addSpacing(8);
    }
    for (std::size_t i = 0; i < options_.lines.size(); ++i) {
        const OrvikSummaryLine& line = options_.lines[i];
        if (line.total) column->addSpacing(6);
        auto* row = new Row(line.total || (options_.divided && i > 0), content);
        row->setMinimumHeight(line.total ? 46 : 32);
        auto* h = new QHBoxLayout(row);
        const int pad = options_.divided ? 7 : 0;
        h->setContentsMargins(0, pad, 0, pad);
        h->setSpacing(0);
        const OrvikSummaryLine copy{
            .label = line.label, .muted = line.muted, .tone = line.tone, .total = line.total, .waiting = line.waiting};
        auto labelStyle = [copy](const QWidget* w) {
            const QColor c = summaryLineColors(copy, compact(w)).label;
            if (copy.total && copy.chips.empty()) return orvikType(w).px(15).withWeight(600).withColor(c);
            return orvikType(w).px(13).withWeight(400).withColor(c);
        };
        auto* label = new KitText(line.label, labelStyle, row);
        label->setObjectName(QStringLiteral("summary.label"));
        label->setWrap(true);
        if (line.chips.empty()) {
            h->addWidget(label, 1, Qt::AlignVCenter);
        } else {
            std::vector<QWidget*> items{label};
            items.insert(items.end(), line.chips.begin(), line.chips.end());
            auto* left = new OrvikWrap(std::move(items),
                                       {.spacing = 6, .runSpacing = 4, .crossAlignment = OrvikWrapAlign::center}, row);
            left->setObjectName(QStringLiteral("summary.labelChips"));
            h->addWidget(left, 1, Qt::AlignVCenter);
        }
        h->addSpacing(12);
        QWidget* value = line.valueWidget;
        if (!value) {
            auto valueStyle = [copy](const QWidget* w) {
                const QColor c = summaryLineColors(copy, compact(w)).value;
                return orvikType(w)
                    .px(copy.total ? 15 : 13)
                    .withWeight(copy.total ? 600 : 500)
                    .withTabular()
                    .withColor(c);
            };
            if (!options_.divided && orvikIsFigure(line.value)) {
                value = new OrvikFitText(line.value, valueStyle, Qt::AlignRight, row);
            } else {
                auto* text = new KitText(line.value, valueStyle, row);
                text->setWrap(true);
                text->setMaxLines(options_.divided ? 6 : 2);
                text->setAlignment(Qt::AlignRight);
                value = text;
            }
            value->setObjectName(QStringLiteral("summary.value"));
        }
        value->setParent(row);
        value->setMaximumWidth(240);
        h->addWidget(value, 0, Qt::AlignVCenter);
        column->addWidget(row);
        rows_.push_back(row);
        values_.push_back(value);
    }
    if (!options_.footer.empty()) {
        if (!options_.lines.empty()) column->addSpacing(8);
        for (QWidget* f : options_.footer) column->addWidget(f);
    }
    watchOrvikTheme(this);
}

std::optional<double> OrvikSummaryLines::progressFraction() const {
    if (!options_.progress) return std::nullopt;
    return std::clamp(*options_.progress, 0.0, 1.0);
}

QColor OrvikSummaryLines::fillColor() const {
    if (options_.bare) return Qt::transparent;
    return options_.recessed ? compact(this).sunken : compact(this).surface;
}

void OrvikSummaryLines::paintEvent(QPaintEvent*) {
    if (options_.bare) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 18, 18);
    p.fillPath(path, fillColor());
}

// ---- Panel -------------------------------------------------------------------------

OrvikSummaryPanel::OrvikSummaryPanel(OrvikSummaryPanelOptions o, QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (o.figure) {
        QWidget* trailing = nullptr;
        if (o.figureNote) {
            trailing = new KitText(*o.figureNote, [](const QWidget* w) {
                return orvikType(w).px(14.5).withWeight(500).withColor(compact(w).inkSoft);
            });
            trailing->setObjectName(QStringLiteral("summary.figureNote"));
        }
        auto* headline = new MoneyHeadline({.caption = o.caption.value_or(QString()),
                                            .amount = *o.figure,
                                            .trailing = trailing,
                                            .figureSize = 30,
                                            .padding = {}},
                                           this);
        headline->setObjectName(QStringLiteral("orvik.summary.headline"));
        column->addWidget(headline);
        column->addSpacing(12);
    }
    if (!o.chips.empty()) {
        auto* chips = new OrvikWrap(o.chips, {.spacing = 8, .runSpacing = 8}, this);
        chips->setObjectName(QStringLiteral("summary.chips"));
        column->addWidget(chips);
        column->addSpacing(14);
    }
    if (!o.lines.empty()) {
        auto* lines = new OrvikSummaryLines({.lines = o.lines}, this);
        lines->setObjectName(QStringLiteral("summary.lines"));
        column->addWidget(lines);
    }
    for (std::size_t i = 0; i < o.children.size(); ++i) {
        if (i > 0 || !o.lines.empty()) column->addSpacing(12);
        column->addWidget(o.children[i]);
    }
    column->addStretch(1);
}

}  // namespace orvik_ui::backoffice
