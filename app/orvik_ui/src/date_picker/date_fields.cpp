#include "date_picker/date_fields.hpp"

#include "date_picker/date_texts.hpp"
#include "date_picker/date_trigger.hpp"
#include "date_picker/month_calendar.hpp"
#include "kit/kit_popover.hpp"
#include "orvik_ui/controls/button.hpp"
#include "orvik_ui/foundation/breakpoint.hpp"
#include "orvik_ui/foundation/localization.hpp"
#include "orvik_ui/foundation/text_paint.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/kit/kit_text.hpp"
#include "orvik_ui/layout/flow_wrap.hpp"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <memory>

namespace orvik_ui::date_picker {

using foundation::orvik;
using foundation::orvikText;

namespace {

QString dateFieldLocale(const QWidget* w) { return foundation::l10n(w).localeName; }

QString dateFieldPlaceholder(const QWidget* w, const QString& english) {
    return foundation::OrvikUiDefaults::uiDefault(foundation::l10n(w), english);
}

kit::KitText* dateFieldMuted(const QString& text) {
    return new kit::KitText(text, [](const QWidget* w) {
        return foundation::orvikType(w).px(12.5).withColor(orvik(w).colors.mutedForeground);
    });
}

// The day panel: a calendar of 34-pixel cells, the chosen day's text and Today.
QWidget* dayPanel(const std::optional<QDate>& day, const std::function<void(const QDate&)>& pick) {
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("date.panel"));
    panel->setFixedWidth(238);
    auto* l = new QVBoxLayout(panel);
    l->setContentsMargins(0, 0, 0, 0);
    auto* calendar = new OrvikMonthCalendar({}, false);
    calendar->setMinimumSize(238, 34 * 5 + 34);
    if (day) calendar->setSelectedDate(*day);
    QObject::connect(calendar, &OrvikMonthCalendar::dayChosen, calendar, pick);
    l->addWidget(calendar);
    auto* row = new QHBoxLayout;
    row->addWidget(dateFieldMuted(day ? orvikHumanDay(*day, dateFieldLocale(panel))
                                      : orvik_ui::foundation::l10n(panel).kitNoDate()),
                   1);
    auto* today =
        new controls::OrvikButton(orvik_ui::foundation::l10n(panel).kitToday(), [pick] { pick(QDate::currentDate()); },
                                  {.variant = kit::KitButtonVariant::ghost});
    today->setObjectName(QStringLiteral("date.today"));
    row->addWidget(today);
    l->addLayout(row);
    return panel;
}

struct RangePanelDraft {
    std::optional<QDate> start, end;
    bool awaitingEnd = false;
    bool complete() const { return start && end && !awaitingEnd; }
};

QString rangePanelReadout(const QWidget* w, const RangePanelDraft& d) {
    if (!d.start) return orvik_ui::foundation::l10n(w).kitPickAStartDate();
    if (d.awaitingEnd)
        return orvikHumanDay(*d.start, dateFieldLocale(w)) + orvik_ui::foundation::l10n(w).kitPickAnEndSuffix();
    return orvikHumanRange(*d.start, *d.end, dateFieldLocale(w));
}

// One preset of the range panel.
class RangePresetRow : public QWidget {
  public:
    RangePresetRow(OrvikDatePreset preset, bool selected, std::function<void()> tap)
        : preset_(std::move(preset)), selected_(selected), tap_(std::move(tap)) {
        setObjectName(QStringLiteral("date.preset.") + preset_.key);
        setFixedHeight(32);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_Hover);
        setAccessibleName(preset_.label);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto& colors = orvik(this).colors;
        const bool lit = selected_ || underMouse() || hasFocus();
        if (lit) {
            QPainterPath path;
            path.addRoundedRect(QRectF(rect()).adjusted(2, 1, -2, -1), 8, 8);
            p.fillPath(path, colors.accent);
        }
        auto style = foundation::orvikType(this).px(13).withColor(lit ? colors.foreground : colors.mutedForeground);
        if (selected_) style = style.withWeight(600);
        foundation::paintTextIn(p, QRectF(10, 0, width() - 20, height()), Qt::AlignLeft | Qt::AlignVCenter,
                                preset_.label, style);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && tap_) tap_();
    }
    void keyPressEvent(QKeyEvent* e) override {
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) && tap_) {
            tap_();
            return;
        }
        QWidget::keyPressEvent(e);
    }
    bool event(QEvent* e) override {
        if (e->type() == QEvent::HoverEnter || e->type() == QEvent::HoverLeave) update();
        return QWidget::event(e);
    }

  private:
    OrvikDatePreset preset_;
    bool selected_;
    std::function<void()> tap_;
};

struct RangePanelHandlers {
    std::function<void(const QDate&, const QDate&)> apply;
    std::function<void()> clear;
    std::function<void(const OrvikDatePreset&)> preset;
    std::function<void()> cancel;
};

QWidget* rangePanel(bool hasRange, const std::vector<OrvikDatePreset>& presets,
                    const std::optional<QString>& activePreset, RangePanelHandlers handlers) {
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("date.panel"));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    if (!presets.empty()) {
        auto* column = new QWidget;
        column->setFixedWidth(150);
        auto* cl = new QVBoxLayout(column);
        cl->setContentsMargins(0, 0, 0, 0);
        cl->setSpacing(2);
        for (const OrvikDatePreset& p : presets)
            cl->addWidget(new RangePresetRow(p, activePreset == p.key, [handlers, p] { handlers.preset(p); }));
        cl->addStretch(1);
        row->addWidget(column);
        auto* divider = new QWidget;
        divider->setFixedWidth(1);
        divider->setAutoFillBackground(true);
        QPalette pal = divider->palette();
        pal.setColor(QPalette::Window, orvik(panel).colors.border);
        divider->setPalette(pal);
        row->addWidget(divider);
    }
    auto* block = new QWidget;
    block->setFixedWidth(258);
    auto* bl = new QVBoxLayout(block);
    bl->setContentsMargins(0, 0, 0, 0);
    bl->setSpacing(0);
    auto draft = std::make_shared<RangePanelDraft>();
    auto* calendar = new OrvikMonthCalendar({}, true);
    calendar->setMinimumSize(258, 34 * 5 + 34);
    bl->addWidget(calendar);
    bl->addSpacing(6);
    auto* readout = new kit::KitText(rangePanelReadout(panel, *draft), [draft](const QWidget* w) {
        const auto base = foundation::orvikType(w).px(13);
        return draft->complete() ? base.withWeight(600).withColor(orvik(w).colors.foreground)
                                 : base.withColor(orvik(w).colors.mutedForeground);
    });
    readout->setObjectName(QStringLiteral("date.readout"));
    bl->addWidget(readout);
    bl->addSpacing(8);
    std::vector<QWidget*> buttons;
    if (hasRange) {
        auto* clear = new controls::OrvikButton(orvik_ui::foundation::l10n(panel).kitClear(), handlers.clear,
                                                {.variant = kit::KitButtonVariant::ghost});
        clear->setObjectName(QStringLiteral("date.clearRange"));
        buttons.push_back(clear);
    }
    buttons.push_back(new controls::OrvikButton(orvik_ui::foundation::l10n(panel).kitCancel(), handlers.cancel,
                                                {.variant = kit::KitButtonVariant::ghost}));
    auto* apply = new controls::OrvikButton(orvik_ui::foundation::l10n(panel).kitApply(), {},
                                            {.variant = kit::KitButtonVariant::primary});
    apply->setObjectName(QStringLiteral("date.apply"));
    buttons.push_back(apply);
    bl->addWidget(
        new layout::OrvikWrap(buttons, {.spacing = 4, .runSpacing = 4, .alignment = layout::OrvikWrapAlign::end}));
    row->addWidget(block);
    QPointer<kit::KitText> readoutGuard(readout);
    QPointer<controls::OrvikButton> applyGuard(apply);
    auto applyHandler = handlers.apply;
    QObject::connect(calendar, &OrvikMonthCalendar::rangeChosen, calendar,
                     [panel, draft, readoutGuard, applyGuard, applyHandler](const QDate& a, const QDate& b) {
                         draft->start = a;
                         draft->end = b;
                         draft->awaitingEnd = !draft->awaitingEnd;
                         if (readoutGuard) readoutGuard->setText(rangePanelReadout(panel, *draft));
                         if (!applyGuard) return;
                         if (draft->complete())
                             applyGuard->setOnPressed([draft, applyHandler] {
                                 if (draft->complete()) applyHandler(*draft->start, *draft->end);
                             });
                         else
                             applyGuard->setOnPressed({});
                     });
    return panel;
}

}  // namespace

// ---- day field

OrvikDateField::OrvikDateField(OrvikDateFieldOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    setObjectName(QStringLiteral("date.field"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    rebuild();
}

void OrvikDateField::setValue(const QString& value) {
    options_.value = value;
    rebuild();
}

OrvikDateTrigger* OrvikDateField::standardTrigger() const { return qobject_cast<OrvikDateTrigger*>(trigger_); }

QWidget* OrvikDateField::panel() const { return popover_ ? popover_->content() : nullptr; }

// The trigger is rebuilt in place; focus stays on it.
void OrvikDateField::rebuild() {
    const auto day = orvikParseIsoDay(options_.value);
    const std::optional<QString> text = day ? std::optional(orvikHumanDay(*day, dateFieldLocale(this))) : std::nullopt;
    QWidget* custom = options_.triggerBuilder ? options_.triggerBuilder(text, open_) : nullptr;
    OrvikDateTriggerState state{.label = text.value_or(dateFieldPlaceholder(this, options_.placeholder)),
                                .hasValue = day.has_value(),
                                .open = open_,
                                .semanticLabel = dateFieldPlaceholder(this, options_.placeholder)};
    if (options_.clearable && day) {
        auto changed = options_.onChanged;
        state.onClear = [changed] {
            if (changed) changed(QString());
        };
    }
    if (!custom) {
        if (auto* standard = standardTrigger()) {
            standard->setState(state);
            return;
        }
    }
    const bool hadFocus = trigger_ && trigger_->hasFocus();
    if (trigger_) trigger_->deleteLater();
    if (custom) {
        trigger_ = custom;
        custom->installEventFilter(this);
        trigger_->setProperty("orvikDateTrigger", true);
    } else {
        auto* standard = new OrvikDateTrigger(state);
        connect(standard, &OrvikDateTrigger::activated, this, [this] { open(); });
        trigger_ = standard;
    }
    layout()->addWidget(trigger_);
    setFocusProxy(trigger_);
    if (hadFocus) trigger_->setFocus();
}

// A custom trigger opens the field like the standard one.
bool OrvikDateField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == trigger_ && !standardTrigger()) {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            open();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(event)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space || k == Qt::Key_Down) {
                open();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void OrvikDateField::open() {
    if (open_) return;
    const auto day = orvikParseIsoDay(options_.value);
    if (foundation::isCompact(this)) {
        auto changed = options_.onChanged;
        showOrvikDatePicker(this, {.initial = day, .title = dateFieldPlaceholder(this, options_.placeholder)},
                            [changed](std::optional<QDate> picked) {
                                if (picked && changed) changed(orvikIsoDay(picked));
                            });
        return;
    }
    QPointer<OrvikDateField> self(this);
    auto* panel = dayPanel(day, [self](const QDate& picked) {
        if (!self) return;
        auto changed = self->options_.onChanged;
        self->close();
        if (changed) changed(orvikIsoDay(picked));
    });
    popover_ = new kit::KitPopover(panel, this);
    popover_->setObjectName(QStringLiteral("date.popover"));
    connect(popover_, &kit::KitPopover::closed, this, [self] {
        if (!self) return;
        self->open_ = false;
        if (self->popover_) self->popover_->deleteLater();
        self->rebuild();
        if (self->trigger_) self->trigger_->setFocus(Qt::PopupFocusReason);
    });
    popover_->showBelow(trigger_, 4);
    open_ = true;
    rebuild();
}

void OrvikDateField::close() {
    if (popover_) popover_->hide();
}

// ---- range field

OrvikDateRangeField::OrvikDateRangeField(OrvikDateRangeFieldOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    setObjectName(QStringLiteral("date.rangeField"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    trigger_ = new OrvikDateTrigger({});
    connect(trigger_, &OrvikDateTrigger::activated, this, [this] { open(); });
    l->addWidget(trigger_);
    setFocusProxy(trigger_);
    rebuild();
}

void OrvikDateRangeField::setRange(const QString& from, const QString& to, const std::optional<QString>& activePreset) {
    options_.from = from;
    options_.to = to;
    options_.activePreset = activePreset;
    rebuild();
}

QWidget* OrvikDateRangeField::panel() const { return popover_ ? popover_->content() : nullptr; }

void OrvikDateRangeField::rebuild() {
    const auto from = orvikParseIsoDay(options_.from);
    const auto to = orvikParseIsoDay(options_.to);
    const QString placeholder = dateFieldPlaceholder(this, options_.placeholder);
    QString label;
    const OrvikDatePreset* active = nullptr;
    for (const auto& p : options_.presets)
        if (options_.activePreset == p.key) {
            active = &p;
            break;
        }
    const QString locale = dateFieldLocale(this);
    if (active)
        label = active->label;
    else if (from && to)
        label = orvikHumanRange(*from, *to, locale);
    else if (from)
        label = orvik_ui::foundation::l10n(this).kitFromPrefix() + orvikHumanDay(*from, locale);
    else if (to)
        label = orvik_ui::foundation::l10n(this).kitUpToPrefix() + orvikHumanDay(*to, locale);
    else
        label = placeholder;
    OrvikDateTriggerState state{.label = label, .hasValue = from || to, .open = open_, .semanticLabel = placeholder};
    if (from || to) {
        auto changed = options_.onChanged;
        state.onClear = [changed] {
            if (changed) changed(QString(), QString());
        };
    }
    trigger_->setState(state);
}

void OrvikDateRangeField::open() {
    if (open_) return;
    if (foundation::isCompact(this)) {
        showOrvikDateRangeSheet(this, {.from = options_.from,
                                       .to = options_.to,
                                       .presets = options_.presets,
                                       .activePreset = options_.activePreset,
                                       .title = dateFieldPlaceholder(this, options_.placeholder),
                                       .onRange = options_.onChanged,
                                       .onPreset = options_.onPreset});
        return;
    }
    QPointer<OrvikDateRangeField> self(this);
    auto closeThen = [self](const std::function<void()>& work) {
        if (!self) return;
        self->close();
        if (work) work();
    };
    const bool hasRange = orvikParseIsoDay(options_.from) || orvikParseIsoDay(options_.to);
    auto changed = options_.onChanged;
    auto onPreset = options_.onPreset;
    auto* panel = rangePanel(hasRange, options_.presets, options_.activePreset,
                             {.apply =
                                  [closeThen, changed](const QDate& a, const QDate& b) {
                                      closeThen([=] {
                                          if (changed) changed(orvikIsoDay(a), orvikIsoDay(b));
                                      });
                                  },
                              .clear =
                                  [closeThen, changed] {
                                      closeThen([=] {
                                          if (changed) changed(QString(), QString());
                                      });
                                  },
                              .preset =
                                  [closeThen, onPreset](const OrvikDatePreset& p) {
                                      closeThen([=] {
                                          if (onPreset) onPreset(p.key);
                                      });
                                  },
                              .cancel = [closeThen] { closeThen({}); }});
    popover_ = new kit::KitPopover(panel, this);
    popover_->setObjectName(QStringLiteral("date.popover"));
    connect(popover_, &kit::KitPopover::closed, this, [self] {
        if (!self) return;
        self->open_ = false;
        if (self->popover_) self->popover_->deleteLater();
        self->rebuild();
        self->trigger_->setFocus(Qt::PopupFocusReason);
    });
    popover_->showBelow(trigger_, 4);
    open_ = true;
    rebuild();
}

void OrvikDateRangeField::close() {
    if (popover_) popover_->hide();
}

}  // namespace orvik_ui::date_picker
