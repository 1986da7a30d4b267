#include "orvik_ui/table/table_range_picker.hpp"

#include "form_overlay/modal_controller.hpp"
#include "form_overlay/modal_gate.hpp"
#include "orvik_ui/form_overlay/modal_route.hpp"
#include "orvik_ui/form_overlay/orvik_modal.hpp"
#include "form_overlay/unsaved_changes.hpp"
#include "orvik_ui/foundation/localization.hpp"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace orvik_ui::table {

OrvikTableRangePicker::OrvikTableRangePicker(std::optional<QDateTime> from, std::optional<QDateTime> to,
                                             QWidget* parent)
    : QWidget(parent), startFrom_(from), startTo_(to) {
    setObjectName("table.range");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    auto* fromBox = new QWidget(this);
    auto* toBox = new QWidget(this);
    row->addWidget(fromBox);
    row->addWidget(toBox);
    new QVBoxLayout(fromBox);
    new QVBoxLayout(toBox);
    from_ = side("from", orvik_ui::foundation::l10n(this).kitFrom(), from, QTime(0, 0));
    to_ = side("to", orvik_ui::foundation::l10n(this).kitTo(), to, QTime(23, 59));
    for (auto [box, s] : {std::pair{fromBox, &from_}, std::pair{toBox, &to_}}) {
        box->layout()->setContentsMargins(0, 0, 0, 0);
        box->layout()->addWidget(s->calendar);
        box->layout()->addWidget(s->time);
    }
    static_cast<QVBoxLayout*>(fromBox->layout())
        ->insertWidget(0, new QLabel(orvik_ui::foundation::l10n(this).kitFrom()));
    static_cast<QVBoxLayout*>(toBox->layout())->insertWidget(0, new QLabel(orvik_ui::foundation::l10n(this).kitTo()));
}

OrvikTableRangePicker::Side OrvikTableRangePicker::side(const QString& key, const QString&,
                                                        const std::optional<QDateTime>& start, QTime fallback) {
    Side s{new QCalendarWidget(this), new QTimeEdit(this), start.has_value()};
    s.calendar->setObjectName("table.range." + key + ".calendar");
    s.time->setObjectName("table.range." + key + ".time");
    s.calendar->setGridVisible(false);
    s.calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    s.time->setDisplayFormat("HH:mm");
    if (start) s.calendar->setSelectedDate(start->toLocalTime().date());
    s.time->setTime(start ? start->toLocalTime().time() : fallback);
    const bool isFrom = key == QLatin1String("from");
    // A day counts as picked once the person chose one (the calendar itself always shows one).
    connect(s.calendar, &QCalendarWidget::selectionChanged, this, [this, isFrom] {
        (isFrom ? from_ : to_).picked = true;
        follow();
    });
    connect(s.time, &QTimeEdit::timeChanged, this, [this] { follow(); });
    return s;
}

std::optional<QDateTime> OrvikTableRangePicker::valueOf(const Side& s) const {
    if (!s.picked) return std::nullopt;
    return QDateTime(s.calendar->selectedDate(), s.time->time(), Qt::LocalTime);
}

TableRangePick OrvikTableRangePicker::pick() const { return {valueOf(from_), valueOf(to_)}; }

bool OrvikTableRangePicker::changed() const {
    const auto same = [](const std::optional<QDateTime>& a, const std::optional<QDateTime>& b) {
        return a.has_value() == b.has_value() && (!a || *a == *b);
    };
    return !same(valueOf(from_), startFrom_) || !same(valueOf(to_), startTo_);
}

void OrvikTableRangePicker::follow() {
    if (!unsaved_)
        for (QWidget* w = parentWidget(); w && !unsaved_; w = w->parentWidget())
            unsaved_ = qobject_cast<form_overlay::OrvikUnsavedChanges*>(w);
    if (unsaved_) unsaved_->setDirty(changed());
}

form_overlay::OrvikModalRoute* showOrvikTableRangePicker(QWidget* context, std::optional<QDateTime> from,
                                                         const QString& title, std::optional<QDateTime> to,
                                                         std::function<void(std::optional<TableRangePick>)> done) {
    auto builder = [from, to, title](QWidget* gateContext) -> QWidget* {
        auto* picker = new OrvikTableRangePicker(from, to);
        auto* guard = new form_overlay::OrvikUnsavedChanges(false, picker);
        form_overlay::OrvikModalOptions options;
        options.title = title;
        options.child = guard;
        options.size = form_overlay::OrvikModalSize::small;
        options.primary =
            compact::OrvikModalAction{.label = orvik_ui::foundation::l10n(gateContext).kitApply(),
                                      .onPressed =
                                          [picker] {
                                              const TableRangePick p = picker->pick();
                                              if (auto* gate = form_overlay::OrvikModalGate::of(picker))
                                                  gate->pop(QVariantList{p.from ? QVariant(*p.from) : QVariant(),
                                                                         p.to ? QVariant(*p.to) : QVariant()});
                                          },
                                      .key = QStringLiteral("table.range.apply")};
        return new form_overlay::OrvikModal(options, gateContext);
    };
    return form_overlay::showOrvikModal(
        context, builder,
        {.dismiss = form_overlay::OrvikModalDismiss::guardUnsaved, .size = form_overlay::OrvikModalSize::small},
        [done](std::optional<QVariant> result) {
            if (!done) return;
            if (!result || result->typeId() != QMetaType::QVariantList) return done(std::nullopt);
            const QVariantList v = result->toList();
            TableRangePick p;
            if (v.value(0).isValid()) p.from = v[0].toDateTime();
            if (v.value(1).isValid()) p.to = v[1].toDateTime();
            done(p);
        });
}

}  // namespace orvik_ui::table
