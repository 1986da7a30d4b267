#include "orvik_ui/table/table_filters_panel.hpp"

#include "date_picker/date_texts.hpp"
#include "date_picker/picker_modals.hpp"
#include "form_overlay/modal_controller.hpp"
#include "form_overlay/modal_gate.hpp"
#include "orvik_ui/form_overlay/modal_route.hpp"
#include "orvik_ui/controls/button.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/fonts.hpp"
#include "orvik_ui/foundation/localization.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/icons/icons.hpp"
#include "orvik_ui/table/table_controls.hpp"
#include "orvik_ui/table/table_dates.hpp"
#include "orvik_ui/table/table_icons.hpp"
#include "orvik_ui/table/table_range_picker.hpp"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace orvik_ui::table {

namespace {

// Only digits, full stops and minus signs count; a comma is a thousands separator and drops
// out. An empty or unreadable rest is no bound.
std::optional<double> filtersPanelNumber(const QString& text) {
    QString kept;
    for (QChar c : text)
        if (c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('-')) kept += c;
    if (kept.isEmpty()) return std::nullopt;
    bool ok = false;
    const qlonglong whole = kept.toLongLong(&ok);
    if (ok) return static_cast<double>(whole);
    const double v = kept.toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

QString filtersPanelNumberText(const std::optional<double>& v) { return v ? QString::number(*v, 'g', 15) : QString(); }

template <class V>
const V* filtersPanelValue(const TableQuery& q, const QString& key) {
    const auto* v = q.filters.find(key);
    return v ? dynamic_cast<const V*>(v->get()) : nullptr;
}

TableFilterMap::Value filtersPanelActive(const TableQuery& q, const QString& key) {
    for (const auto& [k, v] : q.activeFilters())
        if (k == key) return v;
    return nullptr;
}

QFont filtersPanelIconFont(double px) {
    QFont f(foundation::kLucideFamily);
    f.setPointSizeF(foundation::pointsForLogicalPixels(px));
    return f;
}

QWidget* filtersPanelChipRow(QWidget* body, QVBoxLayout* column) {
    auto* row = new QWidget(body);
    auto* flow = new QHBoxLayout(row);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->setSpacing(8);
    flow->setAlignment(Qt::AlignLeft);
    column->addWidget(row);
    return row;
}

}  // namespace

OrvikTableFiltersPanel::OrvikTableFiltersPanel(OrvikTableFiltersSetup setup, TableQuery start,
                                               std::function<void(std::optional<TableQuery>)> close, QWidget* parent)
    : QWidget(parent), setup_(std::move(setup)), draft_(start), applied_(std::move(start)), close_(std::move(close)) {
    setObjectName("table.filtersPanel");
    const auto l10n = foundation::l10n(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 20, 20, 16);
    auto* title = new QLabel(setup_.title, this);
    title->setObjectName("table.filters.title");
    title->setFont(foundation::orvikType(this).px(17).withWeight(600).font());
    auto* head = new QHBoxLayout;
    head->setSpacing(10);
    head->addWidget(title);
    pending_ = new QLabel(this);
    pending_->setObjectName("table.filters.pending");
    pending_->setFont(foundation::orvikType(this).px(11.5).withWeight(500).font());
    pending_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    head->addWidget(pending_, 1);
    auto* closeButton = new controls::OrvikIconButton(orvik_ui::icons::x, l10n.kitClose(), [this] {
        if (close_) close_(std::nullopt);
    });
    closeButton->setObjectName("table.filters.close");
    closeButton->setToolTip(l10n.kitClose());
    closeButton->setFixedSize(40, 40);
    head->addWidget(closeButton);
    outer->addLayout(head);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    auto* body = new QWidget(scroll);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 8, 0, 8);
    column->setSpacing(8);
    scroll->setWidget(body);
    body->setAutoFillBackground(false);  // the panel's own surface shows through
    outer->addWidget(scroll, 1);

    // 1. Views.
    if (!setup_.views.empty()) {
        addHeading(column, setup_.viewText);
        QWidget* row = filtersPanelChipRow(body, column);
        auto* all = addChip(
            row, "table.view.all", setup_.allText, [this] { return !draft_.view; },
            [this] { setDraft(draft_.withViewKey(std::nullopt)); });
        chips_.back().steady = true;
        refreshers_.push_back([this, all] {
            auto o = all->options();
            o.count = shownCount(std::nullopt);
            all->setOptions(o);
        });
        for (const auto& [id, label] : setup_.views) {
            auto* chip = addChip(
                row, "table.view." + id, label, [this, id = id] { return draft_.view == id; },
                [this, id = id] { setDraft(draft_.withViewKey(id)); });
            chips_.back().steady = true;
            refreshers_.push_back([this, chip, id = id] {
                auto o = chip->options();
                o.count = shownCount(id);
                chip->setOptions(o);
            });
        }
    }
    // 2. Date.
    if (setup_.windowKey && !setup_.datePresets.empty()) addDateSection(column, body);
    // 3. Quick.
    if (setup_.quick) {
        const OrvikFilterSection& q = *setup_.quick;
        addHeading(column, q.label, q.hint);
        QWidget* row = filtersPanelChipRow(body, column);
        addChip(
            row, "table.quick." + q.key + ".all", setup_.quickAllText ? *setup_.quickAllText : setup_.allText,
            [this, key = q.key] { return !filtersPanelActive(draft_, key); },
            [this, key = q.key] { setDraft(draft_.withFilter(key, nullptr)); });
        chips_.back().steady = true;
        facets_.insert(q.key);
        addChoiceChips(row, "table.quick.", q, true, false);
    }
    // 4. Facet (in-memory lists only; the table leaves it out otherwise).
    if (setup_.facet) {
        const OrvikTableFacetSetup& f = *setup_.facet;
        addHeading(column, f.heading);
        QWidget* row = filtersPanelChipRow(body, column);
        const QString key = f.section.key;
        const auto figureChip = [this](OrvikTableChip* chip, const QString& option, const QString& label) {
            refreshers_.push_back([this, chip, option, label] {
                auto o = chip->options();
                const auto it = facetFigures_.find(option);
                o.text = it == facetFigures_.end() || it->second.isEmpty() ? label : label + "  " + it->second;
                chip->setOptions(o);
            });
        };
        auto* all = addChip(
            row, "table.facet." + key + ".all", setup_.allText,
            [this, key] { return !filtersPanelActive(draft_, key); },
            [this, key] { setDraft(draft_.withFilter(key, nullptr)); });
        figureChip(all, QString(), setup_.allText);
        for (const auto& option : f.section.options) {
            auto* chip = addChip(
                row, "table.facet." + key + "." + option.value, option.label,
                [this, key, value = option.value] {
                    const auto* c = filtersPanelValue<TableChoiceValue>(draft_, key);
                    return c && c->contains(value);
                },
                [this, key, value = option.value] {
                    const auto* c = filtersPanelValue<TableChoiceValue>(draft_, key);
                    setDraft(draft_.withFilter(
                        key, std::make_shared<TableChoiceValue>((c ? *c : TableChoiceValue()).toggle(value))));
                });
            // The option's icon, then its colour as a small square, before its label.
            auto marked = chip->options();
            if (const auto icon = f.icons.find(option.value); icon != f.icons.end()) marked.icon = icon->second;
            if (const auto color = f.colors.find(option.value); color != f.colors.end()) marked.swatch = color->second;
            chip->setOptions(marked);
            figureChip(chip, option.value, option.label);
        }
    }
    // 5. Plain sections; two text sections in a row share one line.
    std::vector<const OrvikFilterSection*> plain;
    for (const OrvikFilterSection& s : setup_.sections) {
        if (setup_.quick && s.key == setup_.quick->key) continue;
        if (setup_.facet && s.key == setup_.facet->section.key) continue;
        if (setup_.windowKey && s.key == *setup_.windowKey) continue;
        plain.push_back(&s);
    }
    for (size_t i = 0; i < plain.size(); ++i) {
        const OrvikFilterSection& s = *plain[i];
        switch (s.kind) {
            case OrvikFilterKind::choice: {
                addHeading(column, s.label, s.hint);
                if (s.counted) facets_.insert(s.key);
                addChoiceChips(filtersPanelChipRow(body, column), "table.filter.", s, s.counted, true);
                break;
            }
            case OrvikFilterKind::text: {
                auto* line = new QHBoxLayout;
                line->setSpacing(10);
                line->addWidget(textField(body, s), 1);
                if (i + 1 < plain.size() && plain[i + 1]->kind == OrvikFilterKind::text)
                    line->addWidget(textField(body, *plain[++i]), 1);
                column->addLayout(line);
                break;
            }
            case OrvikFilterKind::number:
                addNumberSection(column, body, s);
                break;
            case OrvikFilterKind::timeOfDay:
                addTimeSection(column, body, s);
                break;
        }
    }
    // 6. Grouping.
    if (!setup_.groupOptions.empty()) {
        addHeading(column, setup_.groupTitle);
        QWidget* row = filtersPanelChipRow(body, column);
        addChip(
            row, "table.group.none", setup_.noneText, [this] { return !draft_.groupBy; },
            [this] { setDraft(draft_.copyWith({.groupBy = std::optional<QString>{}})); });
        chips_.back().steady = true;
        for (const auto& o : setup_.groupOptions) {
            addChip(
                row, "table.group." + o.key, o.label, [this, key = o.key] { return draft_.groupBy == key; },
                [this, key = o.key] {
                    setDraft(draft_.copyWith({.groupBy = std::optional<QString>(key), .page = 0}));
                });
            chips_.back().steady = true;
        }
    }
    column->addStretch(1);
    inkLabels();

    auto* footer = new QHBoxLayout;
    footer->setSpacing(8);
    auto* reset = new controls::OrvikButton(
        setup_.resetText, [this] { resetNow(); }, {.variant = kit::KitButtonVariant::ghost}, this);
    reset->setObjectName("table.filters.reset");
    apply_ = new controls::OrvikButton(
        QString(),
        [this] {
            if (close_) close_(draft_);
        },
        {.trailingIcon = orvik_ui::icons::arrowRight}, this);
    apply_->setObjectName("table.filters.apply");
    footer->addWidget(reset);
    footer->addStretch(1);
    footer->addWidget(apply_);
    outer->addLayout(footer);
    sync();
}

void OrvikTableFiltersPanel::addDateSection(QVBoxLayout* column, QWidget* body) {
    const QString key = *setup_.windowKey;
    addHeading(column, setup_.dateTitle);
    QWidget* row = filtersPanelChipRow(body, column);
    const auto customWithBounds = [this, key] {
        const auto* r = filtersPanelValue<TableDateTimeRange>(draft_, key);
        return r && r->preset == TableDatePreset::custom && (r->from || r->to);
    };
    for (TableDatePreset p : setup_.datePresets) {
        if (p == TableDatePreset::custom) continue;  // the custom entry follows the presets
        addChip(
            row, "table.date." + nameOf(p), setup_.presetLabel(p),
            [this, key, p] {
                const auto* r = filtersPanelValue<TableDateTimeRange>(draft_, key);
                if (!r) return p == TableDatePreset::allTime;
                // An empty custom range is no window at all.
                if (p == TableDatePreset::allTime && r->preset == TableDatePreset::custom && !r->from && !r->to)
                    return true;
                return r->preset == p;
            },
            [this, key, p] { setDraft(draft_.withFilter(key, std::make_shared<TableDateTimeRange>(p))); });
        chips_.back().steady = true;
    }
    // The custom entry: the chosen range once it has a side, else "Custom…".
    auto* custom = addChip(row, "table.date.custom", QString(), customWithBounds, [this] { pickRange(); });
    chips_.back().steady = true;
    refreshers_.push_back([this, custom, key, customWithBounds] {
        auto o = custom->options();
        o.icon = icons::calendar;
        if (customWithBounds()) {
            const auto* r = filtersPanelValue<TableDateTimeRange>(draft_, key);
            const auto l10n = foundation::l10n(this);
            const auto side = [this](const std::optional<QDateTime>& at) {
                return at ? orvikTableWindowText(this, at, at, false, true) : QStringLiteral("…");
            };
            o.text = l10n.kitFrom().toUpper() + " " + side(r->from) + QStringLiteral(" → ") + l10n.kitTo().toUpper() +
                     " " + side(r->to);
        } else {
            o.text = setup_.presetLabel(TableDatePreset::custom) + QStringLiteral("…");
        }
        custom->setOptions(o);
    });
}

void OrvikTableFiltersPanel::addChoiceChips(QWidget* row, const QString& prefix, const OrvikFilterSection& s,
                                            bool counted, bool check) {
    const QString key = s.key;
    for (const auto& option : s.options) {
        auto* chip = addChip(
            row, prefix + key + "." + option.value, option.label,
            [this, key, value = option.value] {
                const auto* c = filtersPanelValue<TableChoiceValue>(draft_, key);
                return c && c->contains(value);
            },
            [this, key, value = option.value] {
                const auto* c = filtersPanelValue<TableChoiceValue>(draft_, key);
                setDraft(draft_.withFilter(
                    key, std::make_shared<TableChoiceValue>((c ? *c : TableChoiceValue()).toggle(value))));
            });
        Chip& added = chips_.back();
        added.check = check;
        added.steady = true;
        if (counted) {
            added.countKey = key;
            added.countValue = option.value;
        }
        (void)chip;
    }
}

QWidget* OrvikTableFiltersPanel::textField(QWidget* body, const OrvikFilterSection& s) {
    auto* box = new QWidget(body);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto* label = new QLabel(s.label, box);
    label->setFont(foundation::orvikType(this).px(12).withWeight(600).font());
    layout->addWidget(label);
    auto* edit = new QLineEdit(box);
    edit->setObjectName("table.filter." + s.key);
    edit->setPlaceholderText(s.fromHint ? *s.fromHint : s.hint.value_or(QString()));
    edit->setAccessibleName(s.label);
    auto* icon = new QAction(edit);
    QPixmap glyph(16, 16);
    glyph.fill(Qt::transparent);
    {
        QPainter p(&glyph);
        p.setFont(filtersPanelIconFont(14));
        p.setPen(foundation::compact(this).inkFaint);
        p.drawText(glyph.rect(), Qt::AlignCenter, QString::fromUcs4(&orvik_ui::icons::search, 1));
    }
    icon->setIcon(QIcon(glyph));
    edit->addAction(icon, QLineEdit::LeadingPosition);
    if (const auto* t = filtersPanelValue<TableTextValue>(draft_, s.key)) edit->setText(t->text);
    connect(edit, &QLineEdit::textEdited, this, [this, key = s.key](const QString& t) {
        setDraft(draft_.withFilter(key, std::make_shared<TableTextValue>(t)));
    });
    fields_[s.key] = edit;
    layout->addWidget(edit);
    return box;
}

void OrvikTableFiltersPanel::addNumberSection(QVBoxLayout* column, QWidget* body, const OrvikFilterSection& s) {
    addHeading(column, s.label, s.hint);
    auto* row = new QWidget(body);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(10);
    const QString key = s.key;
    const auto* start = filtersPanelValue<TableNumberRange>(draft_, key);
    for (int bound = 0; bound < 2; ++bound) {
        auto* edit = new QLineEdit(row);
        const QString name = key + (bound ? ".max" : ".min");
        edit->setObjectName("table.filter." + name);
        const auto& label = bound ? s.toLabel : s.fromLabel;
        const auto& hint = bound ? s.toHint : s.fromHint;
        edit->setPlaceholderText(hint.value_or(QString()));
        edit->setAccessibleName(label.value_or(s.label));
        edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        // Typed or pasted, only digits, full stops and commas get in.
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), edit));
        if (start) edit->setText(filtersPanelNumberText(bound ? start->max : start->min));
        connect(edit, &QLineEdit::textEdited, this, [this, key] {
            const auto lo = filtersPanelNumber(fields_[key + ".min"]->text());
            const auto hi = filtersPanelNumber(fields_[key + ".max"]->text());
            setDraft(draft_.withFilter(key, std::make_shared<TableNumberRange>(lo, hi)));
        });
        fields_[name] = edit;
        auto* box = new QVBoxLayout;
        box->setSpacing(4);
        if (label) {
            auto* caption = new QLabel(*label, row);
            caption->setFont(foundation::orvikType(this).px(11.5).withWeight(500).font());
            box->addWidget(caption);
        }
        box->addWidget(edit);
        line->addLayout(box, 1);
    }
    column->addWidget(row);
}

void OrvikTableFiltersPanel::addTimeSection(QVBoxLayout* column, QWidget* body, const OrvikFilterSection& s) {
    addHeading(column, s.label, s.hint);
    auto* row = new QWidget(body);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(10);
    const QString key = s.key;
    for (bool end : {false, true}) {
        auto* field = addChip(
            row, "table.filter." + key + (end ? ".to" : ".from"), QString(), [] { return false; },
            [this, s, end] { pickTime(s, end); });
        field->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        auto* clear =
            new controls::OrvikIconButton(orvik_ui::icons::x, foundation::l10n(this).kitClear(), [this, key, end] {
                const auto* t = filtersPanelValue<TableTimeOfDayRange>(draft_, key);
                if (!t) return;
                setDraft(draft_.withFilter(key, std::make_shared<TableTimeOfDayRange>(end ? t->start : std::nullopt,
                                                                                      end ? std::nullopt : t->end)));
            });
        clear->setObjectName("table.filter." + key + (end ? ".to" : ".from") + ".clear");
        clear->setToolTip(foundation::l10n(this).kitClear());
        line->addWidget(field, 1);
        line->addWidget(clear);
        refreshers_.push_back([this, s, end, field, clear] {
            const auto l10n = foundation::l10n(this);
            const auto* t = filtersPanelValue<TableTimeOfDayRange>(draft_, s.key);
            const std::optional<int> bound = t ? (end ? t->end : t->start) : std::nullopt;
            const QString label = (end ? s.toLabel : s.fromLabel).value_or(end ? l10n.kitTo() : l10n.kitFrom());
            const QString hint = (end ? s.toHint : s.fromHint).value_or(l10n.tableAnyTime());
            auto o = field->options();
            o.icon = icons::clock;
            o.text = bound ? date_picker::orvikClock(QTime(*bound / 60, *bound % 60)) : hint;
            field->setOptions(o);
            field->setAccessibleName(label);
            clear->setVisible(bound.has_value());
        });
    }
    column->addWidget(row);
}

void OrvikTableFiltersPanel::pickTime(const OrvikFilterSection& s, bool end) {
    const auto l10n = foundation::l10n(this);
    const auto* t = filtersPanelValue<TableTimeOfDayRange>(draft_, s.key);
    const std::optional<int> bound = t ? (end ? t->end : t->start) : std::nullopt;
    const QTime at = bound ? QTime(*bound / 60, *bound % 60) : end ? QTime(23, 59) : QTime(0, 0);
    const QString title = (end ? s.toLabel : s.fromLabel).value_or(end ? l10n.kitTo() : l10n.kitFrom());
    QPointer<OrvikTableFiltersPanel> self(this);
    date_picker::showOrvikTimePicker(this, at, {.title = title}, [self, key = s.key, end](std::optional<QTime> chosen) {
        if (!self || !chosen) return;  // closed, or the panel went meanwhile
        const int minutes = chosen->hour() * 60 + chosen->minute();
        const auto* now = filtersPanelValue<TableTimeOfDayRange>(self->draft_, key);
        const std::optional<int> start = end ? (now ? now->start : std::nullopt) : std::optional<int>(minutes);
        const std::optional<int> stop = end ? std::optional<int>(minutes) : (now ? now->end : std::nullopt);
        self->setDraft(self->draft_.withFilter(key, std::make_shared<TableTimeOfDayRange>(start, stop)));
    });
}

void OrvikTableFiltersPanel::pickRange() {
    const QString key = *setup_.windowKey;
    const auto* r = filtersPanelValue<TableDateTimeRange>(draft_, key);
    std::optional<QDateTime> from, to;
    if (r && r->preset == TableDatePreset::custom) {
        from = r->from;
        to = r->to;
    }
    QPointer<OrvikTableFiltersPanel> self(this);
    showOrvikTableRangePicker(
        this, from, setup_.presetLabel(TableDatePreset::custom), to, [self, key](std::optional<TableRangePick> pick) {
            if (!self || !pick) return;
            self->setDraft(self->draft_.withFilter(
                key, std::make_shared<TableDateTimeRange>(TableDatePreset::custom, pick->from, pick->to)));
        });
}

void OrvikTableFiltersPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), foundation::compact(this).surface);
}

void OrvikTableFiltersPanel::changeEvent(QEvent* e) {
    if (e->type() == QEvent::PaletteChange || e->type() == QEvent::StyleChange) inkLabels();
    if (e->type() == QEvent::PaletteChange || e->type() == QEvent::StyleChange || e->type() == QEvent::FontChange) {
        // Widths measured under the old theme or text scale no longer hold.
        chipLabelWidths_.clear();
        steadyChipWidths();
    }
    QWidget::changeEvent(e);
}

void OrvikTableFiltersPanel::steadyChipWidths() {
    const QFont font = foundation::orvikType(this).px(13).withWeight(600).font();
    const auto digits = [](int n) { return static_cast<int>(QString::number(std::abs(n)).size()); };
    const int allDigits = digits(shownCount(std::nullopt));
    for (auto& c : chips_) {
        if (!c.steady) continue;
        auto o = c.chip->options();
        double w = chipLabelWidths_.of(o.text, font) + 26;
        if (c.check) w += 22;
        if (o.count) {
            // Room for the widest count this list can show, so the chip keeps its size as counts change.
            const int k = std::max(digits(*o.count), allDigits);
            w += chipLabelWidths_.of(QString(k, QLatin1Char('0')), font) + 5;
        }
        w = std::ceil(w);
        if (o.minWidth == w) continue;
        o.minWidth = w;
        c.chip->setOptions(o);
    }
}

void OrvikTableFiltersPanel::inkLabels() {
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, foundation::compact(this).ink);
    pal.setColor(QPalette::Text, foundation::compact(this).ink);
    pal.setColor(QPalette::Base, foundation::compact(this).sunken);
    setPalette(pal);
}

void OrvikTableFiltersPanel::addHeading(QVBoxLayout* into, const QString& title, const std::optional<QString>& hint) {
    auto* line = new QHBoxLayout;
    line->setSpacing(8);
    auto* label = new QLabel(title.toUpper(), into->parentWidget());
    label->setFont(foundation::orvikType(this).px(11).withWeight(600).withLetterSpacing(0.8).font());
    line->addWidget(label);
    line->addStretch(1);
    if (hint) {
        auto* note = new QLabel(into->parentWidget());
        note->setFont(foundation::orvikType(this).px(11.5).font());
        note->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        note->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // One line: the hint gives way to the heading.
        note->setText(*hint);
        note->setToolTip(*hint);
        QPalette pal = note->palette();
        pal.setColor(QPalette::WindowText, foundation::compact(this).inkFaint);
        note->setPalette(pal);
        line->addWidget(note, 1);
    }
    into->addSpacing(6);
    into->addLayout(line);
}

OrvikTableChip* OrvikTableFiltersPanel::addChip(QWidget* row, const QString& key, const QString& text,
                                                std::function<bool()> on, std::function<void()> tap) {
    auto* chip = new OrvikTableChip(key, {.text = text, .height = 34, .onTap = std::move(tap)}, row);
    row->layout()->addWidget(chip);
    chips_.push_back({chip, std::move(on), {}, {}, false});
    return chip;
}

void OrvikTableFiltersPanel::setDraft(TableQuery q) {
    draft_ = std::move(q);
    sync();
}

void OrvikTableFiltersPanel::resetNow() {
    if (!setup_.reset) return;
    draft_ = setup_.reset(draft_);
    // The fields show the new draft's values, whatever they held.
    for (auto& [name, edit] : fields_) {
        if (name.endsWith(".min") || name.endsWith(".max")) {
            const QString key = name.left(name.size() - 4);
            const auto* n = filtersPanelValue<TableNumberRange>(draft_, key);
            edit->setText(n ? filtersPanelNumberText(name.endsWith(".max") ? n->max : n->min) : QString());
        } else {
            const auto* t = filtersPanelValue<TableTextValue>(draft_, name);
            edit->setText(t ? t->text : QString());
        }
    }
    applied_ = draft_;
    if (setup_.applyQuery) setup_.applyQuery(draft_);
    sync();
}

int OrvikTableFiltersPanel::shownCount(std::optional<QString> view) const {
    if (setup_.askCounts) {
        if (!storeCounts_) return 0;
        if (!view) return storeCounts_->all;
        for (const auto& [k, n] : storeCounts_->viewCounts)
            if (k == *view) return n;
        return 0;
    }
    if (!view) return setup_.allCount;
    return setup_.viewCount ? setup_.viewCount(*view) : 0;
}

void OrvikTableFiltersPanel::sync() {
    if (setup_.askCounts) {
        // One request at a time; the answer's rebuild asks again if the draft moved on meanwhile.
        if (!counting_ && (!lastCounted_ || !(*lastCounted_ == draft_))) {
            lastCounted_ = draft_;
            counting_ = true;
            QPointer<OrvikTableFiltersPanel> self(this);
            setup_.askCounts(draft_, facets_, [self](std::optional<TableCounts> answer) {
                if (!self) return;  // the panel closed meanwhile
                self->counting_ = false;
                if (answer) self->storeCounts_ = std::move(answer);
                self->sync();
            });
        }
    } else if (setup_.optionCounts) {
        localCounts_.clear();
        for (const QString& key : facets_) localCounts_[key] = setup_.optionCounts(draft_, key);
    }
    if (setup_.facet && setup_.facet->figures) facetFigures_ = setup_.facet->figures(draft_);
    for (auto& c : chips_) {
        auto o = c.chip->options();
        o.selected = c.on();
        if (c.check) o.icon = o.selected ? std::optional<char32_t>(orvik_ui::icons::check) : std::nullopt;
        if (!c.countKey.isEmpty()) o.count = optionCount(c.countKey, c.countValue);
        c.chip->setOptions(o);
    }
    for (const auto& refresh : refreshers_) refresh();
    steadyChipWidths();
    for (auto& [name, edit] : fields_) {
        // A field being typed in keeps its text; the others follow the draft (a reset, say).
        if (edit->hasFocus()) continue;
        if (name.endsWith(".min") || name.endsWith(".max")) continue;  // written only by reset
        const auto* t = filtersPanelValue<TableTextValue>(draft_, name);
        edit->setText(t ? t->text : QString());
    }
    const QString note = pendingNote();
    pending_->setText(note);
    pending_->setVisible(!note.isEmpty());
    const int n = setup_.askCounts ? (storeCounts_ ? storeCounts_->total : 0) : setup_.count ? setup_.count(draft_) : 0;
    apply_->setLabel(setup_.applyText ? setup_.applyText(n) : QString::number(n));
}

QString OrvikTableFiltersPanel::pendingNote() const {
    const auto differs = [&](const QString& key) {
        const auto a = filtersPanelActive(draft_, key);
        const auto b = filtersPanelActive(applied_, key);
        if (!a || !b) return static_cast<bool>(a) != static_cast<bool>(b);
        return !a->equals(*b);
    };
    QStringList causes;
    if (!setup_.views.empty() && draft_.view != applied_.view) causes << setup_.viewText;
    if (setup_.windowKey && differs(*setup_.windowKey)) causes << setup_.dateTitle;
    if (setup_.quick && differs(setup_.quick->key)) causes << setup_.quick->label;
    if (setup_.facet && differs(setup_.facet->section.key)) causes << setup_.facet->heading;
    for (const auto& section : setup_.sections) {
        if (setup_.windowKey && section.key == *setup_.windowKey) continue;
        if (setup_.quick && section.key == setup_.quick->key) continue;
        if (setup_.facet && section.key == setup_.facet->section.key) continue;
        if (differs(section.key)) causes << section.label;
    }
    if (!setup_.groupOptions.empty() && draft_.groupBy != applied_.groupBy) causes << setup_.groupTitle;
    if (causes.isEmpty()) return {};
    const int n = setup_.filterCount ? setup_.filterCount(draft_) : static_cast<int>(draft_.activeFilters().size());
    return foundation::l10n(this).kitFiltersNotApplied(n, causes.join(QStringLiteral(", ")));
}

std::optional<int> OrvikTableFiltersPanel::optionCount(const QString& key, const QString& value) const {
    if (!facets_.count(key)) return std::nullopt;
    const auto& source =
        setup_.askCounts ? (storeCounts_ ? storeCounts_->facets : decltype(localCounts_){}) : localCounts_;
    const auto section = source.find(key);
    if (section == source.end()) return 0;
    const auto option = section->second.find(value);
    return option == section->second.end() ? 0 : option->second;
}

form_overlay::OrvikModalRoute* showOrvikTableFilters(
    QWidget* context, std::function<QWidget*(std::function<void(std::optional<TableQuery>)>)> builder,
    std::function<void(std::optional<TableQuery>)> done) {
    auto result = std::make_shared<std::optional<TableQuery>>();
    auto build = [builder, result](QWidget*) -> QWidget* {
        auto* holder = new QWidget;
        holder->setObjectName("table.filtersSheet");
        auto* layout = new QVBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        QWidget* content = builder([holder, result](std::optional<TableQuery> q) {
            *result = std::move(q);
            if (auto* gate = form_overlay::OrvikModalGate::of(holder)) gate->pop();
        });
        layout->addWidget(content);
        return holder;
    };
    return form_overlay::showOrvikModal(
        context, build,
        {.dismiss = form_overlay::OrvikModalDismiss::closable, .size = form_overlay::OrvikModalSize::side},
        [done, result](std::optional<QVariant>) {
            if (done) done(*result);
        });
}

}  // namespace orvik_ui::table
