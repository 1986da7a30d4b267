#include "date_picker/picker_modals.hpp"

#include "date_picker/date_texts.hpp"
#include "date_picker/month_calendar.hpp"
#include "form/orvik_text_field.hpp"
#include "form_overlay/modal_footer.hpp"
#include "form_overlay/modal_gate.hpp"
#include "orvik_ui/form_overlay/modal_route.hpp"
#include "orvik_ui/form_overlay/orvik_modal.hpp"
#include "form_overlay/unsaved_changes.hpp"
#include "orvik_ui/compact/compact_chip.hpp"
#include "orvik_ui/foundation/compact_tokens.hpp"
#include "orvik_ui/foundation/localization.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/kit/kit_text.hpp"
#include "orvik_ui/layout/flow_wrap.hpp"

#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>

namespace orvik_ui::date_picker {

using compact::OrvikModalAction;
using foundation::orvikText;
using namespace form_overlay;

namespace {

QString pickerLocale(const QWidget* w) { return foundation::l10n(w).localeName; }

OrvikModalFooter* pickerFooter(OrvikModal* modal) { return qobject_cast<OrvikModalFooter*>(modal->footer()); }

// ---- day

struct DayPickerState {
    std::optional<QDate> draft;
};

OrvikModalAction dayUseAction(QWidget* context, const std::optional<QDate>& draft) {
    OrvikModalAction use{.key = QStringLiteral("date.use")};
    if (!draft) {
        use.label = orvik_ui::foundation::l10n(context).kitUseThisDate();
        return use;
    }
    use.label = orvik_ui::foundation::l10n(context).kitUsePrefix() +
                QStringLiteral("%1 %2").arg(draft->day()).arg(orvikShortMonth(*draft, pickerLocale(context)));
    QPointer<QWidget> where(context);
    const QDate day = *draft;
    use.onPressed = [where, day] {
        if (auto* gate = OrvikModalGate::of(where)) gate->pop(QVariant(day));
    };
    return use;
}

}  // namespace

void showOrvikDatePicker(QWidget* context, OrvikDatePickerOptions options,
                         std::function<void(std::optional<QDate>)> done) {
    auto builder = [options](QWidget* gate) -> QWidget* {
        auto state = std::make_shared<DayPickerState>();
        if (options.initial) state->draft = options.initial;
        OrvikCalendarLimits limits{options.first, options.last, options.isDateEnabled};
        auto* calendar = new OrvikMonthCalendar(limits, false);
        if (state->draft) calendar->setSelectedDate(*state->draft);
        calendar->setCurrentPage(state->draft.value_or(options.today.value_or(QDate::currentDate())).year(),
                                 state->draft.value_or(options.today.value_or(QDate::currentDate())).month());
        const QDate today = options.today.value_or(QDate::currentDate());
        std::optional<OrvikModalAction> quiet;
        QPointer<OrvikMonthCalendar> cal(calendar);
        auto modalHolder = std::make_shared<QPointer<OrvikModal>>();
        auto setDraft = [state, modalHolder, gate](const QDate& day) {
            state->draft = day;
            if (*modalHolder)
                if (auto* footer = pickerFooter(*modalHolder)) footer->setPrimary(dayUseAction(gate, state->draft));
        };
        if (limits.allows(today))
            quiet = OrvikModalAction{.label = orvik_ui::foundation::l10n(gate).kitToday(),
                                     .onPressed =
                                         [cal, today, setDraft] {
                                             setDraft(today);
                                             if (cal) {
                                                 cal->setSelectedDate(today);
                                                 cal->setCurrentPage(today.year(), today.month());
                                             }
                                         },
                                     .key = QStringLiteral("date.today")};
        QObject::connect(calendar, &OrvikMonthCalendar::dayChosen, calendar, setDraft);
        auto* body = new QWidget;
        auto* l = new QVBoxLayout(body);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(calendar, 0, Qt::AlignHCenter);
        const QString title =
            options.title.value_or(foundation::OrvikUiDefaults::uiDefault(foundation::l10n(gate), "Pick a date"));
        auto* modal = new OrvikModal({.title = title,
                                      .child = body,
                                      .description = options.subtitle,
                                      .primary = dayUseAction(gate, state->draft),
                                      .quiet = quiet},
                                     gate);
        *modalHolder = modal;
        return modal;
    };
    showOrvikModal(context, builder, {.dismiss = OrvikModalDismiss::closable, .size = OrvikModalSize::small},
                   [done](std::optional<QVariant> r) {
                       if (done) done(r ? std::optional<QDate>(r->toDate()) : std::nullopt);
                   });
}

void showOrvikDayPicker(QWidget* context, std::optional<QDate> initial,
                        std::function<void(std::optional<QDate>)> done) {
    showOrvikDatePicker(context, {.initial = initial}, std::move(done));
}

// ---- time

namespace {

OrvikModalAction timeUseAction(QWidget* context, const std::optional<QTime>& value, QLineEdit* editor) {
    OrvikModalAction use{.key = QStringLiteral("time.use")};
    if (!value) {
        use.label = orvik_ui::foundation::l10n(context).kitUseThisTime();
        return use;
    }
    use.label = orvik_ui::foundation::l10n(context).kitUsePrefix() + orvikClock(*value);
    QPointer<QWidget> where(context);
    QPointer<QLineEdit> field(editor);
    use.onPressed = [where, field] {
        // The text is read again at the moment of confirming.
        if (!field) return;
        const auto time = orvikParseClock(field->text());
        if (!time) return;
        if (auto* gate = OrvikModalGate::of(where)) gate->pop(QVariant(*time));
    };
    return use;
}

}  // namespace

void showOrvikTimePicker(QWidget* context, QTime initial, OrvikTimePickerOptions options,
                         std::function<void(std::optional<QTime>)> done) {
    auto builder = [initial, options](QWidget* gate) -> QWidget* {
        auto* field = new form::OrvikTextField({.key = QStringLiteral("time.field"),
                                                .text = orvikClock(initial),
                                                .placeholder = orvik_ui::foundation::l10n(gate).kitTime24Hour(),
                                                .keyboardType = form::OrvikKeyboard::signedNumber,
                                                .autofocus = true});
        field->lineEditor()->selectAll();
        field->lineEditor()->setAccessibleName(orvik_ui::foundation::l10n(gate).kitTime24Hour());
        auto* body = new QWidget;
        auto* l = new QVBoxLayout(body);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(10);
        l->addWidget(field);
        auto chipsBox = std::make_shared<QPointer<QWidget>>();
        if (!options.common.empty()) {
            auto* heading =
                new kit::KitText(orvik_ui::foundation::l10n(gate).kitCommon().toUpper(), [](const QWidget* w) {
                    return foundation::orvikType(w).px(11).withWeight(600).withLetterSpacing(0.8).withColor(
                        foundation::compact(w).inkFaint);
                });
            l->addWidget(heading);
            auto* holder = new QWidget;
            holder->setObjectName(QStringLiteral("time.common"));
            new QVBoxLayout(holder);
            holder->layout()->setContentsMargins(0, 0, 0, 0);
            l->addWidget(holder);
            *chipsBox = holder;
        }
        auto* modal =
            new OrvikModal({.title = options.title,
                            .child = new OrvikUnsavedChanges(false, body),
                            .description = options.subtitle,
                            .primary = timeUseAction(gate, orvikParseClock(field->text()), field->lineEditor())},
                           gate);
        QPointer<OrvikModal> modalGuard(modal);
        QPointer<form::OrvikTextField> fieldGuard(field);
        const std::vector<QTime> common = options.common;
        // Every edit re-reads the value: error line, primary label and the selected chip.
        auto refresh = std::make_shared<std::function<void()>>();
        *refresh = [gate, modalGuard, fieldGuard, chipsBox, common] {
            if (!modalGuard || !fieldGuard) return;
            const QString text = fieldGuard->text();
            const auto value = orvikParseClock(text);
            fieldGuard->setError(!value && !text.trimmed().isEmpty()
                                     ? std::optional<QString>(orvik_ui::foundation::l10n(gate).kitTypeATimeInRange())
                                     : std::nullopt);
            if (auto* footer = pickerFooter(modalGuard))
                footer->setPrimary(timeUseAction(gate, value, fieldGuard->lineEditor()));
            QWidget* holder = *chipsBox;
            if (!holder) return;
            // The chips are few: build them anew with the current one selected.
            // A chip may be rebuilding itself from its own tap: let it go after the tap.
            while (QLayoutItem* item = holder->layout()->takeAt(0)) {
                if (QWidget* old = item->widget()) {
                    old->hide();
                    old->deleteLater();
                }
                delete item;
            }
            std::vector<QWidget*> chips;
            for (const QTime& t : common) {
                const bool selected = value && value->hour() == t.hour() && value->minute() == t.minute();
                chips.push_back(new compact::CompactChip(
                    orvikClock(t), {.height = 40,
                                    .key = QStringLiteral("time.common.") + orvikClock(t),
                                    .onTap =
                                        [fieldGuard, t] {
                                            if (fieldGuard) {
                                                fieldGuard->setText(orvikClock(t));
                                                emit fieldGuard->lineEditor()->textEdited(orvikClock(t));
                                            }
                                        },
                                    .selected = selected}));
            }
            holder->layout()->addWidget(new layout::OrvikWrap(chips, {.spacing = 8, .runSpacing = 8}));
        };
        QObject::connect(field->lineEditor(), &QLineEdit::textEdited, field, [refresh] { (*refresh)(); });
        QObject::connect(field->lineEditor(), &QLineEdit::returnPressed, field, [gate, fieldGuard] {
            if (!fieldGuard) return;
            const auto time = orvikParseClock(fieldGuard->text());
            if (!time) return;
            if (auto* g = OrvikModalGate::of(gate)) g->pop(QVariant(*time));
        });
        (*refresh)();
        return modal;
    };
    showOrvikModal(context, builder, {.size = OrvikModalSize::small}, [done](std::optional<QVariant> r) {
        if (done) done(r ? std::optional<QTime>(r->toTime()) : std::nullopt);
    });
}

// ---- range

namespace {

struct RangeModalSetup {
    std::optional<QDate> start, end, first, last;
    QString title;
    std::optional<QString> subtitle;
    std::vector<OrvikDatePreset> presets;
    std::optional<QString> activePreset;
    std::function<void(const QDate&, const QDate&)> onApply;
    std::function<void()> onClear;
    std::function<void(const OrvikDatePreset&)> onPreset;
};

struct RangeDraft {
    std::optional<QDate> start, end;
    bool awaitingEnd = false;
    bool complete() const { return start && end && !awaitingEnd; }
};

QString rangeReadout(const QWidget* w, const RangeDraft& d) {
    if (!d.start) return orvik_ui::foundation::l10n(w).kitPickAStartDate();
    if (d.awaitingEnd)
        return orvikHumanDay(*d.start, pickerLocale(w)) + orvik_ui::foundation::l10n(w).kitPickAnEndSuffix();
    return orvikHumanRange(*d.start, *d.end, pickerLocale(w));
}

OrvikModalAction rangeApplyAction(QWidget* gate, std::shared_ptr<RangeDraft> draft,
                                  std::function<void(const QDate&, const QDate&)> onApply) {
    OrvikModalAction apply{.label = orvik_ui::foundation::l10n(gate).kitApply(), .key = QStringLiteral("date.apply")};
    if (!draft->complete()) return apply;
    QPointer<QWidget> where(gate);
    apply.onPressed = [where, draft, onApply] {
        if (!draft->complete()) return;
        if (onApply) onApply(*draft->start, *draft->end);
        if (auto* g = OrvikModalGate::of(where)) g->pop(QVariant(true));
    };
    return apply;
}

void openRangeModal(QWidget* context, RangeModalSetup setup, std::function<void()> closed) {
    auto builder = [setup](QWidget* gate) -> QWidget* {
        auto draft = std::make_shared<RangeDraft>();
        if (setup.start && setup.end) {
            draft->start = setup.start;
            draft->end = setup.end;
        }
        auto* body = new QWidget;
        auto* l = new QVBoxLayout(body);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
        QPointer<QWidget> where(gate);
        if (!setup.presets.empty()) {
            std::vector<QWidget*> chips;
            for (const OrvikDatePreset& preset : setup.presets) {
                auto onPreset = setup.onPreset;
                chips.push_back(
                    new compact::CompactChip(preset.label, {.height = 36,
                                                            .key = QStringLiteral("date.preset.") + preset.key,
                                                            .onTap =
                                                                [where, onPreset, preset] {
                                                                    if (onPreset) onPreset(preset);
                                                                    if (auto* g = OrvikModalGate::of(where))
                                                                        g->pop(QVariant(true));
                                                                },
                                                            .selected = setup.activePreset == preset.key}));
            }
            l->addWidget(new layout::OrvikWrap(chips, {.spacing = 8, .runSpacing = 8}));
            l->addSpacing(14);
        }
        auto* calendar = new OrvikMonthCalendar({setup.first, setup.last, {}}, true);
        calendar->setRange(draft->start, draft->end);
        if (draft->start) calendar->setCurrentPage(draft->start->year(), draft->start->month());
        l->addWidget(calendar, 0, Qt::AlignHCenter);
        l->addSpacing(10);
        auto* readout = new kit::KitText(rangeReadout(gate, *draft), [draft](const QWidget* w) {
            const auto base = foundation::orvikType(w).px(13.5);
            return draft->complete() ? base.withWeight(600).withColor(foundation::compact(w).ink)
                                     : base.withColor(foundation::compact(w).inkSoft);
        });
        readout->setObjectName(QStringLiteral("date.readout"));
        l->addWidget(readout);
        std::optional<OrvikModalAction> quiet;
        if ((setup.start || setup.end) && setup.onClear) {
            auto onClear = setup.onClear;
            quiet = OrvikModalAction{.label = orvik_ui::foundation::l10n(gate).kitClear(),
                                     .onPressed =
                                         [where, onClear] {
                                             onClear();
                                             if (auto* g = OrvikModalGate::of(where)) g->pop(QVariant(true));
                                         },
                                     .key = QStringLiteral("date.clearRange")};
        }
        auto* modal = new OrvikModal({.title = setup.title,
                                      .child = body,
                                      .description = setup.subtitle,
                                      .primary = rangeApplyAction(gate, draft, setup.onApply),
                                      .quiet = quiet},
                                     gate);
        QPointer<OrvikModal> modalGuard(modal);
        QPointer<kit::KitText> readoutGuard(readout);
        auto onApply = setup.onApply;
        QObject::connect(calendar, &OrvikMonthCalendar::rangeChosen, calendar,
                         [gate, draft, modalGuard, readoutGuard, onApply](const QDate& a, const QDate& b) {
                             draft->start = a;
                             draft->end = b;
                             draft->awaitingEnd = !draft->awaitingEnd;
                             if (readoutGuard) readoutGuard->setText(rangeReadout(gate, *draft));
                             if (modalGuard)
                                 if (auto* footer = pickerFooter(modalGuard))
                                     footer->setPrimary(rangeApplyAction(gate, draft, onApply));
                         });
        return modal;
    };
    showOrvikModal(context, builder, {.dismiss = OrvikModalDismiss::closable, .size = OrvikModalSize::small},
                   [closed](std::optional<QVariant>) {
                       if (closed) closed();
                   });
}

}  // namespace

void showOrvikDateRangePicker(QWidget* context, OrvikRangePickerOptions options,
                              std::function<void(std::optional<std::pair<QDate, QDate>>)> done) {
    auto recorded = std::make_shared<std::optional<std::pair<QDate, QDate>>>();
    openRangeModal(context,
                   {.start = options.start,
                    .end = options.end,
                    .first = options.first,
                    .last = options.last,
                    .title = options.title,
                    .subtitle = options.subtitle,
                    .onApply =
                        [recorded](const QDate& a, const QDate& b) {
                            *recorded = std::pair{a, b};
                        }},
                   [recorded, done] {
                       if (done) done(*recorded);
                   });
}

void showOrvikDateRangeSheet(QWidget* context, OrvikRangeSheetOptions options, std::function<void()> done) {
    QString title = options.title;
    if (title == QLatin1String("Date range")) title = orvik_ui::foundation::l10n(context).kitDateRange();
    auto onRange = options.onRange;
    auto onPreset = options.onPreset;
    openRangeModal(context,
                   {.start = orvikParseIsoDay(options.from),
                    .end = orvikParseIsoDay(options.to),
                    .title = title,
                    .presets = options.presets,
                    .activePreset = options.activePreset,
                    .onApply =
                        [onRange](const QDate& a, const QDate& b) {
                            if (onRange) onRange(orvikIsoDay(a), orvikIsoDay(b));
                        },
                    .onClear =
                        [onRange] {
                            if (onRange) onRange(QString(), QString());
                        },
                    .onPreset =
                        [onPreset](const OrvikDatePreset& p) {
                            if (onPreset) onPreset(p.key);
                        }},
                   std::move(done));
}

}  // namespace orvik_ui::date_picker
