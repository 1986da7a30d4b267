#include "orvik_ui/table/table_filters_panel.hpp"

#include "form_overlay/modal_controller.hpp"
#include "form_overlay/modal_gate.hpp"
#include "orvik_ui/form_overlay/modal_route.hpp"
#include "orvik_ui/controls/button.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/localization.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/table/table_controls.hpp"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvik_ui::table {

namespace {

std::optional<double> filtersPanelNumber(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

QString filtersPanelNumberText(const std::optional<double>& v) { return v ? QString::number(*v) : QString(); }

}  // namespace

OrvikTableFiltersPanel::OrvikTableFiltersPanel(OrvikTableFiltersSetup setup, TableQuery start,
                                               std::function<void(std::optional<TableQuery>)> close, QWidget* parent)
    : QWidget(parent), setup_(std::move(setup)), draft_(start), applied_(std::move(start)), close_(std::move(close)) {
    setObjectName("table.filters.panel");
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
    outer->addLayout(head);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    auto* body = new QWidget(scroll);
    body->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 8, 0, 8);
    column->setSpacing(8);
    scroll->setWidget(body);
    body->setAutoFillBackground(false);  // the sheet's own surface shows through
    outer->addWidget(scroll, 1);

    const auto chipRow = [&] {
        auto* row = new QWidget(body);
        auto* flow = new QHBoxLayout(row);
        flow->setContentsMargins(0, 0, 0, 0);
        flow->setSpacing(8);
        flow->setAlignment(Qt::AlignLeft);
        column->addWidget(row);
        return row;
    };
    if (!setup_.views.empty()) {
        addHeading(column, setup_.viewText);
        QWidget* row = chipRow();
        addChip(
            row, "table.filters.view.all", setup_.allText, [this] { return !draft_.view; },
            [this] { setDraft(draft_.withViewKey(std::nullopt)); });
        for (const auto& [key, label] : setup_.views)
            addChip(
                row, "table.filters.view." + key, label, [this, key = key] { return draft_.view == key; },
                [this, key = key] { setDraft(draft_.withViewKey(key)); });
    }
    if (setup_.windowKey && !setup_.datePresets.empty()) {
        addHeading(column, setup_.dateTitle);
        QWidget* row = chipRow();
        const QString windowKey = *setup_.windowKey;
        for (TableDatePreset p : setup_.datePresets)
            addChip(
                row, "table.filters.date." + nameOf(p), setup_.presetLabel(p),
                [this, windowKey, p] {
                    const auto* v = draft_.filters.find(windowKey);
                    const auto* r = v ? dynamic_cast<const TableDateTimeRange*>(v->get()) : nullptr;
                    return r ? r->preset == p : p == TableDatePreset::allTime;
                },
                [this, windowKey, p] {
                    setDraft(draft_.withFilter(windowKey, std::make_shared<TableDateTimeRange>(p)));
                });
    }
    for (const OrvikFilterSection& s : setup_.sections) {
        if (setup_.windowKey && s.key == *setup_.windowKey) continue;
        addHeading(column, s.label, s.hint);
        const QString key = s.key;
        if (s.kind == OrvikFilterKind::choice) {
            QWidget* row = chipRow();
            if (s.counted) facets_.insert(key);
            for (const auto& o : s.options) {
                auto* chip = addChip(
                    row, "table.filters." + key + "." + o.value, o.label,
                    [this, key, value = o.value] {
                        const auto* v = draft_.filters.find(key);
                        const auto* c = v ? dynamic_cast<const TableChoiceValue*>(v->get()) : nullptr;
                        return c && c->contains(value);
                    },
                    [this, key, value = o.value] {
                        const auto* v = draft_.filters.find(key);
                        const auto* c = v ? dynamic_cast<const TableChoiceValue*>(v->get()) : nullptr;
                        setDraft(draft_.withFilter(
                            key, std::make_shared<TableChoiceValue>((c ? *c : TableChoiceValue()).toggle(value))));
                    });
                if (s.counted) counted_.push_back({chip, key, o.value});
            }
        } else if (s.kind == OrvikFilterKind::text) {
            auto* edit = new QLineEdit(body);
            edit->setObjectName("table.filters." + key + ".text");
            if (s.fromHint) edit->setPlaceholderText(*s.fromHint);
            column->addWidget(edit);
            connect(edit, &QLineEdit::textEdited, this, [this, key](const QString& t) {
                setDraft(draft_.withFilter(key, std::make_shared<TableTextValue>(t)));
            });
            edits_.emplace_back(edit, [this, key] {
                const auto* v = draft_.filters.find(key);
                const auto* t = v ? dynamic_cast<const TableTextValue*>(v->get()) : nullptr;
                return t ? t->text : QString();
            });
        } else {
            // Number and time-of-day ranges: two bounds; times are minutes after midnight.
            auto* row = new QWidget(body);
            auto* line = new QHBoxLayout(row);
            line->setContentsMargins(0, 0, 0, 0);
            const bool number = s.kind == OrvikFilterKind::number;
            for (int bound = 0; bound < 2; ++bound) {
                auto* edit = new QLineEdit(row);
                edit->setObjectName("table.filters." + key + (bound ? ".max" : ".min"));
                const auto& hint = bound ? s.toHint : s.fromHint;
                const auto& label = bound ? s.toLabel : s.fromLabel;
                edit->setPlaceholderText(hint ? *hint : label.value_or(QString()));
                line->addWidget(edit);
                connect(edit, &QLineEdit::textEdited, this, [this, key, number, row] {
                    const auto lo =
                        filtersPanelNumber(row->findChild<QLineEdit*>("table.filters." + key + ".min")->text());
                    const auto hi =
                        filtersPanelNumber(row->findChild<QLineEdit*>("table.filters." + key + ".max")->text());
                    if (number)
                        setDraft(draft_.withFilter(key, std::make_shared<TableNumberRange>(lo, hi)));
                    else
                        setDraft(
                            draft_.withFilter(key, std::make_shared<TableTimeOfDayRange>(
                                                       lo ? std::optional<int>(static_cast<int>(*lo)) : std::nullopt,
                                                       hi ? std::optional<int>(static_cast<int>(*hi)) : std::nullopt)));
                });
                edits_.emplace_back(edit, [this, key, bound] {
                    const auto* v = draft_.filters.find(key);
                    if (const auto* n = v ? dynamic_cast<const TableNumberRange*>(v->get()) : nullptr)
                        return filtersPanelNumberText(bound ? n->max : n->min);
                    if (const auto* t = v ? dynamic_cast<const TableTimeOfDayRange*>(v->get()) : nullptr) {
                        const auto m = bound ? t->end : t->start;
                        return m ? QString::number(*m) : QString();
                    }
                    return QString();
                });
            }
            column->addWidget(row);
        }
    }
    if (!setup_.groupOptions.empty()) {
        addHeading(column, setup_.groupTitle);
        QWidget* row = chipRow();
        addChip(
            row, "table.filters.group.none", setup_.noneText, [this] { return !draft_.groupBy; },
            [this] { setDraft(draft_.copyWith({.groupBy = std::optional<QString>{}})); });
        for (const auto& o : setup_.groupOptions)
            addChip(
                row, "table.filters.group." + o.key, o.label, [this, key = o.key] { return draft_.groupBy == key; },
                [this, key = o.key] {
                    setDraft(draft_.copyWith({.groupBy = std::optional<QString>(key), .page = 0}));
                });
    }
    column->addStretch(1);
    inkLabels();

    auto* footer = new QHBoxLayout;
    footer->setSpacing(8);
    auto* reset = new controls::OrvikButton(
        setup_.resetText,
        [this] {
            if (setup_.reset) setDraft(setup_.reset(draft_));
        },
        {.variant = kit::KitButtonVariant::ghost}, this);
    reset->setObjectName("table.filters.reset");
    auto* cancel = new controls::OrvikButton(
        foundation::orvikText(this, "Cancel", "Ghairi"),
        [this] {
            if (close_) close_(std::nullopt);
        },
        {.variant = kit::KitButtonVariant::outline}, this);
    cancel->setObjectName("table.filters.cancel");
    apply_ = new controls::OrvikButton(
        QString(),
        [this] {
            if (close_) close_(draft_);
        },
        {}, this);
    apply_->setObjectName("table.filters.apply");
    footer->addWidget(reset);
    footer->addStretch(1);
    footer->addWidget(cancel);
    footer->addWidget(apply_);
    outer->addLayout(footer);
    sync();
}

void OrvikTableFiltersPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), foundation::compact(this).surface);
}

void OrvikTableFiltersPanel::changeEvent(QEvent* e) {
    if (e->type() == QEvent::PaletteChange || e->type() == QEvent::StyleChange) inkLabels();
    QWidget::changeEvent(e);
}

void OrvikTableFiltersPanel::inkLabels() {
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, foundation::compact(this).ink);
    pal.setColor(QPalette::Text, foundation::compact(this).ink);
    pal.setColor(QPalette::Base, foundation::compact(this).sunken);
    setPalette(pal);
}

void OrvikTableFiltersPanel::addHeading(QVBoxLayout* into, const QString& title, const std::optional<QString>& hint) {
    auto* label = new QLabel(title, into->parentWidget());
    label->setFont(foundation::orvikType(this).px(12).withWeight(600).font());
    into->addSpacing(6);
    into->addWidget(label);
    if (hint) {
        auto* note = new QLabel(*hint, into->parentWidget());
        note->setFont(foundation::orvikType(this).px(11.5).font());
        QPalette pal = note->palette();
        pal.setColor(QPalette::WindowText, foundation::compact(this).inkFaint);
        note->setPalette(pal);
        into->addWidget(note);
    }
}

OrvikTableChip* OrvikTableFiltersPanel::addChip(QWidget* row, const QString& key, const QString& text,
                                                std::function<bool()> on, std::function<void()> tap) {
    auto* chip = new OrvikTableChip(key, {.text = text, .height = 34, .onTap = std::move(tap)}, row);
    row->layout()->addWidget(chip);
    chips_.emplace_back(chip, std::move(on));
    return chip;
}

void OrvikTableFiltersPanel::setDraft(TableQuery q) {
    draft_ = std::move(q);
    sync();
}

void OrvikTableFiltersPanel::sync() {
    for (auto& [chip, on] : chips_) {
        auto o = chip->options();
        o.selected = on();
        chip->setOptions(o);
    }
    for (auto& [edit, text] : edits_)
        if (!edit->hasFocus()) edit->setText(text());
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
    for (const auto& c : counted_) {
        auto o = c.chip->options();
        o.count = optionCount(c.key, c.value);
        c.chip->setOptions(o);
    }
    const QString note = pendingNote();
    pending_->setText(note);
    pending_->setVisible(!note.isEmpty());
    const int n = setup_.askCounts ? (storeCounts_ ? storeCounts_->total : 0) : setup_.count ? setup_.count(draft_) : 0;
    apply_->setLabel(setup_.applyText ? setup_.applyText(n) : foundation::orvikText(this, "Apply", "Tumia"));
}

QString OrvikTableFiltersPanel::pendingNote() const {
    const auto active = [](const TableQuery& q, const QString& key) -> TableFilterMap::Value {
        for (const auto& [k, v] : q.activeFilters())
            if (k == key) return v;
        return nullptr;
    };
    const auto differs = [&](const QString& key) {
        const auto a = active(draft_, key);
        const auto b = active(applied_, key);
        if (!a || !b) return static_cast<bool>(a) != static_cast<bool>(b);
        return !a->equals(*b);
    };
    QStringList causes;
    if (!setup_.views.empty() && draft_.view != applied_.view) causes << setup_.viewText;
    if (setup_.windowKey && differs(*setup_.windowKey)) causes << setup_.dateTitle;
    for (const auto& section : setup_.sections)
        if (!(setup_.windowKey && section.key == *setup_.windowKey) && differs(section.key)) causes << section.label;
    if (!setup_.groupOptions.empty() && draft_.groupBy != applied_.groupBy) causes << setup_.groupTitle;
    if (causes.isEmpty()) return {};
    const int n = setup_.filterCount ? setup_.filterCount(draft_) : static_cast<int>(draft_.activeFilters().size());
    const bool sw = foundation::l10n(this).isSwahili();
    const QString phrase = sw ? (n == 1 ? QStringLiteral("Kichujio 1") : QStringLiteral("Vichujio %1").arg(n))
                              : (n == 1 ? QStringLiteral("1 filter") : QStringLiteral("%1 filters").arg(n));
    return phrase + QStringLiteral(" · ") + causes.join(QStringLiteral(", ")) +
           (sw ? QStringLiteral(": bado havijatumika") : QStringLiteral(" not applied yet"));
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
